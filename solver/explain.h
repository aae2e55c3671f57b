#pragma once
// Why a board has no fill: a set of slots that no choice of distinct words
// fills, each slot with the letters given on its squares, while the squares
// of every other slot are free of any word constraint. Found by growing a
// set from the slots the creation test's narrowing empties (or that hold
// given letters) until it cannot be filled, then dropping one slot at a time
// while the rest still cannot be; each test is the fill search on a board
// where only the slots kept are searched. Draws nothing.
//
// Runs whose squares all hold one letter and spell a word of the list
// (typed words and words kept by key 5) stand in every test: without
// repeats, their words are taken. A set is minimal when dropping any one of
// its slots leaves a board that can be filled.
#include <functional>
#include <string>
#include <vector>

#include "grid/slot.h"
#include "solver/board_value.h"

namespace tav {

// Every run of two or more white squares of `board`, across (row by row)
// then down (column by column), as FindSlots finds them.
std::vector<Slot> BoardSlots(const BoardValue& board);
std::vector<Slot> BoardSlots(const FillBoard& board);

struct ExplainOptions {
  bool allowRepeats = false;
  // Called often; returns true to stop (a time limit, a key).
  std::function<bool()> stop;
};

enum class ExplainOutcome {
  Conflict,  // slots hold a set that cannot be filled
  Fillable,  // the board has a fill after all: nothing to explain
};

struct Explanation {
  ExplainOutcome outcome = ExplainOutcome::Conflict;
  std::vector<Slot> slots;  // in the order of BoardSlots
  // False when stopped before every slot was tried: a smaller set may exist.
  bool minimal = false;
  // Not empty when the whole board can be filled once this one word may
  // stand in two slots (a search found such a fill): the word it needs twice.
  std::string repeatedWord;
  int tests = 0;  // fill searches run
};

// For a board that the fill search found to have no fill. The squares left
// empty by an earlier creation test are given all 26 letters again, as the
// next test does; every other set stands as it is, a single letter counting
// as given. Stopped before a smaller set is proved, the whole board's slots
// are the set, not minimal.
Explanation ExplainNoFill(const BoardValue& board, const WordsByLength& words,
                          const ExplainOptions& options);
// The same on a board of any size.
Explanation ExplainNoFill(const FillBoard& board, const WordsByLength& words,
                          const ExplainOptions& options);

// The board on which only `slots` (and the runs of given words) are
// searched: every other run constrains nothing. The board's squares keep
// their letters.
FillBoard BoardOfSlots(const FillBoard& board, const std::vector<Slot>& slots,
                       const WordsByLength& words);

}  // namespace tav
