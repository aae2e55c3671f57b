/*
 * Copies the global grid into board values for the engine, and copies slot lengths and letter
 * supports back. GridBoard is the plain copy that ShownBoard and MatchAllSlots start from. The
 * slot cache is one static object shared by all callers of GridSlotCache.
 */
#include "grid_board/grid_board.h"

#include <array>

#include "grid_board/store_index.h"

namespace tav {

BoardValue BoardOfGrid(const Grid& g, GridSource source) {
  const bool read = source == GridSource::ReadFromFile;
  BoardValue board;
  board.black = g.blackSquare;
  board.fixed = g.fixedLetter;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const bool empty = read && g.blackSquare[x][y];
      board.letters[SquareAt(x, y)] = empty ? 0 : MaskOf(g.candidate[x][y]);
    }
  }
  if (read) {
    ComputeLengths(board);
  } else {
    // Taken as recorded, without a check against the black and fixed squares.
    board.acrossLength = g.acrossLength;
    board.downLength = g.downLength;
  }
  return board;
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
  return BoardOfGrid(grid, GridSource::InUse);
}

BoardValue ShownBoard() {
  BoardValue board = GridBoard();
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      LetterMask& set = board.letters[SquareAt(x, y)];
      // A set of one letter is what the square shows, so it stays. A set of two or more is widened
      // to all letters but the struck ones, whatever it held before.
      if (grid.blackSquare[x][y] || LetterCount(set) == 1) continue;
      // An empty square gets every letter back, as at the next test.
      set = set == 0 ? kAllLetters : kAllLetters & ~MaskOf(grid.struckLetter[x][y]);
    }
  }
  return board;
}

WordsByLength StoredWords() {
  // Opens a new round, so each IndexedWords below compares its list with the store before handing
  // it out.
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
      // The sweep is given the supports already recorded, and both arrays are written back whole
      // after it.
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
