/*
 * Buffers bytes between callers and the system's file calls, in both directions. A reader is
 * opened first, and ReadByte then hands out the buffer, calling Refill when it is used up. A
 * writer needs Create before any byte is put; the bytes gather in memory, Flush passes them on,
 * and only Commit makes them appear under the real name. When Flush or Commit fails, Abandon drops
 * the temporary file before Fail throws. The global fileFaults is shared by both classes, so its
 * counts run across all open files.
 */
#include "console/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/fatal.h"

namespace tav {

FileFaults fileFaults;

namespace {

// Counts the call and tells whether the plan makes it fail; sets errno if so.
bool InjectedFailure(FileOp op) {
  // Counted before the plan is searched, so nth 1 hits the first call. An Open entry with nth 2
  // lets one open pass and fails the next, whether a reader or a writer makes it.
  const int n = ++fileFaults.calls[static_cast<int>(op)];
  for (const FileFault& f : fileFaults.plan) {
    if (f.op == op && f.nth == n) {
      errno = f.error;
      return true;
    }
  }
  return false;
}

[[noreturn]] void Fail(const std::string& file, const char* action, int error) {
  throw FatalError{file, action, error};
}

constexpr size_t kWriteChunk = 65536;

}  // namespace

std::string FatalError::Report() const {
  return "tavorine: cannot " + action + " " + file + ": " + std::strerror(error) + " (error " +
         std::to_string(error) + ")";
}

ByteReader::~ByteReader() {
  if (fd_ >= 0) ::close(fd_);
}

int ByteReader::Open(const std::string& name) {
  name_ = name;
  if (InjectedFailure(FileOp::Open)) return errno;
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  // Opening a folder read-only succeeds, so it has to be turned away here rather than at the first
  // read.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return EISDIR;
  }
  fd_ = fd;
  size_ = static_cast<long>(st.st_size);
  length_ = next_ = 0;
  atEnd_ = false;
  return 0;
}

void ByteReader::Refill() {
  next_ = length_ = 0;
  if (InjectedFailure(FileOp::Read)) Fail(name_, "read", errno);
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) Fail(name_, "read", errno);
  if (got == 0) atEnd_ = true;
  length_ = static_cast<size_t>(got);
}

bool ByteReader::ReadByte(uint8_t& byte) {
  if (next_ == length_) {
    if (atEnd_ || fd_ < 0) return false;
    Refill();
    if (length_ == 0) return false;
  }
  byte = buffer_[next_++];
  return true;
}

void ByteReader::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  // Forgotten before the close, so the destructor cannot close the same number again when Fail
  // throws.
  fd_ = -1;
  const bool injected = InjectedFailure(FileOp::Close);
  // Kept now because the real close, which runs even for an injected failure, may change errno.
  const int error = errno;
  if (::close(fd) != 0) Fail(name_, "close", errno);
  if (injected) Fail(name_, "close", error);
}

SafeWriter::~SafeWriter() {
  Abandon();
}

void SafeWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
}

void SafeWriter::Create(const std::string& name) {
  Abandon();
  name_ = name;
  buffer_.clear();
  buffer_.reserve(kWriteChunk);
  if (InjectedFailure(FileOp::Open)) Fail(name_, "create a new", errno);
  // The temporary file lies beside the named one, so the rename stays in its folder.
  const size_t slash = name.rfind('/') + 1;  // 0 when the name has no folder
  // For "a/B.GRD" slash is 2 and the pattern "a/.B.GRD.XXXXXX"; mkostemp replaces the X's in
  // place, so pattern then holds the real name.
  std::string pattern = name.substr(0, slash) + "." + name.substr(slash) + ".XXXXXX";
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) Fail(name_, "create a new", errno);
  fd_ = fd;
  tempName_ = pattern;
  // mkstemp makes the file private; a saved file gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd_, 0666 & ~mask);
}

void SafeWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    if (InjectedFailure(FileOp::Write)) {
      // Saved first, since the close and unlink in Abandon may overwrite errno.
      const int error = errno;
      Abandon();
      Fail(name_, "write", error);
    }
    const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Abandon();
      Fail(name_, "write", error);
    }
    // A write may take only part: if 4096 of 65536 bytes went out, the next round sends the
    // remaining 61440.
    done += static_cast<size_t>(put);
  }
  buffer_.clear();
}

void SafeWriter::PutByte(uint8_t byte) {
  buffer_.push_back(byte);
  if (buffer_.size() >= kWriteChunk) Flush();
}

void SafeWriter::Put(std::string_view bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (buffer_.size() >= kWriteChunk) Flush();
}

void SafeWriter::Commit() {
  Flush();
  auto failWith = [this](const char* action, int error) {
    Abandon();
    Fail(name_, action, error);
  };
  if (InjectedFailure(FileOp::Sync)) failWith("sync", errno);
  if (::fsync(fd_) != 0) failWith("sync", errno);
  const int fd = fd_;
  fd_ = -1;
  const bool injected = InjectedFailure(FileOp::Close);
  const int injectedError = errno;
  if (::close(fd) != 0) failWith("close", errno);
  if (injected) failWith("close", injectedError);
  if (InjectedFailure(FileOp::Rename)) failWith("rename", errno);
  if (::rename(tempName_.c_str(), name_.c_str()) != 0) failWith("rename", errno);
  // After the rename nothing is left under the temporary name; clearing it keeps the destructor
  // from trying to unlink it.
  tempName_.clear();
  // Make the rename itself durable.
  const size_t slash = name_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : name_.substr(0, slash + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

bool FileExists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0;
}

}  // namespace tav
