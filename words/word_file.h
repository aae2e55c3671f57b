#pragma once
// Reading TAVORINE.DIC into the word store, and writing the store back.
// Nothing here draws: the reading and writing screens watch through the
// callbacks.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "files/files.h"
#include "words/word_store.h"

namespace tav {

// For each length, whether the words of that length in the file were not
// strictly ascending.
using LengthMarks = std::array<bool, kMaxWordLength + 1>;

struct WordFileWatch {
  // Told the length of each word stored, once its count has grown.
  std::function<void(int length)> wordStored;
  // Called before each block of the file is read.
  std::function<void()> beforeBlock;
};

// Empties the store and takes the lists of lengths 4 to 9, one block each,
// once for the run.
void PrepareStoreForReading();
// Reads the opened file to its end into the prepared store, closes it, sets
// wordFileSorted and, when sorted, lastWord. Gives the lengths not sorted.
LengthMarks ReadWordsFrom(ByteReader& file, const WordFileWatch& watch);

// Writes every word once in merged order to TAVORINE.DIC, stopping after
// lastWord; `shown` is told each word as it goes out.
template <typename Shown>
void WriteWordsTo(Shown shown) {
  SafeWriter file;
  file.Create(kWordFileName);
  const std::string last = wordStore.lastWord;
  VisitInMergedOrder(wordStore, [&](std::string_view word) {
    file.Put(word);
    file.PutByte('*');
    shown(word);
    return word != last;
  });
  file.Commit();
  wordStore.wordFileChanged = false;
}

// The writing without any screen, signal or key: used when the terminal was
// closed and the recorded words must not be lost.
void WriteWordFileQuietly();

}  // namespace tav
