/*
 * Turns a list of equal-length words into bitsets, one row per position and letter, along with the
 * counts and letter sets a slot starts from. IndexWords does this in storage the caller supplies;
 * OwnedWordIndex first filters the words by score, then supplies its own vectors. A word's number
 * is its place in the indexed letters, and the bits, letters and scores all rely on it.
 */
#include "solver/word_index.h"

#include <algorithm>
#include <cstring>

namespace tav {

// Scans in list order, so a duplicated word yields its first place.
int FindWord(const LengthIndex& index, const char* letters) {
  for (int w = 0; w < index.count; ++w) {
    if (std::memcmp(index.letters + static_cast<size_t>(w) * static_cast<size_t>(index.length),
                    letters, static_cast<size_t>(index.length)) == 0) {
      return w;
    }
  }
  return -1;
}

void IndexWords(LengthIndex& index, const char* letters, int count, WordChunk* bits,
                WordChunk* valid) {
  // The caller sets the length beforehand; generation and score are left untouched here.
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
  std::fill_n(bits, static_cast<size_t>(length) * kLetterCount * index.chunks, 0);
  for (int w = 0; w < count; ++w) {
    const char* word = letters + static_cast<size_t>(w) * length;
    const bool isValid =
        std::all_of(word, word + length, [](char c) { return c >= 'A' && c <= 'Z'; });
    // A skipped word keeps its number and has no bit in any row, so later words still line up with
    // their letters.
    if (!isValid) continue;
    const WordChunk bit = WordChunk{1} << (w % kChunkBits);
    valid[w / kChunkBits] |= bit;
    ++index.validCount;
    for (int k = 0; k < length; ++k) {
      const int letter = word[k] - 'A';
      // With 2 chunks, word 70 having C at position 1 sets bit 6 of chunk 1 in row 1 * 26 + 2 =
      // 28, which is bits[57].
      bits[(static_cast<size_t>(k) * kLetterCount + letter) * index.chunks + w / kChunkBits] |= bit;
      ++index.letterCount[k * kLetterCount + letter];
      index.present[k] |= LetterMask{1} << letter;
    }
  }
}

OwnedWordIndex::OwnedWordIndex(
    const std::array<std::vector<std::string>, kLongestFillWord + 1>& words)
    : OwnedWordIndex(words, {}) {}

OwnedWordIndex::OwnedWordIndex(
    const std::array<std::vector<std::string>, kLongestFillWord + 1>& words,
    const std::array<std::vector<uint8_t>, kLongestFillWord + 1>& scores, int minScore) {
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    const auto& list = words[length];
    // Scores that do not match the words one for one are not used.
    const std::vector<uint8_t>* scored =
        !scores[length].empty() && scores[length].size() == list.size() ? &scores[length] : nullptr;
    // With minScore 50, scores 40, 50 and 70 keep the last two words, renumbered 0 and 1; their
    // scores are pushed in step.
    const auto kept = [&](size_t i) { return scored == nullptr || (*scored)[i] >= minScore; };
    std::vector<char>& letters = letters_[length];
    letters.reserve(list.size() * static_cast<size_t>(length));
    for (size_t i = 0; i < list.size(); ++i) {
      if (!kept(i)) continue;
      letters.insert(letters.end(), list[i].begin(), list[i].end());
      if (scored != nullptr) scores_[length].push_back((*scored)[i]);
    }
    // Relies on every kept word having exactly `length` letters.
    const int count = static_cast<int>(letters.size() / static_cast<size_t>(length));
    bits_[length].resize(static_cast<size_t>(length) * kLetterCount * ChunksFor(count));
    valid_[length].resize(ChunksFor(count));
    lengths_[length].length = length;
    // A fixed non-zero number is enough, since each length is indexed just once, here.
    lengths_[length].generation = static_cast<uint64_t>(length);
    IndexWords(lengths_[length], letters.data(), count, bits_[length].data(),
               valid_[length].data());
    if (scored != nullptr) lengths_[length].score = scores_[length].data();
  }
}

}  // namespace tav
