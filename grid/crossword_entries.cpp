/*
 * Turns the editor's grid into the crossword value of shape, letters and text, and that value into
 * numbered entries. CrosswordEntries keeps the order of NumberSlots and finds each clue by the
 * slot's first square and direction, so a clue that matches no slot is left out.
 */
#include "grid/crossword_entries.h"

namespace tav {

char LetterAt(const Crossword& crossword, Square s) {
  return crossword.letters[crossword.shape.Index(s)];
}

Crossword CrosswordOfGrid(const Grid& g) {
  // Every letter starts as a block, so the loop writes the white squares only.
  Crossword crossword{ShapeOfGrid(g), std::string(kBoardSize * kBoardSize, kBlackLetter), g.text};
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
      // `letter` holds the last candidate found: with A and E left it is 'E', but the count of 2
      // stores '.'.
      crossword.letters[crossword.shape.Index({x, y})] = candidates == 1 ? letter : kUnknownLetter;
    }
  }
  return crossword;
}

std::vector<CrosswordEntry> CrosswordEntries(const Crossword& crossword) {
  std::vector<CrosswordEntry> entries;
  for (const NumberedSlot& numbered : NumberSlots(crossword.shape)) {
    CrosswordEntry entry{numbered.number, numbered.slot, "", ""};
    for (const Square s : numbered.slot.Squares()) entry.answer += LetterAt(crossword, s);
    const Clue* clue = ClueOf(crossword.text, numbered.slot.first, numbered.slot.direction);
    if (clue != nullptr) entry.clue = clue->text;
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::string EntryName(const CrosswordEntry& entry) {
  return std::to_string(entry.number) +
         (entry.slot.direction == Direction::Across ? " across" : " down");
}

}  // namespace tav
