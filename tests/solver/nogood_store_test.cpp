// The no-good store's watches: whatever the order in which a no-good's
// choices come to hold, and across backtracks, the choice left last loses
// its word as soon as all the others hold; a choice of another word wakes
// nothing.
#include "solver/nogood_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "solver/slot_layout.h"

namespace tav::solver_test {
namespace {

constexpr int kSlots = 4;
constexpr int kWords = 4;

// Four across slots of two squares on rows 1, 3, 5 and 7, crossing nothing,
// each with the same four words.
struct FourSlots {
  FourSlots() {
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        board.black[x][y] = !(x <= 2 && y % 2 == 1 && y <= 2 * kSlots - 1);
        if (!board.black[x][y]) board.letters[SquareAt(x, y)] = kAllLetters;
      }
    }
    ComputeLengths(board);
    layout = LayOutSlots(board);
    index.length = 2;
    IndexWords(index, letters.data(), kWords, bits.data(), valid.data());
    words[2] = &index;
  }
  BoardValue board;
  SlotLayout layout;
  std::string letters = "ABCDEFGH";
  std::array<WordChunk, 2 * kLetterCount> bits{};
  std::array<WordChunk, 1> valid{};
  LengthIndex index;
  WordsByLength words{};
};

// Takes word w in slot s and wakes the no-goods, and those of every slot
// that their drops bring down to one word; false at a dead end.
bool Take(NogoodStore& store, SlotDomains& domains, int s, int w) {
  domains.Assign(s, w);
  std::vector<int> woken = {s};
  std::array<bool, kSlots> done{};
  while (!woken.empty()) {
    const int t = woken.back();
    woken.pop_back();
    if (domains.Count(t) != 1 || done[t]) continue;
    done[t] = true;
    if (!store.Wake(domains, {t, domains.FirstFitting(t)},
                    [&](const Choice& dropped) { woken.push_back(dropped.slot); })) {
      return false;
    }
  }
  return true;
}

class NogoodOrderTest : public ::testing::TestWithParam<std::array<int, 3>> {};

TEST_P(NogoodOrderTest, TheLastChoiceLosesItsWord) {
  const FourSlots four;
  ASSERT_EQ(four.layout.slots.size(), static_cast<size_t>(kSlots));
  SlotDomains domains(four.layout, four.words, FillBoardOf(four.board).letters);
  NogoodStore store;
  // Slot i taking word i + 1, for slots 0, 1 and 2, never all three.
  store.Add({{0, 1}, {1, 2}, {2, 3}}, domains);
  const std::array<int, 3> order = GetParam();
  for (int round = 0; round < 2; ++round) {
    const SlotDomains::Mark mark = domains.Here();
    // Another word in the first slot wakes nothing.
    const SlotDomains::Mark other = domains.Here();
    ASSERT_TRUE(Take(store, domains, order[0], (order[0] + 2) % kWords));
    for (int s = 0; s < kSlots; ++s) EXPECT_EQ(domains.Count(s), s == order[0] ? 1U : 4U);
    domains.Undo(other);
    ASSERT_TRUE(Take(store, domains, order[0], order[0] + 1));
    ASSERT_TRUE(Take(store, domains, order[1], order[1] + 1));
    const int last = order[2];
    EXPECT_FALSE(domains.Has(last, last + 1)) << "round " << round;
    EXPECT_EQ(domains.Count(last), 3U);
    EXPECT_EQ(domains.Count(3), 4U);
    domains.Undo(mark);
    EXPECT_TRUE(domains.Has(last, last + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, NogoodOrderTest,
                         ::testing::Values(std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 1},
                                           std::array<int, 3>{1, 0, 2}, std::array<int, 3>{1, 2, 0},
                                           std::array<int, 3>{2, 0, 1},
                                           std::array<int, 3>{2, 1, 0}));

// A no-good over two squares' letters: once the first square is down to its
// letter, the second loses its own; a no-good over a letter and a word drops
// the word when the letter comes to hold.
TEST(NogoodStoreTest, ALetterComingToHoldDropsTheOtherChoice) {
  const FourSlots four;
  SlotDomains domains(four.layout, four.words, FillBoardOf(four.board).letters);
  const int first = four.layout.slots[0].square[0];
  const int second = four.layout.slots[1].square[1];
  NogoodStore store;
  store.Add({{first, 'A' - 'A', true}, {second, 'D' - 'A', true}}, domains);
  store.Add({{first, 'A' - 'A', true}, {2, 2}}, domains);
  ASSERT_TRUE(store.HasLetterChoices());
  std::vector<Choice> dropped;
  const auto wake = [&](int square, char letter) {
    return store.Wake(domains, {square, letter - 'A', true},
                      [&](const Choice& c) { dropped.push_back(c); });
  };
  {
    const SlotDomains::Mark mark = domains.Here();
    domains.KeepLetter(first, 'C' - 'A');
    ASSERT_TRUE(wake(first, 'C'));
    EXPECT_TRUE(dropped.empty()) << "another letter wakes nothing";
    domains.Undo(mark);
  }
  {
    const SlotDomains::Mark mark = domains.Here();
    domains.KeepLetter(first, 'A' - 'A');
    ASSERT_TRUE(wake(first, 'A'));
    ASSERT_EQ(dropped.size(), 2U);
    EXPECT_EQ(domains.Letters(second), kAllLetters & ~LetterBit('D'));
    EXPECT_FALSE(domains.Has(2, 2));
    EXPECT_EQ(domains.Count(2), 3U);
    domains.Undo(mark);
    EXPECT_EQ(domains.Letters(second), kAllLetters);
    EXPECT_TRUE(domains.Has(2, 2));
  }
  // A square with only the letter left to drop is a dead end.
  domains.KeepLetter(second, 'D' - 'A');
  domains.KeepLetter(first, 'A' - 'A');
  EXPECT_FALSE(wake(first, 'A'));
}

// Random no-goods and random choices with backtracks: after each choice
// no no-good has all its choices holding, and one with all but one holding
// has dropped the last one's word.
TEST(NogoodStoreTest, RandomChoicesNeverLeaveANogoodUnwatched) {
  std::mt19937 random(25);
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const FourSlots four;
  int dropsSeen = 0;
  for (int round = 0; round < 200; ++round) {
    SlotDomains domains(four.layout, four.words, FillBoardOf(four.board).letters);
    NogoodStore store;
    std::vector<std::vector<Choice>> nogoods;
    for (int n = 0; n < 6; ++n) {
      std::vector<Choice> choices;
      std::vector<int> slots = {0, 1, 2, 3};
      std::shuffle(slots.begin(), slots.end(), random);
      const int size = 2 + below(3);
      for (int i = 0; i < size; ++i)
        choices.push_back({slots[static_cast<size_t>(i)], below(kWords)});
      store.Add(choices, domains);
      nogoods.push_back(choices);
    }
    std::vector<SlotDomains::Mark> marks;
    for (int step = 0; step < 12; ++step) {
      if (!marks.empty() && below(3) == 0) {
        domains.Undo(marks.back());
        marks.pop_back();
        continue;
      }
      const int s = below(kSlots);
      if (domains.Count(s) <= 1) continue;
      std::vector<int> fitting;
      domains.ForEachFitting(s, [&](int w) { fitting.push_back(w); });
      marks.push_back(domains.Here());
      if (!Take(store, domains, s,
                fitting[static_cast<size_t>(below(static_cast<int>(fitting.size())))])) {
        domains.Undo(marks.back());
        marks.pop_back();
        continue;
      }
      for (const auto& nogood : nogoods) {
        int holding = 0;
        const Choice* open = nullptr;
        for (const Choice& c : nogood) {
          if (domains.Count(c.slot) == 1 && domains.Has(c.slot, c.word)) {
            ++holding;
          } else {
            open = &c;
          }
        }
        ASSERT_LT(holding, static_cast<int>(nogood.size())) << "round " << round;
        if (holding + 1 == static_cast<int>(nogood.size())) {
          ASSERT_FALSE(domains.Has(open->slot, open->word)) << "round " << round;
          ++dropsSeen;
        }
      }
    }
  }
  EXPECT_GT(dropsSeen, 50);
}

// A store of eight choices at most: learning branch after branch never
// stops, never holds more than its limit, and keeps the no-good that keeps
// being used over those never used.
TEST(NogoodStoreTest, AFullStoreForgetsTheLeastUsedAndKeepsLearning) {
  const FourSlots four;
  SlotDomains domains(four.layout, four.words, FillBoardOf(four.board).letters);
  NogoodStore store(8);
  store.Add({{0, 1}, {1, 2}}, domains);
  auto used = [&] {
    const SlotDomains::Mark mark = domains.Here();
    EXPECT_TRUE(Take(store, domains, 0, 1));
    const bool dropped = !domains.Has(1, 2);
    domains.Undo(mark);
    return dropped;
  };
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(used()) << "round " << round;
    // Slot 2 takes word round % 4, then slot 3 refuses word round / 4 % 4.
    store.LearnFromBranch({{2, round % kWords}, {3, round / kWords % kWords}}, {false, true},
                          domains);
    ASSERT_LE(store.Choices(), size_t{8});
  }
  EXPECT_GT(store.Reductions(), 3);
  EXPECT_TRUE(used());
  // The last branch's no-good was learnt.
  const SlotDomains::Mark mark = domains.Here();
  ASSERT_TRUE(Take(store, domains, 2, 19 % kWords));
  EXPECT_FALSE(domains.Has(3, 19 / kWords % kWords));
  domains.Undo(mark);
}

}  // namespace
}  // namespace tav::solver_test
