// The program on a real terminal: what only a terminal shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/e2e_fixture.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

class TerminalEndToEndTest : public EndToEndTest {
 protected:
  bool FolderEmpty() const { return std::filesystem::is_empty(folder_); }
};

TEST_F(TerminalEndToEndTest, ATerminalTooSmallIsRefusedWithItsSize) {
  // One size is short in columns alone, one in rows alone and one in both, so each limit is tried
  // without the help of the other; 80 columns and 25 rows are themselves enough.
  const struct { int columns, rows; } sizes[] = {{79, 25}, {80, 23}, {70, 20}};
  for (const auto& size : sizes) {
    const std::string found = std::to_string(size.columns) + " x " + std::to_string(size.rows);
    SCOPED_TRACE(found);
    TmuxSession session(folder_, size.columns, size.rows);
    EXPECT_EQ(session.WaitForExit(), 1);
    const std::string screen = session.Screen();
    // The text found is both the trace label and the end of the expected message, such as "it is
    // 79 x 25" for the first size.
    EXPECT_NE(screen.find("tavorine: the terminal must be at least 80 x 24; it is " + found),
              std::string::npos)
        << screen;
    EXPECT_TRUE(FolderEmpty()) << "no file touched";
    ExpectTerminalGivenBack(session);
  }
}

TEST_F(TerminalEndToEndTest, TheProgramEndsWithCodeZeroAndGivesTheTerminalBack) {
  TmuxSession session(folder_);
  // Without a word file the program asks for Return before it ends.
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    // An exit ends the wait as well as the prompt does, so a program that has already stopped is
    // not waited for in vain. Enter is then sent just to a program still running.
    return session.Exited() || session.Screen().find("[Return]") != std::string::npos;
  })) << session.Screen();
  if (!session.Exited()) session.Press("Enter");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  ExpectTerminalGivenBack(session);
}

}  // namespace
}  // namespace tav::test
