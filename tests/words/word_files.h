#pragma once
// Word files made to measure for the tests.
#include <string>
#include <vector>

#include "words/word_store.h"

namespace tav::test {

// The nth word (from 0) of `length` letters in ascending order: n written in
// base 26 with the letters as digits, 'A' first.
inline std::string NthWord(int length, int n) {
  std::string word(static_cast<size_t>(length), 'A');
  for (int i = length - 1; i >= 0 && n > 0; --i, n /= 26) word[i] = static_cast<char>('A' + n % 26);
  return word;
}

// `count` ascending words of `length` letters, each followed by '*'.
inline std::string AscendingWords(int length, int count, int first = 0) {
  std::string bytes;
  for (int n = first; n < first + count; ++n) bytes += NthWord(length, n) + "*";
  return bytes;
}

// The store as "2:AB,AC 3:ABC", lengths without words left out.
inline std::string StoreText(const WordStore& store) {
  std::string text;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (store.wordCount[length] == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(length) + ':';
    for (int i = 1; i <= store.wordCount[length]; ++i) {
      if (i > 1) text += ',';
      text += store.Word(length, i);
    }
  }
  return text;
}

}  // namespace tav::test
