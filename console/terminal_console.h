#pragma once
// The real console: the screen model drawn on a terminal through ncursesw,
// keys read from it, the system clock. Output is coalesced: the terminal is
// brought up to date before every key wait, key test and delay, and at most
// 30 ms apart while the program works without waiting.
// Ctrl-L repaints the whole terminal from the screen model; Ctrl-Z (or
// SIGTSTP) gives the terminal back and stops the program's job, and on SIGCONT
// the terminal is taken again and repainted. Neither reaches a screen, and the
// signals are only noted by their handlers: the work is done where input is
// read.
#include <signal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <deque>

#include "console/colour_map.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/stop_signals.h"

struct screen;  // the curses SCREEN

namespace tav {

inline constexpr std::chrono::milliseconds kFlushInterval{30};
// The fewest rows the program runs on: every screen draws in rows 1 to 24,
// and row 25 holds only the bottom edge of the signals' flash, left out on a
// terminal of 24 rows.
inline constexpr int kLeastTerminalRows = kScreenRows - 1;
// The job-control signals the terminal console serves where input is read.
inline constexpr std::array kJobSignals = {SIGTSTP, SIGCONT};

// A cell as the terminal was told to show it, read back from curses.
struct DrawnCell {
  char32_t ch = 0;           // the character; for line drawing, its VT100 letter
  bool lineDrawing = false;  // drawn in the terminal's line-drawing set
  TerminalStyle style;
};

class TerminalConsole : public Console {
 public:
  // The terminal of standard input and output.
  TerminalConsole();
  // A terminal on the given streams, of the given terminfo type (nullptr: $TERM).
  // Throws std::runtime_error when curses cannot use it.
  TerminalConsole(FILE* in, FILE* out, const char* type = nullptr);
  ~TerminalConsole() override;

  // The terminal's size, as found at start or at the last resize.
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  bool LargeEnough() const { return columns_ >= kScreenColumns && rows_ >= kLeastTerminalRows; }
  // The rows of the screen model that the terminal shows.
  int ShownRows() const { return std::min(rows_, kScreenRows); }

  // Gives the terminal back as it was found: modes, cursor, main screen.
  // Safe to call more than once; the console is dead afterwards.
  void Restore();
  // Draws on the terminal what the screen model holds now.
  void Flush();
  // What the terminal was last told to show at (col, row), 1-based.
  DrawnCell DrawnAt(int col, int row);

  bool KeyWaiting() override;
  void WaitForKey() override;
  uint8_t TakeKeyCode() override;
  void Delay(std::chrono::milliseconds ms) override;
  TimeOfDay Now() override;
  void Bell() override;
  void Refresh() override;

 protected:
  void AfterOutput() override;

 private:
  struct Glyph {
    wchar_t wide = 0;     // the character itself, when the locale can show it
    uint32_t narrow = 0;  // otherwise a curses line-drawing character or '?'
    bool solid = false;   // the full block, drawn as a space in reverse video
  };

  void Select();
  void PrepareGlyphs();
  void DrawModel();
  bool DrawCell(int col, int row, Cell cell, bool makeDo);
  void ShowSizeNotice();
  void OnResize();
  int DrainInput();
  int PollTimeout(bool wait) const;
  void ReadInput(bool wait);
  void ThrowIfStopped() const;
  void ServeJobControl();
  void Repaint();
  void LeaveScreen();
  void Suspend(bool fromSignal);
  void CatchJobSignals();
  void ReleaseJobSignals();

  screen* term_ = nullptr;
  FILE* out_ = nullptr;
  int inFd_ = -1;
  bool active_ = false;  // the terminal is in the program's modes
  bool shown_ = false;   // the program's screen has been drawn on the terminal
  int columns_ = 0;
  int rows_ = 0;
  TerminalColours colours_;
  ColourPairs pairs_{1};
  std::array<Glyph, 256> glyphs_{};
  // What was last drawn, so that a flush draws only the cells that changed.
  std::array<Cell, kScreenColumns * kScreenRows> drawn_{};
  bool redrawAll_ = true;
  uint64_t drawnGeneration_ = 0;
  std::chrono::steady_clock::time_point lastFlush_;
  KeyDecoder decoder_;
  std::deque<uint8_t> keys_;  // codes read from the terminal, not yet taken
  int emptyReads_ = 0;        // readable polls in a row after which curses read nothing
  std::array<struct sigaction, kJobSignals.size()> jobSignals_{};  // their actions before
};

// While alive, the stop signals are caught: the signal is noted, and
// the terminal console's next key wait, key test or delay throws HangUp.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  std::array<struct sigaction, kStopSignals.size()> previous_{};
};

// The first stop signal caught, or 0.
int PendingStopSignal();

}  // namespace tav
