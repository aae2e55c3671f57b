/*
 * Shows one layout of black squares after another on the board until the user answers yes, and
 * only then stores it in the grid.
 */
#include "editor/black_squares_screen.h"

#include "editor/board_display.h"
#include "grid/black_squares.h"
#include "grid/grid.h"
#include "kit/kit.h"

namespace tav {

namespace {

// Draws a layout and shows it on the empty board.
BlackRows ShowProposal() {
  const BlackRows blackRow = DrawLayout(Con().Now());
  FillBox(15, 9, 41, 17, oneLetterColour, true);
  Con().SetBackground(settings.paper[blackSquareColour]);
  // The index is the column, the value its row: blackRow[3] = 5 paints column 3, row 5, as spaces
  // show only the background.
  for (int k = 2; k <= 8; ++k) WriteAt(SquareColumn(k), SquareRow(blackRow[k]), "   ");
  RestoreStartAttr();
  return blackRow;
}

void AskForLayout() {
  SetPair(secondColour);
  WriteAt(10, 23, "This display of black squares ?   (   )es / (   )o ");
  KeyLabelAt(45, 23, " Y ");
  KeyLabelAt(55, 23, " N ");
  RestoreStartAttr();
}

}  // namespace

void ProposeBlackSquares() {
  // Declared outside the loop so that the accepted layout outlives it.
  BlackRows blackRow{};
  do {
    blackRow = ShowProposal();
    AskForLayout();
  } while (!AnswerIsYes());
  FillBox(8, 23, 62, 23, secondColour, true);
  grid.blackSquare = LayoutOf(blackRow);
}

}  // namespace tav
