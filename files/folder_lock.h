#pragma once
// One program per folder: the lock file beside the word file, held with an
// exclusive flock for the whole run. The kernel drops it when the process
// ends in any way, so no lock outlives its program; a program that ends
// normally also removes the file.
#include <string>

namespace tav {

inline constexpr const char* kLockFileName = "TAVORINE.LCK";

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // Takes the lock of the current folder and writes this process's id in
  // it. Empty on success, else the problem in one line. A folder that takes
  // no new file and has no lock file yet is run in without a lock.
  std::string Take();

 private:
  int fd_ = -1;
  bool removeAtEnd_ = false;
};

}  // namespace tav
