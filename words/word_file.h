#pragma once
// Reading TAVORINE.DIC into the word store, and writing the store back.
// Nothing here draws: the reading and writing screens watch through the
// callbacks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "files/files.h"
#include "words/word_store.h"

namespace tav {

// What a word of the word file is: every byte that is not a capital 'A' to
// 'Z' ends a run of capitals, and a run of 2 to `longest` letters is a word;
// a run of one letter is none, and a longer run is dropped whole, not cut.
// Fed one byte at a time, so that a file need not be held whole.
class WordRuns {
 public:
  // The longest word a run may give.
  static constexpr int kMostLetters = 25;
  enum class End {
    kNone,     // no run ended, or one too short to be a word
    kWord,     // a word ended: Word() gives it until the next byte is taken
    kTooLong,  // a run of more than `longest` letters ended
  };

  explicit WordRuns(int longest) : longest_(longest < kMostLetters ? longest : kMostLetters) {}
  End Take(uint8_t byte) {
    if (byte >= 'A' && byte <= 'Z') {
      if (ended_) run_ = 0;
      ended_ = false;
      if (run_ <= longest_) {
        if (run_ < longest_) letters_[static_cast<size_t>(run_)] = static_cast<char>(byte);
        ++run_;
      }
      return End::kNone;
    }
    return EndRun();
  }
  // The end of the bytes ends the last run: a word needs no separator after it.
  End Finish() { return EndRun(); }
  std::string_view Word() const { return {letters_.data(), static_cast<size_t>(run_)}; }

 private:
  End EndRun() {
    if (ended_) return End::kNone;
    ended_ = true;
    if (run_ > longest_) return End::kTooLong;
    if (run_ < kMinWordLength) return End::kNone;
    return End::kWord;
  }
  int longest_;
  int run_ = 0;        // the letters of the run so far, up to one past `longest_`
  bool ended_ = true;  // the run ended: the next capital starts a new one
  std::array<char, kMostLetters> letters_{};
};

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
