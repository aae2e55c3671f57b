#include "console/screen_model.h"

#include <algorithm>

namespace tav {

ScreenModel::ScreenModel(Attr start) : attr_(start) {
  for (auto& row : cells_) row.fill(Cell{' ', start});
}

void ScreenModel::Clear() {
  for (auto& row : cells_) row.fill(Cell{' ', attr_});
  ++generation_;
}

void ScreenModel::MoveTo(int col, int row) {
  col_ = col;
  row_ = row;
}

// The same as writing the characters one by one, with the row and the
// columns clipped once.
void ScreenModel::Write(std::string_view cp437) {
  const long size = static_cast<long>(cp437.size());
  const long first = col_;
  long from = 0;
  long to = 0;  // the part of the text that falls on the screen: [from, to)
  if (row_ >= 1 && row_ <= kScreenRows) {
    from = std::clamp(1 - first, 0L, size);
    to = std::clamp(kScreenColumns + 1 - first, from, size);
  }
  Cell* row = from < to ? cells_[row_ - 1].data() + (first + from - 1) : nullptr;
  for (long i = from; i < to; ++i) *row++ = Cell{static_cast<uint8_t>(cp437[i]), attr_};
  generation_ += static_cast<uint64_t>(to - from);
  dropped_ += static_cast<uint64_t>(size - (to - from));
  col_ += static_cast<int>(size);
}

void ScreenModel::WriteChar(uint8_t ch) {
  if (col_ >= 1 && col_ <= kScreenColumns && row_ >= 1 && row_ <= kScreenRows) {
    cells_[row_ - 1][col_ - 1] = Cell{ch, attr_};
    ++generation_;
  } else {
    ++dropped_;
  }
  ++col_;
}

Cell ScreenModel::At(int col, int row) const {
  if (col < 1 || col > kScreenColumns || row < 1 || row > kScreenRows) return Cell{};
  return cells_[row - 1][col - 1];
}

}  // namespace tav
