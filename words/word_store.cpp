#include "words/word_store.h"

#include <algorithm>
#include <cstring>

namespace tav {

WordStore wordStore;

int CompareWords(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

WordList::WordList(int length)
    : length_(length), letters_(static_cast<size_t>(kCapacity[length]) * length, 'A') {}

void WordList::Set(int i, std::string_view word) {
  std::memcpy(letters_.data() + static_cast<size_t>(i - 1) * length_, word.data(),
              static_cast<size_t>(length_));
}

void WordList::ShiftUp(int from, int to) {
  if (to < from) return;
  char* base = letters_.data() + static_cast<size_t>(from - 1) * length_;
  std::memmove(base + length_, base, static_cast<size_t>(to - from + 1) * length_);
}

void WordList::ShiftDown(int from, int to) {
  if (to < from) return;
  char* base = letters_.data() + static_cast<size_t>(from - 1) * length_;
  std::memmove(base - length_, base, static_cast<size_t>(to - from + 1) * length_);
}

WordStore::WordStore() {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    lists[length] = WordList(length);
  }
}

void UpdateLastWord() {
  std::string greatest;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = wordStore.wordCount[length];
    if (count <= 0) continue;
    const std::string_view last = wordStore.Word(length, count);
    if (greatest.empty() || WordBefore(greatest, last)) greatest = std::string(last);
  }
  wordStore.lastWord = greatest;
}

}  // namespace tav
