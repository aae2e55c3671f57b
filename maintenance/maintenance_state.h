#pragma once
// What the word-file maintenance screen knows while it is open: its mode, the
// word being typed, the key map and the page of words on the left. Built
// afresh each time the screen opens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

// Stands for "no word" in the page words; sorts after every other word.
inline constexpr std::string_view kEndMarker = "ZZZZZZZZZ";
// The character that a ligature key maps to; it types the two letters AE.
inline constexpr uint8_t kLigatureMapped = 146;

struct MaintenanceState {
  int maintenanceMode = 0;            // 0 menu, 1 recording, 2 removing, 3 displaying from a word
  std::string typedWord;              // 0 to 9 letters typed in modes 1 to 3
  std::array<uint8_t, 256> keyMap{};  // the letter a key types, or 0 when it types nothing
  std::array<std::string, 3> messageLines;  // the refusal shown by MessagePanel
  bool success = false;                     // the last Return recorded or removed a word

  // The page of words in the left column.
  std::string startWord;     // the page starts at the first word not smaller than this
  std::string firstShown;    // the word on the first row; empty while the store is empty
  std::string secondShown;   // the word on the second row, or kEndMarker
  std::string lastShown;     // the word on the 18th row of a full page, or kEndMarker
  std::string nextPageWord;  // the first word after a full page, or kEndMarker
};

// The state of the open screen. Reset with `maintenance = MaintenanceState{};`
extern MaintenanceState maintenance;

}  // namespace tav
