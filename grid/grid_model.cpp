#include "grid/grid_model.h"

#include "grid/grid.h"

namespace tav {

void ResetSquare(int x, int y) {
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    grid.candidate[x][y][letter] = true;
    grid.previousCandidate[x][y][letter] = true;
    grid.acrossSupport[x][y][letter] = false;
    grid.downSupport[x][y][letter] = false;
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
  const int from = CursorPosition();
  if (from == 1) return 1;
  int k = from - 1;
  while (!BlackAlongLine(k) && k > 1) --k;
  return static_cast<uint8_t>(BlackAlongLine(k) ? k + 1 : 1);
}

uint8_t SlotEnd() {
  const int from = CursorPosition();
  if (from == kBoardSize) return kBoardSize;
  int k = from + 1;
  while (!BlackAlongLine(k) && k < kBoardSize) ++k;
  return static_cast<uint8_t>(BlackAlongLine(k) ? k - 1 : kBoardSize);
}

}  // namespace tav
