/*
 * Keeps one index per word length over a private copy of the word store's letters, and rebuilds it
 * in place when the two differ. StartWordIndexCheck opens a round; the first IndexedWords call for
 * a length in that round does the comparison, and later calls return at once. References stay
 * valid across rebuilds, but what they show changes.
 */
#include "solver/store_index.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "words/word_store.h"

namespace tav {

namespace {

// Counts chunks, sized for a full list: a capacity of 100 words of length 3 would need 3 * 26 * 2
// = 156.
constexpr size_t BitsFor(int length) {
  return static_cast<size_t>(length) * kLetterCount * ChunksFor(kCapacity[length]);
}
constexpr size_t TotalBits() {
  size_t total = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) total += BitsFor(length);
  return total;
}
constexpr size_t TotalLetters() {
  size_t total = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    total += static_cast<size_t>(length) * kCapacity[length];
  }
  return total;
}

struct IndexStore {
  std::array<LengthIndex, kMaxWordLength + 1> lengths;
  std::array<char*, kMaxWordLength + 1> copies{};  // the letters indexed, per length
  std::array<uint64_t, kMaxWordLength + 1> checkedAt{};
  std::array<std::array<WordChunk, kMaxChunks>, kMaxWordLength + 1> valid{};
  uint64_t checkRound = 1;
  uint64_t generations = 0;
  std::array<WordChunk, TotalBits()> bits{};
  std::array<char, TotalLetters()> letters{};

  IndexStore() {
    size_t bitsAt = 0;
    size_t lettersAt = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      lengths[length].length = length;
      lengths[length].bits = bits.data() + bitsAt;
      lengths[length].valid = valid[length].data();
      lengths[length].letters = letters.data() + lettersAt;
      copies[length] = letters.data() + lettersAt;
      bitsAt += BitsFor(length);
      lettersAt += static_cast<size_t>(length) * kCapacity[length];
    }
  }
};

IndexStore& Store() {
  static IndexStore store;
  return store;
}

// Clamped so that neither a negative count nor one past the capacity can overrun the fixed
// buffers.
int StoredCount(int length) {
  return std::clamp<int>(wordStore.wordCount[length], 0, kCapacity[length]);
}

bool SameWords(const IndexStore& store, int length) {
  const LengthIndex& index = store.lengths[length];
  const int count = StoredCount(length);
  // Generation 0 means never built. Testing it makes an empty list get built once too, as its
  // count of 0 would otherwise already match.
  if (index.generation == 0 || index.count != count) return false;
  return count == 0 || std::memcmp(store.copies[length], wordStore.lists[length].Data(),
                                   static_cast<size_t>(count) * length) == 0;
}

void Rebuild(IndexStore& store, int length) {
  LengthIndex& index = store.lengths[length];
  const int count = StoredCount(length);
  char* copy = store.copies[length];
  if (count > 0) {
    std::memcpy(copy, wordStore.lists[length].Data(), static_cast<size_t>(count) * length);
  }
  // The index keeps its address, so the new generation is what tells a SlotWords that its kept
  // words are stale.
  index.generation = ++store.generations;
  IndexWords(index, copy, count, index.bits, store.valid[length].data());
}

}  // namespace

void StartWordIndexCheck() {
  ++Store().checkRound;
}

const LengthIndex& IndexedWords(int length) {
  IndexStore& store = Store();
  if (store.checkedAt[length] != store.checkRound) {
    if (!SameWords(store, length)) Rebuild(store, length);
    store.checkedAt[length] = store.checkRound;
  }
  return store.lengths[length];
}

void ForgetWordIndex() {
  IndexStore& store = Store();
  // The generations counter is not reset: the next rebuild gets a number no kept slot state has
  // seen.
  for (LengthIndex& index : store.lengths) index.generation = 0;
  store.checkedAt.fill(0);
  store.checkRound = 1;
}

}  // namespace tav
