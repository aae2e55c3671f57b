/*
 * Turns a board and a word list into a Gecode problem over letters. LayoutOf numbers the white
 * squares, and slots, constraints and Letter all use those numbers, so two crossing slots meet in
 * one variable. WordTables and the FillModel constructor must get the same `indexed` flag, because
 * it sets the width of the tuples. During the search, copy hands both variable arrays on to each
 * new space.
 */
#include "bench/gecode/gecode_fill_model.h"

#include <gecode/minimodel.hh>

namespace tav::peer {

using namespace Gecode;

PeerLayout LayoutOf(const BoardShape& shape) {
  PeerLayout layout;
  layout.square.assign(shape.black.size(), -1);
  // White, black, white gives 0, -1, 1 and leaves whites at 2.
  for (size_t at = 0; at < shape.black.size(); ++at) {
    if (!shape.black[at]) layout.square[at] = layout.whites++;
  }
  for (const Slot& slot : FindSlots(shape)) {
    PeerSlot run;
    for (const Square& square : slot.Squares()) {
      run.squares.push_back(layout.square[shape.Index(square)]);
    }
    layout.slots.push_back(run);
  }
  return layout;
}

std::array<TupleSet, kLongestFillWord + 1> WordTables(const PeerWords& words, bool indexed) {
  std::array<TupleSet, kLongestFillWord + 1> tables;
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    // ABE gives the tuple 0, 1, 4; indexed, as the sixth word of its list, it gives 0, 1, 4, 5.
    const int arity = indexed ? length + 1 : length;
    TupleSet table(arity);
    IntArgs tuple(arity);
    const std::vector<std::string>& list = words[length];
    for (size_t w = 0; w < list.size(); ++w) {
      for (int k = 0; k < length; ++k) tuple[k] = list[w][k] - 'A';
      if (indexed) tuple[length] = static_cast<int>(w);
      table.add(tuple);
    }
    // Gecode accepts a tuple set in a constraint only once it is finalized.
    table.finalize();
    tables[length] = table;
  }
  return tables;
}

FillModel::FillModel(const FillBoard& board, const PeerLayout& layout,
                     const std::array<TupleSet, kLongestFillWord + 1>& tables, bool indexed,
                     unsigned seed)
    : letters_(*this, layout.whites, 0, kLetterCount - 1),
      words_(*this, static_cast<int>(layout.slots.size()), 0, 0) {
  // Given letters: the square's set, as the grid file gives it.
  for (size_t at = 0; at < layout.square.size(); ++at) {
    if (layout.square[at] < 0) continue;
    IntArgs allowed;
    ForEachLetter(board.letters[at], [&](int letter) { allowed << letter; });
    dom(*this, letters_[layout.square[at]], IntSet(allowed));
  }
  std::array<IntVarArgs, kLongestFillWord + 1> byLength;
  for (size_t s = 0; s < layout.slots.size(); ++s) {
    const PeerSlot& slot = layout.slots[s];
    const int length = static_cast<int>(slot.squares.size());
    const int count = tables[length].tuples();
    // No word has this length, so no fill exists. Failing now makes the search end as impossible,
    // and keeps the word variable below from the empty range 0 to -1.
    if (count == 0) {
      fail();
      return;
    }
    IntVarArgs scope = LettersOf(slot);
    if (!indexed) {
      extensional(*this, scope, tables[length]);
      // No word twice: each earlier slot of the same length differs somewhere.
      for (size_t t = 0; t < s; ++t) {
        if (layout.slots[t].squares.size() == slot.squares.size()) {
          rel(*this, scope, IRT_NQ, LettersOf(layout.slots[t]));
        }
      }
      continue;
    }
    // Takes the place of the 0 to 0 variable set up by the initializer; unindexed, those stay
    // unused.
    words_[static_cast<int>(s)] = IntVar(*this, 0, count - 1);
    scope << words_[static_cast<int>(s)];
    extensional(*this, scope, tables[length]);
    byLength[length] << words_[static_cast<int>(s)];
  }
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    if (byLength[length].size() > 1) distinct(*this, byLength[length]);
  }
  // Only letters are branched on; word variables are narrowed through their tables. The decay of
  // 0.99 makes older failures count for less.
  branch(*this, letters_, INT_VAR_AFC_SIZE_MAX(0.99), INT_VAL_RND(Rnd(seed)));
}

FillModel::FillModel(FillModel& other) : Space(other) {
  // Without these updates the copy's arrays would still refer to the other space's variables.
  letters_.update(*this, other.letters_);
  words_.update(*this, other.words_);
}

IntVarArgs FillModel::LettersOf(const PeerSlot& slot) const {
  IntVarArgs letters;
  for (const int square : slot.squares) letters << letters_[square];
  return letters;
}

Space* FillModel::copy() {
  return new FillModel(*this);
}

char FillModel::Letter(int index) const {
  return static_cast<char>('A' + letters_[index].val());
}

}  // namespace tav::peer
