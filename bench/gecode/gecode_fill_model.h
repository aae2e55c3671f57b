#pragma once
// The fill as a Gecode model, the peer the fill search is measured against:
// a letter variable (0-25) per white square and one table constraint per
// slot over its letters; no word twice as, for every two slots of a length,
// their letters differ somewhere; branching on the letters by failure count
// over domain size, with a random letter. Indexed, each slot has a word
// variable too, in its table beside the letters (which channels the two), and
// the words of each length are all different: the same problem, about ten
// times fewer nodes a second with the bundled word file.
#include <array>
#include <gecode/int.hh>
#include <string>
#include <vector>

#include "board/slot.h"
#include "solver/board_value.h"

namespace tav::peer {

// The words of each length, `length` capitals each, index = position.
using PeerWords = std::array<std::vector<std::string>, kLongestFillWord + 1>;

// A run of two or more white squares across or down.
struct PeerSlot {
  std::vector<int> squares;  // indices into the model's letters, in order
};

// The white squares of a board of any size in reading order and its slots.
struct PeerLayout {
  std::vector<int> square;  // row by row: the letter index of each white square, -1 black
  std::vector<PeerSlot> slots;
  int whites = 0;
};
PeerLayout LayoutOf(const BoardShape& shape);

class FillModel : public Gecode::Space {
 public:
  FillModel(const FillBoard& board, const PeerLayout& layout,
            const std::array<Gecode::TupleSet, kLongestFillWord + 1>& tables, bool indexed,
            unsigned seed);
  FillModel(FillModel& other);
  Gecode::Space* copy() override;
  // The letter of white square `index`, once assigned.
  char Letter(int index) const;

 private:
  Gecode::IntVarArgs LettersOf(const PeerSlot& slot) const;
  Gecode::IntVarArray letters_;
  Gecode::IntVarArray words_;
};

// Per length, tuples of the word's letters (0-25), then its index when indexed.
std::array<Gecode::TupleSet, kLongestFillWord + 1> WordTables(const PeerWords& words, bool indexed);

}  // namespace tav::peer
