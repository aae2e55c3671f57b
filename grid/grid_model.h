#pragma once
// Operations on the grid that the editor and its commands use (the solver
// works on a board value of its own).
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
