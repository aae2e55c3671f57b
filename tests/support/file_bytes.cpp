/*
 * Reads files in binary mode, so line ends and zero bytes come back as stored, and collects what
 * shell commands print.
 */
#include "support/file_bytes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace tav::test {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string FileBytesOrMissing(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::filesystem::path SourcePath(const std::string& name) {
  return std::filesystem::path(TAVORINE_SOURCE_DIR) / name;
}

std::string BundledWordFile() {
  return FileBytes(SourcePath("data/english/TAVORINE.DIC"));
}

// Reads until the command closes its output. Its exit status is not reported, and a pipe that
// cannot be opened gives "", just as a silent command does.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

}  // namespace tav::test
