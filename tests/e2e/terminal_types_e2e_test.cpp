// The real program under the terminal types people use: their keys reach the
// screens as the keys they are, and what the program leaves on each terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

// An empty screen counts as blank too, since the search then also finds nothing. Any character
// besides a space or a line feed, even a tab, makes it not blank.
bool Blank(const std::string& screen) {
  return screen.find_first_not_of(" \n") == std::string::npos;
}

class TerminalTypeTest : public EndToEndTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // The test parameter is the bare name of the terminal type; this turns it into the assignment
  // handed to the session, such as TERM=vt220.
  std::string Environment() const { return std::string("TERM=") + GetParam(); }
};

// Alt+4 in the editor, End in the maintenance menu and Home in the recording
// mode change nothing; the keypad's digits are digits; F10 runs the creation
// test; at the end the terminal is as it was, blank where it has no
// alternate screen to leave.
TEST_P(TerminalTypeTest, KeysActAsTheyShowFromStartToEnd) {
  const std::string words = BundledWordFile();
  // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
  // before the session starts the program. The copy in words stays for the byte comparison at the
  // end.
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << words;
  TmuxSession session(folder_, 80, TmuxSession::PaneRows(), false, Environment());
  ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
  session.Press("KPEnter");
  ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();

  session.Press("KP3");
  ASSERT_TRUE(session.WaitForText("Record  a  word")) << session.Screen();
  // No wait stands between these keys and the 1. The recording screen that follows shows that none
  // of them took the menu away or swallowed the choice.
  session.Press("End");
  session.Press("Home");
  session.Press("F7");
  session.Type("1");
  ASSERT_TRUE(session.WaitForText("YOU ARE RECORDING A WORD")) << session.Screen();
  session.Type("ab");
  // The keys that must change nothing are pressed between b and c on purpose. If Home came through
  // as a loose letter, the screen would read something like ABHC and the wait for ABC would fail.
  session.Press("Home");
  session.Press("M-c");
  session.Press("End");
  session.Type("c");
  ASSERT_TRUE(session.WaitForText("ABC")) << session.Screen();
  session.Press("Escape");
  // The second Escape is meant for the menu, so the recording text must be gone before it is
  // pressed.
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    return session.Screen().find("YOU ARE RECORDING") == std::string::npos;
  })) << session.Screen();
  session.Press("Escape");
  ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();

  session.Press("KP4");
  ASSERT_TRUE(session.WaitForText("This display of black squares ?")) << session.Screen();
  session.Type("Y");
  ASSERT_TRUE(session.WaitForText("Advice: you can start putting from")) << session.Screen();
  session.Type("ta");
  // A square is three cells wide with its letter in the middle, hence the spacing of the text
  // awaited. A letter let through by Alt+Q would stand between A and B and break it.
  session.Press("M-4");
  session.Press("M-q");
  session.Type("b");
  ASSERT_TRUE(session.WaitForText(" T  A  B ")) << session.Screen();

  session.Press("F10");
  // The layout of black squares changes with the time of day, so the outcome of the creation test
  // is not fixed; each of the three reports shows that it ran. The screen is read once per
  // attempt, so all three are looked for in the same picture.
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    const std::string screen = session.Screen();
    for (const char* report : {"Impossibility : empty squares : ", "It's over. Copy out your grid",
                               "To go on, remove at least one letter"}) {
      if (screen.find(report) != std::string::npos) return true;
    }
    return false;
  })) << session.Screen();

  session.Type("9");
  ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();
  // A grid is in progress by now, so leaving from the main menu brings up a question first, and
  // the program ends after the y.
  session.Press("KP9");
  ASSERT_TRUE(session.WaitForText("Giving up the processing grid ?")) << session.Screen();
  session.Type("y");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  ExpectTerminalGivenBack(session);
  if (std::string(GetParam()) == "linux") {
    EXPECT_TRUE(Blank(session.Screen())) << session.Screen();
    // tmux counts the cursor's column and row from 0, so the top left cell is 0,0.
    EXPECT_EQ(session.PaneFormat("#{cursor_x},#{cursor_y}"), "0,0") << "cursor at the top left";
  }
  EXPECT_EQ(FileBytes(folder_ / "TAVORINE.DIC"), words);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypeTest,
                         ::testing::Values("xterm-256color", "screen", "linux", "vt220", "ansi"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // GoogleTest accepts just letters, digits and underscores in these
                           // names, so xterm-256color becomes xterm_256color.
                           std::string name = param.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

class TerminalRefusalTest : public EndToEndTest {};

// Refused before anything reaches the terminal: one line on standard error,
// exit code 1, the pane blank and its modes untouched.
TEST_F(TerminalRefusalTest, ATerminalTheProgramCannotUseIsRefusedInOneLine) {
  // The first two cases change the terminal type and redirect nothing; the last two keep the
  // environment and take away standard output, then standard input.
  const struct {
    const char* environment;
    const char* redirection;
    const char* message;
  } cases[] = {
      {"TERM=dumb", "",
       "tavorine: the terminal type \"dumb\" cannot address the cursor or clear the screen\n"},
      {"TERM=no-such-terminal", "",
       "tavorine: the terminal type \"no-such-terminal\" is not known"},
      {"", "> output", "tavorine: standard input and output must be a terminal\n"},
      {"", "< /dev/null", "tavorine: standard input and output must be a terminal\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + c.redirection);
    TmuxSession session(folder_, 80, TmuxSession::PaneRows(), true, c.environment, c.redirection);
    EXPECT_EQ(session.WaitForExit(), 1);
    // A reverse search from position 0 can match at the start alone, so this tests for a prefix.
    // The message for the unknown type has no line feed here, which lets more text follow on its
    // line.
    EXPECT_EQ(session.Errors().rfind(c.message, 0), 0u) << session.Errors();
    // The first line feed must also be the last character. With no text at all both sides would be
    // npos and agree, so it is the check before this one that fails on silence.
    EXPECT_EQ(session.Errors().find('\n'), session.Errors().size() - 1) << "one line";
    EXPECT_TRUE(Blank(session.Screen())) << session.Screen();
    ExpectTerminalGivenBack(session);
    // The shell creates this file for the case that redirects output. It must be empty, and it has
    // to go before the folder is checked and before the next case uses it.
    if (std::filesystem::exists(folder_ / "output")) {
      EXPECT_EQ(std::filesystem::file_size(folder_ / "output"), 0u);
      std::filesystem::remove(folder_ / "output");
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder_)) << "no file touched";
  }
}

}  // namespace
}  // namespace tav::test
