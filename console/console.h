#pragma once
// The console the screens draw on and read keys from. The screen model is
// shared by every implementation; keyboard, clock and bell are theirs.
#include <chrono>
#include <cstdint>
#include <string_view>

#include "console/screen_model.h"

namespace tav {

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

// Thrown out of a key wait or a delay when the terminal was closed or the
// program was told to end by one of its stop signals (console/stop_signals.h).
struct HangUp {
  int signal = 0;
};

class Console {
 public:
  Console() = default;
  explicit Console(Attr start) : screen_(start), start_(start) {}
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Output, into the screen model.
  void Clear() { screen_.Clear(), AfterOutput(); }
  void MoveTo(int col, int row) { screen_.MoveTo(col, row); }
  void Write(std::string_view cp437);
  // Character 7 is the bell: it sounds and prints nothing.
  void WriteChar(uint8_t ch);
  void SetTextColour(int colour) { screen_.SetTextColour(colour); }
  void SetBackground(int colour) { screen_.SetBackground(colour); }
  void SetAttr(Attr a) { screen_.SetAttr(a); }
  Attr CurrentAttr() const { return screen_.CurrentAttr(); }
  // The attribute found at start: the user's own colours.
  Attr StartAttr() const { return start_; }
  const ScreenModel& Screen() const { return screen_; }

  // Keyboard. A key code is a character, or 0 followed by a PC scan code for
  // an extended key; the two codes of an extended key arrive together.
  virtual bool KeyWaiting() = 0;
  // Blocks until a key is waiting, without taking it.
  virtual void WaitForKey() = 0;
  // Takes one key code, waiting for it if need be.
  virtual uint8_t TakeKeyCode() = 0;

  // Clock.
  virtual void Delay(std::chrono::milliseconds ms) = 0;
  virtual TimeOfDay Now() = 0;

  virtual void Bell() = 0;

  // Brings the terminal up to date at once, and throws HangUp when the
  // program was told to end: for long work that waits for no key.
  virtual void Refresh() {}

 protected:
  // Called after every change to the screen; a terminal may refresh here.
  virtual void AfterOutput() {}
  ScreenModel screen_;
  Attr start_;
};

// The console in use. Set once at start (and by each test).
Console& Con();
void UseConsole(Console& console);

}  // namespace tav
