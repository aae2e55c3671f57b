#include "solver/slots.h"

#include <array>

#include "grid/grid.h"
#include "solver/word_index.h"

namespace tav {

namespace {

// One row or column of the board: the square at position p (1..9) along it.
struct Line {
  BoardValue& board;
  bool down;
  int fixedAt;  // the column of a down line, the row of an across line
  bool Black(int p) const { return down ? board.black[fixedAt][p] : board.black[p][fixedAt]; }
  bool Fixed(int p) const { return down ? board.fixed[fixedAt][p] : board.fixed[p][fixedAt]; }
  uint8_t& Length(int p) const {
    return down ? board.downLength[fixedAt][p] : board.acrossLength[p][fixedAt];
  }
};

// Records at each slot's first square its length, or 0 when all its squares are fixed.
void RecordSlotsOf(const Line& line) {
  // The edges end slots as black squares do.
  std::array<bool, kBoardSize + 2> black{};
  black[0] = black[kBoardSize + 1] = true;
  for (int p = 1; p <= kBoardSize; ++p) {
    black[p] = line.Black(p);
    line.Length(p) = 0;
  }
  for (int p = 1; p <= kBoardSize; ++p) {
    if (black[p] || !black[p - 1]) continue;
    int last = p;
    bool allFixed = line.Fixed(p);
    while (!black[last + 1]) {
      ++last;
      if (!line.Fixed(last)) allFixed = false;
    }
    if (!allFixed) line.Length(p) = static_cast<uint8_t>(last - p + 1);
  }
}

}  // namespace

void ComputeLengths(BoardValue& board) {
  for (int x = 1; x <= kBoardSize; ++x) RecordSlotsOf(Line{board, true, x});
  for (int y = 1; y <= kBoardSize; ++y) RecordSlotsOf(Line{board, false, y});
}

void ComputeSlotLengths() {
  BoardValue board;
  board.black = grid.blackSquare;
  board.fixed = grid.fixedLetter;
  ComputeLengths(board);
  grid.acrossLength = board.acrossLength;
  grid.downLength = board.downLength;
}

BoardValue GridBoard() {
  BoardValue board;
  board.black = grid.blackSquare;
  board.fixed = grid.fixedLetter;
  board.acrossLength = grid.acrossLength;
  board.downLength = grid.downLength;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y)
      board.letters[SquareAt(x, y)] = MaskOf(grid.candidate[x][y]);
  }
  return board;
}

WordsByLength StoredWords() {
  StartWordIndexCheck();
  WordsByLength words{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    words[length] = &IndexedWords(length);
  }
  return words;
}

SlotCache& GridSlotCache() {
  static SlotCache cache;
  return cache;
}

void ForgetGridSlotCache() {
  // Slot by slot: the whole cache is too large to build on the stack.
  for (SlotWords& slot : GridSlotCache().slots) slot = SlotWords{};
}

void MatchAllSlots() {
  BoardMasks across{};
  BoardMasks down{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      across[SquareAt(x, y)] = MaskOf(grid.acrossSupport[x][y]);
      down[SquareAt(x, y)] = MaskOf(grid.downSupport[x][y]);
    }
  }
  const BoardValue board = GridBoard();
  SweepSlots(board, StoredWords(), GridSlotCache(), board.letters, across, down);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      StoreMask(across[SquareAt(x, y)], grid.acrossSupport[x][y]);
      StoreMask(down[SquareAt(x, y)], grid.downSupport[x][y]);
    }
  }
}

}  // namespace tav
