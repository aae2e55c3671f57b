#pragma once
// Keys 4, 5 and 6 of the grid editor: undoing and consolidating the board.

namespace tav {

// Key 4: every square of the slot through the cursor, in the typing
// direction, gets all 26 letters back. The cursor is on a white square.
void ReinitialiseSlot();
// Key 5: the complete words on the board become fixed; every other white
// square gets all 26 letters back.
void SaveInputWords();
// Key 6: the user strikes one candidate letter out of the square under the
// cursor. Returns with lastKey set to '6'. The cursor is on a white square.
void RemoveOneLetter();

}  // namespace tav
