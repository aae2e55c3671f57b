#include "grid/crossword_entries.h"

#include <algorithm>

namespace tav {

namespace {

const Clue* ClueOf(const CrosswordText& text, const Slot& slot) {
  const auto found = std::find_if(text.clues.begin(), text.clues.end(), [&](const Clue& clue) {
    return clue.first == slot.first && clue.direction == slot.direction;
  });
  return found == text.clues.end() ? nullptr : &*found;
}

}  // namespace

bool Crossword::Complete() const {
  return letters.find(kUnknownLetter) == std::string::npos;
}

Crossword CrosswordOfGrid(const Grid& g, const CrosswordText& text) {
  Crossword crossword{ShapeOfGrid(g), std::string(kBoardSize * kBoardSize, kBlackLetter), text};
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (g.blackSquare[x][y]) continue;
      char letter = kUnknownLetter;
      int candidates = 0;
      for (int l = 'A'; l <= 'Z'; ++l) {
        if (!g.candidate[x][y][l]) continue;
        ++candidates;
        letter = static_cast<char>(l);
      }
      crossword.letters[crossword.shape.Index({x, y})] = candidates == 1 ? letter : kUnknownLetter;
    }
  }
  return crossword;
}

std::vector<CrosswordEntry> CrosswordEntries(const Crossword& crossword) {
  std::vector<CrosswordEntry> entries;
  for (const NumberedSlot& numbered : NumberSlots(crossword.shape)) {
    CrosswordEntry entry{numbered.number, numbered.slot, "", ""};
    for (const Square s : numbered.slot.Squares()) entry.answer += crossword.LetterAt(s);
    if (const Clue* clue = ClueOf(crossword.text, numbered.slot)) entry.clue = clue->text;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<Clue> CluesWithoutEntry(const Crossword& crossword) {
  const std::vector<Slot> slots = FindSlots(crossword.shape);
  std::vector<Clue> lost;
  for (const Clue& clue : crossword.text.clues) {
    const bool found = std::any_of(slots.begin(), slots.end(), [&](const Slot& slot) {
      return slot.first == clue.first && slot.direction == clue.direction;
    });
    if (!found) lost.push_back(clue);
  }
  return lost;
}

std::string EntryName(const CrosswordEntry& entry) {
  return std::to_string(entry.number) +
         (entry.slot.direction == Direction::Across ? " across" : " down");
}

}  // namespace tav
