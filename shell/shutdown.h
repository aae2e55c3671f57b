#pragma once
// The way out of the main menu (key 9).

#include <functional>

namespace tav {

// Asks before a grid in progress is given up and writes a changed word file.
// False when the user kept the grid: the grid editor has been resumed and the
// main menu must start again. True when the program may end; the screen is
// then cleared in the start attribute.
bool Shutdown();
// Every way out writes a changed grid first, then the word file when it
// changed (with `writeWords`), also when the grid's write failed; that
// failure is then thrown.
void KeepGridThenWords(const std::function<void()>& writeWords);
// The last step of every normal way out: the screen cleared in startAttr.
void ClearForExit();

}  // namespace tav
