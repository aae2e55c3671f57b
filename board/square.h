#pragma once
// A square of a board and the two directions of its entries, at any size.
#include <cstdint>

namespace tav {

enum class Direction : uint8_t { Across, Down };

// A square by column x and row y, both counted from 1.
struct Square {
  int x = 1;
  int y = 1;
  friend bool operator==(const Square&, const Square&) = default;
};

}  // namespace tav
