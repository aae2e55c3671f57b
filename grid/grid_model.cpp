#include "grid/grid_model.h"

#include "board/runs.h"
#include "grid/grid.h"

namespace tav {

void ResetSquare(int x, int y) {
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    grid.candidate[x][y][letter] = true;
    grid.previousCandidate[x][y][letter] = true;
    grid.acrossSupport[x][y][letter] = false;
    grid.downSupport[x][y][letter] = false;
    grid.struckLetter[x][y][letter] = false;
  }
  grid.fixedLetter[x][y] = false;
  grid.squareValue[x][y] = 26;
}

namespace {

// Whether the square at `position` along the cursor's line (its column when
// typing down, its row otherwise) is black.
bool BlackAlongLine(int position) {
  return grid.downwards ? grid.blackSquare[grid.cursorX][position]
                        : grid.blackSquare[position][grid.cursorY];
}

int CursorPosition() {
  return grid.downwards ? grid.cursorY : grid.cursorX;
}

}  // namespace

uint8_t SlotStart() {
  return static_cast<uint8_t>(RunFirst([](int k) { return !BlackAlongLine(k); }, CursorPosition()));
}

uint8_t SlotEnd() {
  return static_cast<uint8_t>(RunLast([](int k) { return !BlackAlongLine(k); }, CursorPosition()));
}

}  // namespace tav
