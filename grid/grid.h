#pragma once
// The grid record: the 9 x 9 board the grid editor changes and the solver
// tests, with each square's sets, the cursor and the crossword's text.
#include <array>
#include <cstdint>

#include "board/board.h"
#include "board/slot.h"
#include "grid/crossword.h"

namespace tav {

struct Grid {
  BoardArray<bool> blackSquare{};
  // A white square's display: 'A'-'Z' when one letter is left, else the
  // number of candidate letters (0, or 2 to 26).
  BoardArray<uint8_t> squareValue{};
  BoardArray<LetterSet> candidate{};
  BoardArray<LetterSet> previousCandidate{};  // the set at the start of the current pass
  BoardArray<LetterSet> acrossSupport{};
  BoardArray<LetterSet> downSupport{};
  BoardArray<bool> fixedLetter{};  // part of a complete word kept by key 5
  // Letters taken out of a square by hand with key 6, until the square is
  // re-initialised: the fill of key 8 keeps them out.
  BoardArray<LetterSet> struckLetter{};
  BoardArray<uint8_t> acrossLength{};  // length of the across slot starting here, else 0
  BoardArray<uint8_t> downLength{};    // length of the down slot starting here, else 0
  uint8_t cursorX = 1;
  uint8_t cursorY = 1;
  bool downwards = false;       // typing direction: false across, true down
  bool gridInProgress = false;  // tested at least once and not given up
  bool deadSquare = false;      // some white square has no candidate left
  // The crossword's title, author, copyright, notes and clues, kept in the
  // grid file with the squares and carried wherever the grid goes.
  CrosswordText text;
};

// The grid in use. Reset with `grid = Grid{};`
extern Grid grid;

// The 9 x 9 shape of a grid's black squares.
BoardShape ShapeOfGrid(const Grid& grid);

// Minimum words per length for a grid to be started.
inline constexpr std::array<int, 10> kMinimumWordCount = {0,   0,   25,  50,  100,
                                                          200, 200, 200, 250, 250};

}  // namespace tav
