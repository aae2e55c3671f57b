// The keys of every common terminal, typed as bytes on a pseudo-terminal and
// read through the real terminal console, once for each terminal type.
#include <gtest/gtest.h>
#include <stdlib.h>

#define NCURSES_NOMACROS
#include <curses.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/key_decoder.h"
#include "console/terminal_console.h"
#include "kit/kit.h"
#include "support/locale_scope.h"
#include "support/pty_terminal.h"

namespace tav::test {
namespace {

using namespace std::chrono_literals;

constexpr int kEscDelayMs = 40;
const KeyCodes kUnknown = {0, kUnknownScan};

KeyCodes Scan(uint8_t scan) {
  return {0, scan};
}

struct TypedCase {
  std::string bytes;
  KeyCodes codes;
};

// Sequences of xterm, tmux and screen, rxvt, the VT220 and the Linux console,
// which every terminal type must read as their keys: a program under tmux or
// screen, or with a TERM that does not fit, gets them whatever its entry says.
const std::vector<TypedCase>& CommonCases() {
  static const std::vector<TypedCase> cases = {
      {"\x1b[A", Scan(kScanUp)},
      {"\x1b[B", Scan(kScanDown)},
      {"\x1b[C", Scan(kScanRight)},
      {"\x1b[D", Scan(kScanLeft)},
      {"\x1bOA", Scan(kScanUp)},
      {"\x1bOB", Scan(kScanDown)},
      {"\x1bOC", Scan(kScanRight)},
      {"\x1bOD", Scan(kScanLeft)},
      {"\x1b[H", Scan(kScanHome)},
      {"\x1bOH", Scan(kScanHome)},
      {"\x1b[1~", Scan(kScanHome)},
      {"\x1b[7~", Scan(kScanHome)},
      {"\x1b[F", Scan(kScanEnd)},
      {"\x1bOF", Scan(kScanEnd)},
      {"\x1b[4~", Scan(kScanEnd)},
      {"\x1b[8~", Scan(kScanEnd)},
      {"\x1b[2~", Scan(kScanInsert)},
      {"\x1b[3~", Scan(kScanDelete)},
      {"\x1b[5~", Scan(kScanPageUp)},
      {"\x1b[6~", Scan(kScanPageDown)},
      {"\x1bOP", Scan(kScanF1)},
      {"\x1bOQ", Scan(kScanF2)},
      {"\x1bOR", Scan(61)},
      {"\x1bOS", Scan(62)},
      {"\x1b[11~", Scan(kScanF1)},
      {"\x1b[12~", Scan(kScanF2)},
      {"\x1b[[A", Scan(kScanF1)},
      {"\x1b[[B", Scan(kScanF2)},
      {"\x1b[[E", Scan(kScanF5)},
      {"\x1b[15~", Scan(kScanF5)},
      {"\x1b[17~", Scan(64)},
      {"\x1b[20~", Scan(67)},
      {"\x1b[21~", Scan(kScanF10)},
      {"\x1b[23~", Scan(kScanF11)},
      {"\x1b[24~", Scan(kScanF12)},
      // The keypad in application mode, then in numeric mode.
      {"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt", {'0', '1', '2', '3', '4'}},
      {"\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy", {'5', '6', '7', '8', '9'}},
      {"\x1bOM", {kReturn}},
      {"\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn", {'+', '-', '*', '/', '.'}},
      {"\x1bOE\x1b[E\x1b[G", {'5', '5', '5'}},  // its middle key without Num Lock
      {"0123456789\r+-*/",
       {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', kReturn, '+', '-', '*', '/'}},
      // Plain keys.
      {"\r", {kReturn}},
      {"\n", {kReturn}},
      {"\x7f", {kBackspace}},
      {"\b", {kBackspace}},
      {"\t", {9}},
      {"\x03\x1c", {3, 28}},  // Ctrl-C and Ctrl-\ are ordinary keys
      // Ctrl-L repaints and Ctrl-Z suspends (not here: this terminal is no
      // process's own); neither is a key.
      {"a\x0c\x1a"
       "b",
       {'a', 'b'}},
      {"aZ9 ", {'a', 'Z', '9', ' '}},
      {"\xc3\xa6\xc3\x86\xc3\xa9", {145, 146, 130}},
      // Alt chords and sequences no entry knows: one key no screen accepts.
      {"\x1b"
       "4",
       kUnknown},
      {"\x1b"
       "9",
       kUnknown},
      {"\x1bq", kUnknown},
      {"\x1b\xc3\xa9", kUnknown},
      {"\x1b\x1b[A", kUnknown},  // Alt+Up from rxvt
      {"\x1b[1;3A", kUnknown},   // Alt+Up from xterm
      {"\x1b[1;5H", kUnknown},   // Ctrl+Home
      {"\x1b[99~", kUnknown},
      {"\x1b[200~", kUnknown},
      {"\x1b[?1;2c", kUnknown},
      {"\x1bOz", kUnknown},
      {"\x1bO2P", kUnknown},
      {"\x1b[[Z", kUnknown},
      {"\x1b[4~\x1b"
       "4\x1b[99~"
       "4",
       {0, kScanEnd, 0, kUnknownScan, 0, kUnknownScan, '4'}},
      // Bytes that make no character: dropped, nothing more.
      {"\xe9\xe9\xe9", {}},
      {"\xfa\xff\xc3\x80", {}},
      {"\xc3"
       "A",
       {'A'}},
      {"\x80\xbf"
       "B",
       {'B'}},
      {"\xe2\x82\xac", {}},
  };
  return cases;
}

// A key name of terminfo and what it must give.
struct NamedKey {
  const char* capability;
  KeyCodes codes;
};

const NamedKey kNamedKeys[] = {
    {"kcuu1", Scan(kScanUp)},
    {"kcud1", Scan(kScanDown)},
    {"kcub1", Scan(kScanLeft)},
    {"kcuf1", Scan(kScanRight)},
    {"khome", Scan(kScanHome)},
    {"kend", Scan(kScanEnd)},
    {"kich1", Scan(kScanInsert)},
    {"kdch1", Scan(kScanDelete)},
    {"kpp", Scan(kScanPageUp)},
    {"knp", Scan(kScanPageDown)},
    {"kf1", Scan(kScanF1)},
    {"kf2", Scan(kScanF2)},
    {"kf3", Scan(61)},
    {"kf4", Scan(62)},
    {"kf5", Scan(kScanF5)},
    {"kf6", Scan(64)},
    {"kf7", Scan(65)},
    {"kf8", Scan(66)},
    {"kf9", Scan(67)},
    {"kf10", Scan(kScanF10)},
    {"kf11", Scan(kScanF11)},
    {"kf12", Scan(kScanF12)},
    {"kent", {kReturn}},
    {"kbs", {kBackspace}},
    {"ka1", {'7'}},
    {"ka3", {'9'}},
    {"kb2", {'5'}},
    {"kc1", {'1'}},
    {"kc3", {'3'}},
};

class TerminalKeysTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    locale_ = std::make_unique<LocaleScope>("C.UTF-8");
    if (!locale_->Ok()) GTEST_SKIP() << "no C.UTF-8 locale";
    ::setenv("ESCDELAY", std::to_string(kEscDelayMs).c_str(), 1);
    try {
      console_ = std::make_unique<TerminalConsole>(pty_.In(), pty_.Out(), GetParam());
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
  }
  void TearDown() override {
    console_.reset();
    locale_.reset();
    ::unsetenv("ESCDELAY");
  }

  // Takes codes until `done` holds of them, or until five seconds have passed.
  template <typename Done>
  KeyCodes CodesUntil(Done done) {
    KeyCodes codes;
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!done(codes) && std::chrono::steady_clock::now() < end) {
      if (console_->KeyWaiting()) {
        codes.push_back(console_->TakeKeyCode());
      } else {
        std::this_thread::sleep_for(1ms);
      }
    }
    return codes;
  }
  // The codes of `bytes`, typed in one burst with a sentinel '`' behind them.
  KeyCodes Typed(const std::string& bytes) {
    pty_.Type(bytes + "`");
    KeyCodes codes = CodesUntil([](const KeyCodes& c) { return !c.empty() && c.back() == '`'; });
    if (codes.empty() || codes.back() != '`') {
      ADD_FAILURE() << "the sentinel never came";
      return codes;
    }
    codes.pop_back();
    return codes;
  }
  // The codes of `bytes` typed alone, with nothing behind them in the burst,
  // once `count` codes have come; then nothing more may come.
  KeyCodes TypedAlone(const std::string& bytes, size_t count) {
    pty_.Type(bytes);
    KeyCodes codes = CodesUntil([&](const KeyCodes& c) { return c.size() >= count; });
    const KeyCodes after = Typed("");
    codes.insert(codes.end(), after.begin(), after.end());
    return codes;
  }

  PtyTerminal pty_{80, 25};
  std::unique_ptr<LocaleScope> locale_;
  std::unique_ptr<TerminalConsole> console_;
};

TEST_P(TerminalKeysTest, EveryKeyOfItsOwnEntryGivesItsCode) {
  int checked = 0;
  for (const auto& named : kNamedKeys) {
    const char* bytes = tigetstr(named.capability);
    const bool absent = bytes == nullptr ||
                        bytes == reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
    if (absent || *bytes == '\0') continue;
    ++checked;
    EXPECT_EQ(Typed(bytes), named.codes)
        << named.capability << " = " << ::testing::PrintToString(std::string(bytes));
  }
  EXPECT_GE(checked, 5) << "too few keys in the entry";
}

TEST_P(TerminalKeysTest, TheCommonSequencesGiveTheirKeysEverywhere) {
  for (const auto& c : CommonCases()) {
    EXPECT_EQ(Typed(c.bytes), c.codes) << "typed " << ::testing::PrintToString(c.bytes);
  }
}

TEST_P(TerminalKeysTest, AnEscAloneIsEscAndACutSequenceOneUnknownKey) {
  EXPECT_EQ(TypedAlone("\x1b", 1), KeyCodes{kEscape});
  EXPECT_EQ(TypedAlone("\x1b", 1), KeyCodes{kEscape}) << "and again";
  EXPECT_EQ(TypedAlone("\x1b\x1b", 2), (KeyCodes{kEscape, kEscape})) << "twice at once";
  EXPECT_EQ(TypedAlone("\x1b[", 2), kUnknown);
  EXPECT_EQ(TypedAlone("\x1b[2", 2), kUnknown);
  EXPECT_EQ(TypedAlone("\x1bO", 2), kUnknown);
  EXPECT_EQ(TypedAlone("\x1b[99", 2), kUnknown);
}

// The console reads on while the rest of a key is on its way.
TEST_P(TerminalKeysTest, ASequenceSplitOverTwoReadsIsStillOneKey) {
  // A long delay, so that a busy machine does not make two keys of one.
  constexpr int kLongDelayMs = 300;
  ::setenv("ESCDELAY", std::to_string(kLongDelayMs).c_str(), 1);
  console_.reset();
  console_ = std::make_unique<TerminalConsole>(pty_.In(), pty_.Out(), GetParam());
  const struct {
    const char* first;
    const char* second;
    KeyCodes codes;
  } cases[] = {
      {"\x1b[2", "1~", Scan(kScanF10)},
      {"\x1b", "[6~", Scan(kScanPageDown)},
      {"\x1bO", "t", {'4'}},
      {"\x1b[9", "9~4", {0, kUnknownScan, '4'}},
      {"\x1b[1;", "3A4", {0, kUnknownScan, '4'}},
      {"\x1b", "4", kUnknown},
      {"\xc3", "\xa9", {130}},
  };
  for (const auto& c : cases) {
    pty_.Type(c.first);
    std::thread rest([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(kLongDelayMs / 15));
      pty_.Type(std::string(c.second) + "`");
    });
    KeyCodes codes = CodesUntil([](const KeyCodes& k) { return !k.empty() && k.back() == '`'; });
    rest.join();
    if (!codes.empty() && codes.back() == '`') codes.pop_back();
    EXPECT_EQ(codes, c.codes) << ::testing::PrintToString(std::string(c.first)) << " + "
                              << ::testing::PrintToString(std::string(c.second));
  }
}

std::string TerminalTestName(const ::testing::TestParamInfo<const char*>& param) {
  std::string name = param.param;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeysTest,
                         ::testing::Values("xterm", "xterm-256color", "screen", "tmux-256color",
                                           "linux", "vt220", "ansi", "rxvt"),
                         TerminalTestName);

}  // namespace
}  // namespace tav::test
