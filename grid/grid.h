#pragma once
// The 9 x 9 board the grid editor changes and the solver tests. Arrays are
// indexed column first (x 1-9), then row (y 1-9), then letter ('A'-'Z');
// index 0 and the letters outside 'A'-'Z' are unused.
#include <array>
#include <cstdint>

#include "grid/crossword.h"

namespace tav {

inline constexpr int kBoardSize = 9;

// One flag per letter, indexed by the letter itself ('A'..'Z').
using LetterSet = std::array<bool, 'Z' + 1>;
template <typename T>
using BoardArray = std::array<std::array<T, kBoardSize + 1>, kBoardSize + 1>;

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

// Minimum words per length for a grid to be started.
inline constexpr std::array<int, 10> kMinimumWordCount = {0,   0,   25,  50,  100,
                                                          200, 200, 200, 250, 250};

}  // namespace tav
