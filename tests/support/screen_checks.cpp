/*
 * Compares cells of the in-memory console with what a test expects and stops at the first
 * difference, reporting its place, the cell found and a dump of the whole screen.
 */
#include "support/screen_checks.h"

#include <cstdio>

#include "console/cp437.h"

namespace tav::test {

std::string DescribeCell(const Cell& cell) {
  char attr[40];
  // Two numbers of at most 11 characters and 8 of fixed text make 30, which fits the buffer with
  // its end mark.
  std::snprintf(attr, sizeof attr, " fg %d bg %d", cell.attr.fg, cell.attr.bg);
  return "'" + Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch))) + "'" + attr;
}

Attr PairAttr(const Settings& s, int pair) {
  return Attr::Of(s.ink[pair], s.paper[pair]);
}

// The settings are read at the time of the call, so colours changed during a test count from then
// on.
Attr PairAttr(int pair) {
  return PairAttr(settings, pair);
}

::testing::AssertionResult CellsAre(const MemoryConsole& console, int col, int row,
                                    std::string_view text, Attr attr) {
  // One byte is one cell, so a character outside ASCII must be given as its single code page byte.
  // An empty text passes.
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = col + static_cast<int>(i);
    const Cell expected{static_cast<uint8_t>(text[i]), attr};
    const Cell found = console.CellAt(c, row);
    if (!(found == expected)) {
      return ::testing::AssertionFailure()
             << "at column " << c << ", row " << row << ": found " << DescribeCell(found)
             << ", expected " << DescribeCell(expected) << "\n"
             << console.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult BlanksAre(const MemoryConsole& console, int col, int row, int count,
                                     int bg) {
  for (int c = col; c < col + count; ++c) {
    const Cell cell = console.CellAt(c, row);
    // The text colour is not compared, as a blank does not show it; CellsAre does compare it.
    if (cell.ch != ' ' || cell.attr.bg != bg) {
      return ::testing::AssertionFailure()
             << "at column " << c << ", row " << row << ": found " << DescribeCell(cell)
             << ", expected a blank on bg " << bg << "\n"
             << console.Dump();
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tav::test
