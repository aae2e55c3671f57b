#pragma once
// The one reset of everything the program keeps between calls.

namespace tav {

// Every global record as at start (settings to their defaults, an empty word
// store and grid, the kit, the maintenance screen, the file seams) and the
// solver's caches forgotten. The console in use is left as it is.
void ResetProgramState();

}  // namespace tav
