/*
 * Runs the program against a script instead of a terminal. Queued codes carry the virtual time at
 * which they arrive, and waits and delays move the clock without sleeping. Keys leave in the order
 * queued, not sorted by time, so a late one at the front holds back those behind it.
 */
#include "console/memory_console.h"

#include "console/cp437.h"

namespace tav {

MemoryConsole::MemoryConsole(Attr start) : Console(start) {}

void MemoryConsole::Press(uint8_t code) {
  keys_.push_back({code, Ms{0}});
}

void MemoryConsole::PressExtended(uint8_t scan) {
  keys_.push_back({0, Ms{0}});
  keys_.push_back({scan, Ms{0}});
}

void MemoryConsole::Type(std::string_view keys) {
  for (char c : keys) Press(static_cast<uint8_t>(c));
}

void MemoryConsole::PressAt(Ms at, uint8_t code) {
  keys_.push_back({code, at});
}

void MemoryConsole::PressExtendedAt(Ms at, uint8_t scan) {
  keys_.push_back({0, at});
  keys_.push_back({scan, at});
}

bool MemoryConsole::KeyWaiting() {
  // Polls count only while the queue is empty; a key queued for later neither counts nor moves the
  // clock, so a delay must bring it due.
  if (keys_.empty() && ++emptyPolls_ >= kPollsBeforeIdle) {
    emptyPolls_ = 0;
    WaitForKey();
  }
  return !keys_.empty() && keys_.front().at <= clock_;
}

void MemoryConsole::WaitForKey() {
  if (keys_.empty() && onIdle) onIdle();
  if (keys_.empty()) throw ScriptEnded{};
  // The clock jumps forward to a future key and stays put for an overdue one.
  if (keys_.front().at > clock_) clock_ = keys_.front().at;
}

// The leading 0 of an extended key normally adds no gap, so keyGap counts once per pair.
uint8_t MemoryConsole::TakeKeyCode() {
  WaitForKey();
  const uint8_t code = keys_.front().code;
  keys_.pop_front();
  emptyPolls_ = 0;
  // The second code of an extended key comes with the first.
  if (code != 0 || keys_.empty()) clock_ += keyGap;
  return code;
}

void MemoryConsole::Delay(Ms ms) {
  if (onDelay) onDelay(ms);
  clock_ += ms;
}

TimeOfDay MemoryConsole::Now() {
  const long long base =
      ((dayStart.hours * 60LL + dayStart.minutes) * 60 + dayStart.seconds) * 100 +
      dayStart.hundredths;
  // Hundredths wrap at midnight: 23:59:59.50 plus 700 ms is 8640020, which leaves 20, or
  // 0:00:00.20.
  const long long t = (base + clock_.count() / 10) % (24LL * 3600 * 100);
  return TimeOfDay{static_cast<int>(t / 360000), static_cast<int>(t / 6000 % 60),
                   static_cast<int>(t / 100 % 60), static_cast<int>(t % 100)};
}

void MemoryConsole::Bell() {
  bells_.push_back(clock_);
}

void MemoryConsole::Refresh() {
  if (onRefresh) onRefresh();
}

std::string MemoryConsole::TextAt(int col, int row, int length) const {
  std::string out;
  // Columns off the screen read as blanks.
  for (int c = col; c < col + length; ++c) AppendUtf8(out, Cp437ToUnicode(screen_.At(c, row).ch));
  return out;
}

std::string MemoryConsole::RowText(int row) const {
  std::string text = TextAt(1, row, kScreenColumns);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string MemoryConsole::Dump() const {
  std::string out;
  for (int row = 1; row <= kScreenRows; ++row) {
    out += TextAt(1, row, kScreenColumns);
    out += '\n';
  }
  return out;
}

}  // namespace tav
