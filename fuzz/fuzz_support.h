#pragma once
// Shared by the fuzz targets: the files kept in memory, the program's state
// made fresh for each input, and a hard stop that libFuzzer reports as a crash
// with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tav::fuzz {

// Every file call goes to memory from here on; the named file holds the input.
void UseMemoryFile(const std::string& name, const uint8_t* data, size_t size);
// The file as written to memory, or "<missing>".
std::string MemoryFile(const std::string& name);
// An empty word store, a fresh screen kit and the default settings (without
// the call signal) on the in-memory console, with Return waiting so that the
// reading screen goes on.
void FreshProgramState();
// Reads TAVORINE.DIC from memory into the word store with its screen.
void ReadWordFileFromMemory();
[[noreturn]] void Violated(const std::string& invariant);
// A reader's error names the file (it starts with `lead`) and is one line.
void CheckErrorLine(const std::string& error, const std::string& lead);

}  // namespace tav::fuzz
