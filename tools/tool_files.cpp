/*
 * Reads inputs under a byte limit and writes outputs, turning failures into a returned sentence.
 * ReadInBlocks does the reading for ReadWholeInput and ReadLines, which differ only in what they
 * do with each block. WriteWholeOutput runs CheckOutput, then writes through SafeWriter while
 * TemporaryRemovedOnSignals has its handlers in place. It does not call HeldByProgram, so a caller
 * that needs that check makes it separately.
 */
#include "tools/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <string_view>

#include "console/fatal.h"
#include "files/file_holds.h"

namespace tav {

namespace {

// "64 MiB", "1 MiB", or bytes when less.
std::string SizeInWords(long bytes) {
  // Only whole multiples are given in MiB: 67108864 is "64 MiB", but 1572864 is "1572864 bytes".
  if (bytes >= (1L << 20) && bytes % (1L << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  return std::to_string(bytes) + " bytes";
}

std::string TooLong(const std::string& name, long most) {
  return "cannot read " + name + ": longer than " + SizeInWords(most) + ", the most read of a file";
}

ToolProblem ReadStandardInputInBlocks(std::istream& in, long most, const BlockReader& block) {
  std::array<char, 65536> buffer;
  long read = 0;
  while (in) {
    in.read(buffer.data(), buffer.size());
    read += static_cast<long>(in.gcount());
    // Checked before the block is passed on, so the caller gets at most `most` bytes, though it
    // may have taken earlier blocks when the problem is returned.
    if (read > most) return TooLong("standard input", most);
    block(std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
  }
  // Reaching the end also sets the fail state, so only bad() tells a real read error.
  if (in.bad()) return "cannot read standard input";
  return std::nullopt;
}

constexpr std::array<int, 4> kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The temporary goes, then the signal ends the tool as it would have.
extern "C" void RemoveTemporaryAndEnd(int signal) {
  RemoveTemporaryOfWrite();
  // The signal is blocked while its handler runs, so the raised one takes its default action once
  // the handler returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// For the length of a write, each of the signals that would end the tool at
// once removes the temporary first. One the tool already handles (or
// ignores) is left to it: it does not end the write.
class TemporaryRemovedOnSignals {
 public:
  TemporaryRemovedOnSignals() {
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
      struct sigaction now {};
      // SA_SIGINFO marks a handler of the three-argument form, for which sa_handler is not the
      // member to judge by.
      if (::sigaction(kEndingSignals[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
          (now.sa_flags & SA_SIGINFO) != 0) {
        continue;
      }
      struct sigaction removing {};
      removing.sa_handler = RemoveTemporaryAndEnd;
      sigemptyset(&removing.sa_mask);
      // A second ending signal waits until the removal is done.
      for (const int other : kEndingSignals) sigaddset(&removing.sa_mask, other);
      installed_[i] = ::sigaction(kEndingSignals[i], &removing, &former_[i]) == 0;
    }
  }
  ~TemporaryRemovedOnSignals() {
    for (size_t i = 0; i < kEndingSignals.size(); ++i) {
      // Only handlers replaced by the constructor are put back; the others were never saved in
      // former_.
      if (installed_[i]) ::sigaction(kEndingSignals[i], &former_[i], nullptr);
    }
  }
  TemporaryRemovedOnSignals(const TemporaryRemovedOnSignals&) = delete;
  TemporaryRemovedOnSignals& operator=(const TemporaryRemovedOnSignals&) = delete;

 private:
  std::array<struct sigaction, kEndingSignals.size()> former_{};
  std::array<bool, kEndingSignals.size()> installed_{};
};

}  // namespace

ToolProblem ReadInBlocks(const std::string& name, std::istream& in, long most,
                         const BlockReader& block, const std::function<void(long)>& size) {
  if (name == "-") return ReadStandardInputInBlocks(in, most, block);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return "cannot read " + name + ": " + std::strerror(errno);
  const auto failed = [&](const std::string& problem) -> ToolProblem {
    ::close(fd);
    return problem;
  };
  // Takes the error number by value and words it before close() can change errno.
  const auto failedWith = [&](int error) {
    return failed("cannot read " + name + ": " + std::strerror(error));
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failedWith(errno);
  if (S_ISDIR(st.st_mode)) return failedWith(EISDIR);
  if (S_ISREG(st.st_mode)) {
    if (st.st_size > most) return failed(TooLong(name, most));
    // Only a regular file has a size worth announcing; a FIFO is read without one.
    if (size) size(static_cast<long>(st.st_size));
  }
  std::array<char, 65536> buffer;
  long read = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failedWith(errno);
    if (got == 0) break;
    read += static_cast<long>(got);
    // Still needed after the size check: a file may grow while it is read, and other inputs had no
    // such check.
    if (read > most) return failed(TooLong(name, most));
    block(std::string_view(buffer.data(), static_cast<size_t>(got)));
  }
  ::close(fd);
  return std::nullopt;
}

ToolProblem ReadWholeInput(const std::string& name, std::istream& in, std::string& bytes,
                           long most) {
  bytes.clear();
  ToolProblem problem = ReadInBlocks(
      name, in, most, [&bytes](std::string_view block) { bytes.append(block); },
      [&bytes](long size) { bytes.reserve(static_cast<size_t>(size)); });
  // A failure midway leaves no partial content with the caller.
  if (problem) bytes.clear();
  return problem;
}

// Each block is cut after its last line break and the rest carried over. Blocks "ab\ncd" and
// "e\nf" give the runs "ab\n", "cde\n" and "f". A run is a view into a buffer that is reused, so
// `lines` must not keep it.
ToolProblem ReadLines(const std::string& name, std::istream& in, long most,
                      const BlockReader& lines) {
  std::string carried;  // the start of a line whose end is in the next block
  ToolProblem problem = ReadInBlocks(name, in, most, [&](std::string_view block) {
    const size_t end = block.rfind('\n');
    if (end == std::string_view::npos) {
      carried.append(block);
      return;
    }
    if (carried.empty()) {
      lines(block.substr(0, end + 1));
    } else {
      carried.append(block.substr(0, end + 1));
      lines(carried);
      carried.clear();
    }
    carried.append(block.substr(end + 1));
  });
  // After a problem the carried piece is dropped, as it may be half a line.
  if (!problem && !carried.empty()) lines(carried);
  return problem;
}

ToolProblem CheckOutput(const std::optional<std::string>& file) {
  if (!file || *file == "-" || memoryFiles.inUse) return std::nullopt;
  const std::string target = RealTarget(*file);
  struct stat st {};
  // A target that cannot be examined, such as one not yet there, is no problem here; the write
  // itself reports what fails.
  if (::stat(target.c_str(), &st) != 0) return std::nullopt;
  // AT_EACCESS asks for the effective user's rights, which a write would use, rather than the real
  // user's.
  if (S_ISREG(st.st_mode) && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    return "cannot write " + *file + ": " + std::strerror(errno);
  }
  return std::nullopt;
}

ToolProblem HeldByProgram(const std::string& output) {
  const std::optional<FileHolder> holder = HolderOfFile(output);
  if (!holder) return std::nullopt;
  // A holder without a folder is described by the folder of the output's real target.
  const std::string folder =
      holder->folder.empty() ? AbsoluteFolder(FolderOf(RealTarget(output))) : holder->folder;
  return output + " is held by TAVORINE running in " + folder +
         (holder->process > 0 ? " (process " + std::to_string(holder->process) + ")"
                              : std::string());
}

std::string CannotWrite(const std::string& name, int error) {
  std::string problem = "cannot write " + name;
  if (error != 0) problem += std::string(": ") + std::strerror(error);
  return problem;
}

ToolProblem WriteWholeOutput(const std::optional<std::string>& file, const std::string& bytes,
                             std::ostream& out) {
  if (!file || *file == "-") {
    // Cleared so that an older error is not given as the reason; if it stays 0, CannotWrite names
    // none.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Without the flush, a failure could stay hidden in the buffer until after success was
    // returned.
    out.flush();
    if (!out) return CannotWrite("standard output", errno);
    return std::nullopt;
  }
  if (ToolProblem problem = CheckOutput(file)) return problem;
  try {
    // Declared before the writer and so destroyed after it: the handlers stay until the writer is
    // gone.
    const TemporaryRemovedOnSignals removedOnSignals;
    SafeWriter writer;
    writer.Create(*file, SafeWriter::Temporary::kTool);
    writer.Put(bytes);
    writer.Commit();
  } catch (const FatalError& failure) {
    return "cannot " + failure.action + " " + failure.file + ": " + failure.Reason();
  }
  return std::nullopt;
}

}  // namespace tav
