#pragma once
// One writer per file, whatever name leads to it. A running program holds
// its word file and its grid file themselves: an exclusive flock on the real
// file, after every link, so that a second program or a tool naming the
// same file by another path, a symbolic link or a hard link finds it held.
// A write that replaces a held file takes the hold onto the new file before
// the rename, so the file is never free in between. A name held before its
// file exists is held from the write that makes it. The kernel drops every
// hold when the process ends in any way.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tav {

struct HeldFile {
  std::string name;  // as the caller named it
  int fd = -1;       // the real file's open, -1 while it does not exist
  dev_t device = 0;
  ino_t inode = 0;
};

// The files this process holds.
struct FileHolds {
  std::vector<HeldFile> held;
};
extern FileHolds fileHolds;

// Holds the file `name` leads to. Empty on success (also for a file that
// does not exist yet, or that is no regular file: it is refused where it is
// opened), else the problem in one line: for a file another program holds,
// the folder lock's own message with that program's folder and id.
std::string HoldFile(const std::string& name);
// Gives up the hold taken for `name`, if there is one.
void ReleaseFile(const std::string& name);
// The program's grid file changes (another grid on the shelf, a new
// grid's file): the hold goes from the one to the other.
void MoveHold(const std::string& from, const std::string& to);
// Whether another process holds the file `name` leads to.
bool HeldByOtherProcess(const std::string& name);
// Gives up every hold (for a fresh start of the program's records).
void ReleaseAllFiles();

// The program that holds the file `name` leads to, if another process holds it.
struct FileHolder {
  long process = 0;    // 0 when it cannot be told
  std::string folder;  // the holder's folder, absolute; empty when it cannot be told
};
std::optional<FileHolder> HolderOfFile(const std::string& name);
// "TAVORINE is already running in FOLDER (process N)".
std::string AlreadyRunning(const std::string& folder, long process);

// For SafeWriter: when `target` (a real file) is held, the new file open on
// `fd` takes the hold before it is renamed over `target`; `Renamed` then
// gives the former file up, `NotRenamed` the new one.
class HoldCarrier {
 public:
  HoldCarrier(const std::string& target, int fd);
  ~HoldCarrier();
  HoldCarrier(const HoldCarrier&) = delete;
  HoldCarrier& operator=(const HoldCarrier&) = delete;
  void Renamed();

 private:
  HeldFile* held_ = nullptr;
  int newFd_ = -1;
};

}  // namespace tav
