// Feeds any bytes to the reader of grids of any size. An error is one line
// naming the file; a grid it takes is 3 x 3 to 25 x 25 with a square for
// each of its squares, black exactly where it shows '#', and some slot; its
// rows written again read back as the same grid.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/slot.h"
#include "fuzz/fuzz_support.h"
#include "grid/grid_file.h"

namespace {

std::string RowsOf(const tav::AnySizeGridReading& reading) {
  std::string text;
  for (int y = 0; y < reading.shape.height; ++y) {
    text += reading.squares.substr(static_cast<size_t>(y * reading.shape.width),
                                   static_cast<size_t>(reading.shape.width));
    text += '\n';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tav::AnySizeGridReading first = tav::ReadAnySizeGridText(text, "fuzz.txt");
  if (!first.error.empty()) {
    tav::fuzz::CheckErrorLine(first.error, "fuzz.txt:");
    return 0;
  }
  const tav::BoardShape& shape = first.shape;
  if (shape.width < tav::kSmallestBoardSide || shape.width > tav::kLargestBoardSide ||
      shape.height < tav::kSmallestBoardSide || shape.height > tav::kLargestBoardSide) {
    tav::fuzz::Violated("the grid is 3 x 3 to 25 x 25");
  }
  if (first.squares.size() != static_cast<size_t>(shape.width * shape.height) ||
      shape.black.size() != first.squares.size()) {
    tav::fuzz::Violated("a square for each square");
  }
  for (size_t at = 0; at < first.squares.size(); ++at) {
    const char c = first.squares[at];
    if (c != '#' && c != '.' && (c < 'A' || c > 'Z')) tav::fuzz::Violated("squares are # . A-Z");
    if (shape.black[at] != (c == '#')) tav::fuzz::Violated("black exactly where '#' is");
  }
  if (tav::FindSlots(shape).empty()) tav::fuzz::Violated("a grid has some slot");
  const tav::AnySizeGridReading second = tav::ReadAnySizeGridText(RowsOf(first), "fuzz.txt");
  if (!second.error.empty() || second.squares != first.squares ||
      second.shape.width != shape.width || second.shape.height != shape.height) {
    tav::fuzz::Violated("its rows read back as the same grid");
  }
  return 0;
}
