#include "tools/words_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/files.h"
#include "support/program_fixture.h"

namespace tav::test {
namespace {

// The last line of a report: the error, when there is one.
std::string LastLine(const std::string& report) {
  std::string text = report.ends_with('\n') ? report.substr(0, report.size() - 1) : report;
  const size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

class WordsCommandTest : public ProgramTest {
 protected:
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunWordsTool(args, in, out, err);
    output = out.str();
    report = err.str();
    return code;
  }
  std::string output;
  std::string report;
};

TEST_F(WordsCommandTest, WritesTheWordFileAndTheReport) {
  WriteFile("second.txt", "ab\nzoo;5\nCafé\ncafé\n");
  ASSERT_EQ(Run({"-", "second.txt"}, "ac\nab\nabc\n"), 0);
  EXPECT_EQ(output, "AB*ABC*AC*CAFE*ZOO*");
  EXPECT_EQ(report,
            "length    kept  offered  capacity\n"
            "     2       2        2       300\n"
            "     3       2        2       750\n"
            "     4       1        1      1800\n"
            "     5       0        0      3300\n"
            "     6       0        0      5100\n"
            "     7       0        0      6300\n"
            "     8       0        0      5100\n"
            "     9       0        0      5700\n"
            " total       5        5     28350\n"
            "warning: 2-letter words: 2, fewer than the 25 a grid needs\n"
            "warning: 3-letter words: 2, fewer than the 50 a grid needs\n"
            "warning: 4-letter words: 1, fewer than the 100 a grid needs\n"
            "warning: 5-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 6-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 7-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 8-letter words: 0, fewer than the 250 a grid needs\n"
            "warning: 9-letter words: 0, fewer than the 250 a grid needs\n");
}

TEST_F(WordsCommandTest, OptionsReachTheBuilder) {
  WriteFile("list.txt", "ice cream;10\nParis;60\ncat;20\ndog;70\n");
  ASSERT_EQ(Run({"--join", "--keep-capitalised", "--min-score", "50", "list.txt"}), 0);
  EXPECT_EQ(output, "DOG*PARIS*");
  ASSERT_EQ(Run({"--join", "list.txt"}), 0);
  EXPECT_EQ(output, "CAT*DOG*ICECREAM*");
}

TEST_F(WordsCommandTest, NoWarningForALengthAtItsMinimum) {
  std::string list;
  for (int i = 0; i < 25; ++i) list += std::string{'a', static_cast<char>('a' + i)} + "\n";
  ASSERT_EQ(Run({"-"}, list), 0);
  EXPECT_EQ(report.find("2-letter words"), std::string::npos);
  EXPECT_NE(report.find("3-letter words: 0, fewer than the 50"), std::string::npos);
}

TEST_F(WordsCommandTest, BadInputOrUsageFailsWithOneLineAndNoOutputFile) {
  WriteFile("good.txt", "cat\n");
  WriteFile("bad.txt", "cat\ndog\nf\xE9te\n");
  WriteFile("scores.txt", "cat;1\ndog;2\nemu;x\n");
  std::filesystem::create_directory("folder");
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"good.txt", "missing.txt"},
       "tavorine-words: cannot read missing.txt: No such file or directory"},
      {{"folder"}, "tavorine-words: cannot read folder: Is a directory"},
      {{"good.txt", "bad.txt"}, "tavorine-words: bad.txt:3: invalid UTF-8"},
      {{"-", "good.txt"}, "tavorine-words: standard input:2: invalid UTF-8"},
      {{"scores.txt"}, "tavorine-words: scores.txt:3: the score after ';' is not an integer"},
      {{"--cut", "middle", "good.txt"}, "tavorine-words: --cut needs even or head"},
      {{"--min-score", "many", "good.txt"}, "tavorine-words: --min-score needs an integer"},
      {{"good.txt", "--min-score"}, "tavorine-words: --min-score needs an integer"},
      {{"--sort", "good.txt"}, "tavorine-words: unknown option --sort (see --help)"},
      {{"good.txt", "-o"}, "tavorine-words: -o needs a file name"},
      {{}, "tavorine-words: no word list given (see --help)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-o", "OUT.DIC"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(args, "ab\n\xC3\x28\n"), kWordsToolFailure);
    EXPECT_EQ(report, std::string(c.error) + "\n");
    EXPECT_EQ(output, "");
    EXPECT_EQ(FolderListing(), "bad.txt folder good.txt scores.txt ");
  }
}

TEST_F(WordsCommandTest, OutputFileIsNeverReplacedWithoutForce) {
  WriteFile("list.txt", "cat\n");
  ASSERT_EQ(Run({"-o", "NEW.DIC", "list.txt"}), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(ReadFile("NEW.DIC"), "CAT*");

  WriteFile("OLD.DIC", "DOG*");
  EXPECT_EQ(Run({"-o", "OLD.DIC", "list.txt"}), kWordsToolFailure);
  EXPECT_EQ(report, "tavorine-words: OLD.DIC exists; --force replaces it\n");
  EXPECT_EQ(ReadFile("OLD.DIC"), "DOG*");

  ASSERT_EQ(Run({"--force", "-o", "OLD.DIC", "list.txt"}), 0);
  EXPECT_EQ(ReadFile("OLD.DIC"), "CAT*");
  EXPECT_EQ(FolderListing(), "NEW.DIC OLD.DIC list.txt ");
}

TEST_F(WordsCommandTest, OutputFileInAnotherFolderIsWrittenThere) {
  std::filesystem::create_directory("data");
  WriteFile("list.txt", "cat\n");
  ASSERT_EQ(Run({"-o", "data/TAVORINE.DIC", "list.txt"}), 0);
  EXPECT_EQ(ReadFile("data/TAVORINE.DIC"), "CAT*");
  EXPECT_EQ(FolderListing(), "data list.txt ");
  std::filesystem::current_path("data");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC ");
  std::filesystem::current_path("..");
}

TEST_F(WordsCommandTest, AFailedWriteIsAnError) {
  WriteFile("list.txt", "cat\n");
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunWordsTool({"list.txt"}, in, out, err), kWordsToolFailure);
  EXPECT_EQ(LastLine(err.str()), "tavorine-words: cannot write standard output");

  fileFaults.plan = {{FileOp::Write, 1, ENOSPC}};
  EXPECT_EQ(Run({"-o", "OUT.DIC", "list.txt"}), kWordsToolFailure);
  EXPECT_EQ(LastLine(report), "tavorine-words: cannot write OUT.DIC: No space left on device");
  EXPECT_EQ(FolderListing(), "list.txt ");
}

}  // namespace
}  // namespace tav::test
