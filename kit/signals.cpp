/*
 * Draws the user's attention with the bell, a flashing screen edge or both, as the settings ask.
 * The warning is brief and puts attribute and cursor back, while the call runs three cycles or
 * goes on until a key is waiting.
 */
#include "kit/signals.h"

#include <chrono>
#include <string>

#include "kit/kit.h"

namespace tav {

using std::chrono::milliseconds;

namespace {

void SoundBell() {
  Con().WriteChar(7);
}

// One flash of 300 ms in all.
void FlashOnce() {
  EdgeFlash(true);
  Con().Delay(milliseconds(150));
  EdgeFlash(false);
  Con().Delay(milliseconds(150));
}

void LastingCall() {
  int cycles = 0;
  for (;;) {
    // Only counts below 4 matter, so the count stops at 7 and cannot overflow however long the
    // call lasts.
    if (cycles < 7) ++cycles;
    if (settings.callRinging() == 1 && cycles < 4) SoundBell();
    if (settings.callRinging() == 2) SoundBell();
    bool pauseDue = true;
    if (settings.callVisual() == 1 && cycles < 4) {
      FlashOnce();
      pauseDue = false;
    }
    if (settings.callVisual() == 2) {
      FlashOnce();
      pauseDue = false;
    }
    // A flash already takes 300 ms; without one this pause keeps the loop from spinning and the
    // bell from ringing without a break.
    if (pauseDue) Con().Delay(milliseconds(200));
    if (Con().KeyWaiting()) return;
  }
}

void ThreeCycleCall() {
  for (int cycle = 1; cycle <= 3; ++cycle) {
    if (settings.callRinging() == 1) SoundBell();
    if (settings.callVisual() == 1) {
      FlashOnce();
    } else {
      // As long as one flash, so the three cycles last 900 ms with or without it.
      Con().Delay(milliseconds(300));
    }
  }
}

}  // namespace

void EdgeFlash(bool on) {
  Console& con = Con();
  if (on) {
    con.SetBackground(settings.paper[warningColour]);
  } else {
    con.SetAttr(kit.startAttr);
  }
  for (int row = 2; row <= 24; ++row) {
    WriteAt(1, row, "  ");
    WriteAt(79, row, "  ");
  }
  const std::string band(76, ' ');
  WriteAt(3, 1, band);
  WriteAt(3, 25, band);
}

void WarningSignal() {
  Console& con = Con();
  // EdgeFlash moves the cursor and ends on the start attribute, so both are noted before it runs.
  const Attr remembered = con.CurrentAttr();
  const int col = con.Screen().CursorColumn();
  const int row = con.Screen().CursorRow();
  if (settings.warningBell() == 1) SoundBell();
  if (settings.warningFlash() == 1) {
    EdgeFlash(true);
    con.Delay(milliseconds(200));
    EdgeFlash(false);
  }
  // The caller goes on writing where and how it was.
  con.SetAttr(remembered);
  con.MoveTo(col, row);
}

void CallSignal() {
  if (settings.callRinging() == 2 || settings.callVisual() == 2) {
    LastingCall();
  } else {
    ThreeCycleCall();
  }
  RestoreStartAttr();
  EdgeFlash(false);
}

}  // namespace tav
