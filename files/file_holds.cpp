/*
 * Keeps exclusive flocks on files in one shared table, which pairs each name with an open
 * descriptor and the file's device and inode. HoldFile adds entries and ReleaseFile closes them;
 * an entry with descriptor -1 is a name that has no locked file yet. An flock belongs to one
 * opening of a file, so a second open in this same process is refused too, and only the table
 * tells own holds from foreign ones. When a file is replaced, a HoldCarrier is built before the
 * rename and told after it through Renamed; the table must not change in between, since the
 * carrier points into it.
 */
#include "files/file_holds.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/files.h"

namespace tav {

FileHolds fileHolds;

namespace {

// A probe of another process (a tool asking whether the file is free) holds
// the file for an instant: tried again this often before it counts.
constexpr int kHoldAttempts = 10;
// Ten tries 10,000 microseconds apart make a start wait about 100 ms at most.
constexpr useconds_t kHoldRetryMicroseconds = 10'000;

// Read access is enough for an flock. O_NONBLOCK keeps a FIFO from blocking the open, and
// O_CLOEXEC keeps an executed child from inheriting the descriptor and the lock with it.
int OpenToHold(const std::string& name) {
  return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool SameFile(const struct stat& st, dev_t device, ino_t inode) {
  return st.st_dev == device && st.st_ino == inode;
}

HeldFile* HeldHere(const struct stat& st) {
  for (HeldFile& held : fileHolds.held) {
    if (held.fd >= 0 && SameFile(st, held.device, held.inode)) return &held;
  }
  return nullptr;
}

// The process with the exclusive flock on the file, from the kernel's list
// of locks, and the folder it runs in.
std::optional<FileHolder> WriterOf(const struct stat& st) {
  std::FILE* locks = std::fopen("/proc/locks", "re");
  if (locks == nullptr) return std::nullopt;
  std::optional<FileHolder> found;
  char line[256];
  while (!found && std::fgets(line, sizeof line, locks) != nullptr) {
    char kind[16] = {};
    char access[16] = {};
    long process = 0;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long inode = 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:02:56789 0 EOF"; a waiter's has "->".
    if (std::sscanf(line, "%*d: %15s %*s %15s %ld %x:%x:%lu", kind, access, &process, &major,
                    &minor, &inode) != 6) {
      // The sample line gives FLOCK, WRITE, 1234, 8, 2 and 56789, six values. In a waiter's line
      // the arrow shifts the fields, so a word stands where the number is due and the count stays
      // below six.
      continue;
    }
    if (std::string_view(kind) != "FLOCK" || std::string_view(access) != "WRITE") continue;
    if (makedev(major, minor) != st.st_dev || inode != st.st_ino) continue;
    FileHolder holder;
    holder.process = process;
    const std::string cwd = "/proc/" + std::to_string(process) + "/cwd";
    char folder[4096];
    const ssize_t got = ::readlink(cwd.c_str(), folder, sizeof folder - 1);
    // The link may be unreadable, as for another user's process; the folder then stays empty and
    // HoldFile names the file's own folder instead.
    if (got > 0) holder.folder.assign(folder, static_cast<size_t>(got));
    found = holder;
  }
  std::fclose(locks);
  return found;
}

}  // namespace

std::string AlreadyRunning(const std::string& folder, long process) {
  return "TAVORINE is already running in " + folder +
         (process > 0 ? " (process " + std::to_string(process) + ")" : std::string());
}

std::string HoldFile(const std::string& name) {
  if (memoryFiles.inUse) return {};
  ReleaseFile(name);
  HeldFile held;
  held.name = name;
  const int fd = OpenToHold(name);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    // The name is kept without a descriptor so that HoldCarrier can match it when a write creates
    // the file.
    fileHolds.held.push_back(held);
    return {};
  }
  // Two names of one file (the grid file named as the word file): one hold.
  if (HeldHere(st) != nullptr) {
    ::close(fd);
    return {};
  }
  for (int attempt = 0; attempt < kHoldAttempts; ++attempt) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      held.fd = fd;
      held.device = st.st_dev;
      held.inode = st.st_ino;
      fileHolds.held.push_back(held);
      return {};
    }
    // A file system without locks: the folder lock is all there is.
    if (errno != EWOULDBLOCK) break;
    // A passing shared probe is listed as READ, so no writer is found and the loop tries again; a
    // real holder ends it at once.
    if (const std::optional<FileHolder> holder = WriterOf(st)) {
      ::close(fd);
      return AlreadyRunning(
          holder->folder.empty() ? AbsoluteFolder(FolderOf(RealTarget(name))) : holder->folder,
          holder->process);
    }
    ::usleep(kHoldRetryMicroseconds);
  }
  ::close(fd);
  if (errno == EWOULDBLOCK) return AlreadyRunning(AbsoluteFolder(FolderOf(RealTarget(name))), 0);
  return {};
}

void ReleaseFile(const std::string& name) {
  for (auto at = fileHolds.held.begin(); at != fileHolds.held.end(); ++at) {
    if (at->name != name) continue;
    if (at->fd >= 0) ::close(at->fd);
    fileHolds.held.erase(at);
    return;
  }
}

void MoveHold(const std::string& from, const std::string& to) {
  // With an unchanged name, this process's own lock also makes HolderOfFile report a holder, so an
  // existing hold is left alone.
  if (from == to && HolderOfFile(to)) return;
  ReleaseFile(from);
  // Refused only when another program holds it, which the caller has seen to.
  HoldFile(to);
}

bool HeldByOtherProcess(const std::string& name) {
  if (memoryFiles.inUse) return false;
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return false;
  // Must come before the probe, which would take this process's own hold for a foreign one.
  if (HeldHere(st) != nullptr) return false;
  return HolderOfFile(name).has_value();
}

void ReleaseAllFiles() {
  for (const HeldFile& held : fileHolds.held) {
    if (held.fd >= 0) ::close(held.fd);
  }
  fileHolds = {};
}

std::optional<FileHolder> HolderOfFile(const std::string& name) {
  if (memoryFiles.inUse) return std::nullopt;
  const int fd = OpenToHold(name);
  if (fd < 0) return std::nullopt;
  std::optional<FileHolder> holder;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // A shared lock is refused only by an exclusive one, so simultaneous probes do not disturb
    // each other.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      ::flock(fd, LOCK_UN);
    } else if (errno == EWOULDBLOCK) {
      // An unidentified writer still counts as a holder, with process 0 and no folder.
      holder = WriterOf(st).value_or(FileHolder{});
    }
  }
  ::close(fd);
  return holder;
}

HoldCarrier::HoldCarrier(const std::string& target, int fd) {
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  for (HeldFile& held : fileHolds.held) {
    const bool same = held.fd >= 0 ? exists && SameFile(st, held.device, held.inode)
                                   : RealTarget(held.name) == target;
    if (same) {
      held_ = &held;
      break;
    }
  }
  if (held_ == nullptr) return;
  // The duplicate shares the writer's open file, so the lock taken through it outlasts the writer
  // closing its own descriptor.
  newFd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (newFd_ >= 0 && ::flock(newFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(newFd_);
    newFd_ = -1;
  }
}

HoldCarrier::~HoldCarrier() {
  // Still set only if Renamed did not take it over; closing it leaves the former hold as it was.
  if (newFd_ >= 0) ::close(newFd_);
}

void HoldCarrier::Renamed() {
  if (held_ == nullptr || newFd_ < 0) return;
  struct stat st {};
  if (::fstat(newFd_, &st) != 0) return;
  if (held_->fd >= 0) ::close(held_->fd);
  held_->fd = newFd_;
  held_->device = st.st_dev;
  held_->inode = st.st_ino;
  newFd_ = -1;
}

}  // namespace tav
