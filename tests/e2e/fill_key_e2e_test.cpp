// Key 8 of the grid editor on a real terminal: the real binary in a tmux
// pane fills the free squares, and the answers Y, N and Esc to its question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/board_geometry.h"
#include "support/e2e_fixture.h"
#include "support/every_word_file.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

constexpr std::string_view kQuestion = "This filling of the grid ?";
constexpr std::string_view kAnswers = "( Y )es / ( N )o";

// The 81 squares as the pane shows them: columns 15 to 41 of rows 9 to 17.
// The board is drawn in block characters, so only ASCII letters are kept.
std::string Board(const std::string& screen) {
  std::string board;
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x) {
      // A letter sits in the middle cell of its square.
      const char shown = PaneTextAt(screen, SquareColumn(x) + 1, SquareRow(y), 1)[0];
      board += shown == '\x01' ? '?' : shown;
    }
    board += "\n";
  }
  return board;
}

int LettersOn(const std::string& board) {
  return static_cast<int>(
      std::count_if(board.begin(), board.end(), [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// Every word over a few letters, enough of each length for the editor to
// start a grid, and so many that a fill is found at once.
std::string EasyWordFile() {
  return EveryWordFile({{2, "ABCDE"},
                        {3, "ABCD"},
                        {4, "ABCD"},
                        {5, "ABC"},
                        {6, "ABC"},
                        {7, "ABC"},
                        {8, "AB"},
                        {9, "AB"}});
}

class FillKeyEndToEndTest : public EndToEndTest {
 protected:
  static bool AsksAboutAFill(const std::string& screen) {
    return PaneShowsAt(screen, 8, 22, kQuestion) && PaneShowsAt(screen, 8, 23, kAnswers);
  }
  // Waits until `text` has left the pane.
  static bool WaitUntilGone(TmuxSession& session, std::string_view text) {
    return TmuxSession::WaitUntil([&] { return session.Screen().find(text) == std::string::npos; });
  }
};

TEST_F(FillKeyEndToEndTest, FillShownThenAnotherThenTheBoardBackThenKeptAndTested) {
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << EasyWordFile();
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToNewGrid(session));
  // The advice goes with the first key; the row of key 8 in the legend.
  const std::string start = session.Screen();
  const std::string before = Board(start);
  EXPECT_EQ(LettersOn(before), 0) << before;

  session.Type("8");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return AsksAboutAFill(session.Screen()); }))
      << session.Screen();
  std::string screen = session.Screen();
  EXPECT_TRUE(PaneShowsAt(screen, 51, 13, " 8   Fill the free squares")) << screen;
  const std::string first = Board(screen);
  EXPECT_EQ(LettersOn(first), 74) << first;

  session.Type("N");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    const std::string now = session.Screen();
    return AsksAboutAFill(now) && Board(now) != first;
  })) << session.Screen();
  const std::string second = Board(session.Screen());
  EXPECT_EQ(LettersOn(second), 74) << second;

  session.Press("Escape");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    const std::string now = session.Screen();
    return !AsksAboutAFill(now) && Board(now) == before;
  })) << session.Screen();

  session.Type("8");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return AsksAboutAFill(session.Screen()); }))
      << session.Screen();
  const std::string kept = Board(session.Screen());
  session.Type("y");
  ASSERT_TRUE(session.WaitForText("It's over. Copy out your grid")) << session.Screen();
  EXPECT_EQ(Board(session.Screen()), kept);
  // The key that dismisses the report is the next command, as after F10:
  // the grid is full, nothing to fill, and Y goes with that message.
  session.Type("8");
  ASSERT_TRUE(session.WaitForText("The grid has no free square")) << session.Screen();
  session.Type("Y");
  ASSERT_TRUE(WaitUntilGone(session, "The grid has no free square")) << session.Screen();
  EXPECT_EQ(Board(session.Screen()), kept);

  // The whole program stayed under 8 MiB resident.
  std::ifstream status("/proc/" + session.PaneFormat("#{pane_pid}") + "/status");
  std::string line;
  long peakKiB = -1;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peakKiB = std::stol(line.substr(6));
  }
  ASSERT_GT(peakKiB, 0) << "no peak resident size for the program";
  EXPECT_LT(peakKiB, 8 * 1024) << "peak resident KiB";
}

// After a fill is kept, one square made free again has few fills; N goes
// through them to "No other filling", and the last one comes back with its
// question.
TEST_F(FillKeyEndToEndTest, NoOtherFillBringsTheLastOneBack) {
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << EasyWordFile();
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToNewGrid(session));
  session.Type("8");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return AsksAboutAFill(session.Screen()); }))
      << session.Screen();
  session.Type("Y");
  ASSERT_TRUE(session.WaitForText("It's over. Copy out your grid")) << session.Screen();
  const std::string full = Board(session.Screen());
  // The key that dismisses the report is a command: 1 twice leaves the
  // direction as it was.
  session.Type("11");
  ASSERT_TRUE(WaitUntilGone(session, "It's over.")) << session.Screen();

  // The first white square of row I: key 2 twice makes it free.
  const size_t white = full.find_first_of("ABCDE");
  ASSERT_LT(white, 9u) << full;
  for (size_t x = 0; x < white; ++x) session.Press("Right");
  session.Type("22");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return LettersOn(Board(session.Screen())) == 73; }))
      << session.Screen();
  const std::string freed = Board(session.Screen());

  session.Type("8");
  std::string last;
  for (int fills = 0;; ++fills) {
    ASSERT_LT(fills, 6) << "a free square has at most five letters";
    ASSERT_TRUE(TmuxSession::WaitUntil([&] {
      const std::string now = session.Screen();
      return (AsksAboutAFill(now) && Board(now) != last) ||
             now.find("No other filling of the grid") != std::string::npos;
    })) << session.Screen();
    const std::string screen = session.Screen();
    if (!AsksAboutAFill(screen)) {
      EXPECT_TRUE(PaneShowsAt(screen, 8, 23, "differing in a third of its squares")) << screen;
      EXPECT_EQ(Board(screen), last) << "the last fill stays";
      break;
    }
    last = Board(screen);
    EXPECT_EQ(LettersOn(last), 74) << last;
    session.Type("N");
  }
  session.Type("N");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return AsksAboutAFill(session.Screen()); }))
      << session.Screen();
  EXPECT_EQ(Board(session.Screen()), last) << "the N only dismissed the message";
  session.Press("Escape");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return Board(session.Screen()) == freed; }))
      << session.Screen();
}

// 8 and Esc typed together: the search stops before it starts, and the key
// that dismisses its message is not carried out.
TEST_F(FillKeyEndToEndTest, EightThenEscapeStopsAtOnce) {
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << EasyWordFile();
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToNewGrid(session));
  session.Type("8\x1b");
  ASSERT_TRUE(session.WaitForText("Stopped by a key after 0 s")) << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_TRUE(PaneShowsAt(screen, 51, 13, " 8   Fill the free squares")) << screen;
  const std::string tested = Board(screen);
  session.Type("Q");
  ASSERT_TRUE(WaitUntilGone(session, "Stopped by a key")) << session.Screen();
  EXPECT_EQ(Board(session.Screen()), tested) << "the Q was not typed";
}

}  // namespace
}  // namespace tav::test
