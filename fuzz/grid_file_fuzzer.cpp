// Feeds any bytes to the grid file's reader. A grid it takes is written and
// read again: the second reading gives the same grid, written the same way.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "grid/grid.h"
#include "grid/grid_file.h"

namespace {

// The state a grid file keeps: every white square's set, value and fixed
// flag, the black squares, the cursor, the direction and the two flags.
bool SameKeptState(const tav::Grid& a, const tav::Grid& b) {
  for (int x = 1; x <= tav::kBoardSize; ++x) {
    for (int y = 1; y <= tav::kBoardSize; ++y) {
      if (a.blackSquare[x][y] != b.blackSquare[x][y]) return false;
      if (a.blackSquare[x][y]) continue;
      if (a.candidate[x][y] != b.candidate[x][y] || a.squareValue[x][y] != b.squareValue[x][y] ||
          a.fixedLetter[x][y] != b.fixedLetter[x][y]) {
        return false;
      }
    }
  }
  return a.cursorX == b.cursorX && a.cursorY == b.cursorY && a.downwards == b.downwards &&
         a.gridInProgress == b.gridInProgress && a.deadSquare == b.deadSquare;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tav::GridReading first = tav::ReadGridText(text, "fuzz.grd");
  if (!first.error.empty()) {
    tav::fuzz::CheckErrorLine(first.error, "fuzz.grd:");
    return 0;
  }
  const tav::Grid& g = first.grid;
  if (g.cursorX < 1 || g.cursorX > 9 || g.cursorY < 1 || g.cursorY > 9) {
    tav::fuzz::Violated("the cursor is on the board");
  }
  for (int x = 1; x <= tav::kBoardSize; ++x) {
    for (int y = 1; y <= tav::kBoardSize; ++y) {
      const uint8_t value = g.squareValue[x][y];
      if (!g.blackSquare[x][y] && value == 1) tav::fuzz::Violated("no count of one");
      if (g.fixedLetter[x][y] && (g.blackSquare[x][y] || value < 'A')) {
        tav::fuzz::Violated("a fixed square shows a letter");
      }
    }
  }
  const std::string written = tav::GridText(g);
  const tav::GridReading second = tav::ReadGridText(written, "again.grd");
  if (!second.error.empty()) tav::fuzz::Violated("a written grid reads back: " + second.error);
  if (!SameKeptState(g, second.grid)) tav::fuzz::Violated("the grid read back is the same grid");
  if (tav::GridText(second.grid) != written) tav::fuzz::Violated("written the same way twice");
  return 0;
}
