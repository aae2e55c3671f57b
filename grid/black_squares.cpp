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

// The layout drawn at the clock time `now`.
BlackRows DrawLayout(const TimeOfDay& now) {
  LayoutRandom random(now);
  BlackRows blackRow{};
  blackRow[2] = static_cast<uint8_t>((random(11) + now.seconds) % 7 + 2);
  for (int k = 3; k <= 8; ++k) {
    int v = 0;
    do {
      v = (random(7) + now.hundredths) % 7 + 2;
    } while (RowTaken(blackRow, k - 1, v));
    blackRow[k] = static_cast<uint8_t>(v);
  }
  return blackRow;
}

// Draws a layout and shows it on the empty board.
BlackRows ShowProposal() {
  const BlackRows blackRow = DrawLayout(Con().Now());
  FillBox(15, 9, 41, 17, oneLetterColour, true);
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

BoardArray<bool> LayoutOf(const BlackRows& blackRow) {
  BoardArray<bool> black{};
  for (int x = 2; x <= 8; ++x) black[x][blackRow[x]] = true;
  return black;
}

}  // namespace

void ProposeBlackSquares() {
  BlackRows blackRow{};
  do {
    blackRow = ShowProposal();
    AskForLayout();
  } while (!LayoutAccepted());
  FillBox(8, 23, 62, 23, secondColour, true);
  grid.blackSquare = LayoutOf(blackRow);
}

BoardArray<bool> ProposedLayout(uint32_t number) {
  TimeOfDay at;
  at.hundredths = static_cast<int>(number % 100);
  at.seconds = static_cast<int>(number / 100 % 60);
  at.minutes = static_cast<int>(number / 6000 % 60);
  at.hours = static_cast<int>(number / 360000 % 24);
  return LayoutOf(DrawLayout(at));
}

}  // namespace tav
