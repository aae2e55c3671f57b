#include "grid/grid_model.h"

namespace tav {

// Placeholders until the grid model lands.
void ReinitialiseSquare(int, int) {}
uint8_t SlotStart() { return 1; }
uint8_t SlotEnd() { return 9; }

}  // namespace tav
