// The slots of a board of any shape, and the numbers a solver reads.
#include "board/slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/grid.h"

namespace tav {
namespace {

// Rows of '#' (black) and '.' (white), all of one length.
BoardShape ShapeOf(const std::vector<std::string>& rows) {
  BoardShape shape(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 1; y <= shape.height; ++y) {
    for (int x = 1; x <= shape.width; ++x) {
      shape.SetBlack({x, y}, rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] == '#');
    }
  }
  return shape;
}

// "number direction column row length" per slot, in the order given.
std::vector<std::string> Described(const std::vector<NumberedSlot>& slots) {
  std::vector<std::string> lines;
  for (const NumberedSlot& n : slots) {
    lines.push_back(std::to_string(n.number) +
                    (n.slot.direction == Direction::Across ? " A " : " D ") +
                    std::to_string(n.slot.first.x) + " " + std::to_string(n.slot.first.y) + " " +
                    std::to_string(n.slot.length));
  }
  return lines;
}

TEST(SlotTest, IsolatedSquaresAndSingleRunsGetNoNumber) {
  // Row 1: a two-square run and an isolated square; the corner column runs
  // down three squares; square (3, 3) is white but starts nothing.
  const BoardShape shape = ShapeOf({
      "..#.",
      "#.##",
      "#...",
  });
  EXPECT_EQ(Described(NumberSlots(shape)),
            (std::vector<std::string>{"1 A 1 1 2", "3 A 2 3 3", "2 D 2 1 3"}));
  EXPECT_EQ(SquareNumbers(shape), (std::vector<int>{1, 2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0}));
}

TEST(SlotTest, RectanglesFindEveryRunAcrossThenDown) {
  const BoardShape shape = ShapeOf({
      ".....",
      ".#.#.",
  });
  const std::vector<Slot> slots = FindSlots(shape);
  ASSERT_EQ(slots.size(), 4u);
  EXPECT_EQ(slots[0], (Slot{{1, 1}, Direction::Across, 5}));
  EXPECT_EQ(slots[1], (Slot{{1, 1}, Direction::Down, 2}));
  EXPECT_EQ(slots[3], (Slot{{5, 1}, Direction::Down, 2}));
  EXPECT_EQ(slots[2].Squares(), (std::vector<Square>{{3, 1}, {3, 2}}));
}

TEST(SlotTest, TheGridsShapeIsItsBlackSquares) {
  Grid g;
  g.blackSquare[4][2] = true;
  const BoardShape shape = ShapeOfGrid(g);
  EXPECT_TRUE(shape.Black({4, 2}));
  EXPECT_FALSE(shape.Black({2, 4}));
  EXPECT_TRUE(shape.Black({10, 1}));
  // Row 2 splits in two across; column 4 keeps one down slot below it.
  EXPECT_EQ(FindSlots(shape).size(), 19u);
}

}  // namespace
}  // namespace tav
