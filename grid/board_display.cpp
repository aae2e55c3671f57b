#include "grid/board_display.h"

namespace tav {

// Placeholders until the board display lands.
void DrawSquare(int, int) {}
void DrawAllSquares() {}
void DrawBoardFrame() {}
void DrawCursorMarks() {}
void DrawKeyLegend() {}
void ClearEditorPanels() {}

}  // namespace tav
