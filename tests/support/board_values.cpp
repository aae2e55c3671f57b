/*
 * Turns pictures and word lists into what the engine takes. A picture becomes a board square by
 * square, and the slot lengths follow once all black and fixed squares are set. The bundled file
 * is cut into words, sorted by length and indexed on first use, then shared by all callers.
 */
#include "support/board_values.h"

#include <algorithm>

#include "solver/letter_mask.h"
#include "support/file_bytes.h"

namespace tav::test {

namespace {

LetterMask LettersOf(char c) {
  if (c == '.') return kAllLetters;
  if (c >= 'A' && c <= 'Z') return LetterBit(c);
  if (c >= 'a' && c <= 'z') return LetterBit(static_cast<char>(c - 'a' + 'A'));
  return 0;
}

// The bundled file ends each word with '*' (word_writer's form), so its
// words are what stands between them.
WordLists WordsOfBundledFile(const std::string& bytes) {
  WordLists lists;
  size_t start = 0;
  // "AB*CDE*" gives AB from 0 to 2, then CDE from 3 to 6. Text after the last '*' is dropped.
  for (size_t end = bytes.find('*'); end != std::string::npos; end = bytes.find('*', start)) {
    const std::string word = bytes.substr(start, end - start);
    if (word.size() >= 2 && word.size() <= static_cast<size_t>(kMaxWordLength)) {
      lists[word.size()].push_back(word);
    }
    start = end + 1;
  }
  return Sorted(lists);
}

}  // namespace

WordLists Sorted(WordLists lists) {
  for (auto& list : lists) {
    std::sort(list.begin(), list.end());
    // Removes only equal neighbours, so the sort has to come first.
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return lists;
}

BoardValue BoardOfPicture(const BoardPicture& picture) {
  BoardValue board;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      const char c = picture[y - 1].at(x - 1);
      board.black[x][y] = c == '#';
      board.fixed[x][y] = c >= 'a' && c <= 'z';
      board.letters[SquareAt(x, y)] = board.black[x][y] ? 0 : LettersOf(c);
    }
  }
  ComputeLengths(board);
  return board;
}

EngineWords::EngineWords(const WordLists& given) : lists(given), index(given) {
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    byLength[length] = &index.Words(length);
  }
}

const EngineWords& BundledWords() {
  // The result is built in place, not copied, so the pointers in byLength stay good.
  static const EngineWords words = [] {
    return EngineWords(WordsOfBundledFile(BundledWordFile()));
  }();
  return words;
}

}  // namespace tav::test
