#pragma once
// The grid as a file: nine lines of nine characters ('#' black, '.' a square
// without a single letter, 'A'-'Z' a square whose only letter that is), and
// lines starting with ';' for what they cannot hold (fixed squares, narrowed
// letter sets, cursor, direction, whether the grid is in progress). Reading a
// written grid gives back the same editor state. docs/grid-files.md has the
// format. Nothing here draws.
#include <cstddef>
#include <string>
#include <string_view>

#include "grid/grid.h"
#include "grid/slot.h"

namespace tav {

inline constexpr const char* kGridFileName = "TAVORINE.GRD";
// A grid file is a few hundred bytes; anything larger than this is refused
// before it is read.
inline constexpr size_t kGridFileLimit = size_t{1} << 20;

struct GridReading {
  // The grid read: black squares, letter sets with their values, fixed
  // squares, cursor, direction, gridInProgress, deadSquare and the
  // crossword's text (grid.text: title, author, copyright, notes, clues).
  // The slot lengths are left at 0 for the caller to compute.
  Grid grid;
  std::string error;  // "NAME:LINE: what is wrong", empty when the grid is good
};
// The text of a grid file; `name` is the file's name for the errors. A text
// that starts with '{' is read as a 9 x 9 ipuz crossword (grid_ipuz.h).
GridReading ReadGridText(std::string_view text, const std::string& name);

// A grid of any size from 3 x 3 to 25 x 25, as the fill command reads it:
// its rows, each of the same number of squares ('#' black, '.' free, a
// letter given, small letters taken as capitals); blank lines and lines
// starting with ';' are skipped. Some run of two or more white squares
// across or down must be there.
inline constexpr int kSmallestBoardSide = 3;
struct AnySizeGridReading {
  BoardShape shape{0, 0};
  std::string squares;  // row by row: '#', '.' or 'A'-'Z'
  std::string error;    // "NAME:LINE: what is wrong", empty when the grid is good
};
AnySizeGridReading ReadAnySizeGridText(std::string_view text, const std::string& name);

enum class GridFileState { Read, Missing, Refused };
struct GridFileReading {
  GridFileState state = GridFileState::Missing;
  GridReading reading;  // the grid when Read, the error when Refused
  std::string text;     // the file's bytes when Read
};
// Opens only a regular file, without waiting, and refuses one larger than
// kGridFileLimit. Never throws.
GridFileReading ReadGridFile(const std::string& name);

// The text of the grid as written to its file.
std::string GridText(const Grid& grid);
// Writes the grid safely (see SafeWriter); a failure throws FatalError.
void WriteGridFile(const std::string& name, const Grid& grid);
// Writes a document of the grid whole (the grid file, a file beside it)
// through SafeWriter; a failure throws FatalError.
void WriteGridDocument(const std::string& name, std::string_view bytes);

// The documents beside the file of a complete grid: the ipuz
// (IpuzFileName), with every character of the crossword's text, and the
// Across Lite file (PuzFileName), whose Latin-1 text spells a character
// Latin-1 lacks with its closest Latin-1 letters.
struct BesideDocuments {
  std::string ipuz;
  std::string puz;
};
BesideDocuments BesideDocumentsOf(const Grid& grid);

// The grid is complete: every white square's letter set holds one letter,
// which is what its square shows (squareValue follows the set).
bool GridComplete(const Grid& grid);
// The ipuz document beside a grid file: NAME.ipuz for NAME.GRD, NAME.txt or
// NAME (the ending in either case).
std::string IpuzFileName(const std::string& gridFileName);
// The grid file that keeps a crossword taken in from an ipuz: NAME.GRD for
// NAME.ipuz (or NAME.other), NAME.GRD for NAME.
std::string GridFileNameOfIpuz(const std::string& ipuzFileName);

}  // namespace tav
