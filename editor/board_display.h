#pragma once
// The board as the user sees it: frame, squares, cursor marks, key legend.
// Each routine ends with the attribute set back to startAttr.

namespace tav {

// Square (x, y) of the board stands at columns SquareColumn(x) to
// SquareColumn(x) + 2 of row SquareRow(y).
constexpr int SquareColumn(int x) {
  return 3 * x + 12;
}
constexpr int SquareRow(int y) {
  return y + 8;
}

void DrawSquare(int x, int y);
// Every letter a candidate again, not fixed, value 26 (ResetSquare), and the
// square redrawn.
void ReinitialiseSquare(int x, int y);
void DrawAllSquares();
void DrawBoardFrame();
void DrawCursorMarks();
void DrawKeyLegend();

}  // namespace tav
