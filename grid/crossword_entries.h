#pragma once
// A crossword as it is handed on: the board's shape, a letter per square and
// the text beside them, whatever file it came from; and its entries as a
// solver reads them, each with its number, letters and clue. The writers of
// .puz, print and text all take this one value.
#include <string>
#include <vector>

#include "grid/crossword.h"
#include "grid/grid.h"
#include "grid/slot.h"

namespace tav {

// A white square whose letter is not known yet.
inline constexpr char kUnknownLetter = '.';
// A black square in `Crossword::letters`.
inline constexpr char kBlackLetter = '#';

struct Crossword {
  BoardShape shape;
  // Per square, row by row: 'A'-'Z', kUnknownLetter, or kBlackLetter where
  // the shape is black.
  std::string letters;
  CrosswordText text;

  char LetterAt(Square s) const { return letters[shape.Index(s)]; }
  // Every white square has its letter.
  bool Complete() const;
};

// The grid's squares (a white square with one candidate left shows it) and
// the text given.
Crossword CrosswordOfGrid(const Grid& grid, const CrosswordText& text);

struct CrosswordEntry {
  int number = 0;
  Slot slot;
  std::string answer;  // the slot's letters, kUnknownLetter where not known
  std::string clue;    // empty when the entry has none yet
};
// The entries in the order a solver reads them: the across entries by
// number, then the down entries by number.
std::vector<CrosswordEntry> CrosswordEntries(const Crossword& crossword);
// The clues of the text whose first square and direction start no entry.
std::vector<Clue> CluesWithoutEntry(const Crossword& crossword);
// "12 across", "3 down".
std::string EntryName(const CrosswordEntry& entry);

}  // namespace tav
