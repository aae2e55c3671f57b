// tavorine-fill --explain: where no fill exists, the slots in conflict on
// standard error, one line each, and whether the set is minimal, in text
// whatever the format of the fills.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "tools/fill_command.h"

namespace tav::test {
namespace {

// Every slot can only be ABA, given in full in row 1: the columns need it
// a second time, the whole ring four times, so no repeat is named.
constexpr const char* kRingGrid =
    "ABA######\n.#.######\n...######\n#########\n#########\n"
    "#########\n#########\n#########\n#########\n";

class FillExplainTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("words.dic", "ABA*BBB*BCD*CCC*DDD*");
    WriteFile("ring.txt", kRingGrid);
  }
  static int Fill(const std::vector<std::string>& args, std::string& err) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunFillTool(args, in, out, errors, false);
    EXPECT_EQ(out.str(), "");
    err = errors.str();
    return code;
  }
};

TEST_F(FillExplainTest, TheSlotsInConflictFollowTheNoFillLineWhateverTheFormat) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--explain", "--words", "words.dic", "ring.txt"},
        {"--explain-time", "5", "--format", "ipuz", "--words", "words.dic", "ring.txt"}}) {
    std::string err;
    EXPECT_EQ(Fill(args, err), kFillImpossible);
    EXPECT_EQ(err,
              "tavorine-fill: no filling of the grid is possible with these words (read 5 words "
              "of 3 letters)\n"
              "column 1, rows 1-3: 3 letters, pattern A..\n"
              "the set is minimal: without any one of these slots "
              "the rest can be filled\n");
  }
}

TEST_F(FillExplainTest, WithoutTheOptionNothingIsExplained) {
  std::string err;
  EXPECT_EQ(Fill({"--words", "words.dic", "ring.txt"}, err), kFillImpossible);
  EXPECT_EQ(err,
            "tavorine-fill: no filling of the grid is possible with these words (read 5 words of 3 "
            "letters)\n");
}

TEST_F(FillExplainTest, ATimeThatIsNotANumberIsRefused) {
  std::string err;
  EXPECT_EQ(Fill({"--explain-time", "soon", "--words", "words.dic", "ring.txt"}, err),
            kFillBadInput);
  EXPECT_NE(err.find("--explain-time"), std::string::npos) << err;
}

}  // namespace
}  // namespace tav::test
