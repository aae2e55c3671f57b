#pragma once
// A crossword as an ipuz document (http://ipuz.org), written for clue-writing
// and publishing tools and read from them: the squares with their numbers,
// the letters, the title, author, copyright, notes and the clues.
#include <string>
#include <string_view>

#include "board/slot.h"
#include "grid/crossword.h"
#include "grid/grid.h"
#include "grid/grid_file.h"

namespace tav {

// Per square, '#' for a black square or the square's letter.
using GridLetters = BoardArray<char>;

// The letters of a complete grid.
GridLetters LettersOfGrid(const Grid& grid);

// A crossword of any size up to 25 x 25, as an ipuz document holds it.
struct IpuzCrossword {
  BoardShape shape;
  // Per square, row by row: '#' black, 'A'-'Z' its letter, '.' a white
  // square without a letter.
  std::string letters;
  CrosswordText text;
};

// The 9 x 9 crossword of a grid's letters and its text.
IpuzCrossword CrosswordOfLetters(const GridLetters& letters, const CrosswordText& text);

// One ipuz crossword: version, kind, the title, author, copyright and notes
// that have text, dimensions, the puzzle numbered with its blocks, the
// solution, every entry's clue in number order (across, then down) and the
// program as origin. Texts are cleaned (CleanText).
std::string IpuzDocument(const IpuzCrossword& crossword);
std::string IpuzDocument(const GridLetters& letters, const CrosswordText& text);

// An ipuz document is at most this large; a larger one is refused unread.
inline constexpr size_t kIpuzLimit = size_t{1} << 20;

struct IpuzReading {
  IpuzCrossword crossword;
  std::string error;  // "NAME: what is wrong", empty when the crossword is good
};
// Reads one ipuz crossword of 1 to 25 squares each way: blocks, the letters
// of its solution (or, where it has none, those given in its puzzle), its
// texts and its clues, matched to their entries by number and direction. A
// clue whose square starts no entry that way is kept as a clue without an
// entry. Refused: broken JSON, another kind of puzzle, other sizes, squares
// left out, barred grids, rebus squares, letters other than A-Z, clues
// that name no square. Never throws.
IpuzReading ReadIpuzText(std::string_view text, const std::string& name);

// A 9 x 9 crossword read as the editor's grid: its blocks, its letters (the
// other white squares open to every letter), its text, the cursor at 1 1.
// Another size, or the reading's own error, is the reading's error.
GridReading GridOfIpuz(const IpuzReading& reading, const std::string& name);

// The text looks like JSON rather than a grid file: its first character
// after a byte order mark and blanks is '{'.
bool LooksLikeIpuz(std::string_view text);

}  // namespace tav
