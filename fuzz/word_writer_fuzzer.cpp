// The writer's round trip: a store made from any bytes is written, and the
// reader gives back the same store from the written bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace {

using tav::kMaxWordLength;
using tav::kMinWordLength;
using tav::wordStore;

using WordSets = std::array<std::set<std::string>, kMaxWordLength + 1>;

// Bytes below this are letters (modulo 26); the others end a word.
constexpr uint8_t kFirstSeparator = 224;

struct WordOrder {
  bool operator()(const std::string& a, const std::string& b) const {
    return tav::WordBefore(a, b);
  }
};

WordSets WordsOf(const uint8_t* data, size_t size) {
  WordSets words;
  std::string current;
  const auto take = [&] {
    const int length = static_cast<int>(current.size());
    if (length >= kMinWordLength &&
        words[length].size() < static_cast<size_t>(tav::kCapacity[length])) {
      words[length].insert(current);
    }
    current.clear();
  };
  for (size_t i = 0; i < size; ++i) {
    if (data[i] >= kFirstSeparator) {
      take();
    } else if (current.size() < static_cast<size_t>(kMaxWordLength)) {
      current += static_cast<char>('A' + data[i] % 26);
    }
  }
  take();
  return words;
}

// The store as the maintenance screen leaves it: sorted lists, lastWord up to date.
void FillStore(const WordSets& words) {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    int i = 0;
    for (const std::string& word : words[length]) wordStore.lists[length].Set(++i, word);
    wordStore.wordCount[length] = static_cast<int16_t>(i);
  }
  tav::UpdateLastWord();
  wordStore.wordFileSorted = true;
  wordStore.wordFileChanged = true;
}

// Every word once in the one word order, each followed by its asterisk.
std::string ExpectedFile(const WordSets& words) {
  std::vector<std::string> all;
  for (const auto& set : words) all.insert(all.end(), set.begin(), set.end());
  std::sort(all.begin(), all.end(), WordOrder{});
  std::string file;
  for (const std::string& word : all) file += word + "*";
  return file;
}

void CheckReadBack(const WordSets& words, const std::string& lastWord) {
  if (!wordStore.wordFileSorted) tav::fuzz::Violated("the written file reads as sorted");
  if (wordStore.lastWord != lastWord) tav::fuzz::Violated("the same lastWord");
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (wordStore.wordCount[length] != static_cast<int>(words[length].size())) {
      tav::fuzz::Violated("the same count per length");
    }
    int i = 0;
    for (const std::string& word : words[length]) {
      if (wordStore.Word(length, ++i) != word) tav::fuzz::Violated("the same words");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WordSets words = WordsOf(data, size);
  tav::fuzz::UseMemoryFile(tav::kWordFileName, nullptr, 0);
  tav::fuzz::FreshProgramState();
  FillStore(words);
  const std::string lastWord = wordStore.lastWord;
  tav::WriteWordFileQuietly();
  if (wordStore.wordFileChanged) tav::fuzz::Violated("written, the store is unchanged");
  if (tav::fuzz::MemoryFile(tav::kWordFileName) != ExpectedFile(words)) {
    tav::fuzz::Violated("the file is every word once in word order");
  }
  tav::fuzz::FreshProgramState();
  tav::fuzz::ReadWordFileFromMemory();
  CheckReadBack(words, lastWord);
  return 0;
}
