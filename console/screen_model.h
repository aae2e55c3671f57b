#pragma once
// The 80 x 25 text screen as cells of a code page 437 character and an
// attribute. This model is the truth: the terminal draws it, tests read it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/attr.h"

namespace tav {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

struct Cell {
  uint8_t ch = ' ';
  Attr attr;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenModel {
 public:
  explicit ScreenModel(Attr start = Attr::Default());

  // Fills every cell with a space in the attribute in force.
  void Clear();
  // 1-based column and row; the cursor may stand past column 80, where writes are dropped.
  void MoveTo(int col, int row);
  // Writes at the cursor, which moves right; never scrolls or wraps.
  void Write(std::string_view cp437);
  void WriteChar(uint8_t ch);
  void SetTextColour(int colour) { attr_.fg = static_cast<int8_t>(colour); }
  void SetBackground(int colour) { attr_.bg = static_cast<int8_t>(colour); }
  void SetAttr(Attr a) { attr_ = a; }
  Attr CurrentAttr() const { return attr_; }

  int CursorColumn() const { return col_; }
  int CursorRow() const { return row_; }
  // 1-based; out-of-range positions give a blank default cell.
  Cell At(int col, int row) const;
  // Counts every change, so a renderer can tell whether it has anything to draw.
  uint64_t Generation() const { return generation_; }
  // Number of writes that fell outside the screen (past column 80, or off its rows).
  uint64_t DroppedWrites() const { return dropped_; }

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  Attr attr_;
  int col_ = 1;
  int row_ = 1;
  uint64_t generation_ = 0;
  uint64_t dropped_ = 0;
};

}  // namespace tav
