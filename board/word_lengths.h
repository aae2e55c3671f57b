#pragma once
// The lengths of the words the program keeps, 2 to 9 letters (the slots of
// the 9 x 9 board), and how many words of each length its lists hold.
#include <array>

namespace tav {

inline constexpr int kMinWordLength = 2;
inline constexpr int kMaxWordLength = 9;

// Capacity of each list, indexed by word length (2 to 9).
inline constexpr std::array<int, kMaxWordLength + 1> kCapacity = {0,    0,    300,  750,  1800,
                                                                  3300, 5100, 6300, 5100, 5700};
inline constexpr int kTotalCapacity = 28350;

}  // namespace tav
