/*
 * Drives the program to its end from the main menu, by the user's choice or by a signal, and
 * checks when it asks about the grid, when it writes the word file and what a failed write leaves
 * behind. The fixture lays out the files and queues the way to the menu; each test then sets the
 * shared store and grid there and queues the steps that follow. The steps are queued before the
 * run starts and play out in that order. Whether the word file was written is judged from its text
 * and its stamp. Failures come from planned faults and, once, from a real limit on file size.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>

#include "console/fatal.h"
#include "files/files.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "kit/kit.h"
#include "support/program_run.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// Read as AB and AC; written back as "AB*AC*".
const std::string kWordsRead = "AB\r\nA\r\nABCDEFGHIJ\r\nAC";
// The one-letter A and the ten-letter word are dropped on reading and the separators change, so
// the text alone tells a written file from the one read.
const std::string kWordsWritten = "AB*AC*";

// Shared start for the tests that leave from the main menu. It stamps the word file before the
// run, so that a rewrite can be told from a file left alone.
class Leaving : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    WriteFile(kSettingsFileName, DefaultSettingsBytes());
    WriteFile(kWordFileName, kWordsRead);
    stamp_ = Stamp(kWordFileName);
    ThenType("\r");
  }
  // At the main menu the store and the grid are set as a session left them.
  void AtTheMenu(
      bool changed, bool inProgress, const std::function<void()>& more = [] {}) {
    // The arguments are copied because the step runs after this method has returned. The extra
    // action comes last: it may throw a hang-up, and the state and the bell count must be set by
    // then.
    Then([=, this] {
      wordStore.wordFileChanged = changed;
      grid.gridInProgress = inProgress;
      bellsAtMenu_ = console->BellCount();
      more();
    });
  }
  void ExpectTheQuestion() {
    // Columns count from 1, so the text from index 14 begins in column 15.
    EXPECT_EQ(console->RowText(15).substr(14),
              "Giving up the processing grid ?   ( N )o  / ( Y )es");
    EXPECT_EQ(console->CellAt(15, 15).attr, PairAttr(secondColour));
    EXPECT_EQ(console->CellAt(49, 15).attr, PairAttr(secondColour));
    // The key colour covers the letter and the blank on each side of it: columns 50 to 52 are " N
    // " and 60 to 62 are " Y ". The brackets in columns 49 and 53 keep the colour of the question.
    for (int col : {50, 52, 60, 62}) EXPECT_EQ(console->CellAt(col, 15).attr, PairAttr(keyColour));
    EXPECT_EQ(console->CellAt(53, 15).attr, PairAttr(secondColour));
    EXPECT_EQ(console->CellAt(3, 5).attr.bg, settings.paper[secondColour]);
    EXPECT_EQ(console->CellAt(78, 24).attr.bg, settings.paper[secondColour]);
    EXPECT_EQ(console->TextAt(25, 3, 30), "    T  A  V  O  R  I  N  E    ");
    EXPECT_EQ(console->TextAt(26, 13, 10), std::string(10, ' ')) << "the menu is gone";
    EXPECT_EQ(console->BellCount(), bellsAtMenu_ + 1) << "the warning signal";
  }
  // A file that is neither the new text nor the untouched old one, such as a half-written one,
  // fails the test here even though the result is false.
  bool WordFileWritten() const {
    if (ReadFile(kWordFileName) == kWordsWritten) return true;
    EXPECT_EQ(ReadFile(kWordFileName), kWordsRead);
    EXPECT_EQ(Stamp(kWordFileName), stamp_);
    return false;
  }

 private:
  std::string stamp_;
  int bellsAtMenu_ = 0;
};

struct ShutdownCase {
  const char* name;
  bool changed;
  bool inProgress;
  const char* answer;  // keys typed at the question
  bool written;
};

class ShutdownCases : public Leaving, public ::testing::WithParamInterface<ShutdownCase> {};

TEST_P(ShutdownCases, AsksOnlyForAGridAndWritesOnlyAChangedStore) {
  const ShutdownCase& c = GetParam();
  AtTheMenu(c.changed, c.inProgress, [this] { console->Press('9'); });
  // The question's step is queued only where a grid is in progress. A question asked without one
  // would find no step left, and the run would not end with 0.
  if (c.inProgress) {
    Then([this, &c] {
      ExpectTheQuestion();
      console->Type(c.answer);
    });
  }
  EXPECT_EQ(Run(), 0) << "no other wait: " << console->Dump();
  EXPECT_EQ(WordFileWritten(), c.written);
  EXPECT_TRUE(ClearedIn(kit.startAttr));
}

// In the third case x, Escape, Enter and 5 must leave the question standing until the y, which
// counts in lower case too.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShutdownCases,
    ::testing::Values(ShutdownCase{"NothingToAskOrWrite", false, false, "", false},
                      ShutdownCase{"ChangedStoreWrittenWithoutQuestion", true, false, "", true},
                      ShutdownCase{"GridGivenUpStoreWritten", true, true, "x\x1b\r5y", true},
                      ShutdownCase{"GridGivenUpNothingToWrite", false, true, "Y", false}),
    ByName());

// Keeping the grid leads to the editor, and 9 leads from there to the menu. After the second
// refusal the keys 99Y leave the editor, ask once more and give the grid up; only then is the word
// file written.
TEST_F(Leaving, KeepingTheGridGoesBackThroughTheEditorToTheMenu) {
  AtTheMenu(true, true, [this] { console->Press('9'); });
  Then([this] {
    ExpectTheQuestion();
    console->Press('n');
  });
  Then([this] {
    EXPECT_EQ(console->TextAt(56, 6, 21), "Switch  down / across") << "the editor is back";
    console->Press('9');
  });
  Then([this] {
    EXPECT_EQ(console->TextAt(26, 13, 38), " Personalize TAVORINE for your liking ");
    EXPECT_TRUE(grid.gridInProgress);
    EXPECT_TRUE(wordStore.wordFileChanged);
    EXPECT_FALSE(WordFileWritten());
    console->Press('9');
  });
  Then([this] { console->Press('N'); });
  Then([this] { console->Type("99Y"); });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WordFileWritten());
}

// A changed store is written on a signal only if it is sorted as well.
struct HangUpCase {
  const char* name;
  bool changed;
  bool sorted;
  int signal;
  bool written;
};

class HangUps : public Leaving, public ::testing::WithParamInterface<HangUpCase> {};

TEST_P(HangUps, SaveAChangedSortedStoreQuietlyAndEndWithTheSignal) {
  const HangUpCase& c = GetParam();
  // A grid is in progress in each case, yet no step answers a question, so the program must end
  // without asking.
  AtTheMenu(c.changed, true, [&c] {
    wordStore.wordFileSorted = c.sorted;
    throw HangUp{c.signal};
  });
  EXPECT_EQ(Run(), 128 + c.signal);
  EXPECT_EQ(WordFileWritten(), c.written);
}

INSTANTIATE_TEST_SUITE_P(Cases, HangUps,
                         ::testing::Values(HangUpCase{"Changed", true, true, SIGHUP, true},
                                           HangUpCase{"Unchanged", false, true, SIGTERM, false},
                                           HangUpCase{"Unsorted", true, false, SIGINT, false}),
                         ByName());

class HangUpAtStart : public ProgramRun {};

TEST_F(HangUpAtStart, DuringADelayEndsTheProgramToo) {
  WriteFile(kWordFileName, kWordsRead);
  // No key step is queued: the hang-up comes out of the console's delay, before the program has
  // waited for a key.
  console->onDelay = [](MemoryConsole::Ms) { throw HangUp{SIGTERM}; };
  EXPECT_EQ(Run(), 128 + SIGTERM) << "the reading screen's call signal was cut short";
  EXPECT_EQ(ReadFile(kWordFileName), kWordsRead);
}

TEST_F(Leaving, AFailedQuietWriteStillStopsWithTheReport) {
  // With no grid in progress, the first write on the way out is the word file's, so the planned
  // fault hits that one.
  AtTheMenu(true, false, [] {
    fileFaults = FileFaults{{{FileOp::Write, 1, ENOSPC}}};
    throw HangUp{SIGHUP};
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->action, "write");
  EXPECT_EQ(error->error, ENOSPC);
  EXPECT_FALSE(WordFileWritten());
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

// The word file cannot be written as the program ends: the changed grid has
// been written before it, and the report says where.
class WordFileFailure : public Leaving, public ::testing::WithParamInterface<bool> {};

// The parameter picks the way out: true for a signal, false for 9 and Y at the keyboard. Even a
// grid given up with Y has to be in its file when the word file fails.
TEST_P(WordFileFailure, LeavesTheGridKeptAndSaysSo) {
  const bool hangUp = GetParam();
  AtTheMenu(true, true, [this, hangUp] {
    grid.blackSquare[5][5] = true;  // a grid in progress that its file does not hold
    fileFaults = FileFaults{{{FileOp::Write, 2, ENOSPC}}};  // the first write is the grid's
    if (hangUp) throw HangUp{SIGHUP};
    console->Type("9Y");
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->file, kWordFileName);
  EXPECT_EQ(error->error, ENOSPC);
  const std::string report = error->Report();
  // The report is cut at its first closing bracket, the end of the error number, so the system's
  // wording before it does not matter.
  EXPECT_EQ(report.substr(report.find(')')), "); the grid is kept in TAVORINE.GRD") << report;
  EXPECT_FALSE(WordFileWritten());
  EXPECT_EQ(ReadFile(kGridFileName), GridText(grid));
}

INSTANTIATE_TEST_SUITE_P(ShutdownOrHangUp, WordFileFailure, ::testing::Bool());

struct FaultCase {
  const char* name;
  FileOp op;
  int error;
  const char* action;
};

class WriteFaults : public Leaving, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WriteFaults, StopTheProgramAndLeaveTheFormerFileWhole) {
  const FaultCase& c = GetParam();
  AtTheMenu(true, false, [this, &c] {
    // The fault is planned at the menu, when the file work of the start is over, so it meets the
    // write on the way out.
    fileFaults = FileFaults{{{c.op, 1, c.error}}};
    console->Press('9');
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->file, kWordFileName);
  EXPECT_EQ(error->action, c.action);
  EXPECT_EQ(error->error, c.error);
  EXPECT_NE(error->Report().find("(error " + std::to_string(c.error) + ")"), std::string::npos);
  EXPECT_FALSE(WordFileWritten());
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ") << "no temporary file is left";
}

// The cases follow the steps of replacing a file: create a new one, write, sync, close, rename.
// The old file stays in place until the rename, and even a failure there must remove the finished
// new file.
INSTANTIATE_TEST_SUITE_P(Cases, WriteFaults,
                         ::testing::Values(FaultCase{"Create", FileOp::Open, ENOSPC,
                                                     "create a new"},
                                           FaultCase{"Write", FileOp::Write, ENOSPC, "write"},
                                           FaultCase{"Sync", FileOp::Sync, EIO, "sync"},
                                           FaultCase{"Close", FileOp::Close, EIO, "close"},
                                           FaultCase{"Rename", FileOp::Rename, EIO, "rename"}),
                         ByName());

// A real failure that binds whoever runs the test: a file size limit below
// the size of the new file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; when it is ignored, the write fails with EFBIG and the
    // program can report it.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can raise
    // the soft one again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the limit and the handler a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(Leaving, ARealWriteFailureLeavesTheFormerFileWhole) {
  std::unique_ptr<FileSizeLimit> limit;
  AtTheMenu(true, false, [this, &limit] {
    // The limit is 6 - 2 = 4 bytes, too few for the six of AB*AC*. It is set at the menu because
    // it binds the whole process, and it outlives the step because the test owns the pointer.
    limit = std::make_unique<FileSizeLimit>(kWordsWritten.size() - 2);
    console->Press('9');
  });
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->action, "write");
  EXPECT_EQ(error->error, EFBIG);
  // The limit is lifted before the files are examined; if the test stops earlier, the pointer's
  // destructor lifts it.
  limit.reset();
  EXPECT_FALSE(WordFileWritten());
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC TAVORINE.YOU ");
}

}  // namespace
}  // namespace tav::test
