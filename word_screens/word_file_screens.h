#pragma once
// The screens of reading TAVORINE.DIC at start and writing it back.
#include "files/files.h"

namespace tav {

// Reads the opened file to its end with the reading screen, closes it, sets
// wordFileSorted and lastWord, gives the call signal and waits for Return.
void ReadWordFile(ByteReader& file);
// Writes the whole store to TAVORINE.DIC with its screen and the call signal.
void WriteWordFile();

}  // namespace tav
