/*
 * Undoes or consolidates letters on the shared grid, working on one slot, the whole board or the
 * cursor square. Resetting goes through ReinitialiseSquare, which also redraws, and the slot
 * lengths are computed again once the squares are done. Striking a letter edits the candidate set
 * directly and then derives the square's value from it.
 */
#include "editor/editor_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/slot.h"
#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "grid_board/grid_board.h"
#include "kit/kit.h"

namespace tav {

namespace {

bool ShowsLetter(int x, int y) {
  const int value = grid.squareValue[x][y];
  return value >= 'A' && value <= 'Z';
}

// Fixes the slot's squares when every one of them shows a letter.
void FixCompleteWord(const Slot& slot) {
  const std::vector<Square> squares = slot.Squares();
  if (!std::all_of(squares.begin(), squares.end(),
                   [](Square s) { return ShowsLetter(s.x, s.y); })) {
    return;
  }
  // Flags are only ever raised here, so a square fixed by one word stays fixed when the slot
  // crossing it is incomplete.
  for (const Square s : squares) grid.fixedLetter[s.x][s.y] = true;
}

bool IsCandidate(uint8_t key) {
  // The letter test runs first, so other keys never index the candidate set; either case is
  // accepted.
  return IsLetter(key) && grid.candidate[grid.cursorX][grid.cursorY][UpperCase(key)];
}

// The candidates of the cursor square at their place in the alphabet, in a
// band from one column into the second message line; returns how many there are.
int ShowCandidates() {
  // Four blanks put A at screen column 13 and each later letter one further, so C is at 15 whether
  // or not B is possible.
  std::string band = "    ";
  int count = 0;
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    const bool possible = grid.candidate[grid.cursorX][grid.cursorY][letter];
    band += possible ? static_cast<char>(letter) : ' ';
    if (possible) ++count;
  }
  band += "     ";
  WriteAt(MessageColumn(1), MessageRow(2), band);
  return count;
}

}  // namespace

void ReinitialiseSlot() {
  const int first = SlotStart();
  const int last = SlotEnd();
  for (int p = first; p <= last; ++p) {
    if (grid.downwards) {
      ReinitialiseSquare(grid.cursorX, p);
    } else {
      ReinitialiseSquare(p, grid.cursorY);
    }
  }
  ComputeSlotLengths();
}

void SaveInputWords() {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) grid.fixedLetter[x][y] = false;
  }
  // All slots are examined before any square is reset, because the check reads the shown letters.
  // With CAT complete across and C.G down, the C stays fixed and the G is reset.
  for (const Slot& slot : FindSlots(ShapeOfGrid(grid))) FixCompleteWord(slot);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!grid.blackSquare[x][y] && !grid.fixedLetter[x][y]) ReinitialiseSquare(x, y);
    }
  }
  ComputeSlotLengths();
}

void RemoveOneLetter() {
  OpenEditorPanels();
  WriteMessageLine(1, " Press the letter you want to remove ");
  WriteMessageLine(2, std::string(37, ' '));
  WriteAt(kLegendPanel.Column(3), kLegendPanel.Row(18), " Come back to the menu");
  KeyLabelAt(kLegendPanel.Column(0), kLegendPanel.Row(18), " 9 ");
  const int candidates = ShowCandidates();
  // With fewer than two candidates there is no wait for a key, so a strike never empties the set.
  if (candidates >= 2) {
    do {
      GetKey();
    } while (!IsCandidate(kit.lastKey) && kit.lastKey != '9' && kit.lastKey != kEscape);
    if (IsCandidate(kit.lastKey)) {
      grid.candidate[grid.cursorX][grid.cursorY][UpperCase(kit.lastKey)] = false;
      grid.struckLetter[grid.cursorX][grid.cursorY][UpperCase(kit.lastKey)] = true;
      // Striking A from a square that allows A and B leaves one letter, so its value turns from 2
      // into 'B'.
      ComputeSquareValue(grid.cursorX, grid.cursorY);
    }
  }
  RestoreStartAttr();
  // The letter, 9 or Esc taken above must not be left behind as the last key.
  kit.lastKey = '6';
}

}  // namespace tav
