// The grid kept on disk, in the editor: F2 writes the grid file (and the
// ipuz of a complete grid) and says where; a failed write says why; a file
// changed by another program is left as it is; leaving the editor keeps a
// grid the user set, which entry 4 then offers back.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "editor/grid_document.h"
#include "editor/grid_test_support.h"
#include "files/files.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/puz_reader.h"

namespace tav::grid_test {
namespace {

const BoardPicture kOpenGrid = {
    "CAT#.....",  //
    "..#......",  //
    ".........",  //
    "...#.....",  //
    ".........",  //
    ".....#...",  //
    ".........",  //
    "......#..",  //
    "........#",  //
};

const BoardPicture kFullGrid = {
    "ab#CDEFGH",  //
    "IJKLMNOPQ",  //
    "RSTUVWXYZ",  //
    "ABCDEFGHI",  //
    "JKLM#NOPQ",  //
    "RSTUVWXYZ",  //
    "ABCDEFGHI",  //
    "JKLMNOPQR",  //
    "STUVWXYZ#",  //
};

Attr PanelBlank() {
  return Attr::Of(kit.startAttr.fg, settings.paper[secondColour]);
}

class KeptGridTest : public GridEditorTest {
 protected:
  // The grid on the board as a session left it, in progress.
  static void InProgress(const BoardPicture& picture) {
    LayBoard(picture);
    grid.cursorX = 5;
    grid.cursorY = 3;
    grid.downwards = true;
    grid.gridInProgress = true;
  }
  // The grid file as it reads back.
  static Grid KeptGrid() {
    const GridFileReading kept = ReadGridFile(kGridFileName);
    EXPECT_EQ(kept.state, GridFileState::Read) << kept.reading.error;
    return kept.reading.grid;
  }
};

TEST_F(KeptGridTest, F2KeepsTheGridAndSaysWhereUntilTheNextKeyWhichIsACommand) {
  InProgress(kOpenGrid);
  grid.candidate[5][5]['B'] = false;  // a set narrowed by key 6
  grid.squareValue[5][5] = 25;
  Then([&] { PressExtended(kScanF2); });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Grid kept in TAVORINE.GRD", PairAttr(secondColour)));
    EXPECT_TRUE(CellsAre(*console, 8, 23, std::string(42, ' '), PanelBlank()));
    EXPECT_TRUE(KeyLegendShown(*console));
    EXPECT_EQ(ReadFile(kGridFileName), GridText(grid));
    const Grid kept = KeptGrid();
    EXPECT_EQ(kept.candidate, grid.candidate);
    EXPECT_EQ(kept.fixedLetter, grid.fixedLetter);
    EXPECT_EQ(kept.cursorX, 5);
    EXPECT_TRUE(kept.downwards && kept.gridInProgress);
    EXPECT_EQ(FolderListing(), "TAVORINE.GRD ") << "no ipuz of an open grid";
    EXPECT_EQ(console->BellCount(), 0);
    console->Press('Q');
  });
  Then([&] {
    EXPECT_EQ(GridPicture()[2][4], 'Q') << "the key after the message is typed";
    EXPECT_TRUE(CellsAre(*console, 8, 22, std::string(42, ' '), PanelBlank()));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(KeptGridTest, F2OfACompleteGridAlsoWritesItsIpuzAndPuzBesideAnyGridFile) {
  InProgress(kFullGrid);
  std::filesystem::create_directory("grids");
  gridDocument.fileName = "grids/mine.txt";
  // Latin-1 lacks the Ł: the .puz spells it L, the ipuz keeps it.
  grid.text.title = "\xC5\x81odz";
  SetClue(grid.text, {1, 1}, Direction::Across, "First \"two\"");
  Then([&] { PressExtended(kScanF2); });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Grid kept in grids/mine.txt", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 8, 23, "and in grids/mine.ipuz, grids/mine.puz", PairAttr(2)));
    const std::string ipuz = ReadFile("grids/mine.ipuz");
    EXPECT_NE(ipuz.find("\"origin\": \"TAVORINE 1.0\""), std::string::npos) << ipuz;
    EXPECT_NE(ipuz.find("[1, 2, \"#\", 3, 4, 5, 6, 7, 8]"), std::string::npos) << ipuz;
    EXPECT_NE(ipuz.find("[\"A\", \"B\", \"#\", \"C\""), std::string::npos) << ipuz;
    EXPECT_NE(ReadFile("grids/mine.txt").find("\nAB#CDEFGH\n"), std::string::npos);
    // The .puz by the writer tavorine-export uses: every checksum right.
    const test::PuzFile puz = test::ReadPuz(ReadFile("grids/mine.puz"));
    EXPECT_EQ(puz.error, "");
    EXPECT_EQ(puz.solution.substr(0, 9), "AB.CDEFGH");
    EXPECT_EQ(puz.title, "Lodz");
    EXPECT_EQ(puz.byEntry.at({1, 1, 'A'}), "First \"two\"");
    EXPECT_NE(ipuz.find("\xC5\x81odz"), std::string::npos);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// The files beside a grid are replaced only when the program wrote them: the
// ipuz written for the grid as its file held it (a session before) is
// brought up to date, a .puz made elsewhere under the same name is left.
TEST_F(KeptGridTest, F2ReplacesOnlyTheFilesBesideTheGridThatItWrote) {
  InProgress(kFullGrid);
  gridDocument.keptText = GridText(grid);
  WriteFile(kGridFileName, gridDocument.keptText);
  WriteFile("TAVORINE.ipuz", IpuzDocument(LettersOfGrid(grid), grid.text));
  WriteFile("TAVORINE.puz", "a crossword made elsewhere");
  grid.text.title = "Kept again";
  Then([&] { PressExtended(kScanF2); });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Grid kept in TAVORINE.GRD", PairAttr(2)));
    EXPECT_TRUE(CellsAre(*console, 8, 23, "TAVORINE.puz not ours: kept", PairAttr(2)));
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_NE(ReadFile("TAVORINE.ipuz").find("Kept again"), std::string::npos);
    EXPECT_EQ(ReadFile("TAVORINE.puz"), "a crossword made elsewhere");
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(KeptGridTest, AFailedWriteIsOneLineWithTheWarningAndTheGridStaysAsItIs) {
  InProgress(kOpenGrid);
  WriteFile(kGridFileName, "old");
  Grid before;
  Then([&] {
    before = grid;
    fileFaults = FileFaults{{{FileOp::Write, 1, ENOSPC}}};
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Not kept (write): No space left on device",
                         PairAttr(secondColour)))
        << console->RowText(22);
    EXPECT_TRUE(CellsAre(*console, 8, 23, std::string(42, ' '), PanelBlank()));
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_EQ(ReadFile(kGridFileName), "old");
    EXPECT_TRUE(SameGrid(grid, before));
    EXPECT_EQ(gridDocument.keptText, "") << "nothing counts as kept";
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(KeptGridTest, AFailedPuzSaysSoAfterTheIpuzWasKept) {
  InProgress(kFullGrid);
  Then([&] {
    // The grid file's write, the ipuz's, then the .puz's.
    fileFaults = FileFaults{{{FileOp::Write, 3, ENOSPC}}};
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 23, "No puz (write): No space left on device",
                         PairAttr(secondColour)))
        << console->RowText(23);
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_EQ(FolderListing(), "TAVORINE.GRD TAVORINE.ipuz ");
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(KeptGridTest, ALongNameIsShortenedToTheMessagePanelKeepingItsEnd) {
  InProgress(kOpenGrid);
  const std::string longFolder(60, 'f');
  std::filesystem::create_directory(longFolder);
  gridDocument.fileName = longFolder + "/the-end.grd";
  Then([&] { PressExtended(kScanF2); });
  Then([&] {
    const std::string& name = gridDocument.fileName;
    const std::string shown = "Grid kept in ..." + name.substr(name.size() - 26);
    ASSERT_EQ(shown.size(), 42u);
    EXPECT_TRUE(CellsAre(*console, 8, 22, shown, PairAttr(secondColour)));
    EXPECT_EQ(console->CellAt(50, 22).attr.bg, settings.paper[secondColour]);
    EXPECT_NE(ReadFile(gridDocument.fileName), "<missing>");
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// Another program wrote the grid file since it was read: F2 leaves it as it
// is and the grid goes to the first free name, which is its file from then on.
TEST_F(KeptGridTest, F2OfAGridWhoseFileChangedOnDiskGoesToANewName) {
  InProgress(kOpenGrid);
  WriteGridFile(kGridFileName, grid);
  gridDocument.keptText = ReadFile(kGridFileName);
  WriteFile(kGridFileName, "; changed by someone else\n" + ReadFile(kGridFileName));
  const std::string theirs = ReadFile(kGridFileName);
  Then([&] { PressExtended(kScanF2); });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22,
                         "TAVORINE.GRD changed on disk since it was read: kept as it is;",
                         PairAttr(secondColour)))
        << console->RowText(22);
    EXPECT_TRUE(
        CellsAre(*console, 8, 23, "the grid goes to TAVORINE-2.GRD", PairAttr(secondColour)));
    EXPECT_EQ(ReadFile(kGridFileName), theirs);
    EXPECT_EQ(ReadFile("TAVORINE-2.GRD"), GridText(grid));
    console->Type("Q");
  });
  Then([&] {
    EXPECT_TRUE(KeyLegendShown(*console)) << "the legend back after the wide message";
    EXPECT_EQ(GridPicture()[2][4], 'Q') << "the key after the message is typed";
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Grid kept in TAVORINE-2.GRD", PairAttr(2)));
    EXPECT_EQ(ReadFile("TAVORINE-2.GRD"), GridText(grid));
    EXPECT_EQ(ReadFile(kGridFileName), theirs);
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// Typed letters never tested with F10 are not lost on the way out: leaving
// writes them to the grid's file, and entry 4 offers the grid back.
TEST_F(KeptGridTest, LeavingWithTypedLettersKeepsTheGridAndEntryFourOffersItBack) {
  Grid left;
  console->Type("Ycat");
  Then([&] {
    left = grid;
    EXPECT_FALSE(grid.gridInProgress);
    console->Press('9');
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_EQ(ReadFile(kGridFileName), GridText(left));

  Then([&] {
    EXPECT_EQ(console->TextAt(5, 9, 12), "TAVORINE.GRD");
    console->Press(kEnter);
  });
  Then([&] {
    Grid expected = left;
    expected.gridInProgress = true;  // continued as a kept grid
    EXPECT_EQ(GridText(grid), GridText(expected)) << "cell for cell, cursor included";
    EXPECT_EQ(GridPicture()[0].substr(0, 3), "CAT");
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// The keep on the way out fails: the user is told, and entry 4 takes the
// grid up again rather than dropping it for a new one.
TEST_F(KeptGridTest, AFailedKeepOnLeavingIsShownAndTheGridComesBackAtEntryFour) {
  Grid left;
  console->Type("Ycat");
  Then([&] {
    left = grid;
    fileFaults = FileFaults{{{FileOp::Write, 1, ENOSPC}}};
    console->Press('9');
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 8, 22, "Not kept (write): No space left on device",
                         PairAttr(secondColour)));
    EXPECT_EQ(console->BellCount(), 1);
    console->Press('x');  // taken: the editor is being left
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_EQ(ReadFile(kGridFileName), "<missing>");
  Then([&] {
    EXPECT_EQ(console->RowText(23).find("black squares"), std::string::npos);
    EXPECT_TRUE(SameGrid(grid, left));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// Leaving with nothing set by the user writes nothing.
TEST_F(KeptGridTest, LeavingANewGridUntouchedWritesNothing) {
  console->Type("Y");
  Then([&] { console->Press('9'); });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_EQ(FolderListing(), "");
}

}  // namespace
}  // namespace tav::grid_test
