/*
 * Reads keys, paints boxes and writes text through the console that Con() returns. GetKey leaves
 * its result in the shared kit record, and the waiting loops test it there. Colours stay in force
 * from one call to the next, so the order of FillBox, KeyLabelAt and WriteAt decides how a text
 * looks; RestoreStartAttr ends such a sequence.
 */
#include "kit/kit.h"

#include <string>

#include "kit/signals.h"

namespace tav {

ScreenKit kit;

void GetKey() {
  Console& con = Con();
  kit.lastScan = 0;
  con.WaitForKey();
  kit.lastKey = con.TakeKeyCode();
  // An extended key arrives as two codes, 0 and then its scan code. A 0 with nothing waiting
  // behind it leaves lastScan at 0.
  if (kit.lastKey == 0 && con.KeyWaiting()) {
    kit.lastScan = con.TakeKeyCode();
    kit.lastKey = 0;
  }
}

void FillBox(int x1, int y1, int x2, int y2, int pair, bool restore) {
  Console& con = Con();
  con.SetBackground(settings.paper[pair]);
  // Both end columns count, so 3 to 78 gives 76 blanks. When x2 is below x1 the string is empty,
  // since a negative length would become a huge size_t.
  const std::string blanks(x2 >= x1 ? static_cast<size_t>(x2 - x1 + 1) : 0, ' ');
  for (int y = y1; y <= y2; ++y) {
    con.MoveTo(x1, y);
    con.Write(blanks);
  }
  if (restore) {
    con.SetAttr(kit.startAttr);
  } else {
    con.SetTextColour(settings.ink[pair]);
  }
}

void ReturnToMenuPrompt() {
  FillBox(3, 20, 78, 24, secondColour, false);
  WriteAt(12, 22, "Press the .------. key to come back to the main menu");
  // Covers the dashes of the text: column 12 plus the 10 characters before them is 22.
  KeyLabelAt(22, 22, " Return ");
  RestoreStartAttr();
  do {
    GetKey();
  } while (kit.lastKey != kReturn && kit.lastKey != kEscape && kit.lastKey != '9');
}

void RefusalBox(int col, std::string_view first, std::string_view second, std::string_view third) {
  FillBox(3, 5, 78, 19, warningColour, false);
  WarningSignal();
  WriteAt(col, 10, first);
  WriteAt(col, 12, second);
  WriteAt(col, 14, third);
  ReturnToMenuPrompt();
}

void SetPair(int pair) {
  Con().SetBackground(settings.paper[pair]);
  Con().SetTextColour(settings.ink[pair]);
}

void RestoreStartAttr() {
  Con().SetAttr(kit.startAttr);
}

void WriteAt(int col, int row, std::string_view text) {
  Con().MoveTo(col, row);
  Con().Write(text);
}

void KeyLabelAt(int col, int row, std::string_view label) {
  SetPair(keyColour);
  WriteAt(col, row, label);
}

void WaitUntilKeyWaiting() {
  Con().WaitForKey();
}

void DropWaitingKeys() {
  while (Con().KeyWaiting()) GetKey();
}

namespace {

Hundredths SinceMidnight(const TimeOfDay& t) {
  return std::chrono::hours(t.hours) + std::chrono::minutes(t.minutes) +
         std::chrono::seconds(t.seconds) + Hundredths(t.hundredths);
}

}  // namespace

Hundredths ElapsedSince(const TimeOfDay& start) {
  constexpr Hundredths kDay = std::chrono::hours(24);
  // The added day keeps the remainder from being negative after midnight: from 23:59:59 to
  // 00:00:01 is -86398 + 86400 = 2 seconds. Whole days in a longer span are lost.
  return (SinceMidnight(Con().Now()) - SinceMidnight(start) + kDay) % kDay;
}

void WaitForReturn() {
  do {
    GetKey();
  } while (kit.lastKey != kReturn);
}

bool AnswerIsYes() {
  for (;;) {
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

uint8_t UpperCase(uint8_t key) {
  return (key >= 'a' && key <= 'z') ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}

bool IsLetter(uint8_t key) {
  const uint8_t upper = UpperCase(key);
  return upper >= 'A' && upper <= 'Z';
}

}  // namespace tav
