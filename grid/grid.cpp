/*
 * Holds the grid in use and copies a grid's black squares into a BoardShape.
 */
#include "grid/grid.h"

namespace tav {

Grid grid;

BoardShape ShapeOfGrid(const Grid& g) {
  BoardShape shape(kBoardSize, kBoardSize);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) shape.SetBlack({x, y}, g.blackSquare[x][y]);
  }
  return shape;
}

}  // namespace tav
