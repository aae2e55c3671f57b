#include "console/screen_model.h"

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

void ScreenModel::Write(std::string_view cp437) {
  for (char c : cp437) WriteChar(static_cast<uint8_t>(c));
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
