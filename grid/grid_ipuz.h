#pragma once
// A complete grid as an ipuz crossword document, for clue-writing and
// publishing tools.
#include <string>

#include "grid/grid.h"
#include "grid/slot.h"

namespace tav {

// Per square, '#' for a black square or the square's letter.
using GridLetters = BoardArray<char>;

// The letters of a complete grid.
GridLetters LettersOfGrid(const Grid& grid);
// One ipuz crossword: version, kind, dimensions, the puzzle numbered with its
// blocks, the solution, empty clue lists and the program as origin.
std::string IpuzDocument(const GridLetters& letters);
// The same for a board of any size: `letters` row by row, '#' on the
// shape's black squares.
std::string IpuzDocument(const BoardShape& shape, const std::string& letters);

}  // namespace tav
