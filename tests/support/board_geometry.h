#pragma once
// Where the board stands on the 80 x 25 screen: square (x, y), both from 1,
// is the three cells from column 3x + 12 of row y + 8, its letter in the
// middle one.
namespace tav::test {

constexpr int SquareColumn(int x) {
  return 3 * x + 12;
}
constexpr int SquareRow(int y) {
  return y + 8;
}

}  // namespace tav::test
