/*
 * Paints the board and its surroundings straight onto the console from the shared grid and
 * settings. A single square is drawn from its value and the cursor position, and both the
 * whole-board redraw and the re-initialising of a square go through that one routine. The squares,
 * the frame, the cursor marks and the legend cover separate cells, so one can be redrawn without
 * harming the others. Colours are state of the shared console, so each drawing routine puts the
 * start attribute back when it is done.
 */
#include "editor/board_display.h"

#include <string>

#include "console/cp437.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "kit/kit.h"

namespace tav {

namespace {

// The bright variant of a text colour 0-7.
constexpr int kBright = 8;

void WriteRepeated(uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) Con().WriteChar(ch);
}

void WriteBlocks() {
  WriteRepeated(kFullBlock, 3);
}
void WriteShades() {
  WriteRepeated(kLightShade, 3);
}

// A white square in text colour `ink`, brightened under the cursor.
void SetSquareInk(int ink, bool underCursor) {
  Con().SetTextColour(underCursor ? ink + kBright : ink);
}

}  // namespace

void DrawSquare(int x, int y) {
  Console& con = Con();
  const bool underCursor = x == grid.cursorX && y == grid.cursorY;
  // The value is 65 to 90 ('A' to 'Z') once a single letter is left, otherwise the number of
  // letters still possible, up to 26. The letter test below must therefore stay ahead of the >= 20
  // test, which would catch letters too.
  const int value = grid.squareValue[x][y];
  con.MoveTo(SquareColumn(x), SquareRow(y));
  // Where only the text colour is set, the full blocks hide the background.
  if (grid.blackSquare[x][y]) {
    // The cursor shows on a black square by filling it with the ink colour instead of the paper
    // colour.
    if (underCursor) {
      con.SetTextColour(settings.ink[blackSquareColour]);
      WriteBlocks();
    } else {
      con.SetBackground(settings.paper[blackSquareColour]);
      con.Write("   ");
    }
  } else if (value == 0) {
    SetSquareInk(settings.ink[emptySquareColour], underCursor);
    WriteBlocks();
  } else if (value >= 'A' && value <= 'Z') {
    // The blanks and the letter let the background through, so here the paper colour has to be set
    // as well.
    con.SetBackground(settings.paper[oneLetterColour]);
    SetSquareInk(settings.ink[oneLetterColour], underCursor);
    con.WriteChar(' ');
    con.WriteChar(static_cast<uint8_t>(value));
    con.WriteChar(' ');
  } else if (value >= 20) {
    SetSquareInk(settings.ink[manyLettersColour], underCursor);
    WriteBlocks();
  } else if (value >= 15) {
    // The light shade lets the background through, so this step mixes two neighbouring colours: a
    // value of 17 gets the ink of many letters on the paper of middle letters, between the solid
    // fills for 20 and for 10.
    con.SetBackground(settings.paper[middleLettersColour]);
    SetSquareInk(settings.ink[manyLettersColour], underCursor);
    WriteShades();
  } else if (value >= 10) {
    SetSquareInk(settings.ink[middleLettersColour], underCursor);
    WriteBlocks();
  } else if (value >= 5) {
    con.SetBackground(settings.paper[fewLettersColour]);
    SetSquareInk(settings.ink[middleLettersColour], underCursor);
    WriteShades();
  } else if (value >= 2) {
    SetSquareInk(settings.ink[fewLettersColour], underCursor);
    WriteBlocks();
  }
  RestoreStartAttr();
}

void ReinitialiseSquare(int x, int y) {
  // The reset must come first, because the drawing reads the value it stores.
  ResetSquare(x, y);
  DrawSquare(x, y);
}

void DrawAllSquares() {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) DrawSquare(x, y);
  }
}

void DrawBoardFrame() {
  static constexpr const char* kRowLabels[kBoardSize + 1] = {
      "",        "     I ", "    II ", "   III ", "    IV ",
      "     V ", "    VI ", "   VII ", "  VIII ", "    IX "};
  // The 37 columns, 8 to 44, are seven for the row labels, 27 for nine squares of three, and three
  // for the right edge.
  const std::string edge(37, ' ');
  SetPair(gridOutlineColour);
  WriteAt(8, 7, edge);
  // Each digit stands over the middle of its square: the 1 falls on column 16, and square 1 covers
  // columns 15 to 17.
  WriteAt(8, 8, "        1  2  3  4  5  6  7  8  9    ");
  for (int y = 1; y <= kBoardSize; ++y) {
    WriteAt(8, SquareRow(y), kRowLabels[y]);
    WriteAt(42, SquareRow(y), "   ");
  }
  WriteAt(8, 18, edge);
  RestoreStartAttr();
}

void DrawCursorMarks() {
  Console& con = Con();
  const bool down = grid.downwards;
  con.SetBackground(settings.paper[firstColour]);
  const std::string band(47, ' ');
  // Old marks are wiped on all four sides before new ones are drawn, since the previous cursor
  // position is not known here. The strips lie just outside the frame, which keeps columns 8 to 44
  // and rows 7 to 18.
  for (int row : {5, 6, 19, 20}) WriteAt(3, row, band);
  for (int row = 5; row <= 20; ++row) {
    WriteAt(3, row, "     ");
    WriteAt(45, row, "     ");
  }
  // The marks take the background colour of the key labels as their text colour.
  con.SetTextColour(settings.paper[keyColour]);
  // The solid bars lie on the sides the typing direction runs towards: above and below when typing
  // down, left and right when typing across. The other two sides get thin lines.
  for (int row : {5, 6, 19, 20}) {
    con.MoveTo(SquareColumn(grid.cursorX), row);
    if (down) {
      WriteRepeated(kFullBlock, 3);
    } else {
      con.WriteChar(' ');
      con.WriteChar(kThinVertical);
      con.WriteChar(' ');
    }
  }
  for (int col : {3, 45}) {
    con.MoveTo(col, SquareRow(grid.cursorY));
    WriteRepeated(down ? kThinHorizontal : kFullBlock, 5);
  }
  RestoreStartAttr();
}

void DrawKeyLegend() {
  struct Label {
    int col, row;
    const char* text;
  };
  static constexpr Label kLabels[] = {
      {51, 6, " 1 "},   {51, 7, " 2 "},   {51, 8, " 3 "},   {51, 9, " 4 "},    {51, 10, " 5 "},
      {51, 12, " 6 "},  {51, 13, " 8 "},  {51, 14, "F10"},  {51, 15, " F2 "},  {51, 21, " F3 "},
      {51, 18, " Up "}, {58, 18, "Down"}, {65, 18, "Left"}, {72, 18, "Right"}, {71, 20, " A..Z "},
      {51, 22, " 7 "},  {51, 23, " 9 "},
  };
  // The \xF8 escape is one byte, the degree sign in code page 437. A hex digit placed right after
  // it would be read as part of the escape.
  static constexpr Label kTexts[] = {
      {56, 6, "Switch  down / across"},       {56, 7, "Switch  black squares"},
      {56, 8, "See words if possible"},       {56, 9, "Re-initialize squares"},
      {56, 10, "Save  the input words"},      {56, 11, "(and re-initializat\xF8)"},
      {56, 12, "Remove   one   letter"},      {56, 13, "Fill the free squares"},
      {56, 14, "Run the creation test"},      {56, 15, "Keep the grid on disk"},
      {51, 16, "To move, use the 4 arrowed"}, {51, 17, "keys :"},
      {51, 20, "Choose one letter :"},        {56, 21, "Write  the  clues"},
      {56, 22, "Give  up   the   grid"},      {56, 23, "Come back  main  menu"},
  };
  SetPair(keyColour);
  for (const Label& label : kLabels) WriteAt(label.col, label.row, label.text);
  SetPair(secondColour);
  for (const Label& text : kTexts) WriteAt(text.col, text.row, text.text);
  RestoreStartAttr();
}

}  // namespace tav
