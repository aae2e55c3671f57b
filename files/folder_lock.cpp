#include "files/folder_lock.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "files/files.h"

namespace tav {

namespace {

constexpr int kLockOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
constexpr int kLockAttempts = 20;

// The process id written in a lock file, 0 when there is none.
long LockHolderId(int fd) {
  char text[24] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  long id = 0;
  for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9' && id < 1'000'000'000; ++i) {
    id = id * 10 + (text[i] - '0');
  }
  return id;
}

std::string LockPath(const std::string& folder) {
  return folder + kLockFileName;
}

// The user a file belongs to, by name when the system knows it.
std::string OwnerOf(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::array<char, 4096> text{};
  if (::getpwuid_r(uid, &entry, text.data(), text.size(), &found) == 0 && found != nullptr) {
    return found->pw_name;
  }
  return "user " + std::to_string(uid);
}

// A lock file the program cannot use, said in words: what it is and what to do.
std::string UnusableLock(const std::string& where, int error) {
  struct stat st {};
  if (::lstat(LockPath("").c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return where + " is a symbolic link: remove it";
    if (st.st_uid != ::geteuid()) {
      return where + " belongs to " + OwnerOf(st.st_uid) +
             " and cannot be opened: it may be removed once no TAVORINE runs there";
    }
  }
  return "cannot open the lock file " + where + ": " + std::strerror(error);
}

}  // namespace

FolderLock::~FolderLock() {
  if (fd_ < 0) return;
  // Removed while it is still held, so that whoever opens it next either
  // finds it gone or finds it no longer the file at that name (see Take).
  if (removeAtEnd_) ::unlink(LockPath("").c_str());
  ::close(fd_);
}

std::string FolderLock::Take() {
  const std::string path = LockPath("");
  const std::string where = AbsoluteFolder("") + "/" + kLockFileName;
  // The file may be removed by the program that held it between our open and
  // our lock: then the lock is on a file nobody else will open, and we try again.
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kLockOpenFlags, 0644);
    if (fd < 0 && RefusesNewFiles(errno)) {
      writable = false;
      fd = ::open(path.c_str(), O_RDONLY | kLockOpenFlags);
      if (fd < 0 && errno == ENOENT) return {};
    }
    if (fd < 0) return UnusableLock(where, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      ::close(fd);
      return "cannot use the lock file " + where + ": it is not a regular file";
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      const long holder = LockHolderId(fd);
      ::close(fd);
      if (error != EWOULDBLOCK) return "cannot lock " + where + ": " + std::strerror(error);
      // Another user's program: named, so that the user knows whom to ask.
      std::string running = "TAVORINE is already running in " + AbsoluteFolder("");
      if (holder > 0) running += " (process " + std::to_string(holder);
      if (st.st_uid != ::geteuid()) {
        running += (holder > 0 ? ", " : " (") + std::string("run by ") + OwnerOf(st.st_uid);
      }
      return running + (holder > 0 || st.st_uid != ::geteuid() ? ")" : "");
    }
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != st.st_dev ||
        named.st_ino != st.st_ino) {
      ::close(fd);
      continue;
    }
    fd_ = fd;
    removeAtEnd_ = writable;
    if (writable) {
      const std::string id = std::to_string(static_cast<long>(::getpid())) + "\n";
      if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t put = ::pwrite(fd_, id.data(), id.size(), 0);
      }
    }
    return {};
  }
  return "cannot lock " + where + ": it keeps being replaced";
}

}  // namespace tav
