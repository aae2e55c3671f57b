/*
 * Cleans the texts of a crossword and keeps its clues in ClueOrder, one per first square and
 * direction. SetClue removes the old clue before it adds a new one, while ClueOf and
 * CluesWithoutEntry only read. The shape is consulted in CluesWithoutEntry alone, so SetClue also
 * takes a clue that no entry matches.
 */
#include "grid/crossword.h"

#include <algorithm>
#include <tuple>

#include "board/slot.h"
#include "grid/utf8_text.h"

namespace tav {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool StartsEntry(const BoardShape& shape, const Clue& clue) {
  for (const Slot& slot : FindSlots(shape)) {
    if (slot.first == clue.first && slot.direction == clue.direction) return true;
  }
  return false;
}

}  // namespace

std::string CleanText(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  std::string clean;
  for (const Character& c : Characters(text)) {
    if (IsControlOrBroken(c)) {
      clean += '?';
    } else {
      clean += c.bytes;
    }
  }
  return clean;
}

bool ClueOrder(const Clue& a, const Clue& b) {
  return std::tuple(a.direction, a.first.y, a.first.x) <
         std::tuple(b.direction, b.first.y, b.first.x);
}

const Clue* ClueOf(const CrosswordText& text, Square first, Direction direction) {
  for (const Clue& clue : text.clues) {
    if (clue.first == first && clue.direction == direction) return &clue;
  }
  return nullptr;
}

void SetClue(CrosswordText& text, Square first, Direction direction, std::string_view clue) {
  std::erase_if(text.clues,
                [&](const Clue& c) { return c.first == first && c.direction == direction; });
  std::string clean = CleanText(clue);
  // The old clue is already gone here, so a text of blanks alone deletes it.
  if (clean.empty()) return;
  Clue added{first, direction, std::move(clean)};
  // The binary search needs the list sorted by ClueOrder already. std::move is only a cast, so the
  // search still sees the whole of `added`.
  text.clues.insert(std::upper_bound(text.clues.begin(), text.clues.end(), added, ClueOrder),
                    std::move(added));
}

std::vector<Clue> CluesWithoutEntry(const CrosswordText& text, const BoardShape& shape) {
  std::vector<Clue> without;
  for (const Clue& clue : text.clues) {
    if (!StartsEntry(shape, clue)) without.push_back(clue);
  }
  return without;
}

}  // namespace tav
