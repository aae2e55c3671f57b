#pragma once
// A letter set as 26 bits, bit i for letter 'A' + i: the solver's working form
// of the grid's LetterSet (26 booleans indexed by the letter itself).
#include <bit>
#include <cstdint>
#include <string>

#include "board/board.h"

namespace tav {

using LetterMask = uint32_t;

inline constexpr int kLetterCount = 26;
inline constexpr LetterMask kAllLetters = (LetterMask{1} << kLetterCount) - 1;

inline constexpr LetterMask LetterBit(int letter) {
  return LetterMask{1} << (letter - 'A');
}
inline int LetterCount(LetterMask mask) {
  return std::popcount(mask);
}

LetterMask MaskOf(const LetterSet& set);
// Sets the 26 entries 'A'..'Z' of `set` from `mask`; the other entries are untouched.
void StoreMask(LetterMask mask, LetterSet& set);

// Calls visit(i) for every set bit i of `mask`, lowest first.
template <typename Visit>
inline void ForEachLetter(LetterMask mask, Visit&& visit) {
  while (mask != 0) {
    visit(std::countr_zero(mask));
    mask &= mask - 1;
  }
}

// The word that the sets maskAt(0) to maskAt(length - 1) spell, or "" when
// some set has more than one letter, or none.
template <typename MaskAt>
std::string SpeltWord(int length, MaskAt&& maskAt) {
  std::string word;
  for (int k = 0; k < length; ++k) {
    const LetterMask m = maskAt(k);
    if (LetterCount(m) != 1) return "";
    word += static_cast<char>('A' + std::countr_zero(m));
  }
  return word;
}

}  // namespace tav
