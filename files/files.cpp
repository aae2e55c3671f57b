#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/fatal.h"
#include "files/file_holds.h"

namespace tav {

FileFaults fileFaults;
MemoryFiles memoryFiles;

namespace {

// Counts the call and tells whether the plan makes it fail; sets errno if so.
bool InjectedFailure(FileOp op) {
  if (fileFaults.onCall) fileFaults.onCall(op);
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
// More links than this in a row is a loop.
constexpr int kMostLinks = 40;
// The six random characters that end a temporary's name.
constexpr size_t kTemporarySuffix = 6;
// A temporary whose name is all we know of it is removed only when it also
// looks like one of ours within: text, no longer than a list.
constexpr size_t kTemporaryLookedAt = 65536;

std::string BaseOf(const std::string& path) {
  return path.substr(FolderOf(path).size());
}

// What a temporary's name has between the hidden name of its file and the
// random characters: words no user's file name holds by chance, so that a
// left one is told from a backup or a draft of the user's.
constexpr std::string_view kProgramMark = ".tavorine-temporary-";
constexpr std::string_view kToolMark = ".tavorine-tool-temporary-";

// The name a temporary file of `target` starts with: hidden, beside it.
std::string TemporaryPrefix(const std::string& target, std::string_view mark) {
  return FolderOf(target) + "." + BaseOf(target) + std::string(mark);
}

// Six random letters and digits, as mkstemp gives.
std::string RandomSuffix() {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<uint8_t, kTemporarySuffix> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(std::rand());
  }
  std::string suffix;
  for (const uint8_t byte : bytes) suffix += kLetters[byte % kLetters.size()];
  return suffix;
}

// The temporary file of the write going on, for a signal handler to remove.
struct WriteGoingOn {
  char temporary[4096];
  volatile sig_atomic_t known = 0;
};
WriteGoingOn writeGoingOn;

void KeepTemporaryOfWrite(const std::string& name) {
  writeGoingOn.known = 0;
  if (name.size() >= sizeof writeGoingOn.temporary) return;
  std::memcpy(writeGoingOn.temporary, name.c_str(), name.size() + 1);
  writeGoingOn.known = 1;
}

bool RandomCharacters(std::string_view text) {
  if (text.size() != kTemporarySuffix) return false;
  for (const char c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool LeftTemporaryName(const std::string& entry, const std::string& prefix) {
  return entry.size() == prefix.size() + kTemporarySuffix && entry.starts_with(prefix) &&
         RandomCharacters(std::string_view(entry).substr(prefix.size()));
}

// ".NAME.tavorine-tool-temporary-XXXXXX", NAME not empty.
bool LeftToolTemporaryName(std::string_view entry) {
  const size_t tail = kToolMark.size() + kTemporarySuffix;
  if (entry.size() < 2 + tail || entry.front() != '.') return false;
  const std::string_view end = entry.substr(entry.size() - tail);
  return end.starts_with(kToolMark) && RandomCharacters(end.substr(kToolMark.size()));
}

// What every file the program and its tools write is: text, with no control
// character but tab and line ends. A file of another kind is nobody's
// temporary of ours, whatever its name.
bool HoldsOurKindOfText(int fd) {
  std::array<uint8_t, kTemporaryLookedAt> head;
  const ssize_t got = ::pread(fd, head.data(), head.size(), 0);
  if (got < 0) return false;
  for (ssize_t i = 0; i < got; ++i) {
    const uint8_t c = head[static_cast<size_t>(i)];
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
  }
  return true;
}

// Whether the file that `path` names is a temporary we left: a regular file
// of this user with no other link, last changed before `before`, no longer
// than a list and holding text. Looked at through one open, so that what is
// removed is what was looked at (or, at worst, a file swapped in by the
// same user in that instant).
bool LeftByUs(const std::string& path, long long before) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                    st.st_nlink == 1 && st.st_mtime < before && st.st_size <= kMostListBytes &&
                    HoldsOurKindOfText(fd);
  struct stat named {};
  const bool same =
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino;
  ::close(fd);
  return ours && same;
}

// Each temporary of ours in the folder whose name `matches`, last changed
// before `before`.
template <typename Matches>
void RemoveOldFiles(const std::string& folder, long long before, Matches matches) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (!matches(entryName)) continue;
    const std::string path = folder + entryName;
    if (LeftByUs(path, before)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

int TypeError(mode_t mode) {
  return S_ISDIR(mode) ? EISDIR : kNotRegularFile;
}

// "NAME is a FIFO, not a regular file", and the like.
[[noreturn]] void FailNotRegular(const std::string& file, const char* action, mode_t mode) {
  const char* kind = S_ISDIR(mode)    ? "a folder"
                     : S_ISFIFO(mode) ? "a FIFO"
                     : S_ISSOCK(mode) ? "a socket"
                                      : "a device";
  FatalError failure{file, action, TypeError(mode)};
  failure.reason = file + " is " + kind + ", not a regular file";
  throw failure;
}

// The new file gets what the former one had; a file made afresh gets the
// usual permissions (mkstemp makes it private). False when the owner or the
// group cannot be kept.
bool TakeAttributes(int fd, const struct stat* former) {
  if (former == nullptr) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    return true;
  }
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  if ((made.st_uid != former->st_uid || made.st_gid != former->st_gid) &&
      ::fchown(fd, former->st_uid, former->st_gid) != 0) {
    return false;
  }
  // After the change of owner, which may clear the set-id bits.
  return ::fchmod(fd, former->st_mode & 07777) == 0;
}

void SyncFolder(const std::string& path) {
  const std::string folder = FolderOf(path).empty() ? "." : FolderOf(path);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

ByteReader::~ByteReader() {
  if (fd_ >= 0) ::close(fd_);
}

int ByteReader::Open(const std::string& name, long most) {
  name_ = name;
  most_ = most;
  readSoFar_ = 0;
  if (InjectedFailure(FileOp::Open)) return errno;
  if (memoryFiles.inUse) return OpenInMemory();
  // Without waiting: a FIFO would hold the open until a writer came.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return TypeError(st.st_mode);
  }
  if (st.st_size > most) {
    ::close(fd);
    return EFBIG;
  }
  // O_NONBLOCK changes nothing for the reads of a regular file.
  fd_ = fd;
  size_ = static_cast<long>(st.st_size);
  length_ = next_ = 0;
  atEnd_ = false;
  return 0;
}

int ByteReader::OpenInMemory() {
  const auto found = memoryFiles.files.find(name_);
  if (found == memoryFiles.files.end()) return ENOENT;
  if (static_cast<long>(found->second.size()) > most_) return EFBIG;
  memory_ = &found->second;
  memoryRead_ = 0;
  size_ = static_cast<long>(memory_->size());
  length_ = next_ = 0;
  atEnd_ = false;
  return 0;
}

void ByteReader::Refill() {
  next_ = length_ = 0;
  if (beforeBlock) beforeBlock();
  if (InjectedFailure(FileOp::Read)) Fail(name_, "read", errno);
  if (memory_ != nullptr) {
    length_ = memory_->copy(reinterpret_cast<char*>(buffer_.data()), buffer_.size(), memoryRead_);
    memoryRead_ += length_;
    atEnd_ = length_ == 0;
    return;
  }
  ssize_t got;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) Fail(name_, "read", errno);
  if (got == 0) atEnd_ = true;
  length_ = static_cast<size_t>(got);
  // The file grew after it was opened.
  readSoFar_ += static_cast<long>(got);
  if (readSoFar_ > most_) Fail(name_, "read", EFBIG);
}

bool ByteReader::ReadByte(uint8_t& byte) {
  if (next_ == length_) {
    if (atEnd_ || (fd_ < 0 && memory_ == nullptr)) return false;
    Refill();
    if (length_ == 0) return false;
  }
  byte = buffer_[next_++];
  return true;
}

void ByteReader::Close() {
  memory_ = nullptr;
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  const bool injected = InjectedFailure(FileOp::Close);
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
  unnamed_ = false;
  if (!tempName_.empty()) ::unlink(tempName_.c_str());
  tempName_.clear();
  writeGoingOn.known = 0;
}

void SafeWriter::Create(const std::string& name, Temporary kind) {
  Abandon();
  name_ = name;
  buffer_.clear();
  mode_ = memoryFiles.inUse ? Mode::kInMemory : Mode::kReplace;
  if (mode_ == Mode::kInMemory) return;
  buffer_.reserve(kWriteChunk);
  target_ = RealTarget(name);
  struct stat former {};
  const bool exists = ::stat(target_.c_str(), &former) == 0;
  if (!exists && errno != ENOENT) Fail(name_, "write", errno);  // a loop of links, say
  if (exists && !S_ISREG(former.st_mode)) FailNotRegular(name_, "write", former.st_mode);
  // A rename would cut the other links off the new contents.
  if (exists && former.st_nlink > 1) return OpenInPlace(0);
  int error = 0;
  if (CreateTemporary(kind, error)) {
    if (TakeAttributes(fd_, exists ? &former : nullptr)) return;
    Abandon();
    error = EPERM;
  }
  // A folder that takes no new file (or an owner we cannot give the new
  // one) still lets a writable file be rewritten: the words are kept.
  if (exists && RefusesNewFiles(error)) return OpenInPlace(error);
  Fail(name_, "create a new", error);
}

// Unnamed where the file system allows: nothing is left with a name if the
// write is cut short, and the file gets its name only once it is whole.
// Elsewhere, a name with the mark of its kind.
bool SafeWriter::CreateTemporary(Temporary kind, int& error) {
  if (InjectedFailure(FileOp::Open)) {
    error = errno;
    return false;
  }
  mark_ = kind == Temporary::kTool ? kToolMark : kProgramMark;
  if (fileFaults.unnamedTemporaries) {
    const std::string folder = FolderOf(target_).empty() ? "." : FolderOf(target_);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fd_ = fd;
      unnamed_ = true;
      return true;
    }
  }
  std::string pattern = TemporaryPrefix(target_, mark_) + std::string(kTemporarySuffix, 'X');
  const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  fd_ = fd;
  tempName_ = pattern;
  KeepTemporaryOfWrite(tempName_);
  return true;
}

// Opens the real file for writing without emptying it: that waits for
// Commit, when every byte is ready, so that the file is short or empty for
// as little time as can be.
void SafeWriter::OpenInPlace(int createError) {
  const auto fail = [this, createError](int error) {
    if (createError != 0) Fail(name_, "create a new", createError);
    Fail(name_, "rewrite", error);
  };
  if (InjectedFailure(FileOp::Open)) fail(errno);
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = errno;
    ::close(fd);
    fail(S_ISREG(st.st_mode) ? error : TypeError(st.st_mode));
  }
  fd_ = fd;
  mode_ = Mode::kInPlace;
}

void SafeWriter::Flush() {
  size_t done = 0;
  while (done < buffer_.size()) {
    if (InjectedFailure(FileOp::Write)) {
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
    done += static_cast<size_t>(put);
  }
  buffer_.clear();
}

void SafeWriter::PutByte(uint8_t byte) {
  buffer_.push_back(byte);
  if (fd_ >= 0 && mode_ != Mode::kInPlace && buffer_.size() >= kWriteChunk) Flush();
}

void SafeWriter::Put(std::string_view bytes) {
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (fd_ >= 0 && mode_ != Mode::kInPlace && buffer_.size() >= kWriteChunk) Flush();
}

void SafeWriter::Commit() {
  if (mode_ == Mode::kInMemory) {
    memoryFiles.files[name_].assign(buffer_.begin(), buffer_.end());
    mode_ = Mode::kReplace;
    return;
  }
  if (mode_ == Mode::kInPlace) return CommitInPlace();
  Flush();
  Sync();
  if (unnamed_) NameUnnamed();
  // A held file is never free: its hold is on the new file before the rename.
  HoldCarrier hold(target_, fd_);
  Close();
  if (InjectedFailure(FileOp::Rename)) AbandonAndFail("rename", errno);
  if (::rename(tempName_.c_str(), target_.c_str()) != 0) AbandonAndFail("rename", errno);
  hold.Renamed();
  writeGoingOn.known = 0;
  tempName_.clear();
  // Make the rename itself durable.
  SyncFolder(target_);
}

// The whole, synced file gets a marked name beside its target, for the
// instant before the rename; a name taken meanwhile is tried again.
void SafeWriter::NameUnnamed() {
  const std::string descriptor = "/proc/self/fd/" + std::to_string(fd_);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryPrefix(target_, mark_) + RandomSuffix();
    // Linking a descriptor takes a privilege; its /proc name does not.
    if (::linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) != 0 &&
        ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) {
      if (errno == EEXIST) continue;
      AbandonAndFail("rename", errno);
    }
    tempName_ = name;
    KeepTemporaryOfWrite(tempName_);
    unnamed_ = false;
    return;
  }
  AbandonAndFail("rename", EEXIST);
}

void SafeWriter::CommitInPlace() {
  if (::ftruncate(fd_, 0) != 0) AbandonAndFail("write", errno);
  Flush();
  Sync();
  Close();
}

void SafeWriter::Sync() {
  if (InjectedFailure(FileOp::Sync)) AbandonAndFail("sync", errno);
  if (::fsync(fd_) != 0) AbandonAndFail("sync", errno);
}

void SafeWriter::Close() {
  const int fd = fd_;
  fd_ = -1;
  const bool injected = InjectedFailure(FileOp::Close);
  const int injectedError = errno;
  if (::close(fd) != 0) AbandonAndFail("close", errno);
  if (injected) AbandonAndFail("close", injectedError);
}

void SafeWriter::AbandonAndFail(const char* action, int error) {
  Abandon();
  Fail(name_, action, error);
}

bool RefusesNewFiles(int error) {
  return error == EACCES || error == EPERM || error == EROFS;
}

void IgnoreFileSizeSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

bool FileExists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0;
}

bool SpecialFile(const std::string& name) {
  if (memoryFiles.inUse) return false;
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

std::string RealTarget(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t got = ::readlink(path.c_str(), link.data(), link.size());
    if (got <= 0 || static_cast<size_t>(got) >= link.size()) return path;
    link.resize(static_cast<size_t>(got));
    if (link.front() == '/') {
      path = link;
    } else {
      path = FolderOf(path).append(link);
    }
  }
  return path;  // a loop of links: opening it fails with ELOOP
}

void RemoveTemporaryOfWrite() {
  if (writeGoingOn.known) ::unlink(writeGoingOn.temporary);
  writeGoingOn.known = 0;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void RemoveLeftTemporaries(const std::string& name, long long before) {
  const std::string target = RealTarget(name);
  const std::string prefix = "." + BaseOf(target) + std::string(kProgramMark);
  RemoveOldFiles(FolderOf(target), before,
                 [&](const std::string& entry) { return LeftTemporaryName(entry, prefix); });
}

void RemoveLeftToolTemporaries(long long before) {
  RemoveOldFiles("", before, [](const std::string& entry) { return LeftToolTemporaryName(entry); });
}

std::string AbsoluteFolder(const std::string& folder) {
  char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr);
  if (real == nullptr) return folder.empty() ? "." : folder;
  std::string absolute = real;
  std::free(real);
  return absolute;
}

}  // namespace tav
