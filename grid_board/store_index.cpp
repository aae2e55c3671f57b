/*
 * Keeps one index per word length in a single static store and hands out references into it.
 * StartWordIndexCheck opens a round; the first IndexedWords of a length in that round compares the
 * word store's list with the kept copy and rebuilds on a difference, and later calls return the
 * index at once. A change to the words is therefore noticed only after a new round begins.
 */
#include "grid_board/store_index.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "words/word_store.h"

namespace tav {

namespace {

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

// The entries of lengths point into this object's own arrays, so a copy of it would still point at
// the first one. Store keeps the single instance.
struct IndexStore {
  std::array<LengthIndex, kMaxWordLength + 1> lengths;
  std::array<char*, kMaxWordLength + 1> copies{};  // the letters indexed, per length
  std::array<uint8_t*, kMaxWordLength + 1> rowChunksOf{};
  // The round in which each length was last compared. It starts at 0 and checkRound at 1, so the
  // first call for a length compares.
  std::array<uint64_t, kMaxWordLength + 1> checkedAt{};
  std::array<uint64_t, kMaxWordLength + 1> stamps{};  // of the lists copied or compared
  std::array<std::array<WordChunk, kMaxChunks>, kMaxWordLength + 1> valid{};
  uint64_t checkRound = 1;
  uint64_t generations = 0;
  std::array<WordChunk, TotalBits()> bits{};
  std::array<char, TotalLetters()> letters{};
  // Each word adds at most one chunk to the row of each of its letters.
  std::array<uint8_t, TotalLetters()> rowChunks{};
  std::array<std::array<uint32_t, kMaxWordLength * kLetterCount + 1>, kMaxWordLength + 1>
      rowStart{};

  IndexStore() {
    size_t bitsAt = 0;
    size_t lettersAt = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      lengths[length].length = length;
      lengths[length].bits = bits.data() + bitsAt;
      lengths[length].valid = valid[length].data();
      lengths[length].letters = letters.data() + lettersAt;
      rowChunksOf[length] = rowChunks.data() + lettersAt;
      lengths[length].rowChunks = rowChunksOf[length];
      lengths[length].rowStart = rowStart[length].data();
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

int StoredCount(int length) {
  // The clamp keeps a count above the capacity from carrying the copy past this length's share of
  // letters.
  return std::clamp<int>(wordStore.wordCount[length], 0, kCapacity[length]);
}

static_assert(kMaxChunks <= 256, "the store's row chunks are kept in bytes");

// Lists the non-zero chunks of all rows end to end; row r owns the places from start[r] up to but
// not including start[r + 1]. With chunks 0 and 3 used in row 0 and chunk 1 in row 1, chunks
// begins 0, 3, 1 and start begins 0, 2, 3.
void ListRowChunks(const LengthIndex& index, uint8_t* chunks, uint32_t* start) {
  uint32_t n = 0;
  for (int row = 0; row < index.length * kLetterCount; ++row) {
    start[row] = n;
    const WordChunk* bits = index.bits + static_cast<size_t>(row) * index.chunks;
    for (int j = 0; j < index.chunks; ++j) {
      if (bits[j] != 0) chunks[n++] = static_cast<uint8_t>(j);
    }
  }
  start[index.length * kLetterCount] = n;
}

bool SameWords(const IndexStore& store, int length) {
  const LengthIndex& index = store.lengths[length];
  const int count = StoredCount(length);
  if (index.generation == 0 || index.count != count) return false;
  // Equal stamps save comparing the letters. A different stamp alone forces no rebuild: the index
  // stays if the bytes are the same, in the same order.
  if (store.stamps[length] == wordStore.lists[length].Stamp()) return true;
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
  index.generation = ++store.generations;
  // This comes before ListRowChunks, which reads the bits of the new index.
  IndexWords(index, copy, count, index.bits, store.valid[length].data());
  ListRowChunks(index, store.rowChunksOf[length], store.rowStart[length].data());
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
    store.stamps[length] = wordStore.lists[length].Stamp();
  }
  return store.lengths[length];
}

void ForgetWordIndex() {
  IndexStore& store = Store();
  // A generation of 0 makes SameWords refuse the index even when stamps and count still match.
  for (LengthIndex& index : store.lengths) index.generation = 0;
  store.checkedAt.fill(0);
  store.checkRound = 1;
}

}  // namespace tav
