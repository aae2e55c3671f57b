#pragma once
// Fills that differ: the rule that a new fill differs from each fill given
// before in at least a third of the board's free squares, checked on the
// squares' sets as the search narrows them, so that a branch that can no
// longer differ enough is given up at once.
#include <functional>
#include <vector>

#include "solver/fill_search.h"

namespace tav {

// The free squares of a board: white squares of some word whose set is not
// one letter, as BoardShape::Index numbers.
std::vector<int> FreeSquares(const FillBoard& board);

// How many of `freeSquares` free squares a new fill changes: a third, rounded up.
int SquaresToChange(size_t freeSquares);

// How many of `squares` (BoardShape::Index numbers of `shape`) hold different
// letters in the two fills.
int SquaresDiffering(const BoardShape& shape, const std::vector<int>& squares, const FillLetters& a,
                     const FillLetters& b);

// The search's rule (FillOptions::viable) that a fill of `board` differs
// from each of `earlier` in SquaresToChange of the free squares.
std::function<bool(const std::vector<LetterMask>&)> DiffersFromEach(
    const FillBoard& board, const std::vector<FillLetters>& earlier);
// The same for the 9 x 9 board value.
std::function<bool(const std::vector<LetterMask>&)> DiffersFromEach(
    const BoardValue& board, const std::vector<FillLetters>& earlier);

}  // namespace tav
