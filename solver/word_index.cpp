/*
 * Builds bitset indexes of words by position and letter, in storage of two kinds. The word store's
 * lists go through one static store: IndexedWords compares a length's list with the copy last
 * indexed, once per check round, and rebuilds when they differ. OwnedWordIndex instead indexes the
 * lists it is given once, in vectors of its own. Both end in IndexWords, which fills the buffers
 * its caller provides. A changed list goes unnoticed until StartWordIndexCheck opens a new round.
 */
#include "solver/word_index.h"

#include <algorithm>
#include <cstring>

namespace tav {

namespace {

// Counts chunks, not single bits: one row per position and letter, each long enough for the
// length's full capacity.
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

  // Cuts the two shared arrays into one stretch per length, each starting where the one before
  // ends. The indexes then point into this very object, so it must stay where it was built.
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

int StoredCount(int length) {
  return std::clamp<int>(wordStore.wordCount[length], 0, kCapacity[length]);
}

bool SameWords(const IndexStore& store, int length) {
  const LengthIndex& index = store.lengths[length];
  const int count = StoredCount(length);
  // Generation 0 marks an index never built or since forgotten, so even an empty list is built
  // once.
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
  // Counted up before use, so no index built here has generation 0, and with one counter for every
  // length no two rebuilds share a number.
  index.generation = ++store.generations;
  IndexWords(index, copy, count, index.bits, store.valid[length].data());
}

}  // namespace

void IndexWords(LengthIndex& index, const char* letters, int count, WordChunk* bits,
                WordChunk* valid) {
  const int length = index.length;
  index.count = count;
  index.chunks = ChunksFor(count);
  index.bits = bits;
  index.valid = valid;
  index.letters = letters;
  std::fill_n(valid, index.chunks, 0);
  index.validCount = 0;
  index.present.fill(0);
  index.letterCount.fill(0);
  // Rows lie index.chunks apart, not a full capacity apart, so only the chunks in use are cleared,
  // and the rows move when the count needs another chunk.
  std::fill_n(bits, static_cast<size_t>(length) * kLetterCount * index.chunks, 0);
  for (int w = 0; w < count; ++w) {
    const char* word = letters + static_cast<size_t>(w) * length;
    const bool isValid =
        std::all_of(word, word + length, [](char c) { return c >= 'A' && c <= 'Z'; });
    // A word with any other character keeps its number but gets no bit, so the words after it
    // still match their place in the letters.
    if (!isValid) continue;
    const WordChunk bit = WordChunk{1} << (w % kChunkBits);
    valid[w / kChunkBits] |= bit;
    ++index.validCount;
    for (int k = 0; k < length; ++k) {
      const int letter = word[k] - 'A';
      // With 26 letters and 3 chunks to a row, word 70 with 'C' at position 1 sets bit 6 of chunk
      // (1 * 26 + 2) * 3 + 1 = 85.
      bits[(static_cast<size_t>(k) * kLetterCount + letter) * index.chunks + w / kChunkBits] |= bit;
      ++index.letterCount[k * kLetterCount + letter];
      index.present[k] |= LetterMask{1} << letter;
    }
  }
}

OwnedWordIndex::OwnedWordIndex(
    const std::array<std::vector<std::string>, kMaxWordLength + 1>& words)
    : OwnedWordIndex(words, {}) {}

OwnedWordIndex::OwnedWordIndex(
    const std::array<std::vector<std::string>, kMaxWordLength + 1>& words,
    const std::array<std::vector<uint8_t>, kMaxWordLength + 1>& scores) {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const auto& list = words[length];
    const int count = static_cast<int>(list.size());
    letters_[length].reserve(static_cast<size_t>(count) * length);
    for (const std::string& word : list) {
      letters_[length].insert(letters_[length].end(), word.begin(), word.end());
    }
    bits_[length].resize(static_cast<size_t>(length) * kLetterCount * ChunksFor(count));
    valid_[length].resize(ChunksFor(count));
    lengths_[length].length = length;
    lengths_[length].generation = static_cast<uint64_t>(length);
    IndexWords(lengths_[length], letters_[length].data(), count, bits_[length].data(),
               valid_[length].data());
    // Scores that do not match the words one for one are not used.
    if (!scores[length].empty() && scores[length].size() == list.size()) {
      scores_[length] = scores[length];
      lengths_[length].score = scores_[length].data();
    }
  }
}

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
  // The generations counter is left alone, so numbers given before do not come back. With
  // checkedAt at 0 and the round at 1, the next IndexedWords of each length has to look again.
  for (LengthIndex& index : store.lengths) index.generation = 0;
  store.checkedAt.fill(0);
  store.checkRound = 1;
}

}  // namespace tav
