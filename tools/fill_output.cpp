#include "tools/fill_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "tools/fill_formats.h"

namespace tav {

namespace {

bool ToStream(const std::optional<std::string>& file) {
  return !file || *file == "-";
}

}  // namespace

// A device or a FIFO takes the bytes as they come: there is no file to
// replace safely, and /dev/stdout or a named pipe is written like a stream.
bool NamesDevice(const std::string& file) {
  // A name that does not exist yet fails the stat and so counts as a file to create at Finish.
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string NumberedName(const std::string& name, size_t number) {
  const size_t slash = name.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = name.rfind('.');
  const std::string suffix = "-" + std::to_string(number);
  // A dot counts only after the first character of the last path part: "out/a.ipuz" with 2 gives
  // "out/a-2.ipuz", while ".ipuz" and "v1.0/fill" just get "-2" at the end.
  if (dot == std::string::npos || dot <= base) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

FillOutput::FillOutput(const FillOutputChoice& choice, std::ostream& out)
    : choice_(choice), out_(out) {}

FillOutput::~FillOutput() {
  if (device_ >= 0) ::close(device_);
}

bool FillOutput::ToStandardOutput() const {
  return ToStream(choice_.file);
}

ToolProblem FillOutput::Add(const FillLetters& letters) {
  ++count_;
  const std::string fill = choice_.ipuz ? FillAsIpuz(letters, choice_.text) : FillAsText(letters);
  if (choice_.numbered) {
    const std::string name = NumberedName(*choice_.file, count_);
    ToolProblem problem = WriteWholeOutput(name, fill, out_);
    if (!problem) {
      numbered_.push_back(name);
      return problem;
    }
    // The run's documents go together: none, rather than some of them.
    for (const std::string& written : numbered_) ::unlink(written.c_str());
    numbered_.clear();
    return problem;
  }
  // Text fills are separated by a blank line.
  const std::string bytes = count_ > 1 ? "\n" + fill : fill;
  if (!ToStream(choice_.file) && !NamesDevice(*choice_.file)) {
    waiting_ += bytes;
    return std::nullopt;
  }
  return WriteNow(bytes);
}

ToolProblem FillOutput::Finish() {
  if (choice_.numbered || ToStream(choice_.file) || count_ == 0) return std::nullopt;
  // An open device has had its fills already, even if its name has since gone from the folder.
  if (device_ >= 0 || NamesDevice(*choice_.file)) return std::nullopt;
  return WriteWholeOutput(choice_.file, waiting_, out_);
}

ToolProblem FillOutput::WriteNow(const std::string& bytes) {
  return ToStream(choice_.file) ? WriteStandardOutput(bytes) : WriteDevice(bytes);
}

ToolProblem FillOutput::WriteStandardOutput(const std::string& bytes) {
  errno = 0;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out_.flush();
  if (out_) return std::nullopt;
  const int error = errno;
  if (error == EPIPE) {
    closed_ = true;
    return std::nullopt;
  }
  return CannotWrite("standard output", error);
}

ToolProblem FillOutput::WriteDevice(const std::string& bytes) {
  const std::string& name = *choice_.file;
  // A FIFO's open waits for its reader; a stop ends the tool in the wait.
  while (device_ < 0) {
    device_ = ::open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (device_ < 0 && errno != EINTR) return CannotWrite(name, errno);
  }
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(device_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EPIPE) {
      closed_ = true;
      return std::nullopt;
    }
    if (put < 0) return CannotWrite(name, errno);
    done += static_cast<size_t>(put);
  }
  return std::nullopt;
}

}  // namespace tav
