#pragma once
// The solver under test: boards laid from pictures, a small word store filled
// directly, and the screen cells the solver writes.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/attr.h"
#include "grid/grid.h"
#include "support/grid_pictures.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::solver_test {

using test::BlanksAre;
using test::BoardPicture;
using test::CellsAre;
using test::kAllBlack;
using test::kOpenBoard;
using test::LayBoard;
using test::PairAttr;
using test::SquareColumn;
using test::SquareRow;

// Every letter possible again in (x, y), not fixed, value 26, and the square
// drawn again (as key 4 re-initialises it).
void FreshSquare(int x, int y);
// Makes `letters` the candidates of (x, y), with the value they give.
void SetCandidates(int x, int y, std::string_view letters);
std::string CandidatesOf(int x, int y);

// Replaces the store's words by `words` (any lengths 2 to 9, any order).
void SetWords(std::initializer_list<std::string_view> words);
void SetWords(const std::vector<std::string>& words);

class SolverTest : public test::ProgramTest {
 protected:
  void SetUp() override;
  // The three characters of square (x, y) as the board shows them.
  std::string SquareText(int x, int y) const;
};

}  // namespace tav::solver_test
