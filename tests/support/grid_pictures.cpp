/*
 * Carries a board picture into the global grid record and back. Laying resets each square before
 * narrowing it, and computes the slot lengths when all squares are down. Reading back compares the
 * candidate sets with the square's value, so a square whose fields disagree comes out as '?'.
 */
#include "support/grid_pictures.h"

#include "grid/grid.h"
#include "grid/grid_model.h"
#include "solver/slots.h"

namespace tav::test {

namespace {

bool AllLetters(const LetterSet& set, bool value) {
  for (int l = 'A'; l <= 'Z'; ++l) {
    if (set[l] != value) return false;
  }
  return true;
}

bool OnlyLetter(const LetterSet& set, int letter) {
  for (int l = 'A'; l <= 'Z'; ++l) {
    if (set[l] != (l == letter)) return false;
  }
  return true;
}

// The square holds `letter` alone, or no letter when it is 0.
void NarrowSquare(int x, int y, int letter) {
  // A letter of 0 matches nothing from 'A' to 'Z', so all four sets end up empty.
  for (int l = 'A'; l <= 'Z'; ++l) {
    grid.candidate[x][y][l] = l == letter;
    grid.previousCandidate[x][y][l] = l == letter;
    grid.acrossSupport[x][y][l] = l == letter;
    grid.downSupport[x][y][l] = l == letter;
  }
  grid.squareValue[x][y] = static_cast<uint8_t>(letter);
}

void LaySquare(int x, int y, char c) {
  // Clears what an earlier picture left, such as a fixed mark. A '.' needs nothing more than this.
  ResetSquare(x, y);
  grid.blackSquare[x][y] = c == '#';
  if (c >= 'A' && c <= 'Z') NarrowSquare(x, y, c);
  if (c >= 'a' && c <= 'z') {
    NarrowSquare(x, y, c - 'a' + 'A');
    grid.fixedLetter[x][y] = true;
  }
  if (c == '0') NarrowSquare(x, y, 0);
}

char SquareSymbol(int x, int y) {
  if (grid.blackSquare[x][y]) return '#';
  const int value = grid.squareValue[x][y];
  const bool fixed = grid.fixedLetter[x][y];
  // Supports count here too: a square with every candidate open but one support still set reads as
  // '?', not '.'.
  if (value == 26 && !fixed && AllLetters(grid.candidate[x][y], true) &&
      AllLetters(grid.previousCandidate[x][y], true) &&
      AllLetters(grid.acrossSupport[x][y], false) && AllLetters(grid.downSupport[x][y], false)) {
    return '.';
  }
  if (value >= 'A' && value <= 'Z' && OnlyLetter(grid.candidate[x][y], value)) {
    return static_cast<char>(fixed ? value - 'A' + 'a' : value);
  }
  if (value == 0 && !fixed && AllLetters(grid.candidate[x][y], false)) return '0';
  return '?';
}

}  // namespace

void LayBoard(const BoardPicture& picture) {
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) LaySquare(x, y, picture[y - 1].at(x - 1));
  }
  ComputeSlotLengths();
}

BoardPicture GridPicture() {
  BoardPicture picture;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) picture[y - 1] += SquareSymbol(x, y);
  }
  return picture;
}

}  // namespace tav::test
