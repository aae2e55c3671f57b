// tavorine-fill as a command: the grid file and its errors, the options,
// text and ipuz output (read back by an independent ipuz parser), the exit
// codes.
#include "tools/fill_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "files/files.h"
#include "grid/grid_ipuz.h"
#include "support/file_bytes.h"
#include "support/ipuz_reader.h"
#include "support/program_fixture.h"
#include "support/tool_runs.h"
#include "tools/fill_output.h"

namespace tav::test {
namespace {

// Tests the fill tool in two ways. Tests of options, messages and output formats run it inside the
// test process through Fill, which returns the exit code and both streams. Tests of signals and
// closed pipes start the real binary with StartFill, read its output through a pipe and take its
// exit code from waitpid. Both work in the test's own folder, where SetUp puts a word file and a
// small grid. Several tests compare the output of two separate runs, which works only while equal
// arguments give equal fills.
constexpr const char* kEasyGrid =
    "; a cross of short slots\n"
    "....#....\n....#....\n....#....\n###...###\n.........\n"
    "###...###\n....#....\n....#....\n....#....\n";

class FillCommandTest : public ProgramTest {
 protected:
  // Tests that compare the whole folder listing count on these two files being there, so another
  // file added here would change what they expect.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("TAVORINE.DIC", BundledWordFile());
    WriteFile("easy.txt", kEasyGrid);
  }
  static ToolRun Fill(const std::vector<std::string>& args, const std::string& in = "") {
    return RunFill(args, in);
  }
  // The fills of a text output.
  static std::vector<std::string> Fills(const std::string& text) {
    // Cuts the text at the blank lines. Each fill keeps the line end of its last row:
    // "AB\nCD\n\nEF\nGH\n" gives "AB\nCD\n" and "EF\nGH\n". The last fill has no blank line after
    // it, and an empty text gives no fills.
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
  // Nine rows of nine letters, each with its line end: 9 x 10 = 90, with no blank line after a
  // single fill.
  ASSERT_EQ(run.out.size(), 90u) << run.out;
  std::istringstream rows(run.out);
  std::string row;
  std::string given = kEasyGrid;
  // The comment line is dropped so that the square at column x of row y, both from 0, is at y * 10
  // + x, the tenth character being the line end.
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
  // The seed is accepted with an equals sign and as a separate argument, and both must lead to the
  // same fill.
  EXPECT_EQ(Fill({"--seed", "5", "easy.txt"}).out, run.out);
  EXPECT_EQ(Fill({"--seed=5", "-"}, kEasyGrid).out, run.out) << "standard input";

  // A given letter (small letters as capitals) is kept.
  std::string withLetter = kEasyGrid;
  // The comment line holds no dot, so the first dot in the text is the top left square of the
  // grid.
  withLetter[withLetter.find('.')] = 'e';
  // With no grid named, the tool reads it from standard input, just as it does for "-".
  const ToolRun kept = Fill({"--seed=5"}, withLetter);
  ASSERT_EQ(kept.code, 0) << kept.err;
  EXPECT_EQ(kept.out[0], 'E');
}

// Each pair of fills differs in a third of the free squares at least, on a
// grid free of letters and on one with a letter given.
TEST_F(FillCommandTest, CountFillsDifferInAThirdOfTheFreeSquaresAndAreSeparatedByABlankLine) {
  std::string withLetter = kEasyGrid;
  withLetter[withLetter.find('.')] = 'S';
  for (const std::string& grid : {std::string(kEasyGrid), withLetter}) {
    const ToolRun run = Fill({"--count", "5", "--words", "TAVORINE.DIC", "--quiet"}, grid);
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> fills = Fills(run.out);
    ASSERT_EQ(fills.size(), 5u) << run.out;
    const std::string rows = grid.substr(grid.find('\n') + 1);
    // The plain grid has 63 free squares, the one with a letter given 62, as only dots are
    // counted.
    const auto free = static_cast<size_t>(std::count(rows.begin(), rows.end(), '.'));
    for (size_t a = 0; a < fills.size(); ++a) {
      ASSERT_EQ(fills[a].size(), 90u) << fills[a];
      for (size_t b = 0; b < a; ++b) {
        size_t differing = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
          // The grid and the fill have the same layout, line ends included, so one index means the
          // same square in both. Black squares and the given letter are passed over.
          if (rows[i] == '.' && fills[a][i] != fills[b][i]) ++differing;
        }
        // Multiplying instead of dividing keeps the third exact: for 62 free squares 20
        // differences are too few (60) and 21 are enough (63), while 62 / 3 in whole numbers would
        // accept 20.
        EXPECT_GE(3 * differing, free) << "fills " << b + 1 << " and " << a + 1 << "\n" << run.out;
      }
    }
  }
}

TEST_F(FillCommandTest, OutputGoesSafelyToTheFileOfMinusO) {
  WriteFile("out.txt", "old");
  const ToolRun run = Fill({"-o", "out.txt", "easy.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The file is compared with a second run that writes to standard output. Neither names a seed,
  // so the two agree only because the default seed gives the same fill each time.
  EXPECT_EQ(ReadFile("out.txt"), Fill({"easy.txt"}).out);
  // The dot after the full name matches a temporary file named after the output, but not the
  // output itself.
  EXPECT_EQ(FolderListing().find("out.txt."), std::string::npos) << "no temporary file left";
}

TEST_F(FillCommandTest, NoFillExitsOneAndTheTimeLimitThree) {
  // Words in this file end with an asterisk. Only ABA has three letters, and the grid below has
  // four slots of three, so a fill must use ABA four times and is possible only with
  // --allow-repeats.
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

  // A board without black squares, where each slot has nine letters, is too hard to fill in the
  // fraction of a second allowed, so the search must end by the time limit with nothing to print.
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
    // The tool's function is called directly because the Fill helper has no way to say that the
    // messages go to a terminal, which is the last argument here.
    std::istringstream in(openGrid);
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> args = {"--time-limit=0.5"};
    if (quiet) args.push_back("--quiet");
    EXPECT_EQ(RunFillTool(args, in, out, err, true), kFillTimedOut);
    const std::string shown = err.str();
    // This message comes with and without --quiet; only the progress line in front of it is
    // silenced. The test cuts it off the end and looks at what is left.
    const std::string last = "tavorine-fill: stopped by the time limit before any fill\n";
    ASSERT_GE(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last);
    const std::string progress = shown.substr(0, shown.size() - last.size());
    if (quiet) {
      EXPECT_EQ(progress, "");
      continue;
    }
    // Each update starts with a carriage return and so writes over the one before it. The escape
    // sequence after the text erases what a longer earlier line would leave on the right.
    EXPECT_EQ(progress.rfind("\r0.0 s, ", 0), 0u) << progress;
    EXPECT_NE(progress.find(" nodes/s, 0 fills found\x1b[K"), std::string::npos) << progress;
    // The last four characters are the carriage return and the three of the erase sequence, so the
    // closing message starts on an empty line.
    EXPECT_EQ(progress.substr(progress.size() - 4), "\r\x1b[K") << "cleared at the end";
  }
}

// The error starts right after the colon that follows the file name: with a line number, or with a
// space when there is no line to name.
struct BadGrid {
  const char* text;
  const char* error;  // after "tavorine-fill: grid.txt:"
};

class BadGridTest : public FillCommandTest, public ::testing::WithParamInterface<BadGrid> {};

// The whole message is compared, so it must be a single line and nothing may be printed beside it.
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
        BadGrid{"", " empty grid file"},
        BadGrid{".........\n\n; two rows\n.........\n", "4: only 2 rows; a grid has 3 to 25"},
        BadGrid{"..\n..\n..\n", "3: a row has 2 squares; a grid's rows have 3 to 25"},
        BadGrid{".........\n.........\n..........\n",
                "3: a row has 9 squares, as the first, this one 10 characters"},
        BadGrid{".........\n....*....\n", "2: square 5 is '*', not '#', '.' or a letter"},
        BadGrid{"..........................\n",
                "1: a row has at most 25 squares, this one 26 characters"},
        // 26 rows of 3.
        BadGrid{"...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n"
                "...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n...\n",
                "26: more than 25 rows"},
        BadGrid{".#.#\n#.#.\n.#.#\n",
                "3: no entry: no run of two or more white squares across or down"},
        BadGrid{"\t........\n", "1: square 1 is U+0009, not '#', '.' or a letter"}));

// A rectangle wider than the editor's board with words longer than its
// own: 25 x 3, two rows of one slot of 25 letters each; a word of 26 letters
// is skipped and counted. The ipuz document has the grid's size.
TEST_F(FillCommandTest, AGridOfAnySizeIsFilledWithWordsUpToItsWidth) {
  const std::string first(25, 'A');
  const std::string second(25, 'B');
  // One word to a line. The two words of 25 letters fit the widest grid allowed; the third is one
  // letter longer.
  WriteFile("long.txt", first + "\n" + second + "\n" + std::string(26, 'C') + "\n");
  const std::string row(25, '.');
  WriteFile("wide.txt", row + "\n" + std::string(25, '#') + "\n" + row + "\n");
  const ToolRun run = Fill({"--words", "long.txt", "--quiet", "wide.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The notice about skipped words comes in spite of --quiet.
  EXPECT_EQ(run.err, "tavorine-fill: 1 word of more than 25 letters skipped\n");
  // The two slots do not cross, so either word may stand on top. The test accepts both orders but
  // still requires each word to be used once.
  const bool firstOnTop = run.out.substr(0, 25) == first;
  EXPECT_EQ(run.out, (firstOnTop ? first : second) + "\n" + std::string(25, '#') + "\n" +
                         (firstOnTop ? second : first) + "\n");

  const ToolRun ipuz = Fill({"--words", "long.txt", "--quiet", "--format=ipuz", "wide.txt"});
  ASSERT_EQ(ipuz.code, 0) << ipuz.err;
  EXPECT_NE(ipuz.out.find("\"dimensions\": {\"width\": 25, \"height\": 3}"), std::string::npos)
      << ipuz.out;
  // A row of the ipuz puzzle in which only the first square carries an entry's number; the other
  // white squares have 0. Entry 1 is the top row and entry 2 the bottom one.
  EXPECT_NE(ipuz.out.find("[1, 0, 0,"), std::string::npos) << ipuz.out;
  EXPECT_NE(ipuz.out.find("[2, 0, 0,"), std::string::npos) << ipuz.out;
  // Read back as the grid, its letters all given: the same fill.
  WriteFile("wide.ipuz", ipuz.out);
  // With all the letters given there is nothing left to search, so the tool has only to accept the
  // grid and print it.
  const ToolRun again = Fill({"--words", "long.txt", "--quiet", "wide.ipuz"});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.out, run.out);

  // Taller than wide, with no word to fill it: --explain names a slot.
  WriteFile("tall.txt", "...\n...\n...\n...\n");
  // The slots have 3 letters across and 4 down, and the word file has none of either length, which
  // is what the explanation counts before it names a slot.
  const ToolRun none = Fill({"--words", "long.txt", "--quiet", "--explain", "tall.txt"});
  EXPECT_EQ(none.code, 1);
  EXPECT_NE(none.err.find("(read 0 words of 3 letters, 0 of 4)\nrow 1, columns 1-3: 3 letters, "
                          "pattern ...\n"),
            std::string::npos)
      << none.err;
}

TEST_F(FillCommandTest, BadUsageExitsTwoWithOneLine) {
  // Beside wrong values and missing files, the list holds two combinations that are refused: a
  // grid named twice, and several ipuz fills with no file to go to, since each fill is a document
  // of its own.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--count", "0", "easy.txt"},
                                             {"--count=x", "easy.txt"},
                                             {"--format", "pdf", "easy.txt"},
                                             {"--seed"},
                                             {"--time-limit", "-1", "easy.txt"},
                                             {"--nonsense", "easy.txt"},
                                             {"easy.txt", "easy.txt"},
                                             {"--count=2", "--format=ipuz", "easy.txt"},
                                             {"missing.txt"},
                                             {"--words", "missing.dic", "easy.txt"}}) {
    const ToolRun run = Fill(args);
    EXPECT_EQ(run.code, 2) << args[0];
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("tavorine-fill: ", 0), 0u) << run.err;
    // The only line end is the last character. This relies on the prefix check before it, which an
    // empty message fails.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  const ToolRun help = Fill({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("usage: tavorine-fill [options] [GRID]", 0), 0u);
  EXPECT_EQ(Fill({"--version"}).out.rfind("tavorine-fill ", 0), 0u);
}

// --- ipuz, read back by @xwordly/xword-parser (scripts/test installs it) ---

TEST_F(FillCommandTest, IpuzFillsGoToNumberedFilesEachReadBackAsTheSameGrid) {
  if (!IpuzParserInstalled()) {
    GTEST_SKIP() << "the ipuz parser is not installed (scripts/test installs it)";
  }
  // The text output of the same search serves as the expected result, so the fills of the two runs
  // must come in the same order.
  const ToolRun text = Fill({"--count=3", "easy.txt"});
  ASSERT_EQ(text.code, 0) << text.err;
  const ToolRun ipuz = Fill({"--count=3", "--format=ipuz", "-o", "x.ipuz", "easy.txt"});
  ASSERT_EQ(ipuz.code, 0) << ipuz.err;
  EXPECT_EQ(FolderListing().find("x.ipuz\n"), std::string::npos) << FolderListing();
  std::string expected;
  std::string read;
  // For each fill the parser's reading is expected to show the letters, then the numbers of the
  // squares, then the size. IpuzNumbers works out the numbers from the text fill, not from the
  // ipuz document.
  for (const std::string& fill : Fills(text.out)) expected += fill + IpuzNumbers(fill) + "\n9x9\n";
  // The files are numbered from 1, and the number goes before the extension, as in x-1.ipuz.
  for (int n = 1; n <= 3; ++n) {
    read += ReadIpuzBack((folder / ("x-" + std::to_string(n) + ".ipuz")).string());
  }
  EXPECT_EQ(read, expected) << "one document a file";

  const ToolRun toStandardOutput = Fill({"--count=3", "--format=ipuz", "easy.txt"});
  EXPECT_EQ(toStandardOutput.code, 2);
  EXPECT_NE(toStandardOutput.err.find("-o NAME.ipuz"), std::string::npos) << toStandardOutput.err;

  // One fill keeps the name as given.
  ASSERT_EQ(Fill({"--format=ipuz", "-o", "one.ipuz", "easy.txt"}).code, 0);
  // A run for one fill must give the same as the first of the three, so asking for more fills does
  // not change the first.
  EXPECT_EQ(ReadIpuzBack((folder / "one.ipuz").string()),
            Fills(text.out)[0] + IpuzNumbers(Fills(text.out)[0]) + "\n9x9\n");
}

// Several ipuz fills onto a device are refused as onto standard output,
// before anything is written; a numbered file that cannot be written takes
// the run's other files with it.
TEST_F(FillCommandTest, SeveralIpuzFillsNeedFilesAndFailTogether) {
  // Numbering a device's name would create a stray file such as /dev/null-1, so the test also
  // checks that none has appeared.
  for (const char* device : {"/dev/full", "/dev/null", "/dev/stdout"}) {
    const ToolRun run = Fill({"--count=3", "--format=ipuz", "-o", device, "easy.txt"});
    EXPECT_EQ(run.code, kFillBadInput) << device;
    EXPECT_NE(run.err.find("-o NAME.ipuz"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(std::string(device) + "-1")) << device;
  }
  // The fault hits the third write, which is that of the third file. By then the first two have
  // been written, and they must be gone again afterwards.
  fileFaults.plan = {{FileOp::Write, 3, ENOSPC}};
  const ToolRun run = Fill({"--count=3", "--format=ipuz", "-o", "g.ipuz", "easy.txt"});
  EXPECT_EQ(run.code, kFillOutputFailed);
  EXPECT_EQ(run.err, "tavorine-fill: cannot write g-3.ipuz: No space left on device\n");
  // Just the two files from SetUp: no numbered file and no temporary one is left.
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC easy.txt ");
}

TEST_F(FillCommandTest, TheIpuzCarriesTheGridsTextAndAnIpuzIsReadAsAGrid) {
  // Column 6 of row 1 is the first square after the black one, where a slot of four letters
  // starts, so this clue has an entry to belong to.
  WriteFile("clued.txt",
            std::string(kEasyGrid) + "; title: Easy \"one\"\n; clue: across 6 1 Four\n");
  ASSERT_EQ(Fill({"--format=ipuz", "-o", "c.ipuz", "clued.txt"}).code, 0);
  const IpuzReading first = ReadIpuzText(ReadFile("c.ipuz"), "c.ipuz");
  ASSERT_EQ(first.error, "");
  EXPECT_EQ(first.crossword.text.title, "Easy \"one\"");
  const std::vector<Clue> clues = {{{6, 1}, Direction::Across, "Four"}};
  EXPECT_EQ(first.crossword.text.clues, clues);

  // The ipuz written above is now the grid, so the title and the clue go through one more reading
  // and writing and must come out equal.
  const ToolRun again = Fill({"--format=ipuz", "-o", "d.ipuz", "c.ipuz"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(ReadIpuzText(ReadFile("d.ipuz"), "d.ipuz").crossword.text, first.crossword.text);
}

// Only a dot inside the last part of the path starts an extension. A dot in a folder's name
// (a.b/fills) or at the start of the file name (.ipuz) does not, and the number then goes at the
// end.
TEST(NumberedNameTest, TheNumberGoesBeforeTheExtension) {
  EXPECT_EQ(NumberedName("x.ipuz", 2), "x-2.ipuz");
  EXPECT_EQ(NumberedName("out/fills", 1), "out/fills-1");
  EXPECT_EQ(NumberedName("a.b/fills", 3), "a.b/fills-3");
  EXPECT_EQ(NumberedName(".ipuz", 1), ".ipuz-1");
}

// --- what the search says and where its fills go ---

// A ring of four three-letter slots that two fills fill.
constexpr const char* kRingGrid =
    "...######\n.#.######\n...######\n#########\n#########\n#########\n#########\n"
    "#########\n#########\n";

TEST_F(FillCommandTest, FewerFillsThanAskedSaysHowManyAndWhy) {
  // The four words close the ring in two ways, one the mirror image of the other: ABC across the
  // top with ADE down the left side, or the reverse. The two differ in 6 of the 8 free squares,
  // well over a third, so both are kept, and no third fill exists.
  WriteFile("ring.dic", "ABC*ADE*CFG*EHG*");
  ToolRun run = Fill({"--words", "ring.dic", "--count", "5"}, kRingGrid);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(Fills(run.out).size(), 2u) << run.out;
  EXPECT_EQ(run.err,
            "tavorine-fill: 2 of 5 fills found: no other fill differs from those in a third of "
            "the free squares\n");

  // How many fills are found in the time depends on the machine, so the expected message takes its
  // count from the output. With at least one fill found, running out of time is still a success.
  run = Fill({"--count", "1000000", "--time-limit", "0.3", "easy.txt"});
  EXPECT_EQ(run.code, 0);
  const std::string count = std::to_string(Fills(run.out).size());
  EXPECT_EQ(run.err,
            "tavorine-fill: " + count + " of 1000000 fills found: the time limit ran out\n");
}

TEST_F(FillCommandTest, AWordFileWithoutWordsIsRefusedByName) {
  WriteFile("empty.dic", "");
  // None of the three can be used: the first is in small letters, which this format does not take,
  // the second has one letter and the third has 26. In the text file below small letters are
  // allowed, so there only the lengths rule the words out.
  WriteFile("small.dic", "abc*A*ABCDEFGHIJKLMNOPQRSTUVWXYZ*");
  WriteFile("small.txt", "a\nabcdefghijklmnopqrstuvwxyz\n");
  const std::pair<std::string, std::string> cases[] = {
      {"empty.dic", "empty.dic holds no word of 2 to 25 letters"},
      {"small.dic",
       "1 word of more than 25 letters skipped\n"
       "tavorine-fill: small.dic holds no word of 2 to 25 capital letters"},
      {"small.txt",
       "1 word of more than 25 letters skipped\n"
       "tavorine-fill: small.txt holds no word of 2 to 25 letters"},
      {"easy.txt", "easy.txt:1: the score after ';' is not from 0 to 100"}};
  for (const auto& [words, message] : cases) {
    const ToolRun run = Fill({"--words", words, "easy.txt"});
    EXPECT_EQ(run.code, 2) << words;
    // Only the first line gets its prefix here; where a notice about skipped words comes first,
    // the case's text holds the prefix of the second line.
    EXPECT_EQ(run.err, "tavorine-fill: " + message + "\n");
  }
}

TEST_F(FillCommandTest, NumbersOutOfRangeAreCalledSoWithTheRange) {
  // The seed is an unsigned number of 32 bits, so 4294967296 is one too many. The count of twenty
  // digits exceeds 64 bits and 1e400 exceeds a double; both must be called out of range and not
  // taken for something that is no number.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--seed", "4294967296"}, "--seed is out of range: 4294967296 (0 to 4294967295)"},
      {{"--seed", "-1"}, "--seed is out of range: -1 (0 to 4294967295)"},
      {{"--count", "0"}, "--count is out of range: 0 (1 to 1000000)"},
      {{"--count", "99999999999999999999"},
       "--count is out of range: 99999999999999999999 (1 to 1000000)"},
      {{"--time-limit", "1e400"}, "--time-limit is out of range: 1e400 (0 to 1000000 seconds)"},
      {{"--seed", "x"}, "--seed needs a whole number (0 to 4294967295)"},
  };
  for (const auto& [args, message] : cases) {
    std::vector<std::string> all = args;
    all.push_back("easy.txt");
    const ToolRun run = Fill(all);
    EXPECT_EQ(run.code, 2) << message;
    EXPECT_EQ(run.err, "tavorine-fill: " + message + "\n");
  }
  // The largest seed allowed is itself accepted.
  EXPECT_EQ(Fill({"--seed", "4294967295", "easy.txt"}).code, 0);
}

TEST_F(FillCommandTest, OutputFailuresExitFourWithTheSystemsMessage) {
  // /dev/full can be opened, but writing to it fails with ENOSPC, so the message shows an error
  // from the write and not from the open.
  ToolRun run = Fill({"-o", "/dev/full", "easy.txt"});
  EXPECT_EQ(run.code, kFillOutputFailed);
  EXPECT_EQ(run.err, "tavorine-fill: cannot write /dev/full: No space left on device\n");
  run = Fill({"-o", "no-such-folder/out.txt", "easy.txt"});
  EXPECT_EQ(run.code, kFillOutputFailed);
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
  // A device takes the fills as a stream.
  EXPECT_EQ(Fill({"-o", "/dev/null", "--count=2", "easy.txt"}).code, 0);
}

// --- the real binary: signals and a closed pipe ---

struct Child {
  // Whoever starts a child has to wait for it, through ExitCode or waitpid, and to close the read
  // end of its output.
  pid_t pid = -1;
  int out = -1;  // the read end of its standard output
  // Messages go to a file and not to a second pipe, so the test need not read two pipes at once to
  // keep the child from blocking.
  std::string errFile;
};

// Starts the tool's binary in the given folder, with standard output on a pipe and standard error
// in a file. The child uses _exit on failure, so it never goes on running the tests as a second
// copy of this process. The parent closes its write end; otherwise reading to the end would wait
// forever.
Child StartFill(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  int pipeFds[2];
  EXPECT_EQ(::pipe(pipeFds), 0);
  Child child;
  child.errFile = (folder / "stderr.txt").string();
  child.pid = ::fork();
  if (child.pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    // Opened before the change of folder, so the path is taken from the same place as in the
    // parent.
    const int err = ::open(child.errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(err, STDERR_FILENO);
    ::close(pipeFds[0]);
    // The codes 99 and 98 tell a failed change of folder and a failed start from the tool's own
    // exit codes.
    if (::chdir(folder.c_str()) != 0) ::_exit(99);
    std::vector<char*> argv = {const_cast<char*>(TAVORINE_FILL_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // execv finds the end of the arguments by this null pointer. The strings belong to args, which
    // outlives the call.
    argv.push_back(nullptr);
    ::execv(TAVORINE_FILL_BINARY, argv.data());
    ::_exit(98);
  }
  ::close(pipeFds[1]);
  child.out = pipeFds[0];
  return child;
}

// Reads until `bytes` have come (or the end); returns what was read.
std::string ReadAtLeast(int fd, size_t bytes) {
  std::string got;
  char block[4096];
  // One read can bring less than asked, hence the loop, or more, as it takes up to a block at a
  // time. With SIZE_MAX as the count it reads until the other side closes.
  while (got.size() < bytes) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n <= 0) break;
    got.append(block, static_cast<size_t>(n));
  }
  return got;
}

// The state letter of /proc/PID/stat: R running, S sleeping, ...
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program's name stands in brackets before the state and may itself hold spaces or brackets,
  // so the last closing bracket is the one to look for. The state letter comes after it and a
  // space; a process that is gone gives '?'.
  const size_t close = text.rfind(')');
  return close == std::string::npos || close + 2 >= text.size() ? '?' : text[close + 2];
}

int ExitCode(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Adding 1000 keeps a death by signal apart from exit codes, which end at 255: a process killed
  // by SIGKILL gives 1009.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// The name is the one the tool prints in its message.
struct StopSignal {
  int number;
  const char* name;
};

class FillSignalTest : public FillCommandTest, public ::testing::WithParamInterface<StopSignal> {};

TEST_P(FillSignalTest, TheFillsFoundAreWrittenAndTheExitCodeTellsTheSignal) {
  // With a million fills asked for and a time limit of 0, the tool is still searching when the
  // signal comes.
  Child child = StartFill(folder, {"--count=1000000", "--time-limit=0", "easy.txt"});
  // Two fills written before the signal.
  std::string out = ReadAtLeast(child.out, 2 * 91);
  ASSERT_GE(out.size(), 2u * 91) << "written as found";
  ::kill(child.pid, GetParam().number);
  // Reads to the end before waiting for the child, since a child blocked on a full pipe could not
  // finish.
  out += ReadAtLeast(child.out, SIZE_MAX);
  ::close(child.out);
  // The shell's convention for a program ended by a signal: SIGINT is 2 and gives 130.
  EXPECT_EQ(ExitCode(child.pid), 128 + GetParam().number);
  const std::vector<std::string> fills = Fills(out);
  // The signal may come at any moment, yet no fill may be cut short; and the count in the message
  // must equal the number of fills that arrived.
  for (const std::string& fill : fills) ASSERT_EQ(fill.size(), 90u) << "a whole fill";
  EXPECT_EQ(ReadFile("stderr.txt"), std::string("tavorine-fill: stopped by ") + GetParam().name +
                                        " after " + std::to_string(fills.size()) +
                                        " of 1000000 fills\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, FillSignalTest,
                         ::testing::Values(StopSignal{SIGINT, "SIGINT"},
                                           StopSignal{SIGTERM, "SIGTERM"},
                                           StopSignal{SIGHUP, "SIGHUP"},
                                           StopSignal{SIGQUIT, "SIGQUIT"}));

// A stop while the write blocks: on a FIFO with no reader (the open waits),
// or on a pipe whose reader stopped reading (the write waits). The tool
// ends (a moment after the stop, not waiting for the write) with 128 + N,
// and the FIFO is still a FIFO. How soon is the bench's to measure: here a
// tool still running after ten seconds, on however loaded a machine, hangs.
enum class Blocked { kFifoWithNoReader, kStalledPipe };

class StopDuringBlockedWrite
    : public FillCommandTest,
      public ::testing::WithParamInterface<std::tuple<Blocked, StopSignal>> {};

TEST_P(StopDuringBlockedWrite, EndsTheToolWithTheSignalsCode) {
  const auto [blocked, signal] = GetParam();
  std::vector<std::string> args = {"--count=1000000", "--time-limit=0", "easy.txt"};
  if (blocked == Blocked::kFifoWithNoReader) {
    // The name is relative, so it means the child's FIFO only while the test's own current folder
    // is the one the child changes to.
    ASSERT_EQ(::mkfifo("out.fifo", 0644), 0);
    args.insert(args.begin(), {"-o", "out.fifo"});
  }
  Child child = StartFill(folder, args);
  // The smallest pipe: a few dozen fills fill it.
  ::fcntl(child.out, F_SETPIPE_SZ, 4096);
  // Time for the tool to reach the write and block in it: for the pipe,
  // until the pipe is full, however slow the build.
  ::usleep(300'000);
  // Gives up after 1000 rounds of 10 ms, about ten seconds, so a tool that never fills the pipe
  // cannot hang the test.
  for (int waited = 0; blocked == Blocked::kStalledPipe && waited < 1000; ++waited) {
    int queued = 0;
    ::ioctl(child.out, FIONREAD, &queued);
    // With more than 4005 of the 4096 bytes waiting, fewer than 91 are free, and the next fill
    // with its blank line no longer fits.
    if (queued > 4096 - 91) break;
    ::usleep(10'000);
  }
  // A full pipe is not yet a blocked write: the search for the next fill may
  // still run (slowly, in a sanitizer build). Blocked, the tool sleeps.
  for (int waited = 0; waited < 1000 && ProcessState(child.pid) != 'S'; ++waited) {
    ::usleep(10'000);
  }
  ::usleep(100'000);
  int status = 0;
  // A result of 0 means that the child is still running. Had it ended by itself, the signal below
  // would prove nothing.
  ASSERT_EQ(::waitpid(child.pid, &status, WNOHANG), 0) << "blocked, not ended";
  const auto start = std::chrono::steady_clock::now();
  ::kill(child.pid, signal.number);
  // A tool that does not stop is killed after ten seconds.
  while (::waitpid(child.pid, &status, WNOHANG) == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    ::usleep(10'000);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  // Reached only when the child has not been reaped in time, so the second waitpid has something
  // to wait for.
  if (took >= std::chrono::seconds(10)) {
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, &status, 0);
  }
  // Worked out here and not by ExitCode, because the child has already been reaped and cannot be
  // waited for again.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
  ::close(child.out);
  EXPECT_EQ(code, 128 + signal.number) << "still writing after ten seconds: 1009 is SIGKILL";
  EXPECT_EQ(LastLine(ReadFile("stderr.txt")),
            std::string("tavorine-fill: stopped by ") + signal.name + " while writing");
  if (blocked == Blocked::kFifoWithNoReader) {
    // Shows that the tool wrote to the FIFO in place and did not put a regular file under its
    // name.
    struct stat st {};
    ASSERT_EQ(::lstat("out.fifo", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, StopDuringBlockedWrite,
                         ::testing::Combine(::testing::Values(Blocked::kFifoWithNoReader,
                                                              Blocked::kStalledPipe),
                                            ::testing::Values(StopSignal{SIGINT, "SIGINT"},
                                                              StopSignal{SIGTERM, "SIGTERM"},
                                                              StopSignal{SIGHUP, "SIGHUP"})),
                         [](const auto& param) {
                           // Names the tests by case, such as FifoSIGINT or StalledPipeSIGTERM, in
                           // place of bare numbers. The names must stay unique and free of spaces
                           // and punctuation.
                           return std::string(std::get<0>(param.param) == Blocked::kFifoWithNoReader
                                                  ? "Fifo"
                                                  : "StalledPipe") +
                                  std::get<1>(param.param).name;
                         });

TEST_F(FillCommandTest, AClosedOutputPipeEndsTheSearchQuietly) {
  Child child = StartFill(folder, {"--count=1000000", "--time-limit=0", "easy.txt"});
  // Waits for one whole fill, so the pipe is closed while the tool is at work and not before it
  // has started.
  ASSERT_GE(ReadAtLeast(child.out, 90).size(), 90u);
  ::close(child.out);
  // A closed reader counts as a normal end. A tool killed by SIGPIPE would give 1013 here, and the
  // empty error file shows that it did not complain either.
  EXPECT_EQ(ExitCode(child.pid), 0);
  EXPECT_EQ(ReadFile("stderr.txt"), "");
}

}  // namespace
}  // namespace tav::test
