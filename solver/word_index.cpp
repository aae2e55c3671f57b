#include "solver/word_index.h"

#include <algorithm>
#include <cstring>

namespace tav {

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
    if (!isValid) continue;
    const WordChunk bit = WordChunk{1} << (w % kChunkBits);
    valid[w / kChunkBits] |= bit;
    ++index.validCount;
    for (int k = 0; k < length; ++k) {
      const int letter = word[k] - 'A';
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
    const std::array<std::vector<uint8_t>, kLongestFillWord + 1>& scores) {
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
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

}  // namespace tav
