#pragma once
// The words the in-memory screen tests check cells with: a colour pair as an
// attribute, runs of cells holding a text or blanks; the board is written as
// a picture (board_picture.h).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/attr.h"
#include "console/memory_console.h"
#include "settings/settings.h"
#include "support/board_geometry.h"
#include "support/board_picture.h"

namespace tav::test {

// Colour pair `pair` of `s` (the current settings by default) as an
// attribute: text ink[pair] over paper[pair].
Attr PairAttr(const Settings& s, int pair);
Attr PairAttr(int pair);

// A cell for a failure message: its character as UTF-8 and its colours.
std::string DescribeCell(const Cell& cell);
// The cells from (col, row) hold the code page 437 `text`, all in `attr`.
::testing::AssertionResult CellsAre(const MemoryConsole& console, int col, int row,
                                    std::string_view text, Attr attr);
// `count` blank cells from (col, row) on background `bg`.
::testing::AssertionResult BlanksAre(const MemoryConsole& console, int col, int row, int count,
                                     int bg);

}  // namespace tav::test
