#pragma once
// The key vocabulary of the whole program: the character codes the screens
// test, and the PC scan codes that follow a 0 for an extended key.
#include <cstdint>

namespace tav {

// Character codes.
inline constexpr uint8_t kBackspace = 8;
inline constexpr uint8_t kCtrlL = 12;
inline constexpr uint8_t kReturn = 13;
inline constexpr uint8_t kCtrlZ = 26;
inline constexpr uint8_t kEscape = 27;

// PC scan codes of the extended keys.
enum ScanCode : uint8_t {
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

}  // namespace tav
