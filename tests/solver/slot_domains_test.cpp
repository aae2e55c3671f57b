// The slot domains under random drops, choices and backtracks, checked
// against the words themselves: after each revision to the fixed point every
// fitting word fits its squares, every letter left in a square has a fitting
// word in each slot through it, every non-empty chunk is in its slot's live
// list, and a backtrack gives back exactly the state of its mark.
#include "solver/slot_domains.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "solver/slot_layout.h"

namespace tav::solver_test {
namespace {

// A square of `side` white squares in the top left corner, all letters open.
BoardValue OpenCorner(int side) {
  BoardValue board;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      board.black[x][y] = x > side || y > side;
      if (!board.black[x][y]) board.letters[SquareAt(x, y)] = kAllLetters;
    }
  }
  ComputeLengths(board);
  return board;
}

// What can be read of the domains from outside. The counts sit beside the fitting words because
// SlotDomains reports them separately, so a count that Undo left wrong shows even when the words
// are right. The live lists are not part of it; Consistent looks at those.
struct State {
  std::vector<std::vector<bool>> fitting;  // [slot][word]
  std::vector<uint32_t> counts;
  std::vector<LetterMask> letters;
  bool operator==(const State&) const = default;
};

// Asks for each slot and word singly: with ten slots and 1500 words that is 15000 calls of Has.
// `words` has to be the number of words indexed.
State StateOf(const SlotDomains& domains, int words) {
  State state;
  const size_t slots = domains.Layout().slots.size();
  for (size_t s = 0; s < slots; ++s) {
    std::vector<bool> has;
    for (int w = 0; w < words; ++w) has.push_back(domains.Has(static_cast<int>(s), w));
    state.fitting.push_back(has);
    state.counts.push_back(domains.Count(static_cast<int>(s)));
  }
  for (int at = 0; at < kBoardSize * kBoardSize; ++at) state.letters.push_back(domains.Letters(at));
  return state;
}

// Revises every slot until nothing narrows; false at a dead end.
bool ReviseToFixedPoint(SlotDomains& domains, bool force) {
  // A slot revised early in a pass can lose more words through one revised after it, so only a
  // whole pass in which nothing narrows ends the loop. At a dead end the pass stops halfway: the
  // domains stay partly narrowed, and the caller has to go back to a mark.
  for (bool again = true; again;) {
    again = false;
    for (size_t s = 0; s < domains.Layout().slots.size(); ++s) {
      const SlotDomains::Revision revision = domains.Revise(static_cast<int>(s), force);
      if (revision.emptied) return false;
      again = again || revision.narrowed != 0;
    }
    force = false;
  }
  return true;
}

::testing::AssertionResult Consistent(const SlotDomains& domains, const std::string& letters,
                                      int length) {
  const SlotLayout& layout = domains.Layout();
  // The words lie end to end, so 7500 letters at length 5 are 1500 words. Every slot of the layout
  // must have this one length.
  const int words = static_cast<int>(letters.size()) / length;
  for (size_t s = 0; s < layout.slots.size(); ++s) {
    const int slot = static_cast<int>(s);
    if (!domains.LiveListCoversFitting(slot)) {
      return ::testing::AssertionFailure() << "slot " << s << ": a non-empty chunk is not live";
    }
    // Gathers the letters that the fitting words put on each square, and the square must hold
    // exactly these. If the words left begin with A or C, a B still open on the first square
    // fails. A square is compared once for its across slot and once for its down slot, so both
    // must support the same letters.
    std::vector<LetterMask> support(static_cast<size_t>(length), 0);
    uint32_t count = 0;
    for (int w = 0; w < words; ++w) {
      if (!domains.Has(slot, w)) continue;
      ++count;
      for (int k = 0; k < length; ++k) {
        const char letter =
            letters[static_cast<size_t>(w) * static_cast<size_t>(length) + static_cast<size_t>(k)];
        if ((domains.Letters(layout.slots[s].square[k]) & LetterBit(letter)) == 0) {
          return ::testing::AssertionFailure()
                 << "slot " << s << " keeps word " << w << ", which no longer fits square " << k;
        }
        support[static_cast<size_t>(k)] |= LetterBit(letter);
      }
    }
    if (count != domains.Count(slot)) {
      return ::testing::AssertionFailure()
             << "slot " << s << " counts " << domains.Count(slot) << " words for " << count;
    }
    for (int k = 0; k < length; ++k) {
      if (domains.Letters(layout.slots[s].square[k]) != support[static_cast<size_t>(k)]) {
        return ::testing::AssertionFailure()
               << "slot " << s << " square " << k << ": letters without a fitting word";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(SlotDomainsTest, RevisionDropsAndBacktracksAgreeWithTheWords) {
  constexpr int kLength = 5;
  std::mt19937 random(20);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  // Words over few letters, many chunks of them: most chunks empty out in
  // some slot while others stay.
  std::set<std::string> unique;
  // Six letters in five places make 7776 words, so 1500 different ones can be found. The set drops
  // repeats and sorts, and a word's number is its place in that order.
  while (unique.size() < 1500) {
    std::string w;
    for (int k = 0; k < kLength; ++k) w += static_cast<char>('A' + below(6));
    unique.insert(w);
  }
  std::string letters;
  for (const std::string& w : unique) letters += w;
  const int count = static_cast<int>(unique.size());
  LengthIndex index;
  index.length = kLength;
  std::vector<WordChunk> bits(static_cast<size_t>(kLength) * kLetterCount * ChunksFor(count));
  std::vector<WordChunk> valid(ChunksFor(count));
  IndexWords(index, letters.data(), count, bits.data(), valid.data());
  WordsByLength words{};
  // One length is enough, as each slot of the corner is five squares long.
  words[kLength] = &index;

  const BoardValue board = OpenCorner(kLength);
  const SlotLayout layout = LayOutSlots(board);
  ASSERT_EQ(layout.slots.size(), 2U * kLength);
  int deadEnds = 0;
  for (int round = 0; round < 30; ++round) {
    SlotDomains domains(layout, words, FillBoardOf(board).letters);
    ASSERT_TRUE(ReviseToFixedPoint(domains, true));
    ASSERT_TRUE(Consistent(domains, letters, kLength));
    std::vector<std::pair<SlotDomains::Mark, State>> marks;
    for (int step = 0; step < 40; ++step) {
      const int s = below(static_cast<int>(layout.slots.size()));
      if (!marks.empty() && below(4) == 0) {
        domains.Undo(marks.back().first);
        ASSERT_EQ(StateOf(domains, count), marks.back().second) << "round " << round;
        marks.pop_back();
        continue;
      }
      // Skipped before a mark is set, so each mark on the stack has a choice or a drop behind it.
      if (domains.Count(s) <= 1) continue;
      // Mark and state are taken together, before the change. Undo goes to the newest mark, which
      // is then removed, so the older pairs still serve later steps.
      marks.emplace_back(domains.Here(), StateOf(domains, count));
      std::vector<int> fitting;
      domains.ForEachFitting(s, [&](int w) { fitting.push_back(w); });
      ASSERT_EQ(fitting.size(), domains.Count(s));
      const int w = fitting[static_cast<size_t>(below(static_cast<int>(fitting.size())))];
      if (below(3) == 0) {
        domains.Assign(s, w);
      } else {
        // Drop a run of words: whole chunks empty out.
        for (const int v : fitting) {
          // With w at 700, the fitting words from 700 to 799 go. The count is asked again before
          // each drop, so one word stays and the slot can run empty only in the revision.
          if (v >= w && v < w + 100 && domains.Count(s) > 1) domains.DropWord(s, v);
        }
      }
      if (!ReviseToFixedPoint(domains, true)) {
        ++deadEnds;
        domains.Undo(marks.back().first);
        ASSERT_EQ(StateOf(domains, count), marks.back().second) << "round " << round;
        marks.pop_back();
        continue;
      }
      ASSERT_TRUE(Consistent(domains, letters, kLength)) << "round " << round << " step " << step;
    }
    while (!marks.empty()) {
      domains.Undo(marks.back().first);
      ASSERT_EQ(StateOf(domains, count), marks.back().second) << "round " << round;
      marks.pop_back();
    }
  }
  // Without dead ends, going back from a revision that stopped halfway would not have been tested.
  EXPECT_GT(deadEnds, 3);
}

}  // namespace
}  // namespace tav::solver_test
