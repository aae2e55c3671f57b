// The grid kept on disk, with the real binary in tmux: F2 or a hang-up, then
// a new start that resumes the grid cell for cell; N that leaves the file; a
// grid file named on the command line; a complete grid's ipuz read back by
// an independent parser and its grid file filled again by tavorine-fill; bad
// grid files refused before the terminal is touched; a clue written on the
// sheet, kept with F2 and found again after a restart.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/board_geometry.h"
#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/ipuz_reader.h"
#include "support/pane_text.h"
#include "support/puz_reader.h"
#include "support/tmux_session.h"
#include "tools/fill_command.h"

namespace tav::test {
namespace {

constexpr std::string_view kShelf = "Grids kept on disk, the newest first";
constexpr std::string_view kLayout = "This display of black squares ?";

// Enough words of every length for the editor to start a grid.
std::string CountingWordFile() {
  static constexpr int kCounts[] = {0, 0, 25, 50, 100, 200, 200, 200, 250, 250};
  std::string words;
  for (int length = 2; length <= 9; ++length) {
    for (int index = 0; index < kCounts[length]; ++index) {
      std::string word(static_cast<size_t>(length), 'A');
      for (int k = length - 1, n = index; k >= 0 && n > 0; --k, n /= 26) {
        word[static_cast<size_t>(k)] = static_cast<char>('A' + n % 26);
      }
      words += word + "*";
    }
  }
  return words;
}

// The board, its frame and surround with the cursor marks, and the key
// legend beside them: rows 5 to 20 with their colours.
std::string BoardRows(TmuxSession& session) {
  std::istringstream lines(session.ScreenWithColours());
  std::string line;
  std::string rows;
  for (int row = 1; std::getline(lines, line) && row <= 20; ++row) {
    if (row >= 5) rows += line + "\n";
  }
  return rows;
}

// Per row of the board, the letter of each square or '?' for one without.
std::string Letters(const std::string& screen) {
  std::string letters;
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) {
      const char shown = PaneTextAt(screen, SquareColumn(x) + 1, SquareRow(y), 1)[0];
      letters += shown >= 'A' && shown <= 'Z' ? shown : '?';
    }
    letters += "\n";
  }
  return letters;
}

class GridFileEndToEndTest : public EndToEndTest {
 protected:
  std::string Get(const std::string& name) { return FileBytesOrMissing(folder_ / name); }
  // From the start to entry 4 of the main menu.
  static void ToEntryFour(TmuxSession& session) {
    ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
    session.Type("4");
  }
  // A new grid: the layout taken, a word ("CAT") typed in row I, the
  // creation test run.
  static void TypeAndTestAGrid(TmuxSession& session, const std::string& word = "CAT") {
    ASSERT_TRUE(WaitForTextAt(session, 10, 23, kLayout)) << session.Screen();
    session.Type("Y");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"))
        << session.Screen();
    session.Type(word);
    std::string shown;
    for (const char letter : word) shown += std::string(" ") + letter + " ";
    ASSERT_TRUE(WaitForTextAt(session, 15, 9, shown)) << session.Screen();
    session.Press("Down");
    session.Press("F10");
    ASSERT_TRUE(TmuxSession::WaitUntil([&] {
      const std::string screen = session.Screen();
      return PaneShowsAt(screen, 8, 22, "Impossibility") ||
             PaneShowsAt(screen, 8, 22, "To go on, remove");
    })) << session.Screen();
  }
  // Leaves with 9 and gives the grid up with Y.
  static void LeaveGivingUp(TmuxSession& session) {
    session.Type("9");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
    session.Type("9");
    ASSERT_TRUE(WaitForTextAt(session, 15, 15, "Giving up the processing grid ?"))
        << session.Screen();
    session.Type("Y");
    EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  }
  // A new start, entry 4, Y to the question: the board as it was.
  void ExpectResumedAs(const std::string& board) {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
    session.Type("y");
    ASSERT_TRUE(TmuxSession::WaitUntil([&] { return BoardRows(session) == board; }))
        << BoardRows(session) << "\nis not\n"
        << board;
    LeaveGivingUp(session);
  }
};

TEST_F(GridFileEndToEndTest, KeptWithF2ThenLeftAndResumedCellForCell) {
  Put("TAVORINE.DIC", CountingWordFile());
  std::string board;
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session));
    board = BoardRows(session);
    session.Press("F2");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Grid kept in TAVORINE.GRD")) << session.Screen();
    EXPECT_TRUE(PaneShowsAt(session.Screen(), 51, 15, " F2  Keep the grid on disk"));
    ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
  }
  EXPECT_EQ(Get("TAVORINE.GRD").rfind("; TAVORINE grid\n", 0), 0u) << Get("TAVORINE.GRD");
  ExpectResumedAs(board);
}

// Grid 1 kept with F2 and given up, grid 2 started from the shelf's N and
// kept with F2: each in a file of its own, and both come back.
TEST_F(GridFileEndToEndTest, TwoGridsKeptInOneFolderSurviveEachOther) {
  Put("TAVORINE.DIC", CountingWordFile());
  std::string first;
  std::string second;
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session, "CAT"));
    first = BoardRows(session);
    session.Press("F2");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Grid kept in TAVORINE.GRD")) << session.Screen();
    session.Type("7");
    ASSERT_TRUE(WaitForTextAt(session, 9, 22, "Confirm the giving up")) << session.Screen();
    session.Press("F5");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
    session.Type("4");
    ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
    session.Type("n");
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session, "DOG"));
    second = BoardRows(session);
    session.Press("F2");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Grid kept in TAVORINE-2.GRD")) << session.Screen();
    ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
  }
  ASSERT_NE(first, second);
  EXPECT_NE(Get("TAVORINE.GRD"), Get("TAVORINE-2.GRD"));
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
  ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
  EXPECT_TRUE(PaneShowsAt(session.Screen(), 5, 9, "TAVORINE-2.GRD")) << "the newest first";
  EXPECT_TRUE(PaneShowsAt(session.Screen(), 5, 10, "TAVORINE.GRD")) << session.Screen();
  session.Press("Enter");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return BoardRows(session) == second; }))
      << BoardRows(session) << "\nis not\n"
      << second;
  session.Type("7");
  ASSERT_TRUE(WaitForTextAt(session, 9, 22, "Confirm the giving up")) << session.Screen();
  session.Press("F5");
  ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
  session.Type("4");
  ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
  session.Press("Down");
  session.Press("Enter");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return BoardRows(session) == first; }))
      << BoardRows(session) << "\nis not\n"
      << first;
  LeaveGivingUp(session);
}

// Letters typed and never tested: 9, then 4, offers them back.
TEST_F(GridFileEndToEndTest, CatNineFourOffersCatBack) {
  Put("TAVORINE.DIC", CountingWordFile());
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
  ASSERT_TRUE(WaitForTextAt(session, 10, 23, kLayout)) << session.Screen();
  session.Type("Y");
  ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"));
  session.Type("cat");
  ASSERT_TRUE(WaitForTextAt(session, 15, 9, " C  A  T ")) << session.Screen();
  session.Type("9");
  ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
  session.Type("4");
  ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
  EXPECT_TRUE(PaneShowsAt(session.Screen(), 5, 9, "TAVORINE.GRD    3 of ")) << session.Screen();
  session.Press("Enter");
  ASSERT_TRUE(WaitForTextAt(session, 15, 9, " C  A  T ")) << session.Screen();
  EXPECT_EQ(session.Screen().find(kLayout), std::string::npos);
  LeaveGivingUp(session);
}

TEST_F(GridFileEndToEndTest, AHangUpKeepsTheGridAndNLeavesTheFileForALaterYes) {
  Put("TAVORINE.DIC", CountingWordFile());
  std::string board;
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session));
    board = BoardRows(session);
    session.Signal(SIGHUP);
    EXPECT_EQ(session.WaitForExit(), 128 + SIGHUP);
  }
  const std::string kept = Get("TAVORINE.GRD");
  ASSERT_NE(kept, "<missing>");
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
    session.Type("n");
    ASSERT_TRUE(WaitForTextAt(session, 10, 23, kLayout)) << session.Screen();
    session.Type("y");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"));
    session.Type("9");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
    session.Type("9");
    EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  }
  EXPECT_EQ(Get("TAVORINE.GRD"), kept) << "N leaves the file as it was";
  ExpectResumedAs(board);
}

TEST_F(GridFileEndToEndTest, AClosedWindowOrSigtermKeepsTheGridInProgress) {
  Put("TAVORINE.DIC", CountingWordFile());
  for (const bool closeWindow : {true, false}) {
    SCOPED_TRACE(closeWindow ? "window closed" : "SIGTERM");
    std::filesystem::remove(folder_ / "TAVORINE.GRD");
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session));
    if (closeWindow) {
      session.KillSession();
    } else {
      session.Signal(SIGTERM);
    }
    EXPECT_EQ(session.WaitForExit(), 128 + (closeWindow ? SIGHUP : SIGTERM));
    const std::string kept = Get("TAVORINE.GRD");
    EXPECT_NE(kept.find("\n; in progress: yes\n"), std::string::npos) << kept;
  }
}

TEST_F(GridFileEndToEndTest, AGridFileNamedOnTheCommandLineIsResumedAtOnce) {
  Put("TAVORINE.DIC", CountingWordFile());
  const std::string grid =
      "STAR#....\n.........\n..#......\n.........\nWORD.....\n.........\n......#..\n"
      ".........\n........Q\n";
  Put("mygrid.txt", grid);
  TmuxSession session(folder_, 80, TmuxSession::PaneRows(), false, {}, {}, "mygrid.txt");
  ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
  ASSERT_TRUE(WaitForTextAt(session, 15, 9, " S  T  A  R ")) << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_EQ(Letters(screen).substr(0, 10), "STAR?????\n");
  EXPECT_EQ(Letters(screen).substr(40, 10), "WORD?????\n");
  EXPECT_EQ(screen.find(kLayout), std::string::npos);
  EXPECT_EQ(screen.find(kShelf), std::string::npos);
  session.Press("F2");
  ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Grid kept in mygrid.txt")) << session.Screen();
  ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
  EXPECT_EQ(Get("mygrid.txt").substr(16, 90), grid) << "the same nine rows";
  EXPECT_EQ(Get("TAVORINE.GRD"), "<missing>");
}

// The README's example of key 8, kept with F2: the ipuz beside the grid reads
// back as the grid, and tavorine-fill takes the grid file as it is.
TEST_F(GridFileEndToEndTest, TheFilledGridOfKeyEightKeptWithItsIpuzAndFilledAgain) {
  Put("TAVORINE.DIC", BundledWordFile());
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    // Some layouts take no fill with S in the first square, or none soon
    // on a loaded machine: the search is stopped (Q, which the question of
    // a fill ignores), the grid is given up and another layout is taken, as
    // a user would, until a layout fills or the time for the test is spent.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
    bool asked = false;
    for (int attempt = 1; !asked && std::chrono::steady_clock::now() < deadline; ++attempt) {
      SCOPED_TRACE("layout " + std::to_string(attempt));
      ASSERT_TRUE(WaitForTextAt(session, 10, 23, kLayout)) << session.Screen();
      session.Type("Y");
      ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"));
      session.Type("S");
      ASSERT_TRUE(WaitForTextAt(session, 15, 9, " S ")) << session.Screen();
      session.Type("8");
      bool impossible = false;
      const auto answered = [&] {
        const std::string screen = session.Screen();
        asked = PaneShowsAt(screen, 8, 22, "This filling of the grid ?");
        impossible = PaneShowsAt(screen, 8, 22, "No filling of the grid is possible");
        return asked || impossible || PaneShowsAt(screen, 8, 22, "No filling found: stopped");
      };
      if (!TmuxSession::WaitUntil(answered, std::chrono::seconds(20))) {
        session.Type("Q");
        ASSERT_TRUE(TmuxSession::WaitUntil([&] {
          return answered() || PaneShowsAt(session.Screen(), 8, 22, "Stopped by a key after");
        })) << session.Screen();
      }
      if (asked) break;
      if (impossible) {
        // The slots in conflict are shown after the message, on pages when
        // they are many; the key that dismisses them does nothing else.
        ASSERT_TRUE(TmuxSession::WaitUntil(
            [&] {
              const std::string screen = session.Screen();
              return screen.find("press any key") != std::string::npos ||
                     screen.find("PgUp/PgDn") != std::string::npos;
            },
            std::chrono::seconds(30)))
            << session.Screen();
      }
      session.Press("Escape");
      ASSERT_TRUE(TmuxSession::WaitUntil([&] {
        const std::string screen = session.Screen();
        return screen.find("No filling") == std::string::npos &&
               screen.find("Stopped by a key") == std::string::npos;
      })) << session.Screen();
      session.Type("7");
      ASSERT_TRUE(WaitForTextAt(session, 9, 22, "Confirm the giving up")) << session.Screen();
      session.Press("F5");
      ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file")) << session.Screen();
      session.Type("4");
    }
    ASSERT_TRUE(asked) << "no layout took a fill";
    // The README's S, 8, Y, F2: the F2 that dismisses "It's over" keeps the grid.
    session.Type("Y");
    ASSERT_TRUE(session.WaitForText("It's over.")) << session.Screen();
    session.Press("F2");
    ASSERT_TRUE(WaitForTextAt(session, 8, 23, "and in TAVORINE.ipuz, TAVORINE.puz"))
        << session.Screen();
    ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
  }
  const std::string kept = Get("TAVORINE.GRD");
  const std::string rows = kept.substr(kept.find('\n') + 1, 90);
  EXPECT_EQ(rows.substr(0, 1), "S");
  EXPECT_EQ(rows.find('.'), std::string::npos) << "complete";

  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunFillTool(
      {"--words", (folder_ / "TAVORINE.DIC").string(), (folder_ / "TAVORINE.GRD").string()}, in,
      out, err, false);
  EXPECT_EQ(code, 0) << err.str();
  EXPECT_EQ(out.str(), rows) << "the full grid is its own fill";

  // tavorine-export writes the same .puz from the kept grid as F2 did.
  const std::string exported = (folder_ / "exported.puz").string();
  ASSERT_EQ(std::system((std::string(TAVORINE_EXPORT_BINARY) + " -o " + exported + " " +
                         (folder_ / "TAVORINE.GRD").string())
                            .c_str()),
            0);
  EXPECT_EQ(Get("exported.puz"), Get("TAVORINE.puz"));
  EXPECT_EQ(ReadPuz(Get("TAVORINE.puz")).error, "");

  if (!IpuzParserInstalled()) {
    GTEST_SKIP() << "the ipuz parser is not installed (scripts/test installs it)";
  }
  EXPECT_EQ(ReadIpuzBack((folder_ / "TAVORINE.ipuz").string()),
            rows + IpuzNumbers(rows) + "\n9x9\n");
}

TEST_F(GridFileEndToEndTest, BadGridFilesExitTwoWithOneLineAndTheTerminalUntouched) {
  const struct {
    const char* text;
    const char* line;
  } kBad[] = {
      {".........\n....*....\n", "tavorine: bad.grd:2: square 5 is '*', not '#', '.' or a letter"},
      {".........\n", "tavorine: bad.grd:1: only 1 of 9 rows"},
  };
  Put("TAVORINE.DIC", CountingWordFile());
  for (const auto& bad : kBad) {
    Put("bad.grd", bad.text);
    TmuxSession session(folder_, 80, TmuxSession::PaneRows(), true, {}, {}, "bad.grd");
    EXPECT_EQ(session.WaitForExit(), 2);
    EXPECT_EQ(session.Errors(), std::string(bad.line) + "\n");
    ExpectTerminalGivenBack(session);
    EXPECT_EQ(session.PaneFormat("#{cursor_x} #{cursor_y}"), "0 0") << "nothing written";
  }
}

TEST_F(GridFileEndToEndTest, AClueWrittenOnTheSheetIsKeptWithF2AndFoundAfterARestart) {
  Put("TAVORINE.DIC", CountingWordFile());
  constexpr std::string_view kClue = "A \"pet\" that purrs \\ mews";
  {
    TmuxSession session(folder_);
    ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndTestAGrid(session));
    session.Press("F3");
    ASSERT_TRUE(WaitForTextAt(session, 5, 6, "Title")) << session.Screen();
    session.Press("Enter");
    session.Type(kClue);
    session.Press("Enter");
    ASSERT_TRUE(WaitForTextAt(session, 30, 9, kClue)) << session.Screen();
    session.Press("Escape");
    ASSERT_TRUE(WaitForTextAt(session, 51, 21, " F3  Write  the  clues")) << session.Screen();
    session.Press("F2");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Grid kept in TAVORINE.GRD")) << session.Screen();
    ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
  }
  EXPECT_NE(Get("TAVORINE.GRD").find("; clue: across "), std::string::npos) << Get("TAVORINE.GRD");
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToEntryFour(session));
  ASSERT_TRUE(WaitForTextAt(session, 5, 6, kShelf)) << session.Screen();
  session.Type("y");
  ASSERT_TRUE(WaitForTextAt(session, 51, 21, " F3 ")) << session.Screen();
  session.Press("F3");
  ASSERT_TRUE(WaitForTextAt(session, 30, 9, kClue)) << session.Screen();
  EXPECT_TRUE(PaneShowsAt(session.Screen(), 5, 9, " 1 Across ")) << session.Screen();
  session.Press("Escape");
  ASSERT_TRUE(WaitForTextAt(session, 51, 21, " F3  Write  the  clues")) << session.Screen();
  ASSERT_NO_FATAL_FAILURE(LeaveGivingUp(session));
}

}  // namespace
}  // namespace tav::test
