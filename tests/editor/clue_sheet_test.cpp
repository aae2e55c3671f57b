// The clue sheet of F3: the entries numbered as a solver reads them, the
// title and author lines, the line editor's keys, a list longer than the
// screen, Esc dropping an edit, the clues without an entry, and the way back
// to the board as it was.
#include <gtest/gtest.h>

#include <string>

#include "console/keys.h"
#include "editor/grid_document.h"
#include "editor/grid_test_support.h"
#include "grid/crossword.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "settings/settings.h"

namespace tav::grid_test {
namespace {

// Isolated squares (4 1, 2 2 and 9 9) and runs of two: three entries.
const BoardPicture kSparse = {
    "CA#.#DO##",  //
    "#.#######",  //
    "#########",  //
    "#########",  //
    "#########",  //
    "#########",  //
    "#########",  //
    "#########",  //
    "########.",  //
};

// The sheet's first line of entries and the row of its keys.
constexpr int kListTop = 9;
constexpr int kKeysRow = 23;

class ClueSheetTest : public GridEditorTest {
 protected:
  void OnBoard(const BoardPicture& picture) {
    LayBoard(picture);
    grid.gridInProgress = true;
  }
  void Type(const std::string& text) {
    for (const char c : text) console->Press(static_cast<uint8_t>(c));
  }
  void Erase(int times) {
    for (int k = 0; k < times; ++k) console->Press(kBackspace);
  }
  std::string Row(int row) const { return console->RowText(row); }
};

TEST_F(ClueSheetTest, F3ListsTheEntriesInReadingOrderAcrossThenDownWithTheFirstAcrossChosen) {
  OnBoard(kSparse);
  SetClue(grid.text, {6, 1}, Direction::Across, "A yes \"in\" Spanish");
  grid.text.title = "Sparse";
  Then([&] { PressExtended(kScanF3); });
  Then([&] {
    EXPECT_EQ(Row(6), "    Title                    Sparse");
    EXPECT_EQ(Row(7), "    Author");
    EXPECT_EQ(Row(kListTop), "     1 Across CA        (2)");
    EXPECT_EQ(Row(kListTop + 1), "     3 Across DO        (2)  A yes \"in\" Spanish");
    EXPECT_EQ(Row(kListTop + 2), "     2 Down   A.        (2)");
    EXPECT_EQ(Row(kListTop + 3), "");
    EXPECT_TRUE(CellsAre(*console, 5, kListTop, " 1 Across", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 5, kListTop + 1, " 3 Across", PairAttr(secondColour)));
    EXPECT_TRUE(CellsAre(*console, 5, kKeysRow, " Enter ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 13, kKeysRow, "Write the text", PairAttr(secondColour)));
    // Up from the first across reaches the author, then the title; Up stops there.
    PressExtended(kScanUp, 3);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 5, 6, "Title", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 5, kListTop, " 1 Across", PairAttr(secondColour)));
    PressExtended(kScanDown, 4);  // author, 1 across, 3 across, 2 down
    PressExtended(kScanDown);     // stays on the last
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 5, kListTop + 2, " 2 Down", PairAttr(keyColour)));
    console->Press(kEsc);
  });
  Then([&] {
    EXPECT_TRUE(KeyLegendShown(*console));
    EXPECT_TRUE(CellsAre(*console, 51, 21, " F3 ", PairAttr(keyColour)));
    EXPECT_TRUE(CellsAre(*console, 56, 21, "Write  the  clues", PairAttr(secondColour)));
    EXPECT_EQ(ScreenPicture(*console), GridPicture()) << "the board as it was";
    EXPECT_EQ(console->BellCount(), 0);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(ClueSheetTest, TheLineEditorsKeysAndItsLimitMakeTheClueAndEnterKeepsIt) {
  OnBoard(kSparse);
  const Grid before = grid;
  Then([&] {
    PressExtended(kScanF3);
    console->Press(kEnter);
    Type("Pt tha purs");
    PressExtended(kScanHome);
    PressExtended(kScanRight);
    Type("e");                     // Pet tha purs
    PressExtended(kScanRight, 3);  // after "t t"
    PressExtended(kScanRight, 2);  // after "tha"
    Type("t");                     // "that"
    PressExtended(kScanEnd);
    PressExtended(kScanLeft);
    Type("r");  // "purrs"
    PressExtended(kScanHome);
    PressExtended(kScanDelete);  // "et that purrs"
    Type("P");
    PressExtended(kScanEnd);
    Type("  \x82");  // é in code page 437
    console->Press(kBackspace);
    console->Press(kBackspace);  // one blank stays, dropped at the end
    Type("\x82!");
  });
  Then([&] {
    EXPECT_EQ(Row(kListTop), "     1 Across CA        (2)  Pet that purrs \xC3\xA9!");
    console->Press(kEnter);
  });
  Then([&] {
    const Clue* clue = ClueOf(grid.text, {1, 1}, Direction::Across);
    ASSERT_NE(clue, nullptr);
    EXPECT_EQ(clue->text, "Pet that purrs \xC3\xA9!");
    EXPECT_TRUE(CellsAre(*console, 13, kKeysRow, "Write the text", PairAttr(secondColour)));
    // The longest clue: 250 characters, and a signal for each one more.
    PressExtended(kScanDown);
    console->Press(kEnter);
    Type(std::string(260, 'x'));
    console->Press(kEnter);
  });
  Then([&] {
    const Clue* clue = ClueOf(grid.text, {6, 1}, Direction::Across);
    ASSERT_NE(clue, nullptr);
    EXPECT_EQ(clue->text, std::string(250, 'x'));
    EXPECT_EQ(console->BellCount(), 10);
    EXPECT_EQ(Row(kListTop + 1), "     3 Across DO        (2)  " + std::string(45, 'x') + "...");
    EXPECT_EQ(grid.blackSquare, before.blackSquare) << "the sheet never changes the board";
    EXPECT_EQ(grid.candidate, before.candidate);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(ClueSheetTest, EscDropsTheEditWhileEveryKeyTypedIsAlreadyKeptForAStop) {
  OnBoard(kSparse);
  SetClue(grid.text, {1, 1}, Direction::Across, "Feline");
  Then([&] {
    PressExtended(kScanF3);
    PressExtended(kScanUp, 2);
    console->Press(kEnter);
    Type("My title");
  });
  Then([&] {
    // A stop now keeps the title typed so far.
    KeepChangedGrid();
    EXPECT_NE(ReadFile(kGridFileName).find("; title: My title\n"), std::string::npos);
    console->Press(kEsc);
  });
  Then([&] {
    EXPECT_EQ(grid.text.title, "");
    EXPECT_EQ(Row(6), "    Title");
    PressExtended(kScanDown, 2);
    console->Press(kEnter);
    Erase(6);
  });
  Then([&] {
    EXPECT_EQ(ClueOf(grid.text, {1, 1}, Direction::Across), nullptr) << "empty: no clue";
    console->Press(kEsc);
  });
  Then([&] {
    ASSERT_NE(ClueOf(grid.text, {1, 1}, Direction::Across), nullptr);
    EXPECT_EQ(ClueOf(grid.text, {1, 1}, Direction::Across)->text, "Feline");
    EXPECT_EQ(Row(kListTop), "     1 Across CA        (2)  Feline");
    PressExtended(kScanF3);
  });
  Then([&] { EXPECT_TRUE(KeyLegendShown(*console)) << "F3 also goes back to the board"; });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(ClueSheetTest, ALongListScrollsWithPageKeysHomeAndEnd) {
  OnBoard(kOpenBoard);  // 9 across and 9 down entries: 18 lines for 13 rows
  Then([&] {
    PressExtended(kScanF3);
    PressExtended(kScanEnd);
  });
  Then([&] {
    EXPECT_EQ(Row(21).substr(0, 27), "     9 Down   ......... (9)");
    EXPECT_TRUE(CellsAre(*console, 5, 21, " 9 Down", PairAttr(keyColour)));
    EXPECT_EQ(Row(kListTop).substr(0, 14), "    14 Across ");
    PressExtended(kScanPageUp);
  });
  Then([&] {
    // Thirteen lines up: 13 across, now on the list's first row.
    EXPECT_TRUE(CellsAre(*console, 5, kListTop, "13 Across", PairAttr(keyColour)));
    PressExtended(kScanHome);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 5, kListTop, " 1 Across", PairAttr(keyColour)));
    EXPECT_EQ(Row(kListTop + 1).substr(0, 14), "    10 Across ");
    PressExtended(kScanPageDown);
  });
  Then([&] {
    EXPECT_EQ(Row(kListTop).substr(0, 14), "    10 Across ");
    EXPECT_TRUE(CellsAre(*console, 5, 21, " 5 Down", PairAttr(keyColour)));
    PressExtended(kScanDown);
  });
  Then([&] {
    EXPECT_EQ(Row(kListTop).substr(0, 14), "    11 Across ") << "one line scrolled";
    EXPECT_TRUE(CellsAre(*console, 5, 21, " 6 Down", PairAttr(keyColour)));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(ClueSheetTest, CluesWhoseEntryIsGoneStandUnderTheirHeadingAndAreNeverShownRaw) {
  OnBoard(kSparse);
  SetClue(grid.text, {5, 5}, Direction::Down, "Lost \xE4\xB8\xAD");  // a CJK character
  SetClue(grid.text, {1, 1}, Direction::Down, "Also lost\x01");
  Then([&] {
    PressExtended(kScanF3);
    PressExtended(kScanEnd);
  });
  Then([&] {
    EXPECT_EQ(Row(kListTop + 3), "    Clues without an entry");
    EXPECT_EQ(Row(kListTop + 4), "       Down   at 1 1         Also lost?");
    EXPECT_EQ(Row(kListTop + 5), "       Down   at 5 5         Lost ?");
    EXPECT_TRUE(CellsAre(*console, 5, kListTop + 5, "   Down", PairAttr(keyColour)));
    PressExtended(kScanUp, 2);  // over the heading to the last entry
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 5, kListTop + 2, " 2 Down", PairAttr(keyColour)));
    PressExtended(kScanDown);
    console->Press(kEnter);
    Erase(10);
    console->Press(kEnter);
  });
  Then([&] {
    EXPECT_EQ(grid.text.clues.size(), 1u) << "an emptied clue is taken away";
    EXPECT_EQ(grid.text.clues[0].first, (Square{5, 5}));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

}  // namespace
}  // namespace tav::grid_test
