// Why key 8 found no fill, on a real terminal: the real binary in a tmux
// pane, a board laid with key 2 around a typed word in row I that blocks
// the grid, the slots in conflict named, and the next key putting the board
// back without being carried out.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "support/board_geometry.h"
#include "support/e2e_fixture.h"
#include "support/every_word_file.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

// Every word over a few letters, enough of each length for the editor to
// start a grid; of three letters, those over B-E and ABA, the only one that
// starts with A.
std::string WordFile() {
  return EveryWordFile({{2, "ABCDE"},
                        {3, "BCDE"},
                        {4, "ABCD"},
                        {5, "ABC"},
                        {6, "ABC"},
                        {7, "ABC"},
                        {8, "AB"},
                        {9, "AB"}},
                       {"ABA"});
}

// The ring of the top-left three squares: four slots of three letters.
bool WhiteInRing(int x, int y) {
  return x <= 3 && y <= 3 && !(x == 2 && y == 2);
}

// A black square is drawn as three blanks, a white one in blocks or a letter.
bool BlackOnScreen(const std::string& screen, int x, int y) {
  return PaneTextAt(screen, SquareColumn(x), SquareRow(y), 3) == "   ";
}

// The middle cells of the ring's squares, row by row.
std::string RingLetters(const std::string& screen) {
  std::string letters;
  for (int y = 1; y <= 3; ++y) {
    for (int x = 1; x <= 3; ++x) {
      if (WhiteInRing(x, y)) letters += PaneTextAt(screen, SquareColumn(x) + 1, SquareRow(y), 1);
    }
  }
  return letters;
}

class WhyNoFillEndToEndTest : public EndToEndTest {};

TEST_F(WhyNoFillEndToEndTest, ATypedWordThatBlocksRowOneShowsItsConflictUntilTheNextKey) {
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << WordFile();
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToNewGrid(session));
  const std::string proposed = session.Screen();
  // Key 2 turns the proposed layout into the ring, square by square, from
  // the top-left corner.
  for (int i = 0; i < 8; ++i) {
    session.Press("Up");
    session.Press("Left");
  }
  for (int y = 1; y <= 9; ++y) {
    for (int step = 0; step < 9; ++step) {
      const int x = y % 2 == 1 ? step + 1 : 9 - step;
      if (BlackOnScreen(proposed, x, y) == WhiteInRing(x, y)) session.Type("2");
      if (step < 8) session.Press(y % 2 == 1 ? "Right" : "Left");
    }
    if (y < 9) session.Press("Down");
  }
  for (int i = 0; i < 8; ++i) {
    session.Press("Up");
    session.Press("Left");
  }
  session.Type("ABA");
  session.Press("Left");
  session.Press("Left");
  session.Press("Left");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    const std::string now = session.Screen();
    for (int y = 1; y <= 9; ++y) {
      for (int x = 1; x <= 9; ++x) {
        if (BlackOnScreen(now, x, y) == WhiteInRing(x, y)) return false;
      }
    }
    return RingLetters(now).substr(0, 3) == "ABA";
  })) << session.Screen();
  const std::string before = RingLetters(session.Screen());

  session.Type("8");
  ASSERT_TRUE(WaitForTextAt(session, 8, 22, "with these words, in these slots:"))
      << session.Screen();
  std::string screen = session.Screen();
  EXPECT_TRUE(PaneShowsAt(screen, 8, 21, "No filling of the grid is possible")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 8, 23, "1 I-III down")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 36, 24, "press any key")) << screen;

  // Z: not typed over the cursor square, which still shows A.
  session.Type("Z");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    return !PaneShowsAt(session.Screen(), 36, 24, "press any key");
  })) << session.Screen();
  screen = session.Screen();
  EXPECT_EQ(RingLetters(screen), before) << screen;
  EXPECT_FALSE(PaneShowsAt(screen, 8, 21, "No filling")) << screen;
}

}  // namespace
}  // namespace tav::test
