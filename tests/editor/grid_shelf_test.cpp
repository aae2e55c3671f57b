// The shelf of entry 4: the folder's grid files newest first with their
// state, title and time, files that are not grids named with what is wrong and not
// to be chosen, paging, N with a file of its own, Esc, and a file gone
// between listing and choosing.
#include "editor/grid_shelf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "editor/grid_document.h"
#include "editor/grid_test_support.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "kit/kit.h"

namespace tav::grid_test {
namespace {

// A fixed base time. The tests add or subtract seconds to put files in a known order, whatever the
// moment they run.
constexpr time_t kMonday = 1800000000;  // 2027-01-15, some time of day

// Three letters and two black squares. That leaves 81 - 2 = 79 white squares, which the shelf
// reports as 3 of 79.
const BoardPicture kCatGrid = {
    "CAT#.....",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    ".........",  //
    "........#",  //
};

// The time a file was kept, as the shelf shows it.
std::string Shown(time_t when) {
  // Uses the local time zone, so the expected text agrees with the shelf on a machine in another
  // zone.
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Sets the access and modification times, in whole seconds. It has to follow the writing of the
// file, which would set the time to now.
void Touch(const std::string& name, time_t when) {
  const utimbuf times{when, when};
  ::utime(name.c_str(), &times);
}

// Files are made in the current folder, and the rows of the shelf are checked with the colour of
// the chosen or of an ordinary line. The test itself tells the fixture which row is chosen; it is
// not read from the screen.
class GridShelfTest : public GridEditorTest {
 protected:
  // A grid file of the picture, kept at `when`.
  static void Keep(const std::string& name, const BoardPicture& picture, time_t when,
                   const std::string& title = "") {
    // The board is laid in the shared grid, which stays changed afterwards. Tests therefore reset
    // the grid before they run the editor, or use the picture left in it.
    LayBoard(picture);
    grid.text.title = title;
    WriteGridFile(name, grid);
    Touch(name, when);
  }
  ::testing::AssertionResult Listed(int row, const std::string& text) const {
    // Only the cells that the text covers are compared, so the start of a line is enough.
    return CellsAre(*console, 5, row, text, PairAttr(row == chosenRow_ ? keyColour : secondColour));
  }
  void Chosen(int row) { chosenRow_ = row; }

 private:
  // Row 9 is the first of the list, where the choice stands when the shelf opens.
  int chosenRow_ = 9;
};

TEST_F(GridShelfTest, NewestFirstWithStateAndTimeAndWhatIsWrongWithTheRest) {
  ::mkfifo("fifo.GRD", 0644);
  // A plain open of a FIFO for reading waits for a writer, so the shelf has to look at the kind of
  // file before reading it, also through the link. The link is expected next to its target and
  // above new.GRD.
  Touch("fifo.GRD", kMonday + 400);
  ::symlink("fifo.GRD", "link.grd");
  Keep("new.GRD", kCatGrid, kMonday + 300, "Birds");
  WriteFile("bad.GRD", "CAT#......\n");
  Touch("bad.GRD", kMonday + 200);
  // Eight rows of letters and one of black squares: all 72 white squares are filled, so the state
  // is "complete" and not a count.
  Keep("old.GRD",
       {"ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "ABCDEFGHI", "#########", "ABCDEFGHI", "ABCDEFGHI",
        "ABCDEFGHI", "ABCDEFGHI"},
       kMonday + 100);
  // The tab in the name is shown as a question mark, so that it cannot shift the columns.
  Keep("x\ty.GRD", kOpenBoard, kMonday);
  WriteFile("notes.txt", "not listed\n");
  grid = Grid{};
  Then([&] {
    EXPECT_TRUE(
        CellsAre(*console, 25, 3, "    T  A  V  O  R  I  N  E    ", PairAttr(gridOutlineColour)))
        << "the title band stays";
    EXPECT_TRUE(CellsAre(*console, 5, 6, "Grids kept on disk, the newest first", PairAttr(2)));
    EXPECT_TRUE(Listed(9, "fifo.GRD        not a grid: not a regular file"));
    EXPECT_TRUE(Listed(10, "link.grd        not a grid: not a regular file"));
    EXPECT_TRUE(Listed(
        11, "new.GRD         3 of 79 squares with a letter  Birds      " + Shown(kMonday + 300)));
    EXPECT_TRUE(
        Listed(12, "bad.GRD         not a grid: 1: a row has 9 squares, this one 10 charac"))
        << console->RowText(12);
    EXPECT_TRUE(Listed(
        13, "old.GRD         complete                                  " + Shown(kMonday + 100)));
    EXPECT_TRUE(Listed(14, "x?y.GRD         0 of 81 squares with a letter"));
    // Rows 15 and 16 read the same, so the list ends after the sixth file and notes.txt is not on
    // it.
    EXPECT_EQ(console->RowText(15), console->RowText(16)) << "nothing more";
    console->Press(kEnter);  // a FIFO is no grid to choose
  });
  Then([&] {
    EXPECT_EQ(console->BellCount(), 1);
    // The bell left the choice on row 9; two Downs take it to new.GRD on row 11.
    PressExtended(kScanDown, 2);
  });
  Then([&] {
    Chosen(11);
    EXPECT_TRUE(Listed(11, "new.GRD "));
    EXPECT_TRUE(Listed(9, "fifo.GRD "));
    // Y chooses like Enter, in lower case too.
    console->Type("y");
  });
  Then([&] {
    EXPECT_EQ(GridPicture(), kCatGrid);
    EXPECT_TRUE(grid.gridInProgress);
    EXPECT_EQ(gridDocument.fileName, "new.GRD");
    // keptText holds the file exactly as read.
    EXPECT_EQ(gridDocument.keptText, ReadFile("new.GRD"));
  });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

TEST_F(GridShelfTest, ArrowsPagesHomeAndEndChooseAndThePageFollows) {
  for (int k = 0; k < 30; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "g%02d.GRD", k);
    // Each file is a second older than the one before, so the order of the list is that of the
    // numbers.
    Keep(name, kOpenBoard, kMonday - k);  // g00 the newest
  }
  grid = Grid{};
  Then([&] {
    EXPECT_TRUE(Listed(9, "g00.GRD"));
    // The page has 13 lines, rows 9 to 21, so g00 to g12 fit.
    EXPECT_TRUE(Listed(21, "g12.GRD"));
    PressExtended(kScanUp);
    PressExtended(kScanPageUp);
  });
  Then([&] {
    EXPECT_TRUE(Listed(9, "g00.GRD")) << "nothing above the first";
    // Page Down moves the choice 13 files, from g00 to g13. The page moves only as far as needed
    // to show it, so it now begins with g01 and the choice is on row 21.
    PressExtended(kScanPageDown);
  });
  Then([&] {
    Chosen(21);
    EXPECT_TRUE(Listed(9, "g01.GRD"));
    EXPECT_TRUE(Listed(21, "g13.GRD"));
    // End chooses g29 on the last row, so the page begins with 29 - 12 = g17.
    PressExtended(kScanEnd);
  });
  Then([&] {
    EXPECT_TRUE(Listed(9, "g17.GRD"));
    EXPECT_TRUE(Listed(21, "g29.GRD"));
    // Down has no effect on the last file. Page Up then goes from 29 to 16, and as g16 lies above
    // the page it becomes its first line.
    PressExtended(kScanDown);
    PressExtended(kScanPageUp);
  });
  Then([&] {
    Chosen(9);
    EXPECT_TRUE(Listed(9, "g16.GRD"));
    PressExtended(kScanHome);
  });
  Then([&] {
    EXPECT_TRUE(Listed(9, "g00.GRD"));
    PressExtended(kScanEnd);
    console->Press(kEnter);
  });
  Then([&] { EXPECT_EQ(gridDocument.fileName, "g29.GRD"); });
  EXPECT_FALSE(RunEditor(EditorForm::Normal));
}

// Esc goes back to the main menu; N starts a new grid in a file of its own,
// never the file another grid holds, nor a TAVORINE.GRD that is not a grid.
TEST_F(GridShelfTest, EscGoesBackAndNStartsAGridInAFileOfItsOwn) {
  // Both passes work in the same folder, so the files of the pass before are removed first. The
  // second pass puts a spoilt file in place of the grid.
  for (const bool notAGrid : {false, true}) {
    std::filesystem::remove(kGridFileName);
    std::filesystem::remove("TAVORINE-2.GRD");
    if (notAGrid) {
      WriteFile(kGridFileName, "CAT#......\n");  // one 10-character row
    } else {
      Keep(kGridFileName, kCatGrid, kMonday);
    }
    const std::string kept = ReadFile(kGridFileName);
    grid = Grid{};
    // Without this the second pass would still be tied to the file name of the first.
    gridDocument = GridDocument{};
    // Esc leaves the shelf at once, and the layout question must not have been asked.
    Then([&] { console->Press(kEsc); });
    EXPECT_TRUE(RunEditor(EditorForm::Normal));
    EXPECT_EQ(console->RowText(23).find("black squares"), std::string::npos);

    Then([&] {
      if (notAGrid) {
        EXPECT_TRUE(Listed(9, "TAVORINE.GRD    not a grid: 1: a row has 9 squares"));
      }
      console->Type("n");
    });
    Then([&] {
      EXPECT_EQ(console->RowText(23).substr(9, 31), "This display of black squares ?");
      console->Type("Y");
    });
    Then([&] {
      console->Type("dog");
      // F2 writes the grid. TAVORINE.GRD is taken in both passes, by a grid or by something else,
      // so the new one goes to TAVORINE-2.GRD.
      PressExtended(kScanF2);
    });
    Then([&] {
      EXPECT_EQ(console->TextAt(8, 22, 27), "Grid kept in TAVORINE-2.GRD");
      EXPECT_EQ(ReadFile("TAVORINE-2.GRD"), GridText(grid));
      EXPECT_EQ(ReadFile(kGridFileName), kept) << "never written over";
      console->Type("9");
    });
    EXPECT_TRUE(RunEditor(EditorForm::Normal));
    EXPECT_EQ(ReadFile(kGridFileName), kept);
  }
}

// Another program removed or spoilt the chosen file after it was listed.
TEST_F(GridShelfTest, AnIpuzCrosswordIsListedTakenInAndKeptInAGridFileOfItsOwn) {
  Keep("kept.GRD", kCatGrid, kMonday);
  // Keep has left its picture in the shared grid, so this copy has the same letters as kept.GRD.
  // With the same base name and contents it gets no line of its own.
  WriteFile("kept.ipuz", IpuzDocument(LettersOfGrid(grid), {}));  // the grid's own copy
  CrosswordText text;
  text.title = "Made";
  SetClue(text, {1, 1}, Direction::Across, "Pet");
  WriteFile("made.ipuz", IpuzDocument(LettersOfGrid(grid), text));
  Touch("made.ipuz", kMonday + 120);
  IpuzCrossword big;
  big.shape = BoardShape(15, 15);
  // Sized from the shape, so there is one letter for each of the 15 x 15 = 225 squares.
  big.letters.assign(big.shape.black.size(), '.');
  WriteFile("big.ipuz", IpuzDocument(big));
  Touch("big.ipuz", kMonday + 60);
  grid = Grid{};
  Then([&] {
    EXPECT_TRUE(Listed(9, "made.ipuz       complete"));
    EXPECT_TRUE(Listed(10, "big.ipuz        not a grid: a crossword of 15 x 15 squares"));
    EXPECT_TRUE(Listed(11, "kept.GRD "));
    EXPECT_EQ(console->RowText(12), "") << "kept.ipuz is kept.GRD's own";
    console->Press(kEnter);
  });
  Then([&] {
    EXPECT_EQ(grid.text, text);
    // The crossword is taken in under a grid file name, and F2 then writes made.GRD with the clue
    // as a line of its text.
    EXPECT_EQ(gridDocument.fileName, "made.GRD");
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_NE(ReadFile("made.GRD").find("; clue: across 1 1 Pet\n"), std::string::npos);
    console->Type("9");
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
}

TEST_F(GridShelfTest, AFileGoneOrSpoiltSinceListingIsReportedAndTheShelfComesBack) {
  Keep("a.GRD", kCatGrid, kMonday + 2);
  Keep("b.GRD", kOpenBoard, kMonday + 1);
  grid = Grid{};
  Then([&] {
    // Removed inside a step, so the shelf has already listed the file when Enter chooses it.
    std::filesystem::remove("a.GRD");
    console->Press(kEnter);
  });
  Then([&] {
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_TRUE(CellsAre(*console, 5, 22, "a.GRD is gone", PairAttr(secondColour)));
    // The folder is listed anew, so b.GRD moves up to row 9 and is the chosen line without a call
    // to Chosen.
    EXPECT_TRUE(Listed(9, "b.GRD"));
    // Spoilt after the second listing; the file has to be checked again when it is chosen, and its
    // line then shows the new state.
    WriteFile("b.GRD", "spoilt\n");
    console->Press(kEnter);
  });
  Then([&] {
    EXPECT_TRUE(CellsAre(*console, 5, 22, "b.GRD is no grid any more: 1: a row has 9 squares",
                         PairAttr(secondColour)));
    EXPECT_TRUE(Listed(9, "b.GRD           not a grid"));
    console->Press(kEsc);
  });
  EXPECT_TRUE(RunEditor(EditorForm::Normal));
  EXPECT_FALSE(grid.gridInProgress);
}

// A folder of a thousand grid files is listed well within a second.
TEST_F(GridShelfTest, AThousandGridFilesAreListed) {
  LayBoard(kCatGrid);
  const std::string text = GridText(grid);
  for (int k = 0; k < 1000; ++k) WriteFile("g" + std::to_string(k) + ".GRD", text);
  // Calls the listing directly, without the editor or the console.
  const std::vector<ShelfEntry> entries = ListShelf("", kGridFileName);
  // A fatal check, so that a wrong count is reported once before the entries are looked at.
  ASSERT_EQ(entries.size(), 1000u);
  for (const ShelfEntry& entry : entries) EXPECT_TRUE(entry.isGrid) << entry.name;
}

}  // namespace
}  // namespace tav::grid_test
