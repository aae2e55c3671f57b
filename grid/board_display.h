#pragma once
// The board as the user sees it: frame, squares, cursor marks, key legend.
// Each routine ends with the attribute set back to startAttr.

namespace tav {

// Square (x, y) at columns 3x + 12 to 3x + 14 of row y + 8.
void DrawSquare(int x, int y);
void DrawAllSquares();
void DrawBoardFrame();
void DrawCursorMarks();
void DrawKeyLegend();
// FillBox(3, 21, 49, 24, 2, true) then FillBox(50, 5, 78, 24, 2, true).
void ClearEditorPanels();

}  // namespace tav
