#pragma once
// Files in the current folder by plain name. Reading reports the open's error
// number; writing goes to a temporary file in the same folder that is flushed,
// synced and renamed over the old file, so a failure leaves the old file whole.
// Every failure after the open throws FatalError.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// The seam where tests make any file call fail with a chosen error number.
enum class FileOp { Open, Read, Write, Sync, Rename, Close };
inline constexpr int kFileOpCount = 6;

struct FileFault {
  FileOp op;
  int nth;    // fails the nth call of that kind (1-based), counted from the last reset
  int error;  // errno to report, such as ENOSPC, EIO, EACCES
};

struct FileFaults {
  std::vector<FileFault> plan;
  std::array<int, kFileOpCount> calls{};  // calls made so far, per kind
};
// Reset with `fileFaults = {};`
extern FileFaults fileFaults;

class ByteReader {
 public:
  ByteReader() = default;
  ~ByteReader();
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  // 0 on success, otherwise the error number (EISDIR for a folder).
  int Open(const std::string& name);
  // False at the end of the file.
  bool ReadByte(uint8_t& byte);
  long Size() const { return size_; }
  void Close();

 private:
  void Refill();
  int fd_ = -1;
  std::string name_;
  long size_ = 0;
  std::array<uint8_t, 65536> buffer_{};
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

  void Create(const std::string& name);
  void PutByte(uint8_t byte);
  void Put(std::string_view bytes);
  // Flush, sync, close and rename over the named file.
  void Commit();

 private:
  void Flush();
  void Abandon();
  int fd_ = -1;
  std::string name_;
  std::string tempName_;
  std::vector<uint8_t> buffer_;
};

// Whether a file of that name exists in the current folder (for tests and tools).
bool FileExists(const std::string& name);

}  // namespace tav
