/*
 * Prepares what a fill search reads: the raw bytes of a word file, pointers to the words of each
 * length, and a board with its white squares open.
 */
#include "bench/fill_boards.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tav::bench {

double ProposedLayoutLimit() {
  const char* limit = std::getenv("TAVORINE_BENCH_LIMIT");
  // Text that is no number reads as 0, so a bench then stops at its first check.
  return limit != nullptr ? std::atof(limit) : 30;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

WordsByLength WordsOf(const OwnedWordIndex& index) {
  WordsByLength words{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    words[length] = &index.Words(length);
  }
  return words;
}

BoardValue EmptyBoard(const BoardArray<bool>& black) {
  BoardValue board;
  board.black = black;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      // Black squares keep the letters value that a new board starts with.
      if (!black[x][y]) board.letters[SquareAt(x, y)] = kAllLetters;
    }
  }
  ComputeLengths(board);
  return board;
}

}  // namespace tav::bench
