/*
 * Draws seven black squares by giving the columns 2 to 8 distinct rows, from a generator seeded
 * with the clock time. ProposedLayout turns a number into such a time and passes it through
 * DrawLayout and LayoutOf, so equal numbers give equal layouts.
 */
#include "grid/black_squares.h"

#include <array>
#include <cstdint>
#include <random>

#include "grid/grid.h"

namespace tav {

namespace {

class LayoutRandom {
 public:
  explicit LayoutRandom(const TimeOfDay& now)
      : engine_(static_cast<std::mt19937::result_type>(
            ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths)) {}
  // A uniform integer from 0 to n - 1.
  int operator()(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};

bool RowTaken(const BlackRows& blackRow, int upToColumn, int row) {
  for (int k = 2; k <= upToColumn; ++k) {
    if (blackRow[k] == row) return true;
  }
  return false;
}

}  // namespace

BlackRows DrawLayout(const TimeOfDay& now) {
  LayoutRandom random(now);
  BlackRows blackRow{};
  blackRow[2] = static_cast<uint8_t>((random(11) + now.seconds) % 7 + 2);
  for (int k = 3; k <= 8; ++k) {
    int v = 0;
    // A row already used is drawn again; at column 8 six of the seven rows are gone, so one still
    // fits.
    do {
      v = (random(7) + now.hundredths) % 7 + 2;
    } while (RowTaken(blackRow, k - 1, v));
    blackRow[k] = static_cast<uint8_t>(v);
  }
  return blackRow;
}

BoardArray<bool> LayoutOf(const BlackRows& blackRow) {
  BoardArray<bool> black{};
  for (int x = 2; x <= 8; ++x) black[x][blackRow[x]] = true;
  return black;
}

BoardArray<bool> ProposedLayout(uint32_t number) {
  TimeOfDay at;
  // For 366101 the parts are 1 hundredth, 1 second, 1 minute and 1 hour; from 24 hours on the
  // count wraps round.
  at.hundredths = static_cast<int>(number % 100);
  at.seconds = static_cast<int>(number / 100 % 60);
  at.minutes = static_cast<int>(number / 6000 % 60);
  at.hours = static_cast<int>(number / 360000 % 24);
  return LayoutOf(DrawLayout(at));
}

}  // namespace tav
