#pragma once
// A crossword as it is handed on, whatever file it came from: the value of
// shape, letters and text that the ipuz reader gives and that every writer
// (ipuz, .puz, print, text) takes; and its entries as a solver reads them,
// each with its number, letters and clue.
#include <string>
#include <vector>

#include "board/slot.h"
#include "grid/crossword.h"
#include "grid/grid.h"
#include "grid/grid_ipuz.h"

namespace tav {

// Letters of `IpuzCrossword::letters`: a white square whose letter is not
// known yet, and a black square.
inline constexpr char kUnknownLetter = '.';
inline constexpr char kBlackLetter = '#';

// The crossword every writer takes.
using Crossword = IpuzCrossword;

char LetterAt(const Crossword& crossword, Square s);

// The 9 x 9 crossword of the grid: a white square with one candidate left
// shows it, any other is not known yet; the text is the grid's.
Crossword CrosswordOfGrid(const Grid& grid);

struct CrosswordEntry {
  int number = 0;
  Slot slot;
  std::string answer;  // the slot's letters, kUnknownLetter where not known
  std::string clue;    // empty when the entry has none yet
};
// The entries in the order a solver reads them: the across entries by
// number, then the down entries by number.
std::vector<CrosswordEntry> CrosswordEntries(const Crossword& crossword);
// "12 across", "3 down".
std::string EntryName(const CrosswordEntry& entry);

}  // namespace tav
