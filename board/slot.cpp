/*
 * Turns a board's black squares into slots, tells which slots cross, and gives the squares their
 * numbers. The searches share one test for where a slot starts, and a slot's length is then
 * measured by walking from that square. The numbered list takes its numbers from the per-square
 * table, so the two agree.
 */
#include "board/slot.h"

namespace tav {

namespace {

// A square begins a slot in `direction` when the square before it is not
// white and the one after it is.
bool StartsSlot(const BoardShape& shape, Square s, Direction direction) {
  // This may lie off the board, at column or row 0; such squares count as black, so a slot can
  // start at the edge.
  const Square before =
      direction == Direction::Across ? Square{s.x - 1, s.y} : Square{s.x, s.y - 1};
  const Square after = direction == Direction::Across ? Square{s.x + 1, s.y} : Square{s.x, s.y + 1};
  return !shape.Black(s) && shape.Black(before) && !shape.Black(after);
}

// Ignores the slot's own length, still 0 here. The walk ends at the edge at the latest, because
// squares outside are black.
int RunLengthFrom(const BoardShape& shape, Slot slot) {
  int length = 0;
  while (!shape.Black(slot.At(length))) ++length;
  return length;
}

Slot SlotFrom(const BoardShape& shape, Square first, Direction direction) {
  Slot slot{first, direction, 0};
  slot.length = RunLengthFrom(shape, slot);
  return slot;
}

}  // namespace

std::vector<Square> Slot::Squares() const {
  std::vector<Square> squares;
  squares.reserve(static_cast<std::size_t>(length));
  for (int k = 0; k < length; ++k) squares.push_back(At(k));
  return squares;
}

bool Crosses(const Slot& a, const Slot& b) {
  if (a.direction == b.direction) return false;
  const Slot& across = a.direction == Direction::Across ? a : b;
  const Slot& down = a.direction == Direction::Across ? b : a;
  // An across slot from (2,3) of length 4 covers columns 2 to 5, so it meets a down slot from
  // (5,1) of length 3 at (5,3); with length 3 it would stop at column 4 and miss it.
  return down.first.x >= across.first.x && down.first.x < across.first.x + across.length &&
         across.first.y >= down.first.y && across.first.y < down.first.y + down.length;
}

std::vector<Slot> FindSlots(const BoardShape& shape) {
  std::vector<Slot> slots;
  for (int y = 1; y <= shape.height; ++y) {
    for (int x = 1; x <= shape.width; ++x) {
      if (StartsSlot(shape, {x, y}, Direction::Across))
        slots.push_back(SlotFrom(shape, {x, y}, Direction::Across));
    }
  }
  // Columns are the outer loop here, so a down slot from (1,2) comes before one from (2,1);
  // NumberSlots lists those two the other way round.
  for (int x = 1; x <= shape.width; ++x) {
    for (int y = 1; y <= shape.height; ++y) {
      if (StartsSlot(shape, {x, y}, Direction::Down))
        slots.push_back(SlotFrom(shape, {x, y}, Direction::Down));
    }
  }
  return slots;
}

std::vector<int> SquareNumbers(const BoardShape& shape) {
  std::vector<int> numbers(shape.black.size(), 0);
  int next = 0;
  for (int y = 1; y <= shape.height; ++y) {
    for (int x = 1; x <= shape.width; ++x) {
      const Square s{x, y};
      // One test for both directions, so a square starting two slots uses up a single number.
      if (StartsSlot(shape, s, Direction::Across) || StartsSlot(shape, s, Direction::Down)) {
        numbers[shape.Index(s)] = ++next;
      }
    }
  }
  return numbers;
}

std::vector<NumberedSlot> NumberSlots(const BoardShape& shape) {
  const std::vector<int> numbers = SquareNumbers(shape);
  std::vector<NumberedSlot> across;
  std::vector<NumberedSlot> down;
  for (int y = 1; y <= shape.height; ++y) {
    for (int x = 1; x <= shape.width; ++x) {
      const Square s{x, y};
      const int number = numbers[shape.Index(s)];
      if (number == 0) continue;
      if (StartsSlot(shape, s, Direction::Across))
        across.push_back({number, SlotFrom(shape, s, Direction::Across)});
      if (StartsSlot(shape, s, Direction::Down))
        down.push_back({number, SlotFrom(shape, s, Direction::Down)});
    }
  }
  across.insert(across.end(), down.begin(), down.end());
  return across;
}

}  // namespace tav
