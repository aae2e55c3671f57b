#pragma once
// Operations on the grid that the editor, its commands and the solver share.
// They change the grid record and draw nothing.
#include <cstdint>

namespace tav {

// Every letter a candidate again, not fixed, value 26.
void ResetSquare(int x, int y);
// First and last square (row when typing down, column otherwise) of the
// slot through the cursor in the typing direction. The cursor is on white.
uint8_t SlotStart();
uint8_t SlotEnd();

}  // namespace tav
