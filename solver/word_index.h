#pragma once
// The stored words of each length turned around for matching: for every
// position and letter, the set of words that have that letter there, as a
// bitset over the list (bit i of chunk j is word 64 j + i, counting the words
// of the list from 0). A slot's fitting words are then an AND over its squares
// of ORs over their candidate letters, 64 words at a time.
//
// The index is built from letters the caller keeps and reads no global: the
// word store's words reach it through solver/store_index.h.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/slot.h"
#include "solver/letter_mask.h"
#include "words/word_store.h"

namespace tav {

// The longest word the fill engine takes: a slot across the largest board.
inline constexpr int kLongestFillWord = kLargestBoardSide;

using WordChunk = uint64_t;
inline constexpr int kChunkBits = 64;
inline constexpr int ChunksFor(int words) {
  return (words + kChunkBits - 1) / kChunkBits;
}

// The functions whose loops count the bits of chunks (std::popcount) are
// built twice, with the processor's popcnt instruction and without, and the
// program picks one as it loads: a build for any x86-64 runs everywhere and
// still counts in one instruction where it can.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && !defined(__POPCNT__)
#define TAV_HARDWARE_BIT_COUNT __attribute__((target_clones("popcnt", "default")))
#else
#define TAV_HARDWARE_BIT_COUNT
#endif

constexpr int MaxChunks() {
  int most = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (ChunksFor(kCapacity[length]) > most) most = ChunksFor(kCapacity[length]);
  }
  return most;
}
inline constexpr int kMaxChunks = MaxChunks();

struct LengthIndex {
  int length = 0;
  int count = 0;   // words indexed
  int chunks = 0;  // ChunksFor(count)
  // Changes at every rebuild, so that the state kept against it can tell.
  uint64_t generation = 0;
  // The words made only of the letters 'A'..'Z' (any other never fits).
  const WordChunk* valid = nullptr;  // `chunks` chunks
  int validCount = 0;
  // Words with `letter` at position k: `chunks` chunks.
  const WordChunk* Words(int k, int letter) const {
    return bits + (static_cast<size_t>(k) * kLetterCount + letter) * chunks;
  }
  WordChunk* bits = nullptr;
  // The letters of the words indexed, word w (0-based) from letters[w * length].
  const char* letters = nullptr;
  // Word w's score, 0 to 100, at score[w]; nullptr when the list has none.
  const uint8_t* score = nullptr;
  // The chunks of row (k, letter) that hold some word, in order: from
  // rowChunks[rowStart[k * 26 + letter]] up to rowChunks[rowStart[k * 26 +
  // letter + 1]]. Kept by the index of the word store only (store_index.h; nullptr
  // otherwise), so that dropping the words of a rare letter need not read
  // every chunk.
  const uint8_t* rowChunks = nullptr;
  const uint32_t* rowStart = nullptr;
  // Last, after the fields every match reads, which then share a cache line:
  // present[k]: the letters that some valid word has at position k (0-based).
  std::array<LetterMask, kLongestFillWord> present{};
  // letterCount[k * 26 + letter]: the valid words with `letter` (0-25) at position k.
  std::array<uint32_t, kLongestFillWord * kLetterCount> letterCount{};
};

// Indexes the `count` words of `index.length` letters at `letters` (kept by
// the caller) into `bits` (length * 26 * ChunksFor(count) chunks) and `valid`
// (ChunksFor(count) chunks).
void IndexWords(LengthIndex& index, const char* letters, int count, WordChunk* bits,
                WordChunk* valid);

// The place of the word `letters` (index.length capitals) in `index`, or -1.
int FindWord(const LengthIndex& index, const char* letters);

// The words of each length of a word file, indexed in storage of their own,
// as large as the file needs.
class OwnedWordIndex {
 public:
  // words[length]: the words of that length, `length` capitals each.
  explicit OwnedWordIndex(const std::array<std::vector<std::string>, kLongestFillWord + 1>& words);
  // The same, with scores[length] one score (0 to 100) per word in the same
  // order, or empty when that length has no scores; only the words scoring
  // at least `minScore` are indexed.
  OwnedWordIndex(const std::array<std::vector<std::string>, kLongestFillWord + 1>& words,
                 const std::array<std::vector<uint8_t>, kLongestFillWord + 1>& scores,
                 int minScore = 0);
  const LengthIndex& Words(int length) const { return lengths_[length]; }

 private:
  std::array<LengthIndex, kLongestFillWord + 1> lengths_;
  std::array<std::vector<char>, kLongestFillWord + 1> letters_;
  std::array<std::vector<WordChunk>, kLongestFillWord + 1> bits_;
  std::array<std::vector<WordChunk>, kLongestFillWord + 1> valid_;
  std::array<std::vector<uint8_t>, kLongestFillWord + 1> scores_;
};

}  // namespace tav
