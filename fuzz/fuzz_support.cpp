#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tav::fuzz {

void EnterScratchFolder() {
  static bool entered = false;
  if (entered) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) Violated("cannot make a scratch folder");
  std::filesystem::current_path(pattern);
  entered = true;
}

void WriteWholeFile(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadWholeFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Violated(const std::string& invariant) {
  std::fprintf(stderr, "invariant violated: %s\n", invariant.c_str());
  std::abort();
}

}  // namespace tav::fuzz
