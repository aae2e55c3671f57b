// The two files as users really keep them: in a folder that takes no new
// file, private, linked in from elsewhere, hard-linked, or replaced by a FIFO.
// Whatever they are, no recorded word and no setting is lost and nothing
// hangs. The permission cases run as a user that permissions bind.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "files/file_holds.h"
#include "files/files.h"
#include "files/folder_lock.h"
#include "kit/kit.h"
#include "support/program_run.h"
#include "support/unprivileged.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

const char* kFormerWords = "AB*ABC*AC*";
const char* kWordsWithZz = "AB*ABC*AC*ZZ*";
// A valid file that is not the defaults: the first background is 1.
const char* kOwnSettings = "131470512036111?>400851240>000";

// What the child tells the test.
enum ChildResult : int { kEnded = 0, kStillWaitingAtEnd = 10, kStopped = 20, kOther = 30 };

struct StatOf {
  explicit StatOf(const std::string& name, bool follow = true) {
    found = (follow ? ::stat(name.c_str(), &st) : ::lstat(name.c_str(), &st)) == 0;
  }
  bool found = false;
  struct stat st {};
};

// The whole program on the test console, each wait for a key with the script
// empty taking the next step. A run in a child process leaves the steps of
// this process untouched, so nothing checks here that all were taken.
class ScriptedRun : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    checkAllStepsTaken_ = false;
  }

  enum class Leave { No, F2, Shutdown };
  // Records ZZ, then writes the word file with F2 or leaves the program with 9.
  void RecordZz(Leave leave) {
    console->Type("\r");
    ThenType("31zz\r\x1b");
    if (leave == Leave::F2) Then([this] { console->PressExtended(kScanF2); });
    if (leave == Leave::Shutdown)
      ThenType(
          "\x1b"
          "9");
  }
};

class FileSetups : public ScriptedRun {
 protected:
  void SetUp() override {
    ScriptedRun::SetUp();
    const auto found = FindUnprivilegedUser();
    if (!found) GTEST_SKIP() << "no unprivileged user to run the program as";
    user = *found;
    GiveTo(user, folder.string());
  }

  // A file of the folder, owned by the user.
  void Place(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    WriteFile(name, bytes);
    GiveTo(user, name);
    ::chmod(name.c_str(), mode);
  }

  // The whole program in the child, as the user.
  int RunAsUser() {
    return RunAs(user, [this] {
      try {
        return RunTavorine(*console) == 0 ? kEnded : kOther;
      } catch (const ScriptEnded&) {
        return kStillWaitingAtEnd;
      } catch (const FatalError& error) {
        std::fprintf(stderr, "%s\n", error.Report().c_str());
        return kStopped;
      }
    });
  }

  void MakeFolderReadOnly() { ::chmod(folder.c_str(), 0555); }

  UnprivilegedUser user;
};

struct LeavingCase {
  const char* name;
  bool shutDown;
};

class WordFileInReadOnlyFolder : public FileSetups,
                                 public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(WordFileInReadOnlyFolder, KeepsTheRecordedWord) {
  Place(kWordFileName, kFormerWords);
  Place(kSettingsFileName, kOwnSettings);
  MakeFolderReadOnly();
  RecordZz(GetParam().shutDown ? Leave::Shutdown : Leave::F2);
  EXPECT_EQ(RunAsUser(), GetParam().shutDown ? kEnded : kStillWaitingAtEnd);
  EXPECT_EQ(ReadFile(kWordFileName), kWordsWithZz);
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

INSTANTIATE_TEST_SUITE_P(Cases, WordFileInReadOnlyFolder,
                         ::testing::Values(LeavingCase{"F2", false}, LeavingCase{"Shutdown", true}),
                         ByName());

TEST_F(FileSetups, SettingsFileInReadOnlyFolderGetsTheDefaults) {
  Place(kWordFileName, kFormerWords);
  Place(kSettingsFileName, kOwnSettings);
  MakeFolderReadOnly();
  console->Type("\r");
  ThenType("289");
  EXPECT_EQ(RunAsUser(), kStillWaitingAtEnd);
  EXPECT_EQ(ReadFile(kSettingsFileName), DefaultSettingsBytes());
}

TEST_F(FileSetups, APrivateFileStaysPrivateWithItsOwner) {
  Place(kWordFileName, kFormerWords, 0600);
  Place(kSettingsFileName, kOwnSettings, 0640);
  RecordZz(Leave::F2);
  EXPECT_EQ(RunAsUser(), kStillWaitingAtEnd);
  EXPECT_EQ(ReadFile(kWordFileName), kWordsWithZz);
  const StatOf after(kWordFileName);
  EXPECT_EQ(after.st.st_mode & 07777, 0600u);
  EXPECT_EQ(after.st.st_uid, user.uid);
  EXPECT_EQ(after.st.st_gid, user.gid);
}

TEST_F(FileSetups, ALinkedFileStaysALinkAndItsTargetTakesTheNewBytes) {
  ::mkdir("kept", 0755);
  GiveTo(user, "kept");
  Place("kept/words", kFormerWords, 0640);
  Place("kept/colours", kOwnSettings);
  ::symlink("kept/words", kWordFileName);
  ::symlink("kept/colours", kSettingsFileName);
  RecordZz(Leave::F2);
  Then([this] {
    console->Type(
        "\x1b"
        "289");
  });
  EXPECT_EQ(RunAsUser(), kStillWaitingAtEnd);
  for (const char* name : {kWordFileName, kSettingsFileName}) {
    EXPECT_TRUE(S_ISLNK(StatOf(name, false).st.st_mode)) << name;
  }
  EXPECT_EQ(ReadFile("kept/words"), kWordsWithZz);
  EXPECT_EQ(ReadFile("kept/colours"), DefaultSettingsBytes());
  EXPECT_EQ(StatOf("kept/words").st.st_mode & 07777, 0640u);
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU kept ");
}

TEST_F(FileSetups, AHardLinkedFileKeepsItsLinks) {
  Place(kWordFileName, kFormerWords);
  ::link(kWordFileName, "words.backup");
  RecordZz(Leave::F2);
  EXPECT_EQ(RunAsUser(), kStillWaitingAtEnd);
  EXPECT_EQ(ReadFile("words.backup"), kWordsWithZz);
  const StatOf after(kWordFileName);
  EXPECT_EQ(after.st.st_nlink, 2u);
  EXPECT_EQ(after.st.st_ino, StatOf("words.backup").st.st_ino);
}

// A link to a file not made yet: the defaults are written where it points.
TEST_F(FileSetups, ASettingsLinkToNothingYetGetsItsTargetMade) {
  Place(kWordFileName, kFormerWords);
  ::mkdir("kept", 0755);
  GiveTo(user, "kept");
  ::symlink("kept/colours", kSettingsFileName);
  console->Type("\r");
  EXPECT_EQ(RunAsUser(), kStillWaitingAtEnd);
  EXPECT_TRUE(S_ISLNK(StatOf(kSettingsFileName, false).st.st_mode));
  EXPECT_EQ(ReadFile("kept/colours"), DefaultSettingsBytes());
}

// The same as the user running the tests, through the fault seam.
class InPlaceRewrite : public ScriptedRun {};

TEST_F(InPlaceRewrite, AFolderRefusingTheTemporaryFileStillGetsTheWords) {
  for (const int refusal : {EACCES, EPERM, EROFS}) {
    SCOPED_TRACE(refusal);
    WriteFile(kWordFileName, kFormerWords);
    WriteFile(kSettingsFileName, DefaultSettingsBytes());
    wordStore = WordStore{};
    UseNewConsole(Attr::Default());
    RecordZz(Leave::No);
    Then([this, refusal] {
      fileFaults = FileFaults{{{FileOp::Open, 1, refusal}}};
      console->PressExtended(kScanF2);
    });
    EXPECT_EQ(Run(), kStillWaiting);
    EXPECT_EQ(ReadFile(kWordFileName), kWordsWithZz);
    EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
    EXPECT_TRUE(AllStepsTaken());
  }
}

TEST_F(InPlaceRewrite, AFailedRewriteInPlaceStillStopsWithTheReport) {
  WriteFile(kWordFileName, kFormerWords);
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  RecordZz(Leave::No);
  Then([this] {
    fileFaults = FileFaults{{{FileOp::Open, 1, EROFS}, {FileOp::Open, 2, EROFS}}};
    console->PressExtended(kScanF2);
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "a write that fails every way must stop the program";
  EXPECT_EQ(error->Report(),
            "tavorine: cannot create a new TAVORINE.DIC: Read-only file system "
            "(error 30)");
  EXPECT_EQ(ReadFile(kWordFileName), kFormerWords) << "nothing was emptied yet";
}

// Files left by a write that was killed part-way.
class LeftTemporaries : public ScriptedRun {};

void Age(const std::string& name, long seconds) {
  const timeval then[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
  ::utimes(name.c_str(), then);
}

// A file beside the program's, its age in seconds (negative: newer than
// the start) and whether the start removes it.
struct Beside {
  const char* name;
  long age;
  bool removed;
  const char* bytes = "AB*";
};

const Beside kBeside[] = {
    // The program's own, of its three files: removed once older than the start.
    {".TAVORINE.DIC.tavorine-temporary-a1B2c3", 3600, true},
    {".TAVORINE.YOU.tavorine-temporary-Zz9yX8", 5, true},
    {".TAVORINE.GRD.tavorine-temporary-Q1w2E3", 3600, true, "....#....\n"},
    {".TAVORINE.DIC.tavorine-temporary-q1w2e3", -60, false},  // another run's, going on now
    // The tools', whatever file they were for, once a minute old.
    {".out.txt.tavorine-tool-temporary-a1B2c3", 120, true},
    {".TAVORINE.DIC.tavorine-tool-temporary-Zz9yX8", 120, true},
    {".out.txt.tavorine-tool-temporary-q1w2e3", 1, false},
    // The user's own files, whatever their age: names alone are never enough.
    {".TAVORINE.DIC.backup", 3600, false},
    {".TAVORINE.GRD.before", 3600, false},
    {".TAVORINE.YOU.colour", 3600, false},
    {".notes.tavorine.backup", 3600, false},
    {".thesis.tex.tavorine.draft1", 3600, false},
    {"TAVORINE.DIC.tavorine-temporary-a1B2c3", 3600, false},
    {".TAVORINE.DIC.tavorine-temporary-a1B2c", 3600, false},
    {".out.txt.tavorine-tool-temporary-a1B2c", 3600, false},
    // A marked name that holds what no file of ours holds.
    {".TAVORINE.DIC.tavorine-temporary-b1n4ry", 3600, false,
     "\x7f"
     "ELF\x02\x01"},
};

TEST_F(LeftTemporaries, OnlyOurOwnOlderOnesAreRemovedAtStart) {
  WriteFile(kWordFileName, kFormerWords);
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  std::string kept = "TAVORINE.DIC TAVORINE.YOU ";
  for (const Beside& file : kBeside) {
    WriteFile(file.name, file.bytes);
    Age(file.name, file.age);
    if (!file.removed) kept += std::string(file.name) + " ";
  }
  // Another link of a marked name, or a marked name that is a link, is a
  // file the user keeps there.
  ASSERT_EQ(::link(kWordFileName, ".TAVORINE.DIC.tavorine-temporary-L1nk3d"), 0);
  ASSERT_EQ(::symlink(kWordFileName, ".TAVORINE.YOU.tavorine-temporary-Sym1nk"), 0);
  kept += ".TAVORINE.DIC.tavorine-temporary-L1nk3d .TAVORINE.YOU.tavorine-temporary-Sym1nk ";
  EXPECT_EQ(Run(), kStillWaiting);
  std::vector<std::string> names;
  std::istringstream words(kept);
  for (std::string name; words >> name;) names.push_back(name);
  std::sort(names.begin(), names.end());
  std::string expected;
  for (const std::string& name : names) expected += name + " ";
  EXPECT_EQ(FolderListing(), expected);
}

// Another user's file with our mark is not ours to remove.
TEST_F(LeftTemporaries, AnotherUsersMarkedFileIsKept) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file away";
  WriteFile(kWordFileName, kFormerWords);
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  const char* theirs = ".TAVORINE.DIC.tavorine-temporary-a1B2c3";
  WriteFile(theirs, "AB*");
  ASSERT_EQ(::chown(theirs, 65534, 65534), 0);
  Age(theirs, 3600);
  EXPECT_EQ(Run(), kStillWaiting);
  EXPECT_EQ(FolderListing(), std::string(theirs) + " TAVORINE.DIC TAVORINE.YOU ");
}

// While a write goes on, its temporary has no name, named or not: a write
// cut short leaves nothing to remove. Where unnamed files cannot be made,
// the marked name is the one a later start removes.
TEST_F(LeftTemporaries, AWriteGoingOnShowsNoNameUnlessUnnamedFilesCannotBeMade) {
  for (const bool unnamed : {true, false}) {
    WriteFile(kWordFileName, kFormerWords);
    std::string during;
    fileFaults = {};
    fileFaults.unnamedTemporaries = unnamed;
    fileFaults.onCall = [&during](FileOp op) {
      if (op == FileOp::Write) during = FolderListing();
    };
    SafeWriter writer;
    writer.Create(kWordFileName);
    writer.Put("AB*ZZ*");
    writer.Commit();
    fileFaults = {};
    EXPECT_EQ(ReadFile(kWordFileName), "AB*ZZ*");
    EXPECT_EQ(FolderListing(), "TAVORINE.DIC ");
    if (unnamed) {
      EXPECT_EQ(during, "TAVORINE.DIC ");
    } else {
      EXPECT_TRUE(during.starts_with(".TAVORINE.DIC.tavorine-temporary-")) << during;
    }
  }
}

// A held file stays held through the writes that replace it, in place or
// by rename, and a name held before its file exists is held once written.
TEST_F(FileSetups, AHoldGoesOverToEachNewFileAndEndsWhenReleased) {
  WriteFile(kWordFileName, kFormerWords);
  ASSERT_EQ(HoldFile(kWordFileName), "");
  ASSERT_EQ(HoldFile("TAVORINE.GRD"), "");
  EXPECT_FALSE(HolderOfFile("TAVORINE.GRD")) << "no file yet";
  // The third write goes in place: the file has a second link by then.
  for (const char* name : {kWordFileName, "TAVORINE.GRD", kWordFileName}) {
    const ino_t before = StatOf(name).st.st_ino;
    SafeWriter writer;
    writer.Create(name);
    writer.Put("AB*ZZ*");
    writer.Commit();
    EXPECT_EQ(StatOf(name).st.st_ino == before, writer.InPlace()) << name;
    const std::optional<FileHolder> holder = HolderOfFile(name);
    ASSERT_TRUE(holder) << name;
    EXPECT_EQ(holder->process, ::getpid());
    EXPECT_EQ(holder->folder, std::filesystem::current_path().string());
    if (!FileExists("hard.DIC")) {
      ASSERT_EQ(::link(kWordFileName, "hard.DIC"), 0);
    }
  }
  EXPECT_TRUE(HolderOfFile("hard.DIC"));
  ReleaseFile(kWordFileName);
  ReleaseFile("TAVORINE.GRD");
  EXPECT_FALSE(HolderOfFile("hard.DIC"));
  EXPECT_FALSE(HolderOfFile("TAVORINE.GRD"));
  EXPECT_TRUE(fileHolds.held.empty());
}

// A FIFO, a device or a socket in place of a file is never waited on.
class SpecialFiles : public ScriptedRun {};

// A write onto something that is no regular file says what it is.
TEST_F(SpecialFiles, AWriteOntoOneSaysWhatItIs) {
  ASSERT_EQ(::mkfifo("TAVORINE.GRD", 0644), 0);
  ASSERT_EQ(::symlink("/dev/null", "device.lnk"), 0);
  std::filesystem::create_directory("folder");
  const std::pair<const char*, const char*> cases[] = {
      {"TAVORINE.GRD", "TAVORINE.GRD is a FIFO, not a regular file"},
      {"device.lnk", "device.lnk is a device, not a regular file"},
      {"folder", "folder is a folder, not a regular file"}};
  for (const auto& [name, reason] : cases) {
    try {
      SafeWriter writer;
      writer.Create(name);
      ADD_FAILURE() << name << " taken as a file";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.Reason(), reason);
      EXPECT_EQ(error.Report(), std::string("tavorine: cannot write ") + name + ": " + reason);
    }
  }
}

// A lock file the program cannot use says why and what to do; a lock held
// by another user's program names that user.
TEST_F(SpecialFiles, AnUnusableOrForeignLockSaysWhy) {
  const std::string where = AbsoluteFolder("") + "/TAVORINE.LCK";
  ASSERT_EQ(::symlink("elsewhere", "TAVORINE.LCK"), 0);
  EXPECT_EQ(FolderLock().Take(), where + " is a symbolic link: remove it");
  ASSERT_EQ(::unlink("TAVORINE.LCK"), 0);
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the lock file away";
  WriteFile("TAVORINE.LCK", "4242\n");
  ASSERT_EQ(::chown("TAVORINE.LCK", 65534, 65534), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open("TAVORINE.LCK", O_RDONLY);
    ::flock(fd, LOCK_EX);
    [[maybe_unused]] const ssize_t put = ::write(ready[1], "!", 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string owner = ::getpwuid(65534) ? ::getpwuid(65534)->pw_name : "user 65534";
  EXPECT_EQ(FolderLock().Take(), "TAVORINE is already running in " + AbsoluteFolder("") +
                                     " (process 4242, run by " + owner + ")");
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Not held, but another user's and closed to this one.
  const auto user = FindUnprivilegedUser();
  if (!user) return;
  ASSERT_EQ(::chown("TAVORINE.LCK", 0, 0), 0);
  ASSERT_EQ(::chmod("TAVORINE.LCK", 0600), 0);
  GiveTo(*user, folder.string());
  const std::string expected =
      where +
      " belongs to root and cannot be opened: it may be removed once no TAVORINE runs there";
  EXPECT_EQ(RunAs(*user, [&] { return FolderLock().Take() == expected ? 0 : 1; }), 0);
}

// The reader's bound: a file of it is read, a larger one refused at the
// open, and one that grows past it while it is read stops the read.
TEST_F(SpecialFiles, AFileOverTheBoundIsRefusedAndOneGrowingPastItStops) {
  WriteFile("at.txt", std::string(100, 'A'));
  WriteFile("over.txt", std::string(101, 'A'));
  ByteReader reader;
  EXPECT_EQ(reader.Open("over.txt", 100), EFBIG);
  ASSERT_EQ(reader.Open("at.txt", 100), 0);
  {
    std::FILE* more = std::fopen("at.txt", "ab");
    ASSERT_NE(more, nullptr);
    std::fputs("B", more);
    std::fclose(more);
  }
  uint8_t byte = 0;
  try {
    while (reader.ReadByte(byte)) {
    }
    ADD_FAILURE() << "read to the end of a file past the bound";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.Report(), "tavorine: cannot read at.txt: File too large (error 27)");
  }
}

TEST_F(SpecialFiles, AFifoWordFileIsReportedAsUnreadable) {
  ASSERT_EQ(::mkfifo(kWordFileName, 0644), 0);
  EXPECT_EQ(Run(), kStillWaiting);
  EXPECT_EQ(console->TextAt(20, 16, 48), "The file TAVORINE.DIC is missing or unreadable !");
  EXPECT_EQ(console->TextAt(20, 18, 16), "Return code :  " + std::to_string(kNotRegularFile));
}

TEST_F(SpecialFiles, ADeviceWordFileIsReportedAsUnreadable) {
  ASSERT_EQ(::symlink("/dev/zero", kWordFileName), 0);
  EXPECT_EQ(Run(), kStillWaiting);
  EXPECT_EQ(console->TextAt(20, 18, 16), "Return code :  " + std::to_string(kNotRegularFile));
}

TEST_F(SpecialFiles, AFifoSettingsFileGivesTheDefaultsAndStaysAFifo) {
  WriteFile(kWordFileName, kFormerWords);
  ASSERT_EQ(::mkfifo(kSettingsFileName, 0644), 0);
  settings = Settings{};
  console->Type("\r");
  ThenType("29");  // leaving the menu writes nothing over the FIFO either
  EXPECT_EQ(Run(), kStillWaiting);
  EXPECT_EQ(settings, DefaultSettings());
  EXPECT_TRUE(S_ISFIFO(StatOf(kSettingsFileName, false).st.st_mode));
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

// A word file swapped for a FIFO while the program runs is not replaced by F2:
// the write stops with the report and the FIFO stays.
TEST_F(SpecialFiles, AWordFileSwappedForAFifoIsNotReplaced) {
  WriteFile(kWordFileName, kFormerWords);
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  RecordZz(Leave::No);
  Then([this] {
    std::remove(kWordFileName);
    ASSERT_EQ(::mkfifo(kWordFileName, 0644), 0);
    console->PressExtended(kScanF2);
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the write must stop the program";
  EXPECT_EQ(error->action, "write");
  EXPECT_EQ(error->error, kNotRegularFile);
  EXPECT_TRUE(S_ISFIFO(StatOf(kWordFileName, false).st.st_mode));
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

// The reading screen is on the terminal before the first byte is read, and a
// stop while reading ends the program with nothing written.
class ReadingScreen : public ScriptedRun {};

TEST_F(ReadingScreen, ShowsBeforeReadingAndAStopWhileReadingWritesNothing) {
  WriteFile(kWordFileName, std::string(1 << 20, '\0'));
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  console->onRefresh = [this] {
    EXPECT_EQ(console->RowText(3).find("T  A  V  O  R  I  N  E") != std::string::npos, true);
    EXPECT_EQ(console->TextAt(25, 7, 30), "         version  1.0         ");
    EXPECT_EQ(console->TextAt(10, 14, 29), "Reading the file TAVORINE.DIC");
    EXPECT_EQ(console->TextAt(53, 21, 20), "0  words of 9 letter");
    throw HangUp{SIGTERM};
  };
  EXPECT_EQ(Run(), 128 + SIGTERM);
  EXPECT_EQ(ReadFile(kWordFileName).size(), 1u << 20);
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

// Removing the last word of the file shows a box that waits for a key: the
// removal is already marked, so a hang-up there saves it.
TEST_F(ReadingScreen, TheRemovalOfTheLastWordSurvivesAHangUpAtTheBox) {
  WriteFile(kWordFileName, kFormerWords);
  WriteFile(kSettingsFileName, DefaultSettingsBytes());
  console->Type("\r");
  ThenType("33ac\r");  // the page of the last word
  ThenType(
      "\x1b"
      "2ac\r");
  Then([this] {
    ASSERT_EQ(console->TextAt(40, 17, 25), "the last word in the file") << console->Dump();
    throw HangUp{SIGHUP};
  });
  EXPECT_EQ(Run(), 128 + SIGHUP);
  EXPECT_EQ(ReadFile(kWordFileName), "AB*ABC*");
}

}  // namespace
}  // namespace tav::test
