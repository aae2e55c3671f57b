// Every write path of the program, with each file call failing in turn: the
// program stops with the one-line report, the former file stays whole and no
// temporary file is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "console/fatal.h"
#include "files/files.h"
#include "kit/kit.h"
#include "shell/program.h"
#include "support/default_settings.h"
#include "support/program_fixture.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

const char* kFormerWords = "AB*ABC*AC*";

struct WritePath {
  const char* name;
  const char* file;          // the file being written
  bool settingsFileAtStart;  // whether TAVORINE.YOU exists before the run
  // Keys up to the moment just before the write; the fault is armed when
  // the program first waits with the script empty, then `trigger` runs.
  const char* keys;
  std::function<void(MemoryConsole&)> trigger;
};

void Record(MemoryConsole& console) {
  console.Type("31zz");
  console.Press(13);
}

const WritePath kPaths[] = {
    {"word file at shutdown", kWordFileName, true, "\r",
     [](MemoryConsole& c) {
       Record(c);
       c.Press(27);
       c.Press(27);
       c.Press('9');
     }},
    {"word file after F2", kWordFileName, true, "\r",
     [](MemoryConsole& c) {
       Record(c);
       c.Press(27);
       c.PressExtended(kScanF2);
     }},
    {"word file on a hang-up", kWordFileName, true, "\r31zz\r",
     [](MemoryConsole&) { throw HangUp{1}; }},
    {"settings file at start", kSettingsFileName, false, "", [](MemoryConsole&) {}},
    {"settings file when the menu is left", kSettingsFileName, true, "\r",
     [](MemoryConsole& c) { c.Type("29"); }},
};

struct Fault {
  FileOp op;
  const char* action;
  int error;
};

const Fault kFaults[] = {
    {FileOp::Open, "create a new", EACCES},
    {FileOp::Write, "write", ENOSPC},
    {FileOp::Sync, "sync", EIO},
    {FileOp::Close, "close", EIO},
    {FileOp::Rename, "rename", EACCES},
};

class FileFaultTest : public ProgramTest,
                      public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FileFaultTest, StopsWithTheReportAndKeepsTheFormerFile) {
  const WritePath& path = kPaths[std::get<0>(GetParam())];
  const Fault& fault = kFaults[std::get<1>(GetParam())];
  WriteFile(kWordFileName, kFormerWords);
  if (path.settingsFileAtStart) WriteFile(kSettingsFileName, DefaultSettingsBytes());
  const std::string former = ReadFile(path.file);
  const auto arm = [&] {
    const int next = fileFaults.calls[static_cast<int>(fault.op)] + 1;
    fileFaults.plan = {FileFault{fault.op, next, fault.error}};
    // At start the settings file is first opened for reading, which fails
    // over to the defaults; the next open is the one that writes them.
    if (fault.op == FileOp::Open) fileFaults.plan.push_back({fault.op, next + 1, fault.error});
  };
  if (std::string(path.keys).empty()) arm();
  console->Type(path.keys);
  bool armed = std::string(path.keys).empty();
  console->onIdle = [&] {
    ASSERT_FALSE(armed) << "the program waited again after the write:\n" << console->Dump();
    armed = true;
    arm();
    path.trigger(*console);
  };
  try {
    RunTavorine(*console);
    FAIL() << path.name << ": the program ended without reporting the failure";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.file, path.file);
    EXPECT_EQ(e.error, fault.error);
    EXPECT_EQ(e.Report(), std::string("tavorine: cannot ") + fault.action + " " + path.file + ": " +
                              std::strerror(fault.error) + " (error " +
                              std::to_string(fault.error) + ")");
  }
  EXPECT_EQ(ReadFile(path.file), former) << path.name;
  const std::string expectedFiles =
      path.settingsFileAtStart ? "TAVORINE.DIC TAVORINE.YOU " : "TAVORINE.DIC ";
  EXPECT_EQ(FolderListing(), expectedFiles) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    EveryWritePathAndCall, FileFaultTest,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kPaths))),
                       ::testing::Range(0, static_cast<int>(std::size(kFaults)))),
    [](const auto& param) {
      std::string name = std::string(kPaths[std::get<0>(param.param)].name) + "_" +
                         kFaults[std::get<1>(param.param)].action;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace tav::test
