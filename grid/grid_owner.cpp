#include "grid/grid_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "console/fatal.h"
#include "files/file_holds.h"
#include "files/files.h"
#include "grid/grid_file.h"

namespace tav {

namespace {

// Whether anything stands at the name: a file of any kind, or a link, even
// one to nothing.
bool NameTaken(const std::string& name) {
  if (memoryFiles.inUse) return memoryFiles.files.count(name) != 0;
  struct stat st {};
  return ::lstat(name.c_str(), &st) == 0 || errno != ENOENT;
}

// Its owner made it read-only: the program refuses it as the tools do,
// though a rename over it would succeed.
bool ReadOnly(const std::string& name) {
  if (memoryFiles.inUse) return false;
  return ::faccessat(AT_FDCWD, RealTarget(name).c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

}  // namespace

GridFileClaim ClaimGridFile(const std::string& name, const std::string& keptText) {
  if (!NameTaken(name)) return GridFileClaim::Free;
  if (keptText.empty()) return GridFileClaim::Foreign;
  // Read as a grid, so through a link only to a regular file, and bounded.
  const GridFileReading file = ReadGridFile(name);
  return file.state == GridFileState::Read && file.text == keptText ? GridFileClaim::Ours
                                                                    : GridFileClaim::Foreign;
}

bool BesideFileIsOurs(const std::string& name, const std::optional<std::string>& lastWritten,
                      const std::string& before) {
  if (!NameTaken(name)) return true;
  ByteReader reader;
  if (reader.Open(name, static_cast<long>(kGridFileLimit)) != 0) return false;
  std::string bytes;
  for (uint8_t byte = 0; reader.ReadByte(byte);) bytes += static_cast<char>(byte);
  return (lastWritten && *lastWritten == bytes) || (!before.empty() && bytes == before);
}

std::string FreeGridFileName(const std::string& name) {
  if (!NameTaken(name)) return name;
  const size_t slash = name.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot <= base) dot = name.size();
  const std::string stem = name.substr(0, dot);
  const std::string ending = name.substr(dot);
  for (int n = 2;; ++n) {
    std::string candidate = stem;
    candidate.append("-").append(std::to_string(n)).append(ending);
    if (!NameTaken(candidate)) return candidate;
  }
}

GridKeeping WriteOwnGridFile(const Grid& kept, const std::string& fileName,
                             const std::string& keptText) {
  GridKeeping keeping;
  keeping.fileName = fileName;
  GridFileClaim claim = ClaimGridFile(fileName, keptText);
  // A grid file another running program holds is that program's to write.
  if (claim != GridFileClaim::Foreign && HeldByOtherProcess(fileName)) {
    claim = GridFileClaim::Foreign;
  }
  switch (claim) {
    case GridFileClaim::Free:
      break;
    case GridFileClaim::Ours:
      if (ReadOnly(fileName)) throw FatalError{fileName, "write", EACCES};
      break;
    case GridFileClaim::Foreign:
      keeping.leftAlone = fileName;
      keeping.fileName = FreeGridFileName(fileName);
      break;
  }
  WriteGridFile(keeping.fileName, kept);
  MoveHold(fileName, keeping.fileName);
  return keeping;
}

}  // namespace tav
