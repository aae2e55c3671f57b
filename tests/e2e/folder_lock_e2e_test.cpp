// One program per folder: a second TAVORINE started beside a running one
// ends at once, before the terminal is touched, and the first goes on and
// saves its words; no lock outlives its program, however it ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

constexpr const char* kSmallWordFile = "AB*ABC*AC*";

class FolderLockEndToEndTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    if (IsSkipped()) return;
    std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << kSmallWordFile;
  }
  std::string Read(const std::string& name) const { return FileBytes(folder_ / name); }
  // Records the word and saves the file with F2, staying in the record menu.
  void RecordAndSave(TmuxSession& session, const std::string& word) const {
    session.Type("3");
    ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
    session.Type("1");
    ASSERT_TRUE(WaitForTextAt(session, 42, 11, "YOU ARE RECORDING A WORD")) << session.Screen();
    session.Type(word);
    session.Press("Enter");
    session.Press("Escape");
    ASSERT_TRUE(WaitForTextAt(session, 34, 12, "Save the file of words :")) << session.Screen();
    session.Press("F2");
    ASSERT_TRUE(TmuxSession::WaitUntil([&] {
      return Read("TAVORINE.DIC").find("*" + word + "*") != std::string::npos;
    })) << session.Screen();
  }
  std::string Folder() const { return std::filesystem::canonical(folder_).string(); }
};

TEST_F(FolderLockEndToEndTest, ASecondProgramEndsAtOnceAndTheFirstGoesOnAndSaves) {
  TmuxSession first(folder_);
  ToMainMenu(first);
  const std::string pid = Read("TAVORINE.LCK");
  ASSERT_FALSE(pid.empty());
  ASSERT_EQ(pid.back(), '\n');
  EXPECT_GT(std::atol(pid.c_str()), 0);
  {
    TmuxSession second(folder_, 80, TmuxSession::PaneRows(), true);
    EXPECT_EQ(second.WaitForExit(), 1);
    EXPECT_EQ(second.Errors(), "tavorine: TAVORINE is already running in " + Folder() +
                                   " (process " + pid.substr(0, pid.size() - 1) + ")\n");
    EXPECT_EQ(second.Screen().find_first_not_of('\n'), std::string::npos)
        << "the terminal was not touched: " << second.Screen();
    ExpectTerminalGivenBack(second);
  }
  // The version is still given beside it, and its lock is left as it was.
  const std::string version = std::string("cd '") + folder_.string() + "' && '" + TAVORINE_BINARY +
                              "' --version >version.txt";
  EXPECT_EQ(std::system(version.c_str()), 0);
  EXPECT_EQ(Read("version.txt"), "tavorine " TAVORINE_VERSION "\n");
  EXPECT_EQ(Read("TAVORINE.LCK"), pid);
  // The word tool does not write over the words of the running program.
  const std::string command = std::string("cd '") + folder_.string() + "' && echo zebra | '" +
                              TAVORINE_WORDS_BINARY + "' --force -o TAVORINE.DIC - 2>err.txt";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(Read("err.txt"), "tavorine-words: TAVORINE.DIC is held by TAVORINE running in " +
                                 Folder() + " (process " + pid.substr(0, pid.size() - 1) + ")\n");
  EXPECT_EQ(Read("TAVORINE.DIC"), kSmallWordFile);

  RecordAndSave(first, "AQZXJ");
  EXPECT_EQ(Read("TAVORINE.DIC"), "AB*ABC*AC*AQZXJ*");
  first.Press("Escape");
  ASSERT_TRUE(first.WaitForText("Update the word file")) << first.Screen();
  first.Type("9");
  EXPECT_EQ(first.WaitForExit(), 0) << first.Screen();
  EXPECT_FALSE(std::filesystem::exists(folder_ / "TAVORINE.LCK")) << "removed at a normal end";

  TmuxSession next(folder_);
  ToMainMenu(next);
}

TEST_F(FolderLockEndToEndTest, AKilledProgramLeavesNoLockThatBlocksTheNext) {
  {
    TmuxSession killed(folder_);
    ToMainMenu(killed);
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.WaitForExit(), 128 + SIGKILL);
  }
  ASSERT_TRUE(std::filesystem::exists(folder_ / "TAVORINE.LCK")) << "left, but not held";
  TmuxSession next(folder_);
  ToMainMenu(next);
  RecordAndSave(next, "BQZXJ");
  EXPECT_EQ(Read("TAVORINE.DIC"), "AB*ABC*AC*BQZXJ*");
}

// The grid file and the word file are held themselves: a second program
// that names the first one's grid file from another folder, by a path, a
// symbolic link or a hard link, is refused with the folder lock's message,
// and so is a tool whose output is either file by any of those names.
TEST_F(FolderLockEndToEndTest, TheHeldFilesAreRefusedByAnyNameFromAnyFolder) {
  std::string grid;
  for (int row = 0; row < 9; ++row) grid += "....#....\n";
  std::ofstream(folder_ / "TAVORINE.GRD", std::ios::binary) << grid;
  const std::filesystem::path other = folder_ / "other";
  std::filesystem::create_directory(other);
  std::ofstream(other / "TAVORINE.DIC", std::ios::binary) << kSmallWordFile;
  std::filesystem::create_symlink("../TAVORINE.GRD", other / "link.GRD");
  std::filesystem::create_hard_link(folder_ / "TAVORINE.GRD", other / "hard.GRD");
  std::filesystem::create_symlink("../TAVORINE.DIC", other / "link.DIC");
  std::filesystem::create_hard_link(folder_ / "TAVORINE.DIC", other / "hard.DIC");
  std::ofstream(other / "easy.txt") << grid;

  TmuxSession first(folder_);
  ToMainMenu(first);
  const std::string pid = Read("TAVORINE.LCK").substr(0, Read("TAVORINE.LCK").size() - 1);
  const std::string running =
      "TAVORINE is already running in " + Folder() + " (process " + pid + ")";
  for (const char* name : {"../TAVORINE.GRD", "link.GRD", "hard.GRD"}) {
    TmuxSession second(other, 80, 25, true, {}, {}, name);
    EXPECT_EQ(second.WaitForExit(), 1) << name;
    EXPECT_EQ(second.Errors(), "tavorine: " + running + "\n") << name;
  }
  const std::string held = " is held by TAVORINE running in " + Folder() + " (process " + pid + ")";
  for (const char* name : {"../TAVORINE.GRD", "link.GRD", "hard.GRD", "link.DIC", "hard.DIC"}) {
    const std::string tools[] = {
        std::string("'") + TAVORINE_FILL_BINARY + "' --quiet -o " + name + " easy.txt",
        std::string("echo zebra | '") + TAVORINE_WORDS_BINARY + "' --force -o " + name + " -"};
    for (const std::string& tool : tools) {
      const std::string command =
          "cd '" + other.string() + "' && " + tool + " 2>&1 >/dev/null | tail -n 1 >err.txt";
      EXPECT_EQ(std::system(("bash -o pipefail -c \"" + command + "\"").c_str()) >> 8, 2) << tool;
      const std::string err = Read("other/err.txt");
      EXPECT_NE(err.find(std::string(name) + held), std::string::npos) << tool << ": " << err;
    }
  }
  EXPECT_EQ(Read("TAVORINE.GRD"), grid);
  EXPECT_EQ(Read("TAVORINE.DIC"), kSmallWordFile);
  first.Type("9");
  EXPECT_EQ(first.WaitForExit(), 0) << first.Screen();
}

// Past the file-size limit (ulimit -f), F2's write fails with its reason
// instead of SIGXFSZ killing the program: the terminal is given back, and
// neither a temporary nor the lock is left.
TEST_F(FolderLockEndToEndTest, AWritePastTheFileSizeLimitFailsWithItsReason) {
  std::string words;
  for (char a = 'A'; a <= 'Z'; ++a) {
    for (char b = 'A'; b <= 'Z'; ++b) words += std::string{'Q', a, b} + "*";
  }
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << words;
  // The program inherits the limit through the tmux server that starts here.
  rlimit former{};
  ::getrlimit(RLIMIT_FSIZE, &former);
  rlimit oneKilobyte = former;
  oneKilobyte.rlim_cur = 1024;
  ::setrlimit(RLIMIT_FSIZE, &oneKilobyte);
  TmuxSession session(folder_, 80, 25, true);
  ::setrlimit(RLIMIT_FSIZE, &former);
  ToMainMenu(session);
  session.Type("31");
  ASSERT_TRUE(WaitForTextAt(session, 42, 11, "YOU ARE RECORDING A WORD")) << session.Screen();
  session.Type("ZZ");
  session.Press("Enter");
  session.Press("Escape");
  ASSERT_TRUE(WaitForTextAt(session, 34, 12, "Save the file of words :")) << session.Screen();
  session.Press("F2");
  EXPECT_EQ(session.WaitForExit(), 1) << session.Screen();
  EXPECT_EQ(session.Errors(), "tavorine: cannot write TAVORINE.DIC: File too large (error 27)\n");
  ExpectTerminalGivenBack(session);
  EXPECT_EQ(Read("TAVORINE.DIC"), words);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.YOU"}))
      << "no temporary, no lock";
}

// A lock file that is a link is not followed: what it names is left alone.
TEST_F(FolderLockEndToEndTest, ALockFileThatIsALinkIsRefused) {
  std::ofstream(folder_ / "elsewhere") << "kept\n";
  std::filesystem::create_symlink("elsewhere", folder_ / "TAVORINE.LCK");
  TmuxSession session(folder_, 80, TmuxSession::PaneRows(), true);
  EXPECT_EQ(session.WaitForExit(), 1);
  EXPECT_EQ(session.Errors(),
            "tavorine: " + Folder() + "/TAVORINE.LCK is a symbolic link: remove it\n");
  EXPECT_EQ(Read("elsewhere"), "kept\n");
}

}  // namespace
}  // namespace tav::test
