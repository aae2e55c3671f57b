#pragma once
// The screen kit every screen draws and reads keys with: GetKey and the two
// key globals, FillBox, the start attribute, key labels, the return prompt.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "console/attr.h"
#include "console/console.h"
#include "console/keys.h"
#include "settings/settings.h"

namespace tav {

// The key codes and scan codes are those of console/keys.h.
struct ScreenKit {
  Attr startAttr;        // the user's colours, taken once at start
  uint8_t lastKey = 0;   // character of the last key; 0 for an extended key
  uint8_t lastScan = 0;  // scan code of the last extended key; 0 otherwise
};
extern ScreenKit kit;

// Waits for one key and sets kit.lastKey and kit.lastScan.
void GetKey();
// Paints columns x1..x2 of rows y1..y2 in paper[pair]. With restore the
// attribute goes back to startAttr, otherwise the text colour becomes
// ink[pair] so the texts written next are in that pair.
void FillBox(int x1, int y1, int x2, int y2, int pair, bool restore);
// "Press the  Return  key to come back to the main menu", until Return, Esc or 9.
void ReturnToMenuPrompt();

// A box of rows 5 to 19 in colour pair 3 with the warning signal and three
// lines at `col` of rows 10, 12 and 14, then the return prompt.
void RefusalBox(int col, std::string_view first, std::string_view second, std::string_view third);

// Small helpers over the console.
void SetPair(int pair);
void RestoreStartAttr();
void WriteAt(int col, int row, std::string_view text);
// Writes a key label in colour pair 4, leaving that pair in force.
void KeyLabelAt(int col, int row, std::string_view label);
// Waits, without taking it, until a key is waiting.
void WaitUntilKeyWaiting();
// Takes every key already waiting.
void DropWaitingKeys();
// Takes keys until Return, every other key ignored.
void WaitForReturn();
// Takes keys until Y or N, in either case, every other key ignored: true for Y.
bool AnswerIsYes();

// The clock's hundredths of a second.
using Hundredths = std::chrono::duration<long, std::centi>;
// The clock time since `start`: a clock that passes midnight wraps to 0.
Hundredths ElapsedSince(const TimeOfDay& start);
// Upper case of an ASCII letter; any other code unchanged.
uint8_t UpperCase(uint8_t key);
bool IsLetter(uint8_t key);

}  // namespace tav
