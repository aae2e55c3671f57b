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
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

constexpr std::string_view kQuestion = "This filling of the grid ?   ( Y )es / ( N )o";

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
  const std::vector<std::pair<int, std::string>> alphabets = {
      {2, "ABCDE"}, {3, "ABCD"}, {4, "ABCD"}, {5, "ABC"},
      {6, "ABC"},   {7, "ABC"},  {8, "AB"},   {9, "AB"}};
  std::vector<std::string> words;
  for (const auto& [length, letters] : alphabets) {
    std::vector<std::string> level = {""};
    for (int k = 0; k < length; ++k) {
      std::vector<std::string> next;
      for (const std::string& w : level) {
        for (const char c : letters) next.push_back(w + c);
      }
      level = next;
    }
    words.insert(words.end(), level.begin(), level.end());
  }
  std::sort(words.begin(), words.end());
  std::string file;
  for (const std::string& w : words) file += w + "*";
  return file;
}

class FillKeyEndToEndTest : public EndToEndTest {
 protected:
  void StartEditor(TmuxSession& session) {
    ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();
    session.Type("4");
    ASSERT_TRUE(session.WaitForText("This display of black squares ?")) << session.Screen();
    session.Type("Y");
    ASSERT_TRUE(session.WaitForText("Advice: you can start putting from")) << session.Screen();
  }
  static bool AsksAboutAFill(const std::string& screen) {
    return PaneShowsAt(screen, 5, 22, kQuestion);
  }
};

TEST_F(FillKeyEndToEndTest, FillShownThenAnotherThenTheBoardBackThenKeptAndTested) {
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << EasyWordFile();
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(StartEditor(session));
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

}  // namespace
}  // namespace tav::test
