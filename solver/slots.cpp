#include "solver/slots.h"

namespace tav {

// Placeholders until the solver lands.
void ComputeSlotLengths() {}
void MatchAllSlots() {}

}  // namespace tav
