#pragma once
// Every word the program knows: 2 to 9 capital letters, one strictly
// ascending list per length, sized once and kept for the whole run.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "board/word_lengths.h"

namespace tav {

inline constexpr const char* kWordFileName = "TAVORINE.DIC";

// Sorts after every word: the start value when looking for the smallest of several.
inline constexpr std::string_view kAfterEveryWord = "Z[";

// The one word order: byte by byte from the left, a proper prefix first.
// Negative, zero or positive like strcmp.
int CompareWords(std::string_view a, std::string_view b);
inline bool WordBefore(std::string_view a, std::string_view b) {
  return CompareWords(a, b) < 0;
}

// The words of one length: entries 1 to the capacity, each exactly `length` letters.
class WordList {
 public:
  WordList() = default;
  explicit WordList(int length);
  int Length() const { return length_; }
  // Entry i (1-based).
  std::string_view Word(int i) const {
    return {letters_.data() + static_cast<size_t>(i - 1) * length_, static_cast<size_t>(length_)};
  }
  void Set(int i, std::string_view word);
  // Moves entries from..to one place up (towards higher numbers), last first.
  void ShiftUp(int from, int to);
  // Moves entries from..to one place down, first first.
  void ShiftDown(int from, int to);
  const char* Data() const { return letters_.data(); }
  // New at every change of the entries: lists with the same stamp hold the
  // same entries, so that a copy of them need not be compared letter by letter.
  uint64_t Stamp() const { return stamp_; }

 private:
  int length_ = 0;
  std::vector<char> letters_;
  uint64_t stamp_ = 0;
};

struct WordStore {
  WordStore();                                          // empty lists at full capacity
  std::array<WordList, kMaxWordLength + 1> lists;       // [2..9]
  std::array<int16_t, kMaxWordLength + 1> wordCount{};  // words in use per length
  std::string lastWord;          // greatest word of the store; empty until computed
  bool wordFileSorted = true;    // every length of the file was strictly ascending
  bool wordFileChanged = false;  // the store differs from the file on disk

  std::string_view Word(int length, int i) const { return lists[length].Word(i); }
};

// The store in use. Reset with `wordStore = WordStore{};`
extern WordStore wordStore;

// lastWord := the greatest of the last words of the non-empty lists.
void UpdateLastWord();

// Visits the words of a store in merged order across lengths, smallest first
// (the order of the written file), until `visit` returns false.
void VisitInMergedOrder(const WordStore& store, const std::function<bool(std::string_view)>& visit);
// The written form of a store: every word once, in merged order, each followed by '*'.
std::string WrittenForm(const WordStore& store);

}  // namespace tav
