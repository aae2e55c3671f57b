#pragma once
// What makes a grid a crossword besides its squares: the title, author,
// copyright and notes, and a clue per entry. A clue is tied to its entry by
// the entry's first square and direction, so it stays with the entry when
// black squares elsewhere move; a clue whose entry is gone is kept, never
// dropped.
#include <string>
#include <string_view>
#include <vector>

#include "board/square.h"

namespace tav {

struct BoardShape;

// The longest text the clue sheet lets the user type for a clue, a title or
// an author, in characters.
inline constexpr int kLongestClueText = 250;

struct Clue {
  Square first;  // the first square of the entry
  Direction direction = Direction::Across;
  std::string text;  // never empty, as CleanText leaves it
  friend bool operator==(const Clue&, const Clue&) = default;
};

struct CrosswordText {
  std::string title;
  std::string author;
  std::string copyright;
  std::string notes;
  // At most one per first square and direction, in ClueOrder; a clue of
  // empty text is no clue.
  std::vector<Clue> clues;
  friend bool operator==(const CrosswordText&, const CrosswordText&) = default;
};

// A text as it is kept and shown: blanks (spaces, tabs, CRs) at either end
// dropped, and every control character and byte that is not UTF-8 turned
// into '?'. The text of every field above is clean.
std::string CleanText(std::string_view text);

// Across clues before down clues, each in reading order of its first square.
bool ClueOrder(const Clue& a, const Clue& b);
// The clue of the entry at `first` in `direction`, or null.
const Clue* ClueOf(const CrosswordText& text, Square first, Direction direction);
// Gives the entry at `first` in `direction` the clue `text`, cleaned; an
// empty text takes its clue away.
void SetClue(CrosswordText& text, Square first, Direction direction, std::string_view clue);
// The clues whose first square starts no entry of the shape in their
// direction, in ClueOrder.
std::vector<Clue> CluesWithoutEntry(const CrosswordText& text, const BoardShape& shape);

}  // namespace tav
