#include <gtest/gtest.h>

#include <string>

#include "words/word_file.h"

namespace tav::test {
namespace {

// The words of `bytes` by the word file's rule, comma-separated, and a '+'
// for each run too long to be one.
std::string RunsOf(const std::string& bytes, int longest) {
  WordRuns runs(longest);
  std::string seen;
  const auto note = [&](WordRuns::End end) {
    if (end == WordRuns::End::kWord) seen += std::string(runs.Word()) + ",";
    if (end == WordRuns::End::kTooLong) seen += "+,";
  };
  for (const char c : bytes) note(runs.Take(static_cast<uint8_t>(c)));
  note(runs.Finish());
  return seen;
}

struct RunCase {
  std::string bytes;
  int longest;
  std::string words;
};

class WordRunsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(WordRunsTest, RunsOfCapitalsUpToTheLongestAreWords) {
  EXPECT_EQ(RunsOf(GetParam().bytes, GetParam().longest), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordRunsTest,
    ::testing::Values(RunCase{"AB*ABC*AC*", 9, "AB,ABC,AC,"},
                      // Any byte that is not a capital ends a run; several may follow one another.
                      RunCase{"\r\nAB\r\n\r\nCD  Abc*EF\xC9GH", 9, "AB,CD,EF,GH,"},
                      // A run of one letter is no word; the last word needs no separator.
                      RunCase{"A*B*ABC", 9, "ABC,"},
                      // A run one past the longest is dropped whole, not cut.
                      RunCase{"ABCDEFGHI*ABCDEFGHIJ*AB", 9, "ABCDEFGHI,+,AB,"},
                      RunCase{"ABCDEFGHIJKLMNOPQRSTUVWXY ABCDEFGHIJKLMNOPQRSTUVWXYZ", 25,
                              "ABCDEFGHIJKLMNOPQRSTUVWXY,+,"},
                      RunCase{"", 9, ""}, RunCase{"***", 9, ""}));

}  // namespace
}  // namespace tav::test
