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

void VisitInMergedOrder(const WordStore& store,
                        const std::function<bool(std::string_view)>& visit) {
  std::array<int, kMaxWordLength + 1> position{};
  position.fill(1);
  for (;;) {
    std::string_view current = kAfterEveryWord;
    int currentLength = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      if (position[length] > store.wordCount[length]) continue;
      const std::string_view word = store.Word(length, position[length]);
      if (WordBefore(word, current)) {
        current = word;
        currentLength = length;
      }
    }
    if (currentLength == 0) return;
    ++position[currentLength];
    if (!visit(current)) return;
  }
}

std::string WrittenForm(const WordStore& store) {
  std::string bytes;
  VisitInMergedOrder(store, [&bytes](std::string_view word) {
    bytes.append(word);
    bytes += '*';
    return true;
  });
  return bytes;
}

}  // namespace tav
