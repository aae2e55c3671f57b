#pragma once
// The grid record laid from a board picture and read back as one.
#include "support/board_picture.h"

namespace tav::test {

// Lays the picture on the grid and computes the slot lengths; the cursor and
// the other fields are left as they are. A letter square and an empty one
// also carry the supports a test pass would have left on them, which
// re-initialising a square must clear.
void LayBoard(const BoardPicture& picture);

// The grid as a picture: '.' only for a square exactly as re-initialising
// leaves it, a letter only where it is the square's one candidate.
BoardPicture GridPicture();

}  // namespace tav::test
