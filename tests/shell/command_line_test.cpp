// The command line of tavorine, and a grid named on it or kept by the last
// session: the grid in progress from the start, the save on a stop.
#include "shell/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/fatal.h"
#include "files/files.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "kit/kit.h"
#include "support/board_geometry.h"
#include "support/program_run.h"
#include "support/unprivileged.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// Nine rows of nine squares after two note lines. The first row has its black square in column 4,
// and the notes put the cursor in column 4 too.
constexpr const char* kOpenGrid =
    "; cursor: 4 2\n; in progress: no\n"
    "CAT#.....\n.........\n.........\n.........\n.........\n.........\n.........\n"
    ".........\n........#\n";

// What one reading of the command line left behind. An empty code means that the program is to go
// on with the request; a number is the exit code to end with at once.
struct Outcome {
  std::optional<int> code;
  std::string out;
  std::string err;
  StartRequest request;
};

// Both streams are captured as strings, so a test can check what went to each of them as well as
// the result.
Outcome Read(const std::vector<std::string>& args) {
  Outcome outcome;
  std::ostringstream out;
  std::ostringstream err;
  outcome.code = ReadCommandLine(args, out, err, outcome.request);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

class CommandLineTest : public ProgramTest {};

TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutputAndEndAtOnce) {
  // A long option may be shortened as long as it stays unambiguous, so --he counts as --help.
  for (const char* asked : {"--help", "-h", "--he"}) {
    const Outcome help = Read({asked});
    EXPECT_EQ(help.code, 0) << asked;
    // rfind with position 0 tries only the start of the text, which makes this a test of the first
    // line; the rest of the help may change freely.
    EXPECT_EQ(help.out.rfind("usage: tavorine [GRIDFILE]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
  }
  // The option wins although a grid name comes before it, and that file need not exist.
  const Outcome version = Read({"mine.grd", "--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "tavorine 1.0\n");
}

// An ipuz crossword of the size given, open but for its first square.
std::string IpuzOfSize(int width, int height) {
  IpuzCrossword crossword;
  crossword.shape = BoardShape(width, height);
  crossword.letters.assign(crossword.shape.black.size(), '.');
  // Index 0 is the top left square, which the reader later hands over as squareValue[1][1], since
  // the grid counts from 1.
  crossword.letters[0] = 'Q';
  crossword.text.title = "Taken in";
  SetClue(crossword.text, {1, 1}, Direction::Down, "Down from Q");
  return IpuzDocument(crossword);
}

// The error is kept without its line end; the test adds it, so a second line or a missing line end
// fails the comparison.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
  const char* error;  // the whole line on standard error
};

class UsageErrors : public CommandLineTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageErrors, OneLineOnStandardErrorAndExitTwo) {
  // All the files are laid out for each case, though a case names at most one of them. In bad.grd
  // the third row has nine squares in ten bytes, as 'é' takes two in UTF-8, so the message must
  // count characters to say square 5. Its short fourth row is not reported: the first fault ends
  // the reading.
  WriteFile("bad.grd", ".........\n.........\n..X.é....\n#\n");
  WriteFile("short.grd", "; nothing but a note\n");
  std::filesystem::create_directory("folder");
  WriteFile("big.ipuz", IpuzOfSize(15, 15));
  WriteFile("broken.ipuz", "{\"kind\": [");
  // This crossword is acceptable by itself in size and form, so the grid file written next is the
  // one thing that stands in its way.
  WriteFile("taken.ipuz", IpuzOfSize(9, 9));
  WriteFile("taken.GRD", kOpenGrid);
  const Outcome outcome = Read(GetParam().args);
  EXPECT_EQ(outcome.code, kUsageError);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, std::string(GetParam().error) + "\n");
}

// The broken ipuz text is ten characters long and stops inside an open list, so the fault is
// reported at column 11, just past the end. A grid file's message names the line instead:
// bad.grd:3 is its third line.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrors,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--colour"}, "tavorine: unknown option --colour (see --help)"},
        UsageCase{"UnknownShortOption", {"-x"}, "tavorine: unknown option -x (see --help)"},
        UsageCase{"ValueToAFlag", {"--help=yes"}, "tavorine: --help takes no value (see --help)"},
        UsageCase{"TwoGrids", {"a.grd", "b.grd"}, "tavorine: one grid file at most (see --help)"},
        UsageCase{"EmptyName", {""}, "tavorine: the grid file's name is empty (see --help)"},
        UsageCase{"BadGrid",
                  {"bad.grd"},
                  "tavorine: bad.grd:3: square 5 is 'é', not '#', '.' or a letter"},
        UsageCase{"NoRows", {"short.grd"}, "tavorine: short.grd:1: only 0 of 9 rows"},
        UsageCase{"Folder", {"folder"}, "tavorine: folder: not a regular file"},
        UsageCase{"IpuzOfAnotherSize",
                  {"big.ipuz"},
                  "tavorine: big.ipuz: a crossword of 15 x 15 squares; the editor takes 9 x 9"},
        UsageCase{"BrokenIpuz",
                  {"broken.ipuz"},
                  "tavorine: broken.ipuz: broken JSON at line 1, column 11"},
        UsageCase{"IpuzWhoseGridFileExists",
                  {"taken.ipuz"},
                  "tavorine: taken.GRD already exists; start with it, or move it away"}),
    ByName());

TEST_F(CommandLineTest, AGridFileThatExistsIsReadAndOneThatDoesNotIsNamedOnly) {
  WriteFile("mine.txt", kOpenGrid);
  const Outcome named = Read({"mine.txt"});
  EXPECT_EQ(named.code, std::nullopt) << named.err;
  EXPECT_EQ(named.request.gridFileName, "mine.txt");
  ASSERT_TRUE(named.request.grid.has_value());
  EXPECT_EQ(named.request.grid->cursorX, 4);
  // The column comes first: [4][1] is the fourth square of the top row, the # after CAT.
  EXPECT_TRUE(named.request.grid->blackSquare[4][1]);

  // The -- ends the options, so a name that begins with a dash is taken as a file. A file that
  // does not exist is no error: its name is kept and the request has no grid.
  const Outcome later = Read({"--", "-new.grd"});
  EXPECT_EQ(later.code, std::nullopt) << later.err;
  EXPECT_EQ(later.request.gridFileName, "-new.grd");
  EXPECT_FALSE(later.request.grid.has_value());

  const Outcome none = Read({});
  EXPECT_EQ(none.code, std::nullopt);
  EXPECT_EQ(none.request.gridFileName, kGridFileName);
  EXPECT_FALSE(none.request.grid.has_value());
}

// The grid file takes the ipuz file's folder and stem with the ending .GRD. Reading the command
// line only fixes that name and fills the request.
TEST_F(CommandLineTest, AnIpuzCrosswordIsTheGridInProgressKeptInAGridFileBesideIt) {
  std::filesystem::create_directory("in");
  WriteFile("in/made.ipuz", IpuzOfSize(9, 9));
  const Outcome taken = Read({"in/made.ipuz"});
  EXPECT_EQ(taken.code, std::nullopt) << taken.err;
  EXPECT_EQ(taken.request.gridFileName, "in/made.GRD");
  ASSERT_TRUE(taken.request.grid.has_value());
  EXPECT_EQ(taken.request.grid->squareValue[1][1], 'Q');
  EXPECT_EQ(taken.request.grid->text.title, "Taken in");
  ASSERT_EQ(taken.request.grid->text.clues.size(), 1u);
  EXPECT_EQ(taken.request.grid->text.clues[0].text, "Down from Q");
  EXPECT_FALSE(std::filesystem::exists("in/made.GRD")) << "nothing written before the program runs";
}

TEST_F(CommandLineTest, AGridFileTheUserCannotReadIsRefusedTheSameWay) {
  // Root may read a file whatever its mode, so the refusal can be seen only as another user. Mode
  // 0 shuts out the owner as well, so giving the folder away does not open the file.
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "no unprivileged user to read the file as";
  WriteFile("locked.grd", kOpenGrid);
  ::chmod("locked.grd", 0);
  GiveTo(*user, folder.string());
  const int code = RunAs(*user, [] {
    const Outcome outcome = Read({"locked.grd"});
    const bool oneLine = outcome.err == "tavorine: locked.grd: cannot be read: Permission denied\n";
    // The outcome is folded into 0 or 1, the one value that the test gets back from RunAs.
    return outcome.code == kUsageError && oneLine ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
}

// The whole program with a word store large enough for a grid.
class GridAtStartTest : public ProgramRun {
 protected:
  // The settings are valid and the store is filled to the minimum for every word length. The Enter
  // queued last answers the title screen, so the first step that a test adds finds the main menu.
  void SetUp() override {
    ProgramRun::SetUp();
    WriteFile(kSettingsFileName, DefaultSettingsBytes());
    std::string words;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      for (int index = 0; index < kMinimumWordCount[length]; ++index) {
        std::string word(static_cast<size_t>(length), 'A');
        // The index is written in base 26 from the last letter backwards, with A as zero: 27 in
        // three letters gives ABB. The words of one length thus differ from each other and come in
        // alphabetical order.
        for (int k = length - 1, n = index; k >= 0 && n > 0; --k, n /= 26) {
          word[static_cast<size_t>(k)] = static_cast<char>('A' + n % 26);
        }
        words += word + "*";
      }
    }
    WriteFile(kWordFileName, words);
    ThenType("\r");
  }
  // The request of `tavorine NAME` for a grid file that exists.
  static StartRequest Named(const std::string& name) {
    // The request is built by hand from the file, so these tests do not depend on ReadCommandLine.
    // The text read travels with the grid.
    const GridFileReading file = ReadGridFile(name);
    StartRequest request;
    request.gridFileName = name;
    request.grid = file.reading.grid;
    request.gridText = file.text;
    return request;
  }
  int RunWith(const StartRequest& request) {
    // The starting value stays if RunTavorine does not return, so a run that hangs cannot pass for
    // an exit code of 0.
    int code = kStillWaiting;
    RunsToEnd([&] { code = RunTavorine(*console, request); });
    return code;
  }
};

// The steps run in the order queued: 4 at the menu opens the editor, 9 leaves it, 9 at the menu
// asks about the grid, and Y gives it up.
TEST_F(GridAtStartTest, ANamedGridIsTheGridInProgressAndEntryFourResumesItAtOnce) {
  WriteFile("mine.txt", kOpenGrid);
  const std::string stamp = Stamp("mine.txt");
  const StartRequest request = Named("mine.txt");
  ThenType("4");
  Then([this] {
    EXPECT_EQ(console->RowText(23).find("black squares"), std::string::npos) << "no new grid";
    EXPECT_EQ(console->TextAt(SquareColumn(1), SquareRow(1), 3), " C ");
    // The grid counts as in progress although the file's own note says no.
    EXPECT_TRUE(grid.gridInProgress);
    EXPECT_EQ(grid.cursorX, 4);
    console->Type("9");
  });
  Then([this] { console->Type("9"); });  // the menu
  Then([this] { console->Type("Y"); });  // giving the grid up
  EXPECT_EQ(RunWith(request), 0);
  EXPECT_EQ(Stamp("mine.txt"), stamp) << "given up, never changed";
}

// A save is expected only where the grid is in progress and differs from its file; the signal
// changes the exit code alone.
struct StopCase {
  const char* name;
  bool inProgress;
  bool keptAsItIs;  // the grid file already holds this grid
  int signal;
  bool written;
};

class StopSaves : public GridAtStartTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopSaves, AChangedGridInProgressIsWrittenToItsFile) {
  const StopCase& c = GetParam();
  WriteFile("kept.grd", kOpenGrid);
  const std::string before = ReadFile("kept.grd");
  const StartRequest request = Named("kept.grd");
  Then([&c] {
    // The cursor leaves column 4, where the file has it, for column 6, and the file read back must
    // show 6.
    if (!c.keptAsItIs) {
      grid.blackSquare[9][9] = true;
      grid.cursorX = 6;
    }
    grid.gridInProgress = c.inProgress;
    // Thrown from a step, this reaches the program at its wait for a key, as a signal's hang-up
    // would.
    throw HangUp{c.signal};
  });
  // The exit code follows the shell's custom of 128 plus the signal number: 129 for SIGHUP, 143
  // for SIGTERM.
  EXPECT_EQ(RunWith(request), 128 + c.signal);
  if (!c.written) {
    EXPECT_EQ(ReadFile("kept.grd"), before);
    return;
  }
  const GridFileReading kept = ReadGridFile("kept.grd");
  // A file that cannot be read back ends the test here, as the checks below would then compare
  // nothing useful.
  ASSERT_EQ(kept.state, GridFileState::Read) << kept.reading.error;
  EXPECT_EQ(kept.text, GridText(grid));
  EXPECT_TRUE(kept.reading.grid.gridInProgress);
  EXPECT_EQ(kept.reading.grid.cursorX, 6);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopSaves,
                         ::testing::Values(StopCase{"ChangedOnHangUp", true, false, SIGHUP, true},
                                           StopCase{"ChangedOnSigint", true, false, SIGINT, true},
                                           StopCase{"ChangedOnSigquit", true, false, SIGQUIT, true},
                                           StopCase{"UnchangedSinceRead", true, true, SIGTERM,
                                                    false},
                                           StopCase{"NotInProgress", false, false, SIGTERM, false}),
                         ByName());

TEST_F(GridAtStartTest, AFailedGridSaveStillSavesTheWordsAndStopsWithTheReport) {
  const std::string words = Stamp(kWordFileName);
  Then([] {
    grid.gridInProgress = true;
    wordStore.wordFileChanged = true;
    // The fault strikes the first write only, which is the grid's. The word file's write comes
    // second and goes through, yet the error reported must still be the grid's.
    fileFaults = FileFaults{{{FileOp::Write, 1, EIO}}};
    throw HangUp{SIGHUP};
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->file, kGridFileName);
  EXPECT_EQ(error->error, EIO);
  EXPECT_NE(Stamp(kWordFileName), words) << "the word file was written all the same";
  EXPECT_EQ(ReadFile(kGridFileName), "<missing>");
}

}  // namespace
}  // namespace tav::test
