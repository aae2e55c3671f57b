#pragma once
// The 9 x 9 board the grid editor changes and the solver tests, as plain
// values. Arrays are indexed column first (x 1-9), then row (y 1-9), then
// letter ('A'-'Z'); index 0 and the letters outside 'A'-'Z' are unused.
#include <array>

namespace tav {

inline constexpr int kBoardSize = 9;

// One flag per letter, indexed by the letter itself ('A'..'Z').
using LetterSet = std::array<bool, 'Z' + 1>;
template <typename T>
using BoardArray = std::array<std::array<T, kBoardSize + 1>, kBoardSize + 1>;

}  // namespace tav
