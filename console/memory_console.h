#pragma once
// The in-memory console for tests: a scripted key queue, a virtual clock that
// delays advance at once, a bell log, and the screen model to read back.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace tav {

// Thrown when the program waits for a key, the script is empty and the idle
// callback added none: the test has nothing more to say.
struct ScriptEnded {};

class MemoryConsole : public Console {
 public:
  using Ms = std::chrono::milliseconds;
  static constexpr int kPollsBeforeIdle = 1000;

  explicit MemoryConsole(Attr start = Attr::Default());

  // Script. Keys queued without a time are waiting at once.
  void Press(uint8_t code);
  void PressExtended(uint8_t scan);
  void Type(std::string_view keys);
  // A key that arrives when the virtual clock reaches `at`.
  void PressAt(Ms at, uint8_t code);
  void PressExtendedAt(Ms at, uint8_t scan);
  size_t KeysQueued() const { return keys_.size(); }
  void ClearKeys() { keys_.clear(); }

  // Called when the program waits for a key and none is queued (or has polled
  // for one kPollsBeforeIdle times in vain); it may assert and queue more keys.
  // With no callback, or none queued, ScriptEnded is thrown.
  std::function<void()> onIdle;
  // Called at the start of every delay, with the screen as it is before the wait.
  std::function<void(Ms)> onDelay;
  // Called by every Refresh (long work showing its progress); it may throw HangUp.
  std::function<void()> onRefresh;
  // Virtual time advanced by every key taken (a typing pace), 0 by default.
  Ms keyGap{0};

  // Virtual clock: milliseconds since the start of the run.
  Ms Clock() const { return clock_; }
  void SetClock(Ms t) { clock_ = t; }
  // The time of day at clock 0.
  TimeOfDay dayStart{10, 0, 0, 0};

  // Bells rung, with the virtual time of each.
  const std::vector<Ms>& Bells() const { return bells_; }
  int BellCount() const { return static_cast<int>(bells_.size()); }

  // Test helpers on the screen model.
  Cell CellAt(int col, int row) const { return screen_.At(col, row); }
  // `length` characters from (col, row), as UTF-8.
  std::string TextAt(int col, int row, int length) const;
  // The whole row, as UTF-8, trailing blanks removed.
  std::string RowText(int row) const;
  // The screen as 25 lines of text, for failure messages.
  std::string Dump() const;

  bool KeyWaiting() override;
  void WaitForKey() override;
  uint8_t TakeKeyCode() override;
  void Delay(Ms ms) override;
  TimeOfDay Now() override;
  void Bell() override;
  void Refresh() override;

 private:
  struct Key {
    uint8_t code;
    Ms at;
  };
  std::deque<Key> keys_;
  // Polls that found no key since the last key was taken: a loop that only
  // polls (a signal lasting until a key) is waiting for a key too.
  int emptyPolls_ = 0;
  Ms clock_{0};
  std::vector<Ms> bells_;
};

}  // namespace tav
