#include "grid/black_squares.h"

#include <array>
#include <cstdint>
#include <random>

#include "grid/grid.h"
#include "shell/kit.h"

namespace tav {

namespace {

// For each column k from 2 to 8, the row of its black square.
using BlackRows = std::array<uint8_t, kBoardSize>;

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

// Draws a layout and shows it on the empty board.
BlackRows ShowProposal() {
  const TimeOfDay now = Con().Now();
  LayoutRandom random(now);
  BlackRows blackRow{};
  blackRow[2] = static_cast<uint8_t>((random(11) + now.seconds) % 7 + 2);
  FillBox(15, 9, 41, 17, oneLetterColour, true);
  for (int k = 3; k <= 8; ++k) {
    int v = 0;
    do {
      v = (random(7) + now.hundredths) % 7 + 2;
    } while (RowTaken(blackRow, k - 1, v));
    blackRow[k] = static_cast<uint8_t>(v);
  }
  Con().SetBackground(settings.paper[blackSquareColour]);
  for (int k = 2; k <= 8; ++k) WriteAt(3 * k + 12, blackRow[k] + 8, "   ");
  RestoreStartAttr();
  return blackRow;
}

void AskForLayout() {
  SetPair(secondColour);
  WriteAt(10, 23, "This display of black squares ?   (   )es / (   )o ");
  KeyLabelAt(45, 23, " Y ");
  KeyLabelAt(55, 23, " N ");
  RestoreStartAttr();
}

// Y or N, in either case; every other key is ignored.
bool LayoutAccepted() {
  for (;;) {
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

void StoreLayout(const BlackRows& blackRow) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const bool inside = x >= 2 && x <= 8 && y >= 2 && y <= 8;
      grid.blackSquare[x][y] = inside && blackRow[x] == y;
    }
  }
}

}  // namespace

void ProposeBlackSquares() {
  BlackRows blackRow{};
  do {
    blackRow = ShowProposal();
    AskForLayout();
  } while (!LayoutAccepted());
  FillBox(8, 23, 62, 23, secondColour, true);
  StoreLayout(blackRow);
}

}  // namespace tav
