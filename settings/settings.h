#pragma once
// The user's personalisation: 15 pairs of small numbers. Pairs 1 to 12 are
// colour pairs (background paper[i], text ink[i]); 13 to 15 hold options.
// Held for the whole run and read directly by every screen.
#include <array>
#include <cstdint>

namespace tav {

// Colour pairs by role.
enum ColourPair : int {
  firstColour = 1,
  secondColour = 2,
  warningColour = 3,
  keyColour = 4,
  oneLetterColour = 5,
  blackSquareColour = 6,
  manyLettersColour = 7,
  middleLettersColour = 8,
  fewLettersColour = 9,
  emptySquareColour = 10,
  possibleWordsColour = 11,
  gridOutlineColour = 12,
};

inline constexpr int kPairCount = 15;
inline constexpr const char* kSettingsFileName = "TAVORINE.YOU";
inline constexpr int kSettingsFileSize = 30;

struct Settings {
  std::array<uint8_t, kPairCount + 1> paper{};  // 1-based; [0] unused
  std::array<uint8_t, kPairCount + 1> ink{};    // 1-based; [0] unused

  // The option bytes of pairs 13 to 15.
  uint8_t& warningBell() { return paper[13]; }
  uint8_t& warningFlash() { return ink[13]; }
  uint8_t& callRinging() { return paper[14]; }
  uint8_t& callVisual() { return ink[14]; }
  uint8_t& spareOption() { return paper[15]; }
  uint8_t& aeLigatureKeys() { return ink[15]; }

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The record in use. A fresh `Settings{}` is all zeros; see DefaultSettings().
extern Settings settings;

// Largest value accepted per byte, as '0' + value, for paper[1..15] and ink[1..15].
inline constexpr const char* kPaperLimits = "777777777777121";
inline constexpr const char* kInkLimits = "????7?7777??121";

Settings DefaultSettings();
// Sets every byte to its default; does not write the file.
void SetDefaultSettings();
// Reads TAVORINE.YOU; a missing, misshapen or out-of-range file gives the
// defaults, written back at once. A FIFO, device or socket in its place
// gives the defaults and is left as it is.
void LoadSettings();
// Writes the 30 bytes of the record, whatever they hold; nothing when a
// FIFO, device or socket stands in place of the file.
void SaveSettings();

}  // namespace tav
