#include "tools/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <iterator>

#include "console/fatal.h"
#include "console/files.h"

namespace tav {

ToolProblem ReadWholeInput(const std::string& name, std::istream& in, std::string& bytes) {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read standard input";
    return std::nullopt;
  }
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return "cannot read " + name + ": " + std::strerror(errno);
  const auto failed = [&](int error) -> ToolProblem {
    ::close(fd);
    return "cannot read " + name + ": " + std::strerror(error);
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(errno);
  if (S_ISDIR(st.st_mode)) return failed(EISDIR);
  bytes.clear();
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<size_t>(st.st_size));
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failed(errno);
    if (got == 0) break;
    bytes.append(block, static_cast<size_t>(got));
  }
  ::close(fd);
  return std::nullopt;
}

ToolProblem WriteWholeOutput(const std::optional<std::string>& file, const std::string& bytes,
                             std::ostream& out) {
  if (!file || *file == "-") {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return "cannot write standard output";
    return std::nullopt;
  }
  try {
    SafeWriter writer;
    writer.Create(*file);
    writer.Put(bytes);
    writer.Commit();
  } catch (const FatalError& failure) {
    return "cannot " + failure.action + " " + failure.file + ": " + std::strerror(failure.error);
  }
  return std::nullopt;
}

}  // namespace tav
