#pragma once
// Files in the current folder by plain name. Reading opens only regular files,
// never waits on the open and reports its error number. Writing follows a
// symbolic link to the real file and keeps its mode, owner and group: the new
// bytes go to a temporary file beside it (unnamed where the file system
// allows, else with a marked name) that is flushed, synced and renamed over
// it, so a failure leaves the old file whole. A file with several hard
// links, or one in a folder that refuses new files, is rewritten in place.
// Every failure after the open throws FatalError.
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The seam where tests make any file call fail with a chosen error number.
enum class FileOp { Open, Read, Write, Sync, Rename, Close };
inline constexpr int kFileOpCount = static_cast<int>(FileOp::Close) + 1;  // Close is the last

struct FileFault {
  FileOp op;
  int nth;    // fails the nth call of that kind (1-based), counted from the last reset
  int error;  // errno to report, such as ENOSPC, EIO, EACCES
};

struct FileFaults {
  std::vector<FileFault> plan;
  std::array<int, kFileOpCount> calls{};  // calls made so far, per kind
  // Told of every call before it is made (a test raises a signal in a write).
  std::function<void(FileOp)> onCall{};
  // False makes every temporary a named one, as on a file system that
  // takes no unnamed file.
  bool unnamedTemporaries = true;
};
// Reset with `fileFaults = {};`
extern FileFaults fileFaults;

// The error number given for a FIFO, a device or a socket in place of a file:
// the one the system itself gives when such a file is opened without waiting
// (a socket, a FIFO with no reader).
inline constexpr int kNotRegularFile = ENXIO;

// The most that is read of one file: far more than the largest real list,
// few enough that an endless or huge input is refused before memory runs
// out. Beyond it a read fails with EFBIG.
inline constexpr long kMostListBytes = 64L << 20;
inline constexpr long kMostGridBytes = 1L << 20;

// The seam where the fuzz targets keep the files in memory, by name, so that
// no input touches the disk. Reset with `memoryFiles = {};`
struct MemoryFiles {
  bool inUse = false;
  std::map<std::string, std::string> files;
};
extern MemoryFiles memoryFiles;

class ByteReader {
 public:
  ByteReader() = default;
  ~ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // 0 on success, otherwise the error number: EISDIR for a folder,
  // kNotRegularFile for a FIFO, a device or a socket, EFBIG for a file of
  // more than `most` bytes. A file that grows past `most` while it is read
  // fails the read with EFBIG.
  int Open(const std::string& name, long most = kMostListBytes);
  // False at the end of the file.
  bool ReadByte(uint8_t& byte);
  long Size() const { return size_; }
  void Close();
  // Called before each block of the file is read, so that a long read can
  // keep the screen up to date and answer a stop.
  std::function<void()> beforeBlock;

 private:
  int OpenInMemory();
  void Refill();
  int fd_ = -1;
  std::string name_;
  long size_ = 0;
  long most_ = kMostListBytes;
  long readSoFar_ = 0;
  const std::string* memory_ = nullptr;  // the file in memoryFiles, when in use
  size_t memoryRead_ = 0;
  std::array<uint8_t, 65536> buffer_;  // filled by each read, so never cleared
  size_t length_ = 0;
  size_t next_ = 0;
  bool atEnd_ = false;
};

class SafeWriter {
 public:
  SafeWriter() = default;
  // Removes the temporary file when Commit was not reached.
  ~SafeWriter();
  SafeWriter(const SafeWriter&) = delete;
  SafeWriter& operator=(const SafeWriter&) = delete;

  // The tools' temporaries have names of their own, so that the program
  // can remove those left in its folder without touching anybody else's.
  enum class Temporary { kProgram, kTool };
  void Create(const std::string& name, Temporary kind = Temporary::kProgram);
  void PutByte(uint8_t byte);
  void Put(std::string_view bytes);
  // Flush, sync, close and rename over the real file (or, in place: truncate,
  // write, sync, close).
  void Commit();
  // Whether the file is being rewritten in place rather than replaced.
  bool InPlace() const { return mode_ == Mode::kInPlace; }

 private:
  // How the bytes reach the file: a temporary renamed over it, the file
  // itself rewritten, or the in-memory files of the tests.
  enum class Mode { kReplace, kInPlace, kInMemory };
  bool CreateTemporary(Temporary kind, int& error);
  void OpenInPlace(int createError);
  void Flush();
  void CommitInPlace();
  void NameUnnamed();
  void Sync();
  void Close();
  [[noreturn]] void AbandonAndFail(const char* action, int error);
  void Abandon();
  int fd_ = -1;
  std::string name_;      // as the caller named it, for reports
  std::string target_;    // the real file, symbolic links followed
  std::string tempName_;  // empty while the temporary is unnamed
  bool unnamed_ = false;
  std::string_view mark_;  // what the temporary's name holds after its file's name
  Mode mode_ = Mode::kReplace;
  std::vector<uint8_t> buffer_;
};

// Removes the temporary file of the write going on, if there is one. Safe in
// a signal handler: it only calls unlink on a name kept in a static buffer.
void RemoveTemporaryOfWrite();

// A write past the process's file-size limit (ulimit -f) is refused with
// EFBIG and reported like any failed write, instead of SIGXFSZ ending the
// process with the terminal raw and the temporary left. Called once at the
// start of each program.
void IgnoreFileSizeSignal();

// Whether a file of that name exists in the current folder (for tests and tools).
bool FileExists(const std::string& name);
// Whether the name leads to a FIFO, a device or a socket.
bool SpecialFile(const std::string& name);
// The file a name leads to once every symbolic link is followed (the name
// itself when it is no link); a link to nothing leads to the missing file.
std::string RealTarget(const std::string& name);
// Removes the temporary files that a write of the named file left beside its
// real target (a write cut short by SIGKILL or a crash) and that are older
// than `before` (seconds since the epoch). Only files with the mark of this
// program's temporaries in their name that are also this user's, single
// links, and text: a user's backup or draft beside them is never touched.
void RemoveLeftTemporaries(const std::string& name, long long before);
// The same for the tools' temporaries in the current folder, whatever file
// they were for.
void RemoveLeftToolTemporaries(long long before);
// Whether a failed open or create says that the folder takes no new file
// (or may not be written by this user): EACCES, EPERM or EROFS.
bool RefusesNewFiles(int error);

// The folder part of a path, with its slash ("" for a plain name).
std::string FolderOf(const std::string& path);
// A folder ("" the current one) as an absolute name, for messages.
std::string AbsoluteFolder(const std::string& folder);

}  // namespace tav
