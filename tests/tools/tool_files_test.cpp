// What the tools read and write, against a careful user's faults: endless
// and huge inputs stop at the bound with one line and exit 2, an output file
// its owner may not write is refused and left as it was, and a tool ended
// by a signal during its write leaves no temporary file behind.
#include "tools/tool_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include "files/files.h"
#include "support/file_bytes.h"
#include "support/program_fixture.h"
#include "support/tool_runs.h"
#include "support/unprivileged.h"
#include "tools/fill_command.h"
#include "tools/words_command.h"

namespace tav::test {
namespace {

// Nine lines of nine characters, the same read upside down; the runs of '.' across are 3, 4 or 9
// long. With the line breaks it is 90 bytes.
constexpr const char* kEasyGrid =
    "....#....\n....#....\n....#....\n###...###\n.........\n"
    "###...###\n....#....\n....#....\n....#....\n";

// Capitals without end, as a pipe from a program that never stops.
class EndlessLetters : public std::streambuf {
 public:
  // block_ is filled by its default initialiser before this body runs, so the read area starts out
  // full of letters and the first read needs no underflow.
  EndlessLetters() { setg(block_.data(), block_.data(), block_.data() + block_.size()); }

 protected:
  // Called when the read area is used up. It rewinds to the start of the same block and hands back
  // its first letter, never the end-of-file value, so a reader that waits for the end would not
  // return.
  int_type underflow() override {
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_.front());
  }

 private:
  std::array<char, 4096> block_ = Filled();
  static std::array<char, 4096> Filled() {
    std::array<char, 4096> letters;
    letters.fill('A');
    return letters;
  }
};

enum class Tool { kWords, kFill };

// Calls the tool's function inside the test process, with `in` as its standard input; the exit
// code and the error text come back in the ToolRun instead of ending the process.
ToolRun RunTool(Tool tool, const std::vector<std::string>& args, std::istream& in) {
  return tool == Tool::kWords ? RunWords(args, in) : RunFill(args, in);
}

class ToolFilesTest : public ProgramTest {
 protected:
  // The base set-up comes first, and the files are then written under relative names. These three
  // names open the listing that later tests compare in full, so a further file written here would
  // fail them.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("TAVORINE.DIC", BundledWordFile());
    WriteFile("easy.txt", kEasyGrid);
    WriteFile("list.txt", "able\nbaker\ncharlie\n");
  }
  // A file of `size` bytes that takes no room on the disk.
  static void MakeSparse(const std::string& name, off_t size) {
    // truncate works on a file that exists, so an empty one is made first; growing it leaves a
    // hole that reads as zero bytes.
    WriteFile(name, "");
    ASSERT_EQ(::truncate(name.c_str(), size), 0);
  }
};

// --- bounded reading ------------------------------------------------------

struct BoundCase {
  // Becomes the last part of the test's name, so it holds letters and digits without blanks.
  const char* label;
  // The bound as the message spells it; it has to agree with `most`, as "100 bytes" does with 100.
  const char* name;
  long most;
  // Chooses both the name handed to the reader, "-" or the file, and the name expected in the
  // message.
  bool fromStandardInput;
};

class ReadingBound : public ToolFilesTest, public ::testing::WithParamInterface<BoundCase> {};

// A file or standard input of exactly the bound is read whole; one byte more is refused.
TEST_P(ReadingBound, TheBoundIsReadAndOneByteMoreIsRefused) {
  const BoundCase& c = GetParam();
  // For a bound of 100 the sizes are 100, which has to come back whole, and 101, which has to be
  // refused.
  for (const long size : {c.most, c.most + 1}) {
    const std::string bytes(static_cast<size_t>(size), 'A');
    WriteFile("input.txt", bytes);
    // In the file cases the stream is empty, so a reader that took the wrong source would return
    // "" and fail the comparison.
    std::istringstream in(c.fromStandardInput ? bytes : "");
    // The old content shows that the reader replaces the string: it must be gone after a whole
    // read and also after a refusal, which leaves "" and not the first bytes of the input.
    std::string read = "former";
    const ToolProblem problem =
        ReadWholeInput(c.fromStandardInput ? "-" : "input.txt", in, read, c.most);
    if (size == c.most) {
      EXPECT_FALSE(problem) << *problem;
      EXPECT_EQ(read, bytes);
    } else {
      ASSERT_TRUE(problem);
      // The problem text carries no tool name here; the lines expected of the tools further down
      // have "tavorine-words: " or "tavorine-fill: " in front.
      EXPECT_EQ(*problem, std::string("cannot read ") +
                              (c.fromStandardInput ? "standard input" : "input.txt") +
                              ": longer than " + c.name + ", the most read of a file");
      EXPECT_EQ(read, "");
    }
  }
}

// The grid bound is tried with its real size, and a bound of 100 shows that the limit and its
// wording follow the argument. File and pipe get the same pairs.
INSTANTIATE_TEST_SUITE_P(Sizes, ReadingBound,
                         ::testing::Values(BoundCase{"GridFile", "1 MiB", kMostGridBytes, false},
                                           BoundCase{"GridPipe", "1 MiB", kMostGridBytes, true},
                                           BoundCase{"SmallFile", "100 bytes", 100, false},
                                           BoundCase{"SmallPipe", "100 bytes", 100, true}),
                         [](const ::testing::TestParamInfo<BoundCase>& param) {
                           return param.param.label;
                         });

struct EndlessCase {
  const char* label;
  Tool tool;
  std::vector<std::string> args;
  // The whole of standard error without its line break, which the test adds before comparing.
  const char* error;
};

class EndlessInput : public ToolFilesTest, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessInput, StopsAtTheBoundWithOneLineAndExitTwo) {
  const EndlessCase& c = GetParam();
  // One byte past the list bound, the smallest size that must be refused.
  MakeSparse("huge.txt", kMostListBytes + 1);
  EndlessLetters endless;
  // Passed in every case, but named as an input just by those whose arguments hold "-".
  std::istream in(&endless);
  const ToolRun run = RunTool(c.tool, c.args, in);
  EXPECT_EQ(run.code, 2);
  // The full text is compared, so a second line of errors would fail the test as well.
  EXPECT_EQ(run.err, std::string(c.error) + "\n");
}

// The bound depends on what is read, not on the tool: word lists stop at 64 MiB in both tools, a
// grid at 1 MiB. In WordsFromAHugeFile a good list comes first, and the message has to name the
// second.
INSTANTIATE_TEST_SUITE_P(
    Inputs, EndlessInput,
    ::testing::Values(
        EndlessCase{"WordsFromDevZero",
                    Tool::kWords,
                    {"/dev/zero"},
                    "tavorine-words: cannot read /dev/zero: longer than 64 MiB, the most read "
                    "of a file"},
        EndlessCase{"WordsFromAHugeFile",
                    Tool::kWords,
                    {"list.txt", "huge.txt"},
                    "tavorine-words: cannot read huge.txt: longer than 64 MiB, the most read of "
                    "a file"},
        EndlessCase{"WordsFromAnEndlessPipe",
                    Tool::kWords,
                    {"-"},
                    "tavorine-words: cannot read standard input: longer than 64 MiB, the most "
                    "read of a file"},
        EndlessCase{"GridFromDevZero",
                    Tool::kFill,
                    {"/dev/zero"},
                    "tavorine-fill: cannot read /dev/zero: longer than 1 MiB, the most read of "
                    "a file"},
        EndlessCase{"GridFromAnEndlessPipe",
                    Tool::kFill,
                    {"-"},
                    "tavorine-fill: cannot read standard input: longer than 1 MiB, the most "
                    "read of a file"},
        EndlessCase{"WordsOfFillFromDevZero",
                    Tool::kFill,
                    {"--words", "/dev/zero", "easy.txt"},
                    "tavorine-fill: cannot read /dev/zero: longer than 64 MiB, the most read of "
                    "a file"},
        EndlessCase{"WordsOfFillFromAHugeFile",
                    Tool::kFill,
                    {"--words", "huge.txt", "easy.txt"},
                    "tavorine-fill: cannot read huge.txt: longer than 64 MiB, the most read of "
                    "a file"}),
    [](const ::testing::TestParamInfo<EndlessCase>& param) { return param.param.label; });

// A FIFO whose writer never stops is read up to the bound, not to the end.
TEST_F(ToolFilesTest, AFifoWithAnEndlessWriterStopsAtTheBound) {
  ASSERT_EQ(::mkfifo("endless", 0600), 0);
  // Once the tool closes the FIFO, the writer's next write raises SIGPIPE, which by default would
  // end the whole test program. Ignored, it turns into a failed write that ends the loop. The
  // setting belongs to the process, not to a thread, so the former one is kept to be put back.
  struct sigaction ignore {};
  struct sigaction former {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &former);
  // Opening a FIFO for writing waits for a reader, so the writer needs a thread of its own while
  // the tool opens the other end in this one.
  std::thread writer([] {
    const int fd = ::open("endless", O_WRONLY | O_CLOEXEC);
    const std::string block(65536, 'B');
    // Runs until the reader has gone: write then gives -1 and the thread can close its end and
    // finish.
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
  });
  std::istringstream none;
  const ToolRun run = RunTool(Tool::kWords, {"endless"}, none);
  // Joined before SIGPIPE gets its former action back; a writer still at work after that could end
  // the process.
  writer.join();
  ::sigaction(SIGPIPE, &former, nullptr);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.err,
            "tavorine-words: cannot read endless: longer than 64 MiB, the most read of a file\n");
}

// --- an output file its owner may not write -------------------------------

struct ReadOnlyCase {
  const char* label;
  Tool tool;
  std::vector<std::string> args;
  const char* error;
};

// Needs an account other than root, since root may write a file whatever its mode says.
class ReadOnlyOutput : public ToolFilesTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(ReadOnlyOutput, IsRefusedNamingItAndLeftUntouched) {
  const auto user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "no unprivileged user to run the tool as";
  const ReadOnlyCase& c = GetParam();
  // The user owns the folder and could replace a file in it by a rename, which asks for rights on
  // the folder and not on the file. The refusal therefore has to come from the mode of out.txt
  // itself.
  GiveTo(*user, folder.string());
  for (const char* name : {"TAVORINE.DIC", "easy.txt", "list.txt"}) GiveTo(*user, name);
  WriteFile("out.txt", "former\n");
  GiveTo(*user, "out.txt");
  // The mode is set last, after the content is written and the owner changed.
  ASSERT_EQ(::chmod("out.txt", 0444), 0);
  // The callback hands back a single number, so the error line is compared inside it. Exit 2 with
  // the right line gives 2; exit 2 with another line gives 102.
  const int code = RunAs(*user, [&] {
    std::istringstream none;
    const ToolRun run = RunTool(c.tool, c.args, none);
    return run.err == std::string(c.error) + "\n" ? run.code : 100 + run.code;
  });
  EXPECT_EQ(code, 2) << "100 + the code when the line differs";
  EXPECT_EQ(ReadFile("out.txt"), "former\n");
  struct stat st {};
  ASSERT_EQ(::stat("out.txt", &st), 0);
  // The mask drops the file type and keeps the permission bits with set-user, set-group and
  // sticky, so a change in one of these shows too.
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC easy.txt list.txt out.txt ");
}

INSTANTIATE_TEST_SUITE_P(
    Tools, ReadOnlyOutput,
    ::testing::Values(ReadOnlyCase{"Words",
                                   Tool::kWords,
                                   {"--force", "-o", "out.txt", "list.txt"},
                                   "tavorine-words: cannot write out.txt: Permission denied"},
                      ReadOnlyCase{"Fill",
                                   Tool::kFill,
                                   {"-o", "out.txt", "easy.txt"},
                                   "tavorine-fill: cannot write out.txt: Permission denied"}),
    [](const ::testing::TestParamInfo<ReadOnlyCase>& param) { return param.param.label; });

// --- signals during the write ---------------------------------------------

// Runs the write in a child that the signal comes to during its first
// write call; gives the child's wait status.
int WriteHitBySignal(int signal, const std::function<void()>& before = {}) {
  // Output still buffered would be copied into the child and could be printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    // SIGQUIT dumps core by default, and a core file in the folder would upset the listing that
    // the test compares.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // Runs in the child, so a handler installed here does not touch the test program, and it is in
    // place before the write starts.
    if (before) before();
    // The hook raises the signal from within the write itself, so its moment does not depend on
    // timing. With the default action the child ends there; with a handler, raise returns after it
    // and the write goes on.
    fileFaults.onCall = [signal](FileOp op) {
      if (op == FileOp::Write) std::raise(signal);
    };
    std::ostringstream out;
    // The child leaves through _exit, with 0 for a finished write and 3 for a reported problem, so
    // it does not run on into the remaining tests.
    const ToolProblem problem = WriteWholeOutput(std::string("out.txt"), "NEW\n", out);
    ::_exit(problem ? 3 : 0);
  }
  int status = 0;
  // A wait broken off by a signal gives -1 and is begun again.
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

class SignalDuringWrite : public ToolFilesTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalDuringWrite, EndsTheToolByThatSignalAndLeavesNoTemporary) {
  WriteFile("out.txt", "former\n");
  const int status = WriteHitBySignal(GetParam());
  // The status must show a death by signal, not an exit with some code, so that a shell or other
  // parent sees why the tool stopped.
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  EXPECT_EQ(ReadFile("out.txt"), "former\n");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC easy.txt list.txt out.txt ");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringWrite,
                         ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& param) {
                           // Gives the name without its prefix, "INT" for SIGINT, which is fit for
                           // a test name.
                           return std::string(sigabbrev_np(param.param));
                         });

// The type that a signal handler may write without a data race with the code it interrupts.
volatile sig_atomic_t stopAsked = 0;
extern "C" void AskStop(int) {
  stopAsked = 1;
}

// A tool that handles the signal itself (as tavorine-fill stops its search)
// keeps its handler: the write goes on to its end.
TEST_F(ToolFilesTest, ASignalTheToolHandlesLetsTheWriteFinish) {
  const int status = WriteHitBySignal(SIGTERM, [] {
    struct sigaction asking {};
    asking.sa_handler = AskStop;
    ::sigaction(SIGTERM, &asking, nullptr);
  });
  // Had the default action stayed in force, SIGTERM would have ended the child and this would fail
  // before the exit code is read.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFile("out.txt"), "NEW\n");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC easy.txt list.txt out.txt ");
}

// The real tools, past their file-size limit (ulimit -f) or onto a full
// device: a failed write with its reason, not a death by SIGXFSZ; the former
// file whole and no temporary left.
struct FailedWriteCase {
  const char* label;
  const char* binary;
  // Without the program's own name, which RunLimited puts in front.
  std::vector<const char*> args;
  const char* standardOutput;  // where the tool's standard output goes
  int code;
  const char* message;  // standard error
};

// Runs the tool with a file-size limit of one block, standard error to a
// pipe (the limit is for files); gives its wait status and standard error.
int RunLimited(const FailedWriteCase& c, std::string& errors) {
  std::fflush(nullptr);
  int pipeFds[2];
  // As a wait status, -1 does not count as a normal exit, so the caller's WIFEXITED check fails.
  if (::pipe(pipeFds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    // 1024 bytes, as soft and as hard limit; it stays in force across execv. A write past it
    // raises SIGXFSZ, or fails with "File too large" where that signal is ignored.
    const rlimit oneBlock{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &oneBlock);
    ::dup2(::open(c.standardOutput, O_WRONLY), STDOUT_FILENO);
    ::dup2(pipeFds[1], STDERR_FILENO);
    ::close(pipeFds[0]);
    std::vector<char*> argv = {const_cast<char*>(c.binary)};
    for (const char* arg : c.args) argv.push_back(const_cast<char*>(arg));
    // execv needs the closing null. It returns only on failure, and the child then exits with 99.
    argv.push_back(nullptr);
    ::execv(c.binary, argv.data());
    ::_exit(99);
  }
  ::close(pipeFds[1]);
  char block[4096];
  // The parent has closed its own writing end, so read gives 0 once the child's copy is gone. The
  // pipe is emptied before the wait: a child blocked on a full pipe would not end.
  for (ssize_t got; (got = ::read(pipeFds[0], block, sizeof block)) > 0;) {
    errors.append(block, static_cast<size_t>(got));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
  }
  return status;
}

class FailedToolWrite : public ToolFilesTest,
                        public ::testing::WithParamInterface<FailedWriteCase> {};

TEST_P(FailedToolWrite, IsReportedWithItsReasonAndLeavesNoTemporary) {
  const FailedWriteCase& c = GetParam();
  // Several kilobytes of output, past the limit.
  std::string list;
  // 26 times 26 words of five bytes with the line break, "aaxy" to "zzxy": 3380 bytes against the
  // limit of 1024.
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) list += std::string{a, b, 'x', 'y'} + "\n";
  }
  WriteFile("list.txt", list);
  WriteFile("out.txt", "former\n");
  std::string errors;
  const int status = RunLimited(c, errors);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), c.code);
  // Lines that a tool writes before the failure do not matter to this comparison.
  EXPECT_EQ(LastLine(errors), c.message);
  EXPECT_EQ(ReadFile("out.txt"), "former\n");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC easy.txt list.txt out.txt ");
}

// The first two cases write to out.txt and meet the size limit. The third has no -o, so its list
// goes to standard output, here /dev/full, where writes fail for want of space; the size limit
// plays no part there.
INSTANTIATE_TEST_SUITE_P(
    Tools, FailedToolWrite,
    ::testing::Values(FailedWriteCase{"WordsPastTheLimit",
                                      TAVORINE_WORDS_BINARY,
                                      {"--force", "-o", "out.txt", "list.txt"},
                                      "/dev/null",
                                      kWordsToolFailure,
                                      "tavorine-words: cannot write out.txt: File too large"},
                      FailedWriteCase{"FillPastTheLimit",
                                      TAVORINE_FILL_BINARY,
                                      {"--count", "40", "--quiet", "-o", "out.txt", "easy.txt"},
                                      "/dev/null",
                                      kFillOutputFailed,
                                      "tavorine-fill: cannot write out.txt: File too large"},
                      FailedWriteCase{
                          "WordsToAFullDevice",
                          TAVORINE_WORDS_BINARY,
                          {"list.txt"},
                          "/dev/full",
                          kWordsToolFailure,
                          "tavorine-words: cannot write standard output: No space left on device"}),
    [](const ::testing::TestParamInfo<FailedWriteCase>& param) { return param.param.label; });

}  // namespace
}  // namespace tav::test
