#include <array>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "console/fatal.h"
#include "files/files.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// A run of capital letters this long is too long to be a word.
constexpr int kRunTooLong = kMaxWordLength + 1;

bool IsCapital(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z';
}

// The lists of lengths 4 to 9 are one block each, taken once for the run.
void AllocateLists() {
  try {
    for (int length = 4; length <= kMaxWordLength; ++length) {
      if (wordStore.lists[length].Length() == length) continue;
      wordStore.lists[length] = WordList(length);
    }
  } catch (const std::bad_alloc&) {
    throw FatalError{"the word lists", "allocate", ENOMEM};
  }
}

// Stores a word of the file unless its list is full, tells the watch,
// and marks its length when it does not come after the word before it.
void AddWordRead(std::string_view word, LengthMarks& unsorted, const WordFileWatch& watch) {
  const int length = static_cast<int>(word.size());
  int16_t& count = wordStore.wordCount[length];
  if (count == kCapacity[length]) return;
  ++count;
  wordStore.lists[length].Set(count, word);
  if (watch.wordStored) watch.wordStored(length);
  if (count >= 2 && std::memcmp(word.data(), wordStore.Word(length, count - 1).data(),
                                static_cast<size_t>(length)) <= 0) {
    unsorted[length] = true;
  }
}

// Every byte that is not a capital letter ends a run; runs of 2 to 9 letters
// are words, shorter and longer runs are dropped whole.
void ReadWords(ByteReader& file, LengthMarks& unsorted, const WordFileWatch& watch) {
  std::array<char, kMaxWordLength> current{};
  int run = 0;
  uint8_t byte = 0;
  file.beforeBlock = watch.beforeBlock;
  while (file.ReadByte(byte)) {
    if (IsCapital(byte)) {
      if (run < kRunTooLong) {
        ++run;
        if (run < kRunTooLong) current[static_cast<size_t>(run - 1)] = static_cast<char>(byte);
      }
      continue;
    }
    if (run >= kMinWordLength && run <= kMaxWordLength) {
      AddWordRead(std::string_view(current.data(), static_cast<size_t>(run)), unsorted, watch);
    }
    run = 0;
  }
  file.Close();
  file.beforeBlock = nullptr;
  if (run >= kMinWordLength && run <= kMaxWordLength) {
    AddWordRead(std::string_view(current.data(), static_cast<size_t>(run)), unsorted, watch);
  }
}

}  // namespace

void PrepareStoreForReading() {
  wordStore.wordCount.fill(0);
  wordStore.lastWord.clear();
  AllocateLists();
}

LengthMarks ReadWordsFrom(ByteReader& file, const WordFileWatch& watch) {
  LengthMarks unsorted{};
  ReadWords(file, unsorted, watch);
  wordStore.wordFileSorted = true;
  for (bool marked : unsorted) wordStore.wordFileSorted = wordStore.wordFileSorted && !marked;
  if (wordStore.wordFileSorted) UpdateLastWord();
  return unsorted;
}

}  // namespace tav
