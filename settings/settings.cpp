#include "settings/settings.h"

#include "files/files.h"

namespace tav {

Settings settings = DefaultSettings();

Settings DefaultSettings() {
  // As file bytes: 30 33 31 34 37 30 35 31 32 30 33 36 31 31 31
  //                3F 3E 34 30 30 38 35 31 32 34 30 3E 30 30 30
  static constexpr uint8_t kPaper[kPairCount] = {0, 3, 1, 4, 7, 0, 5, 1, 2, 0, 3, 6, 1, 1, 1};
  static constexpr uint8_t kInk[kPairCount] = {15, 14, 4, 0, 0, 8, 5, 1, 2, 4, 0, 14, 0, 0, 0};
  Settings s;
  for (int i = 1; i <= kPairCount; ++i) {
    s.paper[i] = kPaper[i - 1];
    s.ink[i] = kInk[i - 1];
  }
  return s;
}

void SetDefaultSettings() {
  settings = DefaultSettings();
}

namespace {

// Reads 15 bytes into `values`, against `limits`; false if any is out of range.
// A bad byte leaves its value unchanged and reading goes on to the end.
bool ReadHalf(ByteReader& file, const char* limits, std::array<uint8_t, kPairCount + 1>& values) {
  bool valid = true;
  for (int k = 1; k <= kPairCount; ++k) {
    uint8_t b = 0;
    if (!file.ReadByte(b)) return false;
    if (b < '0' || b > static_cast<uint8_t>(limits[k - 1])) {
      valid = false;
    } else {
      values[k] = static_cast<uint8_t>(b - '0');
    }
  }
  return valid;
}

}  // namespace

void LoadSettings() {
  ByteReader file;
  const int error = file.Open(kSettingsFileName);
  if (error != 0) {
    SetDefaultSettings();
    // A FIFO or a device is nobody's settings file to replace.
    if (error != kNotRegularFile) SaveSettings();
    return;
  }
  if (file.Size() != kSettingsFileSize) {
    SetDefaultSettings();
    file.Close();
    SaveSettings();
    return;
  }
  const bool paperValid = ReadHalf(file, kPaperLimits, settings.paper);
  const bool inkValid = ReadHalf(file, kInkLimits, settings.ink);
  file.Close();
  if (!paperValid || !inkValid) {
    SetDefaultSettings();
    SaveSettings();
  }
}

void SaveSettings() {
  // The settings stay for this run only: writing to a FIFO would wait for a
  // reader, and replacing it would undo the user's own setup.
  if (SpecialFile(kSettingsFileName)) return;
  SafeWriter file;
  file.Create(kSettingsFileName);
  for (int k = 1; k <= kPairCount; ++k) file.PutByte(static_cast<uint8_t>('0' + settings.paper[k]));
  for (int k = 1; k <= kPairCount; ++k) file.PutByte(static_cast<uint8_t>('0' + settings.ink[k]));
  file.Commit();
}

}  // namespace tav
