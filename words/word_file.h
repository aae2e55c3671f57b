#pragma once
// Reading TAVORINE.DIC into the word store at start, and writing it back.
#include "console/files.h"

namespace tav {

// Reads the opened file to its end with the reading screen, closes it, sets
// wordFileSorted and lastWord, gives the call signal and waits for Return.
void ReadWordFile(ByteReader& file);
// Writes the whole store to TAVORINE.DIC with its screen and the call signal.
void WriteWordFile();
// The same writing without any screen, signal or key: used when the
// terminal was closed and the recorded words must not be lost.
void WriteWordFileQuietly();

}  // namespace tav
