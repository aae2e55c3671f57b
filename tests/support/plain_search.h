#pragma once
// The exhaustive search of the plain kind, the reference that the fill search
// and the explanation of no fill are checked against: every word of each run
// in turn, with nothing learnt and nothing ordered.
#include <string>
#include <vector>

#include "grid/slot.h"
#include "solver/board_value.h"
#include "support/board_values.h"

namespace tav::test {

// Every run of two or more white squares of `board`, across then down.
std::vector<Slot> SlotsOf(const BoardValue& board);

class PlainSearch {
 public:
  // Over every run of the board.
  PlainSearch(const BoardValue& board, const WordLists& lists, bool allowRepeats);
  // Over `slots` and the runs whose given letters already spell a word of
  // the lists, the squares of any other run left free. Without repeats,
  // `twice` may still stand in two runs.
  PlainSearch(const BoardValue& board, const WordLists& lists, bool allowRepeats,
              const std::vector<Slot>& slots, std::string twice = "");

  bool FindsFill() { return Place(0); }

 private:
  bool Place(size_t r);
  bool Fits(const Slot& run, const std::string& word) const;

  const BoardValue& board_;
  const WordLists& lists_;
  bool allowRepeats_;
  std::string twice_;
  std::vector<Slot> runs_;
  BoardArray<char> letters_{};  // 0 where no run placed a letter yet
  std::vector<std::string> used_;
};

}  // namespace tav::test
