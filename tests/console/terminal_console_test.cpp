/*
 * Drives a TerminalConsole on a pseudo-terminal whose far side the test holds, so it can resize
 * the terminal, type into it, close it and read what was written. The drawing tests write through
 * the console, call KeyWaiting to bring the terminal up to date, and only then compare cells from
 * DrawnAt with the expected character and style. The others look at terminal modes, output bytes,
 * key codes or the HangUp that ends a wait. The fixture supplies one terminal, and Open adds the
 * locale and console; tests that need a fresh terminal for each case make their own.
 */
#include "console/terminal_console.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <clocale>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/key_decoder.h"
#include "kit/kit.h"
#include "support/locale_scope.h"
#include "support/pty_terminal.h"

namespace tav::test {
namespace {

using namespace std::chrono_literals;

class TerminalConsoleTest : public ::testing::Test {
 protected:
  // A console on an 80 x 25 pseudo-terminal of the given type and locale.
  void Open(const char* type, const char* locale = "C.UTF-8") {
    // The locale comes first because curses goes by the locale in force when it starts to decide
    // which characters it can show.
    locale_ = std::make_unique<LocaleScope>(locale);
    if (!locale_->Ok()) GTEST_SKIP() << "no locale " << locale;
    console_ = std::make_unique<TerminalConsole>(pty_.In(), pty_.Out(), type);
  }
  void TearDown() override {
    // The console goes while the locale it was made under is still set, the reverse of the order
    // in Open.
    console_.reset();
    locale_.reset();
  }

  // Declared before the console, so it is destroyed after it: the console works on this terminal's
  // streams.
  PtyTerminal pty_{80, 25};
  std::unique_ptr<LocaleScope> locale_;
  std::unique_ptr<TerminalConsole> console_;
};

TEST_F(TerminalConsoleTest, TakesTheTerminalRawAndGivesItBackAsFound) {
  // Taken before Open, since making the console is what changes the modes.
  const termios before = pty_.Modes();
  Open("xterm");
  const termios raw = pty_.Modes();
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u) << "no line editing, no echo, no signals";
  EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u) << "Ctrl-S and Return reach the program as typed";
  EXPECT_TRUE(console_->LargeEnough());

  console_->Restore();
  // A second Restore must change nothing; the modes are compared only after both calls.
  console_->Restore();
  const termios after = pty_.Modes();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
}

// Columns and rows count from 1, as in DrawnAt, so a cell is written and checked with the same
// numbers.
void WriteAt(Console& console, int col, int row, Attr attr, std::string_view text) {
  console.SetAttr(attr);
  console.MoveTo(col, row);
  console.Write(text);
}

TEST_F(TerminalConsoleTest, DrawsCodePage437AsUnicodeInAUtf8Locale) {
  Open("xterm-256color");
  // The bytes after the A are code page 437 for the full block, æ and the upright line. Yellow 14
  // on blue 1 becomes 11 on 4 in the terminal's order.
  WriteAt(*console_, 1, 1, Attr::Of(14, 1), "A\xDB\x91\xB3");
  // The bottom right corner is tested because a plain write there can make a terminal scroll.
  WriteAt(*console_, 80, 25, Attr::Of(12, 4), "Z");
  console_->KeyWaiting();  // the terminal is brought up to date before a key test

  const struct {
    int col, row;
    char32_t ch;
    TerminalStyle style;
  } cells[] = {
      {1, 1, U'A', {11, 4}},      {2, 1, U'\u2588', {11, 4}}, {3, 1, U'æ', {11, 4}},
      {4, 1, U'\u2502', {11, 4}}, {5, 1, U' ', {-1, -1}},     {80, 25, U'Z', {9, 1}},
  };
  // Cell 5,1 was never written: it must be a space in the terminal's own colours, -1 and -1, not
  // in the attribute last set.
  for (const auto& c : cells) {
    const DrawnCell drawn = console_->DrawnAt(c.col, c.row);
    EXPECT_EQ(drawn.ch, c.ch) << c.col << "," << c.row;
    EXPECT_FALSE(drawn.lineDrawing);
    EXPECT_EQ(drawn.style, c.style) << c.col << "," << c.row;
  }
}

TEST_F(TerminalConsoleTest, FallsBackOnLineDrawingWhereTheLocaleCannotShowIt) {
  Open("xterm", "C");
  WriteAt(*console_, 1, 1, Attr::Of(14, 1), "A\xB3\xC4\xDB\x91\xB0");
  console_->KeyWaiting();

  // The full block is a space in reverse video, never the '#' that curses
  // draws for a block the terminal lacks; the light shade is the checkerboard.
  const struct {
    int col;
    char32_t ch;
    bool lineDrawing;
    bool reverse;
  } cells[] = {{1, U'A', false, false}, {2, U'x', true, false},  {3, U'q', true, false},
               {4, U' ', false, true},  {5, U'?', false, false}, {6, U'a', true, false}};
  for (const auto& c : cells) {
    const DrawnCell drawn = console_->DrawnAt(c.col, 1);
    EXPECT_EQ(drawn.ch, c.ch) << "column " << c.col;
    EXPECT_EQ(drawn.lineDrawing, c.lineDrawing) << "column " << c.col;
    // Yellow 14 is PC colour 6 made bright. With 8 colours, 6 becomes ANSI 3 and the brightness
    // turns into bold; blue 1 becomes 4.
    EXPECT_EQ(drawn.style, (TerminalStyle{3, 4, true, c.reverse}))
        << "8 colours: bright text in bold; column " << c.col;
  }
}

// A terminal of 64 colour pairs (a Linux console: 63 to hand out) still shows
// every frame right when, over the run, more combinations are used than that.
TEST_F(TerminalConsoleTest, ColourPairsAreHandedOutAgainWhenTheyRunOut) {
  Open("linux");
  std::vector<Attr> combinations;  // every one but the default colours needs a pair
  for (int fg = -1; fg <= 7; ++fg) {
    for (int bg = -1; bg <= 7; ++bg) {
      // Nine values each for text and background, less the pair of defaults, leave 80
      // combinations.
      if (fg != -1 || bg != -1) combinations.push_back(Attr::Of(fg, bg));
    }
  }
  // The second frame brings the pairs used to 64, one more than there are.
  constexpr int kPerFrame = 40;
  // Each frame needs 40 pairs, which fit, but moves on by 24: frame 0 shows combinations 0 to 39,
  // frame 1 shows 24 to 63, and frame 2 shows 48 to 79 and then 0 to 7 again. So pairs must be
  // given up between frames while those still on the screen stay right.
  constexpr int kStep = 24;
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const auto attrAt = [&](int i) {
      return combinations[static_cast<size_t>(frame * kStep + i) % combinations.size()];
    };
    for (int i = 0; i < kPerFrame; ++i) WriteAt(*console_, 1 + i, 1, attrAt(i), "#");
    console_->KeyWaiting();
    for (int i = 0; i < kPerFrame; ++i) {
      // The expected style comes from MapColours for 8 colours, so a pair reused for the wrong
      // combination shows as a difference in its column.
      EXPECT_EQ(console_->DrawnAt(1 + i, 1).style, MapColours(attrAt(i), {8, true}))
          << "column " << 1 + i;
    }
  }
}

TEST_F(TerminalConsoleTest, ShowsANoticeWhileTooSmallThenTheScreenAsItWas) {
  Open("xterm-256color");
  WriteAt(*console_, 10, 5, Attr::Of(15, 2), "kept");
  console_->KeyWaiting();

  pty_.Resize(40, 20);
  // KeyWaiting is also where the console takes up a new size; the resize itself must not pass for
  // a key.
  EXPECT_FALSE(console_->KeyWaiting());
  EXPECT_FALSE(console_->LargeEnough());
  std::u32string top;
  // The notice is 39 characters long, so it just fits in one row of 40 columns; the whole row is
  // read because its starting column is not fixed here.
  for (int col = 1; col <= 40; ++col) top += console_->DrawnAt(col, 1).ch;
  EXPECT_NE(top.find(U"TAVORINE needs 80 x 24; this is 40 x 20"), std::u32string::npos);

  pty_.Resize(80, 23);
  EXPECT_FALSE(console_->KeyWaiting());
  EXPECT_FALSE(console_->LargeEnough()) << "one row short of the least";

  pty_.Resize(100, 30);
  EXPECT_FALSE(console_->KeyWaiting());
  EXPECT_TRUE(console_->LargeEnough());
  // Nothing was written again after the resizes, so the console must have kept the text and
  // colours itself. The blank at 1,1 checks that no letter of the notice stays behind.
  EXPECT_EQ(console_->DrawnAt(10, 5).ch, U'k');
  EXPECT_EQ(console_->DrawnAt(13, 5).style, (TerminalStyle{15, 2}));
  EXPECT_EQ(console_->DrawnAt(1, 1).ch, U' ');
}

// Every screen draws in rows 1 to 24; row 25 holds only the flash's bottom edge.
TEST_F(TerminalConsoleTest, TwentyFourRowsShowTheScreenWithoutItsLastRow) {
  Open("xterm-256color");
  pty_.Resize(80, 24);
  WriteAt(*console_, 1, 24, Attr::Of(14, 1), "row 24");
  // Written while the terminal has no such row: it must neither disturb row 24 nor be lost, since
  // it is expected back once the terminal has 25 rows.
  WriteAt(*console_, 1, 25, Attr::Of(12, 4), "row 25");
  EXPECT_FALSE(console_->KeyWaiting());
  EXPECT_TRUE(console_->LargeEnough());
  EXPECT_EQ(console_->Rows(), 24);
  std::u32string bottom;
  for (int col = 1; col <= 6; ++col) bottom += console_->DrawnAt(col, 24).ch;
  EXPECT_EQ(bottom, U"row 24");
  EXPECT_EQ(console_->DrawnAt(1, 24).style, MapColours(Attr::Of(14, 1), {256, true}));

  pty_.Resize(80, 25);
  EXPECT_FALSE(console_->KeyWaiting());
  EXPECT_EQ(console_->DrawnAt(1, 25).ch, U'r') << "row 25 comes back with the row";
}

TEST_F(TerminalConsoleTest, StopSignalsEndEveryWait) {
  Open("xterm");
  const std::pair<const char*, std::function<void()>> waits[] = {
      {"KeyWaiting", [&] { console_->KeyWaiting(); }},
      {"WaitForKey", [&] { console_->WaitForKey(); }},
      {"TakeKeyCode", [&] { console_->TakeKeyCode(); }},
      {"Delay", [&] { console_->Delay(10s); }},
  };
  // Spelled out, not taken from kStopSignals: the signals that must stop the program.
  for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    for (const auto& [name, wait] : waits) {
      // Made anew for each wait: while it lives the signals are caught instead of ending the test
      // process, and its end clears the pending one, so no case inherits a signal from the last.
      const StopSignals stopSignals;
      // raise returns only after the handler has run, so the signal is already pending when the
      // wait begins.
      std::raise(signal);
      EXPECT_EQ(PendingStopSignal(), signal);
      try {
        // Throwing HangUp is the only right way out, even for KeyWaiting, which otherwise answers
        // at once.
        wait();
        ADD_FAILURE() << name << " returned after signal " << signal;
      } catch (const HangUp& hangUp) {
        EXPECT_EQ(hangUp.signal, signal) << name;
      }
    }
  }
  EXPECT_EQ(PendingStopSignal(), 0) << "forgotten once the signals are no longer caught";
}

TEST_F(TerminalConsoleTest, AClosedTerminalIsAHangUp) {
  Open("xterm");
  pty_.HangUp();
  const std::pair<const char*, std::function<void()>> waits[] = {
      {"WaitForKey", [&] { console_->WaitForKey(); }},
      {"KeyWaiting", [&] { console_->KeyWaiting(); }},
      {"TakeKeyCode", [&] { console_->TakeKeyCode(); }},
  };
  // All the waits run on the same closed terminal, so each must report the hang-up afresh, not
  // just the first to meet it.
  for (const auto& [name, wait] : waits) {
    try {
      wait();
      ADD_FAILURE() << name << " returned on a closed terminal";
    } catch (const HangUp& hangUp) {
      // No signal is raised in this test; the console itself reports the lost terminal as SIGHUP,
      // so callers can treat both alike.
      EXPECT_EQ(hangUp.signal, SIGHUP) << name;
    }
  }
}

TEST_F(TerminalConsoleTest, TheBellGoesOutAtOnce) {
  Open("xterm");
  // No KeyWaiting follows, so writing the bell must itself push it out to the terminal.
  console_->WriteChar(7);
  EXPECT_TRUE(pty_.WaitForOutput("\a", 5s));
}

// Without an alternate screen to leave, the last screen is cleared after
// curses has let the terminal go; with one, nothing follows.
TEST_F(TerminalConsoleTest, ATerminalWithoutAnAlternateScreenIsLeftClear) {
  const struct {
    const char* type;
    std::string clear;  // the entry's own clear_screen
    bool cleared;
  } cases[] = {{"linux", "\x1b[H\x1b[J", true},
               {"vt220", "\x1b[H\x1b[J", true},
               {"xterm", "\x1b[H\x1b[2J", false},
               {"tmux-256color", "\x1b[H\x1b[J", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A fresh terminal for each type, so the output searched below holds this console's bytes
    // alone.
    PtyTerminal pty(80, 25);
    {
      TerminalConsole console(pty.In(), pty.Out(), c.type);
      WriteAt(console, 10, 5, Attr::Of(15, 1), "menu");
      console.KeyWaiting();
      ASSERT_TRUE(pty.WaitForOutput("menu", 5s));
      // The destructor still runs after this, and must add nothing: the clear has to be the last
      // thing written.
      console.Restore();
    }
    const std::string& clear = c.clear;
    if (c.cleared) {
      const auto clearedAfterMenu = [&] {
        const std::string output = pty.Output();
        // The search starts at "menu" because curses may also clear the screen when it starts, and
        // that clear must not count.
        return output.find(clear, output.find("menu")) != std::string::npos;
      };
      const auto end = std::chrono::steady_clock::now() + 5s;
      // The output reaches the far side a little later than it is written, so the test looks again
      // until the clear arrives or five seconds are over.
      while (!clearedAfterMenu() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(2ms);
      }
      const std::string output = pty.Output();
      ASSERT_TRUE(clearedAfterMenu()) << ::testing::PrintToString(output);
      EXPECT_EQ(output.rfind(clear), output.size() - clear.size()) << "the last thing written";
    } else {
      EXPECT_EQ(pty.Output().find(clear, pty.Output().find("menu")), std::string::npos);
    }
  }
}

TEST_F(TerminalConsoleTest, NothingDrawnNothingCleared) {
  PtyTerminal pty(80, 25);
  { TerminalConsole console(pty.In(), pty.Out(), "linux"); }
  // This sequence is the end of the "linux" entry's clear, so its absence shows that neither
  // starting nor ending the console wiped the screen.
  EXPECT_EQ(pty.Output().find("\x1b[J"), std::string::npos) << "a refusal leaves the screen alone";
}

// The user's ESCDELAY sets how long an Esc waits for the rest of a key.
TEST_F(TerminalConsoleTest, EscDelayComesFromTheEnvironment) {
  const struct {
    const char* escDelay;  // nullptr: not set
    // The 4 follows the Esc after 150 ms. A delay of 400 ms joins them into one Alt chord, read as
    // the unknown key; with the variable unset or not a number, the shorter default runs out first
    // and they are two keys.
    KeyCodes codes;
  } cases[] = {{"400", {0, kUnknownScan}}, {nullptr, {kEscape, '4'}}, {"x", {kEscape, '4'}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escDelay != nullptr ? c.escDelay : "not set");
    if (c.escDelay != nullptr) {
      ::setenv("ESCDELAY", c.escDelay, 1);
    } else {
      ::unsetenv("ESCDELAY");
    }
    PtyTerminal pty(80, 25);
    // The variable is read while the console is made, which is why it can be removed straight
    // afterwards.
    TerminalConsole console(pty.In(), pty.Out(), "xterm");
    ::unsetenv("ESCDELAY");
    // The console reads all along, as the program does while it waits for a key.
    KeyCodes codes;
    // Polls until enough codes have come or the time is up; a pause of 1 ms keeps the loop from
    // using a whole processor.
    const auto readFor = [&](std::chrono::milliseconds time, size_t count) {
      const auto end = std::chrono::steady_clock::now() + time;
      while (codes.size() < count && std::chrono::steady_clock::now() < end) {
        if (console.KeyWaiting()) {
          codes.push_back(console.TakeKeyCode());
        } else {
          std::this_thread::sleep_for(1ms);
        }
      }
    };
    pty.Type("\x1b");
    // Typed from a second thread, because this one has to be reading when the 4 arrives.
    std::thread later([&] {
      std::this_thread::sleep_for(150ms);  // longer than the short delay, shorter than 400 ms
      pty.Type("4");
    });
    readFor(3s, c.codes.size());
    // The thread uses the terminal of this round, so it must end before that goes out of scope.
    later.join();
    EXPECT_EQ(codes, c.codes);
  }
}

// A death on an uncaught exception goes through std::terminate.
TEST(TerminalConsoleDeathTest, DyingOnTerminateGivesTheTerminalBack) {
  GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this pseudo-terminal
  int master = -1;
  int slave = -1;
  // A winsize gives rows before columns: 25 rows of 80.
  winsize size{25, 80, 0, 0};
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
  termios before{};
  tcgetattr(slave, &before);
  // The block runs in a forked child, which works on duplicates of the slave descriptor, so the
  // parent's own stays open.
  EXPECT_DEATH(
      {
        TerminalConsole console(fdopen(dup(slave), "r"), fdopen(dup(slave), "w"), "xterm");
        std::terminate();
      },
      "");
  // Modes belong to the terminal and not to a process, so the parent sees here what the dead child
  // left behind.
  termios after{};
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  ::close(slave);
  ::close(master);
}

}  // namespace
}  // namespace tav::test
