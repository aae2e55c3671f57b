/*
 * Carries the global grid into board values for the solver and writes a sweep's supports back.
 * GridBoard copies the slot lengths as the grid holds them, so ComputeSlotLengths has to run after
 * the squares change and before a sweep. The word indexes and the slot cache persist between
 * calls, while the board values are built anew.
 */
#include "solver/slots.h"

#include <array>

#include "grid/grid.h"
#include "solver/store_index.h"

namespace tav {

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

// Candidates {A, B} with E struck widen to the 25 letters other than E; a set of exactly one
// letter is kept, even if that letter is struck.
BoardValue ShownBoard() {
  BoardValue board = GridBoard();
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      LetterMask& set = board.letters[SquareAt(x, y)];
      if (grid.blackSquare[x][y] || LetterCount(set) == 1) continue;
      // An empty square gets every letter back, as at the next test.
      set = set == 0 ? kAllLetters : kAllLetters & ~MaskOf(grid.struckLetter[x][y]);
    }
  }
  return board;
}

WordsByLength StoredWords() {
  // Without a new round, IndexedWords would hand back lengths it has already checked without
  // comparing them to the store again.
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
  // The sweep only ORs letters in, so supports already in the grid survive it.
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
