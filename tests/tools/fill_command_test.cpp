// tavorine-fill as a command: the grid file and its errors, the options,
// text and ipuz output (read back by an independent ipuz parser), the exit
// codes.
#include "tools/fill_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ipuz_reader.h"
#include "support/program_fixture.h"

namespace tav::test {
namespace {

constexpr const char* kEasyGrid =
    "; a cross of short slots\n"
    "....#....\n....#....\n....#....\n###...###\n.........\n"
    "###...###\n....#....\n....#....\n....#....\n";

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

class FillCommandTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::ifstream bundled(TAVORINE_SOURCE_DIR "/data/english/TAVORINE.DIC", std::ios::binary);
    std::ostringstream bytes;
    bytes << bundled.rdbuf();
    WriteFile("TAVORINE.DIC", bytes.str());
    WriteFile("easy.txt", kEasyGrid);
  }
  static ToolRun Fill(const std::vector<std::string>& args, const std::string& in = "") {
    std::istringstream input(in);
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunFillTool(args, input, out, err, false);
    return {code, out.str(), err.str()};
  }
  // The fills of a text output.
  static std::vector<std::string> Fills(const std::string& text) {
    std::vector<std::string> fills;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find("\n\n", at);
      fills.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1));
      at = end == std::string::npos ? text.size() : end + 2;
    }
    return fills;
  }
};

TEST_F(FillCommandTest, FillsAreTextGridsKeepingGivenLettersAndTheSameForASeed) {
  const ToolRun run = Fill({"--seed=5", "easy.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  ASSERT_EQ(run.out.size(), 90u) << run.out;
  std::istringstream rows(run.out);
  std::string row;
  std::string given = kEasyGrid;
  given = given.substr(given.find('\n') + 1);
  for (int y = 0; y < 9 && std::getline(rows, row); ++y) {
    ASSERT_EQ(row.size(), 9u);
    for (int x = 0; x < 9; ++x) {
      const char was = given[static_cast<size_t>(y) * 10 + static_cast<size_t>(x)];
      if (was == '#') {
        EXPECT_EQ(row[x], '#');
      } else {
        EXPECT_TRUE(row[x] >= 'A' && row[x] <= 'Z') << row;
      }
    }
  }
  EXPECT_EQ(Fill({"--seed", "5", "easy.txt"}).out, run.out);
  EXPECT_EQ(Fill({"--seed=5", "-"}, kEasyGrid).out, run.out) << "standard input";

  // A given letter (small letters as capitals) is kept.
  std::string withLetter = kEasyGrid;
  withLetter[withLetter.find('.')] = 'e';
  const ToolRun kept = Fill({"--seed=5"}, withLetter);
  ASSERT_EQ(kept.code, 0) << kept.err;
  EXPECT_EQ(kept.out[0], 'E');
}

TEST_F(FillCommandTest, CountFillsArePairwiseDifferentAndSeparatedByABlankLine) {
  const ToolRun run = Fill({"--count", "4", "--words", "TAVORINE.DIC", "easy.txt", "--quiet"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> fills = Fills(run.out);
  ASSERT_EQ(fills.size(), 4u) << run.out;
  EXPECT_EQ(std::set<std::string>(fills.begin(), fills.end()).size(), 4u);
  for (const std::string& fill : fills) EXPECT_EQ(fill.size(), 90u) << fill;
}

TEST_F(FillCommandTest, OutputGoesSafelyToTheFileOfMinusO) {
  WriteFile("out.txt", "old");
  const ToolRun run = Fill({"-o", "out.txt", "easy.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile("out.txt"), Fill({"easy.txt"}).out);
  EXPECT_EQ(FolderListing().find("out.txt."), std::string::npos) << "no temporary file left";
}

TEST_F(FillCommandTest, NoFillExitsOneAndTheTimeLimitThree) {
  WriteFile("words", "ABA*AB*BA*");
  const std::string aba =
      "...######\n.#.######\n...######\n#########\n#########\n#########\n#########\n#########\n####"
      "#####\n";
  ToolRun run = Fill({"--words", "words"}, aba);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no filling"), std::string::npos) << run.err;
  run = Fill({"--words", "words", "--allow-repeats"}, aba);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "ABA######\nB#B######\nABA######\n#########\n#########\n#########\n"
            "#########\n#########\n#########\n");

  std::string openGrid;
  for (int y = 0; y < 9; ++y) openGrid += ".........\n";
  run = Fill({"--time-limit", "0.2"}, openGrid);
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(FillCommandTest, OnATerminalAProgressLineIsShownAndClearedUnlessQuiet) {
  std::string openGrid;
  for (int y = 0; y < 9; ++y) openGrid += ".........\n";
  for (const bool quiet : {false, true}) {
    std::istringstream in(openGrid);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> args = {"--time-limit=0.5"};
    if (quiet) args.push_back("--quiet");
    EXPECT_EQ(RunFillTool(args, in, out, err, true), kFillTimedOut);
    const std::string shown = err.str();
    const std::string last = "tavorine-fill: stopped by the time limit before any fill\n";
    ASSERT_GE(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last);
    const std::string progress = shown.substr(0, shown.size() - last.size());
    if (quiet) {
      EXPECT_EQ(progress, "");
      continue;
    }
    EXPECT_EQ(progress.rfind("\r0.0 s, ", 0), 0u) << progress;
    EXPECT_NE(progress.find(" nodes/s, 0 fills found\x1b[K"), std::string::npos) << progress;
    EXPECT_EQ(progress.substr(progress.size() - 4), "\r\x1b[K") << "cleared at the end";
  }
}

struct BadGrid {
  const char* text;
  const char* error;  // after "tavorine-fill: grid.txt:"
};

class BadGridTest : public FillCommandTest, public ::testing::WithParamInterface<BadGrid> {};

TEST_P(BadGridTest, ExitsTwoNamingTheFileAndLine) {
  WriteFile("grid.txt", GetParam().text);
  const ToolRun run = Fill({"grid.txt"});
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, std::string("tavorine-fill: grid.txt:") + GetParam().error + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Grids, BadGridTest,
    ::testing::Values(
        BadGrid{"", "0: only 0 of 9 rows"},
        BadGrid{".........\n\n; eight rows\n.........\n.........\n.........\n.........\n"
                ".........\n.........\n.........\n",
                "10: only 8 of 9 rows"},
        BadGrid{".........\n.........\n..........\n",
                "3: a row has 9 squares, this one 10 characters"},
        BadGrid{".........\n....*....\n", "2: square 5 is '*', not '#', '.' or a letter"},
        BadGrid{".........\n.........\n.........\n.........\n.........\n.........\n"
                ".........\n.........\n.........\n#\n",
                "10: more than 9 rows"},
        BadGrid{"\t........\n", "1: square 1 is U+0009, not '#', '.' or a letter"}));

TEST_F(FillCommandTest, BadUsageExitsTwoWithOneLine) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--count", "0", "easy.txt"},
                                             {"--count=x", "easy.txt"},
                                             {"--format", "pdf", "easy.txt"},
                                             {"--seed"},
                                             {"--time-limit", "-1", "easy.txt"},
                                             {"--nonsense", "easy.txt"},
                                             {"easy.txt", "easy.txt"},
                                             {"missing.txt"},
                                             {"--words", "missing.dic", "easy.txt"}}) {
    const ToolRun run = Fill(args);
    EXPECT_EQ(run.code, 2) << args[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("tavorine-fill: ", 0), 0u) << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  const ToolRun help = Fill({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: tavorine-fill [options] [GRID]", 0), 0u);
  EXPECT_EQ(Fill({"--version"}).out.rfind("tavorine-fill ", 0), 0u);
}

// --- ipuz, read back by @xwordly/xword-parser (scripts/test installs it) ---

TEST_F(FillCommandTest, IpuzOutputReadsBackAsTheSameGridNumberedAndSolved) {
  if (!IpuzParserInstalled()) {
    GTEST_SKIP() << "the ipuz parser is not installed (scripts/test installs it)";
  }
  const ToolRun text = Fill({"--count=2", "easy.txt"});
  ASSERT_EQ(text.code, 0) << text.err;
  const ToolRun ipuz = Fill({"--count=2", "--format=ipuz", "-o", "fills.ipuz", "easy.txt"});
  ASSERT_EQ(ipuz.code, 0) << ipuz.err;
  std::string expected;
  for (const std::string& fill : Fills(text.out)) expected += fill + IpuzNumbers(fill) + "\n9x9\n";
  EXPECT_EQ(ReadIpuzBack((folder / "fills.ipuz").string()), expected);
}

}  // namespace
}  // namespace tav::test
