#pragma once
// Runs of white squares along one line of the board (a row or a column): the
// one rule for where a slot begins and ends, which the editor's slot through
// the cursor and the solver's slot layout both follow.
#include "board/board.h"

namespace tav {

// `white(p)` tells whether square p (1 to kBoardSize) of the line is white.
// The first and the last square of the run through p: a black square or the
// edge of the board ends it. Square p itself is not looked at.
template <typename White>
int RunFirst(White&& white, int p) {
  while (p > 1 && white(p - 1)) --p;
  return p;
}
template <typename White>
int RunLast(White&& white, int p) {
  while (p < kBoardSize && white(p + 1)) ++p;
  return p;
}

}  // namespace tav
