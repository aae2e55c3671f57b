// The habits of a terminal program: Ctrl-L repaints a screen that another
// program cleared, Ctrl-Z stops the program into its shell and fg brings it
// back as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

class JobControlEndToEndTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped()) return;
    std::filesystem::copy_file(SourcePath("data/english/TAVORINE.DIC"), folder_ / "TAVORINE.DIC");
    words_ = WordFile();
  }
  std::string WordFile() const { return FileBytes(folder_ / "TAVORINE.DIC"); }

  static void PassTheCounts(TmuxSession& session) {
    ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file ")) << session.Screen();
  }
  // Records QZXJW on the maintenance screen and comes back to the main menu.
  static void RecordAWord(TmuxSession& session) {
    session.Type("3");
    ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
    session.Type("1");
    ASSERT_TRUE(WaitForTextAt(session, 42, 11, "YOU ARE RECORDING A WORD")) << session.Screen();
    session.Type("qzxjw");
    ASSERT_TRUE(WaitForTextAt(session, 52, 16, "QZXJW ")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(WaitForTextAt(session, 52, 16, "         ")) << session.Screen();
    session.Press("Escape");
    ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
    session.Press("Escape");
    ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file ")) << session.Screen();
  }
  // From the main menu into the editor with the proposed layout and "DOG"
  // typed from the cursor's first square.
  static void StartAGrid(TmuxSession& session) {
    session.Type("4");
    ASSERT_TRUE(WaitForTextAt(session, 10, 23, "This display of black squares ?"))
        << session.Screen();
    session.Type("Y");
    ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"))
        << session.Screen();
    session.Type("dog");
    ASSERT_TRUE(session.WaitForText(" D  O  G ")) << session.Screen();
  }
  // The pane, colours and all, once the program has drawn it (two captures
  // alike a moment apart).
  static std::string SettledScreen(TmuxSession& session) {
    std::string last = session.ScreenWithColours();
    TmuxSession::WaitUntil([&] {
      const std::string now = session.ScreenWithColours();
      const bool same = now == last;
      last = now;
      return same;
    });
    return last;
  }
  static bool Blank(const std::string& screen) {
    return screen.find_first_not_of(" \n") == std::string::npos;
  }

  std::string words_;  // the word file at start
};

// Another program clears the terminal under TAVORINE (as `clear` in another
// shell on the same terminal does); Ctrl-L brings every cell back, colours
// included, and is no key to the screen. So on terminal types with and
// without `bce`, where an erase to the end of a line may not keep its colour.
// In the C locale, too, where the blocks are not drawn as a grid file's '#'.
struct Terminal {
  const char* name;
  const char* environment;
};

class RepaintTest : public JobControlEndToEndTest,
                    public ::testing::WithParamInterface<Terminal> {};

TEST_P(RepaintTest, CtrlLRestoresEveryCellAfterAClear) {
  const std::string environment = GetParam().environment;
  TmuxSession session(folder_, 80, TmuxSession::PaneRows(), false, environment);
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  const std::string tty = session.PaneFormat("#{pane_tty}");
  ASSERT_FALSE(tty.empty());
  auto clearAndRepaint = [&](const char* where) {
    SCOPED_TRACE(where);
    const std::string before = SettledScreen(session);
    std::ofstream(tty) << "\x1b[H\x1b[2J" << std::flush;
    ASSERT_TRUE(TmuxSession::WaitUntil([&] { return Blank(session.Screen()); }))
        << session.Screen();
    session.Press("C-l");
    EXPECT_TRUE(TmuxSession::WaitUntil([&] { return session.ScreenWithColours() == before; }))
        << session.Screen();
  };
  clearAndRepaint("main menu");
  ASSERT_NO_FATAL_FAILURE(StartAGrid(session));
  clearAndRepaint("grid editor");
  if (environment.find("LC_ALL=C ") != std::string::npos) {
    const std::string screen = session.Screen();
    for (int row = 9; row <= 17; ++row) {
      EXPECT_EQ(PaneTextAt(screen, 15, row, 27).find('#'), std::string::npos) << screen;
    }
  }

  // The editor took no key from Ctrl-L: the next letter goes after DOG.
  session.Type("s");
  EXPECT_TRUE(session.WaitForText(" D  O  G  S ")) << session.Screen();
}

std::string TerminalName(const ::testing::TestParamInfo<Terminal>& terminal) {
  return terminal.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, RepaintTest,
    ::testing::Values(Terminal{"tmux", ""}, Terminal{"xterm", "TERM=xterm"},
                      Terminal{"linux", "TERM=linux"}, Terminal{"vt220", "TERM=vt220"},
                      Terminal{"screen256color", "TERM=screen-256color"},
                      Terminal{"xtermInTheCLocale", "LC_ALL=C LANG=C TERM=xterm"}),
    TerminalName);

// Stopped from outside with SIGSTOP, which no program can catch, and written
// over meanwhile: on SIGCONT the program takes its modes back and repaints.
TEST_F(JobControlEndToEndTest, ContinuedAfterAStopFromOutsideItRepaints) {
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  ASSERT_NO_FATAL_FAILURE(StartAGrid(session));
  const std::string before = SettledScreen(session);
  session.Signal(SIGSTOP);
  std::ofstream(session.PaneFormat("#{pane_tty}")) << "\x1b[H\x1b[2J" << std::flush;
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return Blank(session.Screen()); }));
  session.Signal(SIGCONT);
  EXPECT_TRUE(TmuxSession::WaitUntil([&] { return session.ScreenWithColours() == before; }))
      << session.Screen();
  session.Type("s");
  EXPECT_TRUE(session.WaitForText(" D  O  G  S ")) << session.Screen();
}

// In a shell with job control: Ctrl-Z gives the terminal back to the shell
// with the program stopped; fg shows the same screen, and the grid and the
// recorded word are still there.
TEST_F(JobControlEndToEndTest, CtrlZStopsIntoTheShellAndFgReturnsToTheSameScreen) {
  if (!TmuxSession::ShellAvailable()) GTEST_SKIP() << "bash is not installed";
  TmuxSession session(folder_, InteractiveShell{});
  ASSERT_TRUE(session.WaitForText("$")) << session.Screen();
  session.Type(std::string("'") + TAVORINE_BINARY + "'");
  session.Press("Enter");
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  ASSERT_NO_FATAL_FAILURE(RecordAWord(session));
  ASSERT_NO_FATAL_FAILURE(StartAGrid(session));
  const std::string before = SettledScreen(session);

  session.Press("C-z");
  ASSERT_TRUE(session.WaitForText("Stopped")) << session.Screen();
  EXPECT_EQ(session.PaneFormat("#{alternate_on} #{cursor_flag}"), "0 1")
      << "the main screen and the cursor are the shell's again";
  EXPECT_EQ(session.Screen().find("D  O  G"), std::string::npos) << session.Screen();

  session.Type("fg");
  session.Press("Enter");
  EXPECT_TRUE(TmuxSession::WaitUntil([&] { return session.ScreenWithColours() == before; }))
      << session.Screen();

  // The editor goes on where it was, and the word recorded before is written
  // when the program ends.
  session.Type("s");
  ASSERT_TRUE(session.WaitForText(" D  O  G  S ")) << session.Screen();
  session.Type("9");
  ASSERT_TRUE(WaitForTextAt(session, 26, 15, " Update the word file ")) << session.Screen();
  session.Type("9");
  ASSERT_TRUE(TmuxSession::WaitUntil([&] { return session.PaneFormat("#{alternate_on}") == "0"; }));
  session.Type("echo \"ended $?\"");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForText("ended 0")) << session.Screen();
  const std::string words = WordFile();
  EXPECT_EQ(words.size(), words_.size() + 6);
  EXPECT_NE(words.find("*QZXJW*"), std::string::npos);
}

}  // namespace
}  // namespace tav::test
