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

// Reads the file's words by the word file's rule (WordRuns), 2 to 9 letters.
void ReadWords(ByteReader& file, LengthMarks& unsorted, const WordFileWatch& watch) {
  WordRuns runs(kMaxWordLength);
  uint8_t byte = 0;
  file.beforeBlock = watch.beforeBlock;
  while (file.ReadByte(byte)) {
    if (runs.Take(byte) == WordRuns::End::kWord) AddWordRead(runs.Word(), unsorted, watch);
  }
  file.Close();
  file.beforeBlock = nullptr;
  if (runs.Finish() == WordRuns::End::kWord) AddWordRead(runs.Word(), unsorted, watch);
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
