#pragma once
// Shared by the fuzz targets: a scratch folder as the current directory, and
// a hard stop that libFuzzer reports as a crash with the input that caused it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tav::fuzz {

// Enters a private scratch folder once per process.
void EnterScratchFolder();
void WriteWholeFile(const std::string& name, const uint8_t* data, size_t size);
std::string ReadWholeFile(const std::string& name);
[[noreturn]] void Violated(const std::string& invariant);

}  // namespace tav::fuzz
