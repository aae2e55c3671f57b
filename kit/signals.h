#pragma once
// The two ways the program draws the user's attention, shaped by the settings:
// the short warning signal for a refused key, and the call signal at the end
// of long work, which may last until a key is pressed.

namespace tav {

// Bell and/or one 200 ms flash of the screen edge; leaves the attribute as found.
void WarningSignal();
// Three cycles, or cycles until a key is waiting (the key is left for the
// caller). Leaves the attribute at startAttr and the edge cleared.
void CallSignal();
// Paints (on) or clears the frame of columns 1-2 and 79-80 of rows 2 to 24
// and columns 3-78 of rows 1 and 25, never the corners.
void EdgeFlash(bool on);

}  // namespace tav
