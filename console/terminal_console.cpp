#include "console/terminal_console.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <wchar.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "console/key_sequences.h"
#include "console/terminal_caps.h"
#include "console/terminal_glyphs.h"

namespace tav {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Longest a key wait sleeps before it looks at the stop signals again.
constexpr int kPollSliceMs = 100;
// An Esc is told from the start of a key's sequence after this long: short
// for a local terminal; the user's ESCDELAY gives a slow link a longer one.
constexpr int kEscDelayMs = 50;
// Input that poll finds readable again and again while curses reads nothing
// from it has reached its end.
constexpr int kEmptyReadsAtEnd = 3;

volatile std::sig_atomic_t stopSignal = 0;

int EscDelayMs() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr || *text == '\0') return kEscDelayMs;
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  if (*end != '\0' || ms <= 0 || ms > 10000) return kEscDelayMs;
  return static_cast<int>(ms);
}

void NoteStopSignal(int signal) {
  if (stopSignal == 0) stopSignal = signal;
}

// What the job-control signals asked, noted by their handler and served
// where input is read: SIGTSTP a suspension, SIGCONT a repaint after a stop.
struct JobSignals {
  volatile std::sig_atomic_t suspend = 0;
  volatile std::sig_atomic_t continued = 0;
};
JobSignals jobSignals;

void NoteJobSignal(int signal) {
  if (signal == SIGTSTP) jobSignals.suspend = 1;
  if (signal == SIGCONT) jobSignals.continued = 1;
}

// Notes each of `signals` with `note`, keeping its former action in `former`.
// No restart: a wait in progress is cut short.
template <size_t N>
void NoteSignals(void (*note)(int), const std::array<int, N>& signals,
                 std::array<struct sigaction, N>& former) {
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (size_t i = 0; i < N; ++i) ::sigaction(signals[i], &action, &former[i]);
}

template <size_t N>
void RestoreSignals(const std::array<int, N>& signals,
                    const std::array<struct sigaction, N>& former) {
  for (size_t i = 0; i < N; ++i) ::sigaction(signals[i], &former[i], nullptr);
}

// The program's job has the terminal `fd`: a shell is there to come back to.
bool InForeground(int fd) {
  return ::tcgetpgrp(fd) == ::getpgrp();
}

// Stops the program's whole job, as the terminal's own Ctrl-Z does, and
// returns when it is continued.
void StopThisJob() {
  struct sigaction stop {};
  struct sigaction previous {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &previous);
  sigset_t tstp;
  sigset_t mask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &mask);
  ::kill(0, SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::sigaction(SIGTSTP, &previous, nullptr);
}

// The console whose terminal must be given back if the program dies.
TerminalConsole* activeConsole = nullptr;
std::terminate_handler previousTerminate = nullptr;

[[noreturn]] void RestoreAndTerminate() {
  if (activeConsole != nullptr) activeConsole->Restore();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void InstallTerminateHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  previousTerminate = std::set_terminate(RestoreAndTerminate);
}

// The locale can write the character, and it takes one column.
bool Showable(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return true;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const auto wide = static_cast<wchar_t>(cp);
  return wcrtomb(bytes, wide, &state) != static_cast<size_t>(-1) && wcwidth(wide) == 1;
}

}  // namespace

TerminalConsole::TerminalConsole() : TerminalConsole(stdin, stdout) {}

TerminalConsole::TerminalConsole(FILE* in, FILE* out, const char* type)
    : out_(out), inFd_(fileno(in)), decoder_(milliseconds(EscDelayMs())) {
  // The size comes from the terminal itself, not from LINES and COLUMNS.
  use_tioctl(TRUE);
  term_ = newterm(type, out, in);
  if (term_ == nullptr) {
    const char* name = type != nullptr ? type : std::getenv("TERM");
    if (name == nullptr || *name == '\0') {
      throw std::runtime_error("cannot use the terminal: TERM is not set");
    }
    throw std::runtime_error(std::string("cannot use the terminal \"") + name + "\"");
  }
  set_term(term_);
  active_ = true;
  activeConsole = this;
  InstallTerminateHandler();

  raw();  // Ctrl-C, Ctrl-Z and Ctrl-S are ordinary keys
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(EscDelayMs());
  RegisterCommonKeySequences();
  typeahead(-1);  // a key pressed during a long refresh must not cut it short
  leaveok(stdscr, TRUE);
  curs_set(0);
  if (has_colors() && start_color() == OK) {
    colours_.count = COLORS;
    colours_.hasDefault = use_default_colors() == OK;
    // Pair numbers also travel in the 8 colour bits of a curses character.
    pairs_ = ColourPairs(std::min(COLOR_PAIRS, 256));
  }
  PrepareGlyphs();
  getmaxyx(stdscr, rows_, columns_);
  lastFlush_ = steady_clock::now();
  CatchJobSignals();  // in place of curses' own handler, which draws inside it
}

TerminalConsole::~TerminalConsole() {
  Restore();
  delscreen(term_);
}

void TerminalConsole::Restore() {
  if (!active_) return;
  active_ = false;
  LeaveScreen();
  ReleaseJobSignals();
  if (activeConsole == this) activeConsole = nullptr;
}

void TerminalConsole::CatchJobSignals() {
  jobSignals.suspend = 0;
  jobSignals.continued = 0;
  NoteSignals(NoteJobSignal, kJobSignals, jobSignals_);
}

void TerminalConsole::ReleaseJobSignals() {
  RestoreSignals(kJobSignals, jobSignals_);
}

// Serves what the job-control signals asked since the last look.
void TerminalConsole::ServeJobControl() {
  if (!active_) return;
  if (jobSignals.suspend != 0) {
    jobSignals.suspend = 0;
    Suspend(true);
  }
  if (jobSignals.continued != 0) {
    // Stopped from outside (SIGSTOP): the shell may have changed the modes
    // and drawn over the screen meanwhile.
    jobSignals.continued = 0;
    Select();
    endwin();
    Repaint();
  }
}

// Draws every cell again from the screen model on a cleared terminal.
void TerminalConsole::Repaint() {
  if (!active_) return;
  Select();
  clearok(curscr, TRUE);
  redrawAll_ = true;
  Flush();
}

// Takes curses off the terminal. Without an alternate screen the program's
// last screen would stay: it is cleared in the colours found at start, with
// the cursor at the top left.
void TerminalConsole::LeaveScreen() {
  Select();
  const bool clearAtEnd = shown_ && KeepsLastScreen();
  endwin();
  if (clearAtEnd) ClearDirectly(out_);
}

// Gives the terminal back as at the end, stops the job, and when it is
// continued takes the terminal again and repaints it. Ctrl-Z stops only a
// program in the foreground of its terminal; SIGTSTP from outside always does.
void TerminalConsole::Suspend(bool fromSignal) {
  if (!active_ || (!fromSignal && !InForeground(inFd_))) return;
  LeaveScreen();
  std::fflush(out_);
  StopThisJob();
  jobSignals.continued = 0;     // this continuation is served here
  if (stopSignal != 0) return;  // ended while stopped: the terminal stays given back
  Repaint();
}

void TerminalConsole::Select() {
  set_term(term_);
}

void TerminalConsole::PrepareGlyphs() {
  for (int ch = 0; ch < 256; ++ch) {
    const auto code = static_cast<uint8_t>(ch);
    const char32_t cp = Cp437ToUnicode(code);
    Glyph& glyph = glyphs_[code];
    if (Showable(cp)) {
      glyph.wide = static_cast<wchar_t>(cp);
    } else if (code == kFullBlock) {
      // Where the terminal has no block of its own, curses draws '#', the
      // black square of a grid file: the full block is the text colour over
      // the whole cell, as a space in reverse video shows it.
      glyph.wide = L' ';
      glyph.solid = true;
    } else if (const auto letter = LineDrawingFallback(code)) {
      glyph.narrow = NCURSES_ACS(*letter);
    } else {
      glyph.narrow = '?';
    }
  }
}

void TerminalConsole::AfterOutput() {
  if (active_ && steady_clock::now() - lastFlush_ >= kFlushInterval) {
    Flush();
    DrainInput();  // a resize during long work shows at once
  }
}

void TerminalConsole::Flush() {
  if (!active_) return;
  Select();
  lastFlush_ = steady_clock::now();
  if (!LargeEnough()) {
    if (!redrawAll_) return;
    ShowSizeNotice();
  } else if (redrawAll_ || screen_.Generation() != drawnGeneration_) {
    DrawModel();
  } else {
    return;
  }
  wnoutrefresh(stdscr);
  doupdate();
  shown_ = true;
}

void TerminalConsole::DrawModel() {
  // When a frame needs more colour pairs than are left, the pairs are handed
  // out afresh and the whole frame drawn with them.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    bool full = false;
    for (int row = 1; row <= ShownRows() && !full; ++row) {
      for (int col = 1; col <= kScreenColumns; ++col) {
        const Cell cell = screen_.At(col, row);
        Cell& last = drawn_[(row - 1) * kScreenColumns + (col - 1)];
        if (!redrawAll_ && cell == last) continue;
        if (!DrawCell(col, row, cell, attempt == 2)) {
          full = true;
          break;
        }
        last = cell;
      }
    }
    if (!full) break;
    pairs_.Forget();
    redrawAll_ = true;
  }
  redrawAll_ = false;
  drawnGeneration_ = screen_.Generation();
}

bool TerminalConsole::DrawCell(int col, int row, Cell cell, bool makeDo) {
  const TerminalStyle style = MapColours(cell.attr, colours_);
  const ColourPairs::Pair pair = pairs_.Find(style.fg, style.bg);
  if (pair.full && !makeDo) return false;
  if (pair.isNew) init_pair(static_cast<short>(pair.number), style.fg, style.bg);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  const Glyph& glyph = glyphs_[cell.ch];
  if (style.reverse != glyph.solid) attrs |= A_REVERSE;
  // A space on a colour of the program's is written as a space: curses would
  // erase a run of them (ECH, EL) where the description claims that an erase
  // keeps the colour (bce), which tmux, among others, does not do for every
  // terminal type. A highlight that no terminal shows, and for which curses
  // sends nothing, makes such a space one that curses must write; every cell
  // on such a colour carries it, so that letters and spaces share one
  // attribute and their runs need no change of it.
  if (style.bg != -1 || glyph.solid) attrs |= A_HORIZONTAL;
  if (glyph.wide != 0) {
    const wchar_t text[2] = {glyph.wide, 0};
    cchar_t drawn;
    setcchar(&drawn, text, attrs, static_cast<short>(pair.number), nullptr);
    mvwadd_wch(stdscr, row - 1, col - 1, &drawn);
  } else {
    mvwaddch(stdscr, row - 1, col - 1, glyph.narrow | attrs | COLOR_PAIR(pair.number));
  }
  return true;
}

void TerminalConsole::ShowSizeNotice() {
  // Short enough for a narrow terminal.
  const std::string notice = "TAVORINE needs " + std::to_string(kScreenColumns) + " x " +
                             std::to_string(kLeastTerminalRows) + "; this is " +
                             std::to_string(columns_) + " x " + std::to_string(rows_);
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, notice.c_str(), columns_);
  redrawAll_ = false;
}

void TerminalConsole::OnResize() {
  getmaxyx(stdscr, rows_, columns_);
  werase(stdscr);
  clearok(curscr, TRUE);  // the terminal may have moved things around
  redrawAll_ = true;
  Flush();
}

DrawnCell TerminalConsole::DrawnAt(int col, int row) {
  Select();
  cchar_t cell;
  DrawnCell drawn;
  if (mvwin_wch(stdscr, row - 1, col - 1, &cell) == ERR) return drawn;
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attrs = 0;
  short pair = 0;
  getcchar(&cell, text, &attrs, &pair, nullptr);
  drawn.ch = static_cast<char32_t>(text[0]);
  drawn.lineDrawing = (attrs & A_ALTCHARSET) != 0;
  drawn.style.bold = (attrs & A_BOLD) != 0;
  drawn.style.reverse = (attrs & A_REVERSE) != 0;
  if (colours_.count > 0) pair_content(pair, &drawn.style.fg, &drawn.style.bg);
  return drawn;
}

// Moves what the terminal has sent into the key queue, without waiting.
// Returns how many things curses gave: bytes and keys, known or not.
int TerminalConsole::DrainInput() {
  ServeJobControl();
  Select();
  int events = 0;
  for (int ch; (ch = wgetch(stdscr)) != ERR; ++events) {
    if (ch == KEY_RESIZE) {
      OnResize();
      continue;
    }
    if (!LargeEnough()) continue;  // the user cannot see what the key would act on
    const auto now = steady_clock::now();
    if (ch >= KEY_MIN) {
      decoder_.FunctionKey(ch, now);
    } else {
      decoder_.Byte(static_cast<uint8_t>(ch), now);
    }
  }
  decoder_.EndOfBurst();
  decoder_.Expire(steady_clock::now());
  const KeyCodes codes = decoder_.TakeCodes();
  keys_.insert(keys_.end(), codes.begin(), codes.end());
  const TerminalRequests requests = decoder_.TakeRequests();
  if (requests.suspend) Suspend(false);
  if (requests.repaint) Repaint();
  return events;
}

// How long a wait for input may sleep: a slice, or less when a sequence left
// open must be given up sooner.
int TerminalConsole::PollTimeout(bool wait) const {
  if (!wait) return 0;
  const auto deadline = decoder_.Deadline();
  if (!deadline) return kPollSliceMs;
  const auto left = std::chrono::ceil<milliseconds>(*deadline - steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, kPollSliceMs));
}

// Fills the key queue from the terminal; with `wait`, until it holds a key.
// A closed terminal or ended input throws HangUp as if SIGHUP had come; bytes
// that make no key are only dropped.
void TerminalConsole::ReadInput(bool wait) {
  bool readable = false;
  for (;;) {
    ThrowIfStopped();
    const int events = DrainInput();
    if (!keys_.empty()) return;
    if (events > 0) {
      emptyReads_ = 0;
    } else if (readable && ++emptyReads_ >= kEmptyReadsAtEnd) {
      throw HangUp{SIGHUP};
    }
    pollfd input{inFd_, POLLIN, 0};
    const int ready = ::poll(&input, 1, PollTimeout(wait));
    if (ready < 0) {
      if (errno == EINTR) continue;  // a signal: a stop, or a resize to draw
      throw HangUp{SIGHUP};
    }
    if (ready > 0 && (input.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      DrainInput();
      if (!keys_.empty()) return;
      throw HangUp{SIGHUP};
    }
    readable = ready > 0;
    if (!wait && !readable) return;
  }
}

void TerminalConsole::ThrowIfStopped() const {
  if (stopSignal != 0) throw HangUp{stopSignal};
}

bool TerminalConsole::KeyWaiting() {
  ThrowIfStopped();
  Flush();
  if (keys_.empty()) ReadInput(false);
  return !keys_.empty();
}

void TerminalConsole::WaitForKey() {
  ThrowIfStopped();
  Flush();
  while (keys_.empty()) ReadInput(true);
}

uint8_t TerminalConsole::TakeKeyCode() {
  WaitForKey();
  const uint8_t code = keys_.front();
  keys_.pop_front();
  return code;
}

void TerminalConsole::Delay(milliseconds ms) {
  ThrowIfStopped();
  Flush();
  const auto end = steady_clock::now() + ms;
  for (;;) {
    const auto left = std::chrono::ceil<milliseconds>(end - steady_clock::now()).count();
    if (left <= 0) return;
    const int slice = static_cast<int>(std::min<long long>(left, kPollSliceMs));
    if (::poll(nullptr, 0, slice) < 0) DrainInput();  // interrupted: perhaps a resize
    ThrowIfStopped();
  }
}

TimeOfDay TerminalConsole::Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  tm local{};
  localtime_r(&seconds, &local);
  const auto ms = std::chrono::duration_cast<milliseconds>(now.time_since_epoch()).count();
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms % 1000 / 10)};
}

void TerminalConsole::Bell() {
  if (!active_) return;
  Flush();
  beep();
}

void TerminalConsole::Refresh() {
  ThrowIfStopped();
  ServeJobControl();
  Flush();
}

StopSignals::StopSignals() {
  NoteSignals(NoteStopSignal, kStopSignals, previous_);
}

StopSignals::~StopSignals() {
  RestoreSignals(kStopSignals, previous_);
  stopSignal = 0;
}

int PendingStopSignal() {
  return stopSignal;
}

}  // namespace tav
