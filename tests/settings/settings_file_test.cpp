/*
 * Runs the whole program over valid, damaged, missing and irreplaceable settings files, and checks
 * the colours it ends up with and what is left on disk. Each parameterised case writes its file,
 * queues one step for the title screen and then runs the program to its end. A file is taken whole
 * or not at all: one bad byte brings back the full set of defaults, which is also written out. The
 * last two tests make that write fail and expect the program to stop with the error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "console/fatal.h"
#include "files/files.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/program_run.h"

namespace tav::test {
namespace {

// The default bytes with one byte changed.
std::string DefaultsWith(size_t offset, char byte) {
  // The offset is not checked and must lie within the 30 bytes: 0 to 14 hold papers 1 to 15, and
  // 15 to 29 hold inks 1 to 15.
  std::string bytes = DefaultSettingsBytes();
  bytes[offset] = byte;
  return bytes;
}

// Every byte at its upper limit: a valid file far from the defaults.
const std::string kLimits = std::string(kPaperLimits) + kInkLimits;

struct SettingsCase {
  const char* name;
  std::optional<std::string> file;  // none: no settings file
  bool accepted;                    // the record comes from the file, which stays as it was
};

class SettingsFile : public ProgramRun, public ::testing::WithParamInterface<SettingsCase> {};

// The program is started without a word file, so it stops at once.
TEST_P(SettingsFile, IsTakenWholeOrReplacedByTheDefaults) {
  const SettingsCase& c = GetParam();
  // The record is shared by the tests, so it is reset lest values from an earlier case pass for
  // loaded ones.
  settings = Settings{};
  if (c.file) WriteFile(kSettingsFileName, *c.file);
  const std::string stamp = Stamp(kSettingsFileName);
  Then([this] {
    EXPECT_EQ(console->CellAt(25, 3).attr, PairAttr(gridOutlineColour))
        << "the title is drawn in the colours loaded";
    console->Press(kEnter);
  });
  EXPECT_EQ(Run(), 0);

  if (c.accepted) {
    for (int k = 1; k <= kPairCount; ++k) {
      // Each value is one character counted from '0': '?' is 63, less 48 gives 15. Ink 6 is read
      // from byte 6 + 14 = 20.
      EXPECT_EQ(settings.paper[k], (*c.file)[k - 1] - '0') << "paper " << k;
      EXPECT_EQ(settings.ink[k], (*c.file)[k + 14] - '0') << "ink " << k;
    }
    EXPECT_EQ(ReadFile(kSettingsFileName), *c.file);
    EXPECT_EQ(Stamp(kSettingsFileName), stamp) << "a valid file is not written again";
  } else {
    EXPECT_EQ(settings, DefaultSettings());
    EXPECT_EQ(ReadFile(kSettingsFileName), DefaultSettingsBytes());
  }
}

// The limit depends on the byte: at byte 13 a 2 passes and a 3 does not. '/' is 47, one below '0',
// and 'A' is 65, which would give 17. 0xBF is '?' with the top bit set, so a reader that dropped
// that bit would see 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFile,
    ::testing::Values(SettingsCase{"Missing", std::nullopt, false},
                      SettingsCase{"Defaults", DefaultSettingsBytes(), true},
                      SettingsCase{"AllAtTheirLimits", kLimits, true},
                      SettingsCase{"AllZero", std::string(30, '0'), true},
                      SettingsCase{"Short", DefaultSettingsBytes().substr(0, 29), false},
                      SettingsCase{"Long", DefaultSettingsBytes() + "0", false},
                      SettingsCase{"Empty", "", false},
                      SettingsCase{"BackgroundAboveSeven", DefaultsWith(0, '8'), false},
                      SettingsCase{"InkFiveAboveSeven", DefaultsWith(19, '8'), false},
                      SettingsCase{"InkSixFifteen", DefaultsWith(20, '?'), true},
                      SettingsCase{"CallRingingThree", DefaultsWith(13, '3'), false},
                      SettingsCase{"CallRingingTwo", DefaultsWith(13, '2'), true},
                      SettingsCase{"Space", DefaultsWith(5, ' '), false},
                      SettingsCase{"JustBelowZero", DefaultsWith(5, '/'), false},
                      SettingsCase{"LetterAboveQuestionMark", DefaultsWith(16, 'A'), false},
                      SettingsCase{"HighByte", DefaultsWith(16, '\xBF'), false},
                      SettingsCase{"OneBadByteAtTheEndRejectsAll", kLimits.substr(0, 29) + "2",
                                   false}),
    ByName());

// TEST_F supplies no parameter, so tests of this kind must not call GetParam.
TEST_F(SettingsFile, ASettingsFileThatCannotBeReplacedStopsTheProgram) {
  ::mkdir(kSettingsFileName, 0755);
  WriteFile(std::string(kSettingsFileName) + "/inside", "x");
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->file, kSettingsFileName);
  EXPECT_EQ(error->action, "write");
  EXPECT_EQ(error->error, EISDIR);
  EXPECT_EQ(FolderListing(), "TAVORINE.YOU ");
  EXPECT_EQ(ReadFile(std::string(kSettingsFileName) + "/inside"), "x");
}

TEST_F(SettingsFile, AFailedRewriteLeavesTheFormerFileWhole) {
  const std::string damaged = DefaultSettingsBytes().substr(0, 29);
  WriteFile(kSettingsFileName, damaged);
  // The 29 bytes are refused as too short, so the program sets out to replace them; the first sync
  // of that rewrite fails.
  fileFaults.plan = {{FileOp::Sync, 1, EIO}};
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the failed write must stop the program";
  EXPECT_EQ(error->file, kSettingsFileName);
  EXPECT_EQ(error->action, "sync");
  EXPECT_EQ(error->error, EIO);
  EXPECT_EQ(ReadFile(kSettingsFileName), damaged);
  EXPECT_EQ(FolderListing(), "TAVORINE.YOU ");
}

}  // namespace
}  // namespace tav::test
