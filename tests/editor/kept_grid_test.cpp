// The grid kept on disk, in the editor: F2 writes the grid file (and the
// ipuz of a complete grid) and says where; a failed write says why; entry 4
// offers a kept grid back, Y resumes it as written and N starts a new grid
// and leaves the file alone.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "console/files.h"
#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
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
    SetBoard(picture);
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
  const Script script = {
      [] {},
      [&] { PressExtended(kScanF2); },
      [&] {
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
      },
      [&] {
        EXPECT_EQ(GridPicture()[2][4], 'Q') << "the key after the message is typed";
        EXPECT_TRUE(CellsAre(*console, 8, 22, std::string(42, ' '), PanelBlank()));
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
}

TEST_F(KeptGridTest, F2OfACompleteGridAlsoWritesItsIpuzAndPuzBesideAnyGridFile) {
  InProgress(kFullGrid);
  std::filesystem::create_directory("grids");
  gridDocument.fileName = "grids/mine.txt";
  // Latin-1 lacks the Ł: the .puz spells it L, the ipuz keeps it.
  grid.text.title = "\xC5\x81odz";
  SetClue(grid.text, {1, 1}, Direction::Across, "First \"two\"");
  const Script script = {
      [] {},
      [&] { PressExtended(kScanF2); },
      [&] {
        EXPECT_TRUE(CellsAre(*console, 8, 22, "Grid kept in grids/mine.txt", PairAttr(2)));
        EXPECT_TRUE(
            CellsAre(*console, 8, 23, "and in grids/mine.ipuz, grids/mine.puz", PairAttr(2)));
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
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
}

TEST_F(KeptGridTest, AFailedWriteIsOneLineWithTheWarningAndTheGridStaysAsItIs) {
  InProgress(kOpenGrid);
  WriteFile(kGridFileName, "old");
  Grid before;
  const Script script = {
      [] {},
      [&] {
        before = grid;
        fileFaults = FileFaults{{{FileOp::Write, 1, ENOSPC}}};
        PressExtended(kScanF2);
      },
      [&] {
        EXPECT_TRUE(CellsAre(*console, 8, 22, "Not kept (write): No space left on device",
                             PairAttr(secondColour)))
            << console->RowText(22);
        EXPECT_TRUE(CellsAre(*console, 8, 23, std::string(42, ' '), PanelBlank()));
        EXPECT_EQ(console->BellCount(), 1);
        EXPECT_EQ(ReadFile(kGridFileName), "old");
        EXPECT_TRUE(SameGrid(grid, before));
        EXPECT_EQ(gridDocument.keptText, "") << "nothing counts as kept";
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
}

TEST_F(KeptGridTest, AFailedPuzSaysSoAfterTheIpuzWasKept) {
  InProgress(kFullGrid);
  const Script script = {
      [] {},
      [&] {
        // The grid file's write, the ipuz's, then the .puz's.
        fileFaults = FileFaults{{{FileOp::Write, 3, ENOSPC}}};
        PressExtended(kScanF2);
      },
      [&] {
        EXPECT_TRUE(CellsAre(*console, 8, 23, "No puz (write): No space left on device",
                             PairAttr(secondColour)))
            << console->RowText(23);
        EXPECT_EQ(console->BellCount(), 1);
        EXPECT_EQ(FolderListing(), "TAVORINE.GRD TAVORINE.ipuz ");
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
}

TEST_F(KeptGridTest, ALongNameIsShortenedToTheMessagePanelKeepingItsEnd) {
  InProgress(kOpenGrid);
  const std::string longFolder(60, 'f');
  std::filesystem::create_directory(longFolder);
  gridDocument.fileName = longFolder + "/the-end.grd";
  const Script script = {
      [] {},
      [&] { PressExtended(kScanF2); },
      [&] {
        const std::string& name = gridDocument.fileName;
        const std::string shown = "Grid kept in ..." + name.substr(name.size() - 26);
        ASSERT_EQ(shown.size(), 42u);
        EXPECT_TRUE(CellsAre(*console, 8, 22, shown, PairAttr(secondColour)));
        EXPECT_EQ(console->CellAt(50, 22).attr.bg, settings.paper[secondColour]);
        EXPECT_NE(ReadFile(gridDocument.fileName), "<missing>");
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
}

TEST_F(KeptGridTest, EntryFourAsksAboutAKeptGridAndYResumesItAsWritten) {
  InProgress(kOpenGrid);
  grid.candidate[7][7].fill(false);
  grid.squareValue[7][7] = 0;
  grid.deadSquare = true;
  grid.gridInProgress = false;
  WriteGridFile(kGridFileName, grid);
  const std::string file = ReadFile(kGridFileName);
  const BoardPicture kept = GridPicture();
  // What the editor holds now is not in progress and differs.
  SetBoard(kFullGrid);
  grid.downwards = false;
  const Script script = {
      [] {},
      [&] {
        constexpr const char* kQuestion = "Continue the grid kept on disk ?   ( Y )es / ( N )o";
        EXPECT_EQ(console->TextAt(10, 23, 51), kQuestion);
        EXPECT_EQ(console->CellAt(10, 23).attr, PairAttr(secondColour));
        for (int col : {46, 48, 56, 58}) {
          EXPECT_EQ(console->CellAt(col, 23).attr, PairAttr(keyColour)) << col;
        }
        EXPECT_EQ(ScreenPicture(*console), kept) << "the board drawn from the file";
        EXPECT_TRUE(CursorMarksAre(*console, 5, 3, kDown));
        EXPECT_FALSE(grid.gridInProgress) << "not taken before the answer";
        console->Type("xy");
      },
      [&] {
        EXPECT_EQ(GridPicture(), kept);
        EXPECT_TRUE(grid.gridInProgress);
        EXPECT_TRUE(grid.deadSquare && grid.downwards);
        EXPECT_EQ(grid.cursorX, 5);
        EXPECT_GT(grid.acrossLength[1][1], 0) << "slot lengths computed";
        EXPECT_TRUE(
            CellsAre(*console, 8, 22, "Impossibility : empty squares : ", PairAttr(secondColour)))
            << "the report on the grid, as on any resumption";
        EXPECT_EQ(ReadFile(kGridFileName), file);
        console->Press('9');
      },
  };
  EXPECT_TRUE(RunEditor(EditorForm::Normal, script));
  EXPECT_EQ(gridDocument.keptText, GridText(grid)) << "unchanged since it was read";
}

TEST_F(KeptGridTest, NStartsANewGridAsWithoutTheQuestionAndLeavesTheFile) {
  InProgress(kOpenGrid);
  WriteGridFile(kGridFileName, grid);
  const std::string file = ReadFile(kGridFileName);
  grid = Grid{};  // the direction is across in the editor, down in the file
  const Script script = {
      [] {},
      [&] { console->Type("n"); },
      [&] {
        EXPECT_EQ(console->RowText(23).substr(9, 31), "This display of black squares ?");
        EXPECT_TRUE(CellsAre(*console, 3, 5, std::string(47, ' '),
                             Attr::Of(kit.startAttr.fg, kit.startAttr.bg)))
            << "no cursor marks of the kept grid";
        console->Type("Y");
      },
      [&] {
        EXPECT_FALSE(grid.downwards) << "the editor's own direction";
        EXPECT_EQ(grid.cursorX, 1);
        EXPECT_FALSE(grid.gridInProgress);
        console->Press('7');
        PressExtended(kScanF5);
      },
  };
  EXPECT_TRUE(RunEditor(EditorForm::Normal, script));
  EXPECT_EQ(ReadFile(kGridFileName), file);
}

TEST_F(KeptGridTest, NoQuestionForAGridInProgressOrAFileThatIsNoGrid) {
  for (const bool inProgress : {true, false}) {
    InProgress(kOpenGrid);
    WriteGridFile(kGridFileName, grid);
    if (!inProgress) {
      grid.gridInProgress = false;
      WriteFile(kGridFileName, "not a grid\n");
    }
    const Script script = {
        [] {},
        [&] {
          if (inProgress) {
            EXPECT_TRUE(CellsAre(*console, 8, 22, "To go on, remove at least one letter",
                                 PairAttr(secondColour)));
          } else {
            EXPECT_EQ(console->RowText(23).substr(9, 31), "This display of black squares ?");
          }
          EXPECT_EQ(console->RowText(23).find("Continue"), std::string::npos);
        },
    };
    EXPECT_FALSE(RunEditor(EditorForm::Normal, script));
  }
}

}  // namespace
}  // namespace tav::grid_test
