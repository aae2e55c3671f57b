/*
 * Solves a board by trying every listed word in each run in turn, a simple measure for the real
 * search. The constructor picks the runs to fill; Place fills them one after another and goes back
 * when none fits. The letters laid and the words used are shared by all levels of the recursion.
 */
#include "support/plain_search.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "solver/letter_mask.h"

namespace tav::test {

namespace {

// The given letters of the slot when every square has one, else "".
std::string Given(const BoardValue& board, const Slot& slot) {
  std::string word;
  for (const Square s : slot.Squares()) {
    const LetterMask m = board.letters[SquareAt(s.x, s.y)];
    if (LetterCount(m) != 1) return "";
    word += static_cast<char>('A' + std::countr_zero(m));
  }
  return word;
}

}  // namespace

std::vector<Slot> SlotsOf(const BoardValue& board) {
  BoardShape shape(kBoardSize, kBoardSize);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) shape.SetBlack({x, y}, board.black[x][y]);
  }
  return FindSlots(shape);
}

PlainSearch::PlainSearch(const BoardValue& board, const WordLists& lists, bool allowRepeats)
    : PlainSearch(board, lists, allowRepeats, SlotsOf(board)) {}

PlainSearch::PlainSearch(const BoardValue& board, const WordLists& lists, bool allowRepeats,
                         const std::vector<Slot>& slots, std::string twice)
    : board_(board), lists_(lists), allowRepeats_(allowRepeats), twice_(std::move(twice)) {
  for (const Slot& slot : SlotsOf(board)) {
    const std::string word = Given(board, slot);
    const auto& list = lists[slot.length];
    const bool listed = !word.empty() && std::binary_search(list.begin(), list.end(), word);
    // A run already complete with a listed word is taken even when it is not in `slots`, so its
    // word counts as used. The lists must be sorted for the binary search.
    if (listed || std::find(slots.begin(), slots.end(), slot) != slots.end()) {
      runs_.push_back(slot);
    }
  }
}

bool PlainSearch::Fits(const Slot& run, const std::string& word) const {
  for (int k = 0; k < run.length; ++k) {
    const Square s = run.At(k);
    const char there = letters_[s.x][s.y];
    // A crossing word already laid decides the letter; otherwise the board's open letters do.
    const bool fits = there == 0 ? (board_.letters[SquareAt(s.x, s.y)] & LetterBit(word[k])) != 0
                                 : there == word[k];
    if (!fits) return false;
  }
  return true;
}

bool PlainSearch::Place(size_t r) {
  if (r == runs_.size()) return true;
  const Slot& run = runs_[r];
  for (const std::string& word : lists_[run.length]) {
    const auto uses = std::count(used_.begin(), used_.end(), word);
    if (!allowRepeats_ && uses >= (word == twice_ ? 2 : 1)) continue;
    if (!Fits(run, word)) continue;
    // The whole board is saved because clearing just this run would also wipe letters of the words
    // crossing it.
    const BoardArray<char> saved = letters_;
    for (int k = 0; k < run.length; ++k) letters_[run.At(k).x][run.At(k).y] = word[k];
    used_.push_back(word);
    // On success the letters and used words stay as laid; on failure both are put back.
    if (Place(r + 1)) return true;
    used_.pop_back();
    letters_ = saved;
  }
  return false;
}

}  // namespace tav::test
