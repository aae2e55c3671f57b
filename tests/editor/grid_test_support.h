#pragma once
// The grid editor under test: a word store large enough for a grid, the
// editor run on scripted keys, the board written and read as pictures, and
// checks of screen cells.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/attr.h"
#include "editor/grid_editor.h"
#include "grid/grid.h"
#include "support/grid_pictures.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::grid_test {

using test::kEnter;
using test::kEsc;
using test::ProgramTest;

using test::BoardPicture;
using test::CellsAre;
using test::GridPicture;
using test::kAllBlack;
using test::kOpenBoard;
using test::LayBoard;
using test::PairAttr;
using test::SquareColumn;
using test::SquareRow;

// Fills the store with `counts[L]` words of each length L (2 to 9), in order.
void FillWordStore(const std::array<int, 10>& counts);

// The board as the screen shows it: '#' black, the letter of a letter square,
// '.' a square of 20 to 26 letters, '0' an empty square, '?' anything else.
BoardPicture ScreenPicture(const MemoryConsole& console);

bool SameGrid(const Grid& a, const Grid& b);

// Checks every cell of the board surround against the cursor marks of
// square (x, y) in the given typing direction.
::testing::AssertionResult CursorMarksAre(const MemoryConsole& console, int x, int y, bool down);
// Checks the key legend, text and colours, in its panel.
::testing::AssertionResult KeyLegendShown(const MemoryConsole& console);

inline constexpr bool kAcross = false;
inline constexpr bool kDown = true;

class GridEditorTest : public ProgramTest {
 protected:
  void SetUp() override;

  // Runs the editor on the keys queued and the steps of the key script
  // (Then, ThenType). True when the editor returned by itself, false when
  // the script ran out. Fails the test when the editor returned with steps
  // left.
  bool RunEditor(EditorForm form);

  void PressExtended(uint8_t scan, int times = 1);
  // Queues the arrow keys from the cursor square (fromX, fromY) to (x, y).
  void QueueMove(int fromX, int fromY, int x, int y);
  // The three characters of square (x, y) on the screen, as UTF-8.
  std::string SquareText(int x, int y) const;
};

}  // namespace tav::grid_test
