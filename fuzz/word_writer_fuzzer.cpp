// The writer's round trip: a store made from any bytes is written, and the
// reader gives back the same store from the written bytes.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace {

using tav::kMaxWordLength;
using tav::kMinWordLength;
using tav::wordStore;

// The words of each length, ascending, none twice.
using WordSets = std::array<std::vector<std::string>, kMaxWordLength + 1>;

// Bytes below this are letters (modulo 26); the others end a word.
constexpr uint8_t kFirstSeparator = 224;

// A word as a number, five bits a letter from the first: among words of one
// length the numbers sort as the words do, and far faster than strings.
uint64_t Packed(const std::string& word) {
  uint64_t key = 0;
  for (char c : word) key = key << 5 | static_cast<uint64_t>(c - 'A');
  return key;
}

std::string Unpacked(uint64_t key, int length) {
  std::string word(static_cast<size_t>(length), 'A');
  for (int i = length - 1; i >= 0; --i, key >>= 5) word[i] = static_cast<char>('A' + (key & 31));
  return word;
}

WordSets WordsOf(const uint8_t* data, size_t size) {
  std::array<std::vector<uint64_t>, kMaxWordLength + 1> keys;
  std::string current;
  const auto take = [&] {
    if (current.size() >= static_cast<size_t>(kMinWordLength)) {
      keys[current.size()].push_back(Packed(current));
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
  WordSets words;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    auto& list = keys[length];
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    if (list.size() > static_cast<size_t>(tav::kCapacity[length]))
      list.resize(tav::kCapacity[length]);
    for (uint64_t key : list) words[length].push_back(Unpacked(key, length));
  }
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

// Every word once, in the one word order, each followed by its asterisk:
// each word is the next of its length, and comes after the word before it.
void CheckWrittenForm(const WordSets& words, std::string_view file) {
  std::array<size_t, kMaxWordLength + 1> next{};
  std::string_view previous;
  while (!file.empty()) {
    const size_t star = file.find('*');
    if (star == std::string_view::npos) tav::fuzz::Violated("each word ends with its asterisk");
    const std::string_view word = file.substr(0, star);
    file.remove_prefix(star + 1);
    const size_t length = word.size();
    if (length < static_cast<size_t>(kMinWordLength) ||
        length > static_cast<size_t>(kMaxWordLength) || next[length] >= words[length].size() ||
        words[length][next[length]] != word) {
      tav::fuzz::Violated("each word is the next of its length");
    }
    ++next[length];
    if (!previous.empty() && !tav::WordBefore(previous, word)) {
      tav::fuzz::Violated("the words are in word order across lengths");
    }
    previous = word;
  }
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (next[length] != words[length].size()) tav::fuzz::Violated("every word is written");
  }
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
  CheckWrittenForm(words, tav::fuzz::MemoryFile(tav::kWordFileName));
  tav::fuzz::FreshProgramState();
  tav::fuzz::ReadWordFileFromMemory();
  CheckReadBack(words, lastWord);
  return 0;
}
