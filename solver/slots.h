#pragma once
// Where the words of the board go, and which stored words fit there.

namespace tav {

// Rewrites acrossLength and downLength from blackSquare and fixedLetter.
void ComputeSlotLengths();
// One matching sweep: sets the supports of every letter of every fitting word.
void MatchAllSlots();

}  // namespace tav
