/*
 * Runs the whole program on an in-memory console, from start-up to its end, with the word file
 * missing, unreadable or present. Each test prepares the word file first, then queues its steps
 * with Then or ThenType, and calls Run last; the steps check the screen and press the keys that
 * bring the program onward. The colours, the bell count and the word file's stamp are compared
 * after the run.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "grid/grid.h"
#include "kit/kit.h"
#include "support/program_run.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

constexpr Attr kUserColours = Attr::Of(7, 1);

struct MissingCase {
  const char* name;
  int error;
  void (*prepare)();
};

class MissingWordFile : public ProgramRun, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingWordFile, ReportsTheErrorNumberAndEndsOnReturnOnly) {
  UseNewConsole(kUserColours);
  GetParam().prepare();
  Then([this] {
    EXPECT_EQ(console->TextAt(25, 3, 30), "    T  A  V  O  R  I  N  E    ");
    EXPECT_EQ(console->TextAt(25, 7, 30), "         version  1.0         ");
    // Dropping 19 characters starts the text at column 20, where the colours are checked below.
    EXPECT_EQ(console->RowText(16).substr(19), "The file TAVORINE.DIC is missing or unreadable !");
    EXPECT_EQ(console->RowText(18).substr(19),
              "Return code :  " + std::to_string(GetParam().error));
    EXPECT_EQ(console->RowText(20).substr(19), "Press the [Return] key to come back to DOS .....");
    for (int row : {16, 18, 20}) EXPECT_EQ(console->CellAt(20, row).attr, kUserColours);
    // None of these keys may end the wait: the next step must find the same message before it
    // presses Return.
    console->Press(kEsc);
    console->PressExtended(kScanF10);
    console->Type("9 ");
  });
  Then([this] {
    EXPECT_EQ(console->RowText(16).substr(19), "The file TAVORINE.DIC is missing or unreadable !")
        << "only Return ends the wait";
    console->Press(kEnter);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(ClearedIn(kUserColours)) << console->Dump();
  EXPECT_EQ(console->CurrentAttr(), kUserColours);
}

// With no file the reported code is 2; a folder of that name exists but cannot be read as a file,
// and gives 21.
INSTANTIATE_TEST_SUITE_P(Cases, MissingWordFile,
                         ::testing::Values(MissingCase{"NoFile", 2, [] {}},
                                           MissingCase{"Folder", 21,
                                                       [] { ::mkdir(kWordFileName, 0755); }}),
                         ByName());

class StartUp : public ProgramRun {};

TEST_F(StartUp, ReadsTheWordFileClearsTheFlagsAndShowsTheMenu) {
  UseNewConsole(kUserColours);
  WriteFile(kWordFileName, "AB*");
  const std::string stamp = Stamp(kWordFileName);
  // All three flags start out set, so finding them false at the menu shows that start-up cleared
  // them.
  wordStore.wordFileChanged = true;
  grid.downwards = true;
  grid.gridInProgress = true;
  Then([this] {
    EXPECT_EQ(console->TextAt(10, 14, 29), "Reading the file TAVORINE.DIC");
    EXPECT_EQ(console->TextAt(25, 7, 30), "         version  1.0         ")
        << "the reading screen lies below the version box";
    console->Press(kEnter);
  });
  Then([this] {
    EXPECT_FALSE(wordStore.wordFileChanged);
    EXPECT_FALSE(grid.downwards);
    EXPECT_FALSE(grid.gridInProgress);
    EXPECT_EQ(console->TextAt(25, 3, 30), "    T  A  V  O  R  I  N  E    ");
    struct Entry {
      int row;
      const char* text;
    };
    // Each text is 44 characters long and covers columns 20 to 63: the key has 20 to 22, the
    // wording starts at 26, and columns 23 and 64 show the warning paper around them.
    for (const Entry& e : {Entry{13, " 2     Personalize TAVORINE for your liking "},
                           Entry{15, " 3     Update the word file                 "},
                           Entry{17, " 4     Create a crossword puzzle grid       "},
                           Entry{20, " 9     Leave TAVORINE and come back to DOS  "}}) {
      EXPECT_EQ(console->TextAt(20, e.row, 44), e.text);
      EXPECT_EQ(console->CellAt(20, e.row).attr, PairAttr(keyColour));
      EXPECT_EQ(console->CellAt(22, e.row).attr, PairAttr(keyColour));
      EXPECT_EQ(console->CellAt(23, e.row).attr.bg, settings.paper[warningColour]);
      EXPECT_EQ(console->CellAt(26, e.row).attr, PairAttr(secondColour));
      EXPECT_EQ(console->CellAt(63, e.row).attr, PairAttr(secondColour));
      EXPECT_EQ(console->CellAt(64, e.row).attr.bg, settings.paper[warningColour]);
    }
    for (int row : {5, 24}) {
      EXPECT_EQ(console->CellAt(3, row).attr.bg, settings.paper[warningColour]);
      EXPECT_EQ(console->CellAt(78, row).attr.bg, settings.paper[warningColour]);
      EXPECT_EQ(console->CellAt(2, row).attr, kUserColours)
          << "the menu is drawn on a cleared screen";
    }
    EXPECT_EQ(console->CurrentAttr(), kUserColours);
    console->Press('9');
  });
  EXPECT_EQ(Run(), 0) << "nothing changed and no grid: key 9 ends at once";
  EXPECT_TRUE(ClearedIn(kUserColours));
  EXPECT_EQ(Stamp(kWordFileName), stamp) << "the word file is not written again";
}

TEST_F(StartUp, MainMenuIgnoresEveryOtherKey) {
  WriteFile(kWordFileName, "AB*");
  ThenType("\r");
  std::vector<Cell> menu;
  Then([&] {
    // Saved before the keys are sent. The menu's own digits 2, 3, 4 and 9 are left out of them, so
    // the next step can demand an unchanged screen.
    menu = Cells();
    console->Type("58\r");
    console->Press(kEsc);
    for (uint8_t scan : {kScanUp, kScanDown, kScanLeft, kScanRight, kScanF10, kScanF2}) {
      console->PressExtended(scan);
    }
    console->Type("a1");
  });
  int bells = 0;
  Then([&] {
    EXPECT_EQ(Cells(), menu);
    // Counted before 9 is pressed: the comparison after Run shows that leaving rings nothing, and
    // the total of 3 that the ignored keys rang nothing either.
    bells = console->BellCount();
    console->Press('9');
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(console->BellCount(), bells);
  EXPECT_EQ(bells, 3) << "only the reading screen's call signal rang";
}

}  // namespace
}  // namespace tav::test
