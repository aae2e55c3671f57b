#include "words/word_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tav {

WordStore wordStore;

int CompareWords(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  // memcmp compares bytes as unsigned char.
  const int bytes = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

namespace {
// The last stamp given to a list's entries; never given twice.
uint64_t NewStamp() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

WordList::WordList(int length)
    : length_(length),
      letters_(static_cast<size_t>(kCapacity[length]) * length, 'A'),
      stamp_(NewStamp()) {}

void WordList::Set(int i, std::string_view word) {
  stamp_ = NewStamp();
  std::memcpy(letters_.data() + static_cast<size_t>(i - 1) * length_, word.data(),
              static_cast<size_t>(length_));
}

void WordList::ShiftUp(int from, int to) {
  if (to < from) return;
  stamp_ = NewStamp();
  char* base = letters_.data() + static_cast<size_t>(from - 1) * length_;
  std::memmove(base + length_, base, static_cast<size_t>(to - from + 1) * length_);
}

void WordList::ShiftDown(int from, int to) {
  if (to < from) return;
  stamp_ = NewStamp();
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

namespace {

// The word order as one number, for words of capitals: five bits a letter
// from the left, 'A' as 1, and 0 for each letter a shorter word lacks, so
// that a proper prefix comes first.
uint64_t OrderKey(std::string_view word) {
  uint64_t key = 0;
  for (size_t i = 0; i < static_cast<size_t>(kMaxWordLength); ++i) {
    key <<= 5;
    if (i < word.size()) key |= static_cast<uint8_t>(word[i] - 'A' + 1) & 31u;
  }
  return key;
}

}  // namespace

void VisitInMergedOrder(const WordStore& store,
                        const std::function<bool(std::string_view)>& visit) {
  // The next word of each list that is not exhausted, kept in word order, so
  // that the smallest is always first and only the list just advanced has to
  // find its place again.
  struct Head {
    uint64_t key;
    int length;
    int position;
  };
  std::array<Head, kMaxWordLength + 1> heads{};
  int active = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (store.wordCount[length] <= 0) continue;
    heads[active] = Head{OrderKey(store.Word(length, 1)), length, 1};
    for (int i = active; i > 0 && heads[i].key < heads[i - 1].key; --i) {
      std::swap(heads[i], heads[i - 1]);
    }
    ++active;
  }
  while (active > 0) {
    Head next = heads[0];
    if (!visit(store.Word(next.length, next.position))) return;
    ++next.position;
    int i = 0;
    if (next.position > store.wordCount[next.length]) {
      --active;
      for (; i < active; ++i) heads[i] = heads[i + 1];
      continue;
    }
    next.key = OrderKey(store.Word(next.length, next.position));
    for (; i + 1 < active && heads[i + 1].key < next.key; ++i) heads[i] = heads[i + 1];
    heads[i] = next;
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
