#pragma once
// What makes a grid a crossword besides its squares: the title, author,
// copyright and notes, and a clue per entry. A clue is tied to its entry by
// the entry's first square and direction, so it stays with the entry when
// black squares elsewhere move; a clue whose entry is gone is kept, never
// dropped.
#include <string>
#include <vector>

#include "grid/slot.h"

namespace tav {

struct Clue {
  Square first;  // the first square of the entry
  Direction direction = Direction::Across;
  std::string text;
  friend bool operator==(const Clue&, const Clue&) = default;
};

struct CrosswordText {
  std::string title;
  std::string author;
  std::string copyright;
  std::string notes;
  std::vector<Clue> clues;  // at most one per first square and direction
  friend bool operator==(const CrosswordText&, const CrosswordText&) = default;
};

}  // namespace tav
