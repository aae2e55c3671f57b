// PageDown after a word is recorded or removed just past the page: the next
// page starts right after the last word shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/maintenance_fixture.h"

namespace tav::test {
namespace {

// 17 sample words, then ANT on the 18th row and ANY remembered as the start
// of the next page.
std::vector<std::string> PageEndingWithAnt() {
  std::vector<std::string> words(kSampleWords.begin(), kSampleWords.begin() + 17);
  words.insert(words.end(), {"ANT", "ANY", "APE", "ARM"});
  return words;
}

struct ChangeCase {
  const char* name;
  const char* change;  // mode and word, then Return
  const char* nextPage;
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class PageAfterChangeTest : public MaintenanceTest,
                            public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(PageAfterChangeTest, PageDownShowsTheWordAfterTheLastRow) {
  const ChangeCase& c = GetParam();
  Store(PageEndingWithAnt());
  Keys(std::string(c.change) + "\r\x1b}");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), c.nextPage);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PageAfterChangeTest,
    ::testing::Values(ChangeCase{"NothingChanged", "3aa", "ANY APE ARM"},
                      ChangeCase{"RecordedRightAfterTheLastRow", "1anta", "ANTA ANY APE ARM"},
                      ChangeCase{"RecordedBeforeTheNextPage", "1anx", "ANX ANY APE ARM"},
                      ChangeCase{"RecordedAfterTheNextPageStart", "1anz", "ANY ANZ APE ARM"},
                      ChangeCase{"NextPageStartRemoved", "2any", "APE ARM"}),
    ByName());

// A word recorded inside the page pushes the last row onto the next page.
TEST_F(MaintenanceTest, ARecordingInsideThePageMovesTheLastRowToTheNextPage) {
  Store(PageEndingWithAnt());
  Keys("1ams\r\x1b}");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), "ANT ANY APE ARM");
}

}  // namespace
}  // namespace tav::test
