// The real binary with files that once hung it: FIFOs and a device in place
// of its files, a huge word file without a word, and a hang-up at a box that
// waits for a key right after a change.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kSmallWordFile = "AB*ABC*AC*";
constexpr const char* kMissing = "The file TAVORINE.DIC is missing or unreadable !";
// The number the program gives for a FIFO, a device or a socket (ENXIO).
constexpr const char* kNotRegularCode = "Return code :  6";

class SpecialFilesEndToEndTest : public EndToEndTest {
 protected:
  std::string Get(const std::string& name) const { return FileBytes(folder_ / name); }
  std::filesystem::file_type TypeOf(const std::string& name) const {
    return std::filesystem::symlink_status(folder_ / name).type();
  }
  size_t Entries() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
  }

  // The missing-file screen with the number for a file that is not a regular one.
  static void ExpectUnreadableReport(TmuxSession& session) {
    ASSERT_TRUE(session.WaitForText(kMissing)) << session.Screen();
    EXPECT_TRUE(session.WaitForText(kNotRegularCode)) << session.Screen();
    session.Press("Enter");
    EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
    ExpectTerminalGivenBack(session);
  }
};

TEST_F(SpecialFilesEndToEndTest, AFifoSettingsFileGivesTheDefaultsAndStaysAFifo) {
  Put("TAVORINE.DIC", kSmallWordFile);
  ASSERT_EQ(::mkfifo((folder_ / "TAVORINE.YOU").c_str(), 0644), 0);
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(session));
  // Leaving the personalisation menu writes nothing over the FIFO either.
  session.Type("2");
  ASSERT_TRUE(session.WaitForText("Use again the author's personalization")) << session.Screen();
  session.Type("9");
  ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  EXPECT_EQ(TypeOf("TAVORINE.YOU"), std::filesystem::file_type::fifo);
  EXPECT_EQ(Get("TAVORINE.DIC"), kSmallWordFile);
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(SpecialFilesEndToEndTest, AFifoWordFileIsReportedAsUnreadable) {
  ASSERT_EQ(::mkfifo((folder_ / "TAVORINE.DIC").c_str(), 0644), 0);
  TmuxSession session(folder_);
  ExpectUnreadableReport(session);
  EXPECT_EQ(TypeOf("TAVORINE.DIC"), std::filesystem::file_type::fifo);
}

TEST_F(SpecialFilesEndToEndTest, AWordFileLinkedToDevZeroIsReportedAsUnreadable) {
  std::filesystem::create_symlink("/dev/zero", folder_ / "TAVORINE.DIC");
  TmuxSession session(folder_);
  ExpectUnreadableReport(session);
  EXPECT_EQ(TypeOf("TAVORINE.DIC"), std::filesystem::file_type::symlink);
}

// More than any word file can be is refused before a byte is read.
TEST_F(SpecialFilesEndToEndTest, AHugeWordFileIsReportedAtOnceAsTooLarge) {
  constexpr off_t kTwoGigabytes = off_t{2} << 30;
  { std::ofstream(folder_ / "TAVORINE.DIC"); }
  ASSERT_EQ(::truncate((folder_ / "TAVORINE.DIC").c_str(), kTwoGigabytes), 0);
  TmuxSession session(folder_);
  ASSERT_TRUE(session.WaitForText(kMissing)) << session.Screen();
  EXPECT_TRUE(session.WaitForText("Return code :  " + std::to_string(EFBIG))) << session.Screen();
  session.Press("Enter");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  ExpectTerminalGivenBack(session);
  EXPECT_EQ(std::filesystem::file_size(folder_ / "TAVORINE.DIC"),
            static_cast<uintmax_t>(kTwoGigabytes));
  EXPECT_EQ(Entries(), 2u) << "the word file and the settings file alone";
}

TEST_F(SpecialFilesEndToEndTest, TheRemovalOfTheLastWordSurvivesAHangUpAtTheBox) {
  Put("TAVORINE.DIC", kSmallWordFile);
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(session));
  session.Type("3");
  ASSERT_TRUE(session.WaitForText("Record  a  word")) << session.Screen();
  // The page of the last word, AC, then its removal.
  session.Type("3");
  ASSERT_TRUE(session.WaitForText("Display the file of words from :")) << session.Screen();
  session.Type("ac");
  session.Press("Enter");
  session.Press("Escape");
  ASSERT_TRUE(session.WaitForText("Record  a  word")) << session.Screen();
  session.Type("2");
  ASSERT_TRUE(session.WaitForText("YOU ARE REMOVING A WORD")) << session.Screen();
  session.Type("ac");
  session.Press("Enter");
  ASSERT_TRUE(session.WaitForText("the last word in the file")) << session.Screen();
  session.KillSession();
  EXPECT_EQ(session.WaitForExit(), 128 + SIGHUP);
  EXPECT_EQ(Get("TAVORINE.DIC"), "AB*ABC*");
}

}  // namespace
}  // namespace tav::test
