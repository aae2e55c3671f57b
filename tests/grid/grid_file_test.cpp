// The grid file: random editor states written and read back, what the
// reader accepts and each of its refusals, the file checks, and the name of
// the ipuz beside it.
#include "grid/grid_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "grid/grid.h"
#include "solver/letter_mask.h"
#include "support/case_names.h"
#include "support/program_fixture.h"
#include "tools/fill_formats.h"

namespace tav::test {
namespace {

// A state the editor can reach: black squares, typed letters (some fixed),
// narrowed sets of any size but one (none included), cursor, direction and
// the flags.
Grid RandomEditorState(std::mt19937& random) {
  Grid g;
  // True for the given percentage of draws: 0 never holds and 100 always does, as the remainder
  // lies between 0 and 99.
  auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      LetterSet& letters = g.candidate[x][y];
      letters.fill(false);
      g.blackSquare[x][y] = chance(15);
      int count = 0;
      int last = 0;
      // A black square gets the full set, like an untouched open one; its letters are not compared
      // later.
      if (g.blackSquare[x][y] || chance(30)) {
        for (int l = 'A'; l <= 'Z'; ++l) letters[l] = true;
      } else if (chance(50)) {
        last = 'A' + static_cast<int>(random() % 26);
        letters[last] = true;
        // Only a square with one typed letter may be fixed; the reader refuses a fixed square that
        // shows no letter.
        g.fixedLetter[x][y] = chance(40);
      } else {
        // The percentage is drawn anew for each square, so small sets, large sets and the empty
        // set all turn up.
        const int percent = static_cast<int>(random() % 101);
        for (int l = 'A'; l <= 'Z'; ++l) letters[l] = chance(percent);
        for (int l = 'A'; l <= 'Z'; ++l) count += letters[l] ? 1 : 0;
        // A set of one letter would be the same as a typed letter, so Q is switched: E alone
        // becomes E and Q, and Q alone becomes the empty set.
        if (count == 1) letters['Q'] = !letters['Q'];
      }
      // Counted again from the final set, because the branches above fill it in different ways and
      // the switch of Q changes its size.
      count = 0;
      for (int l = 'A'; l <= 'Z'; ++l) {
        if (!letters[l]) continue;
        ++count;
        last = l;
      }
      // One letter is stored as its character code, anything else as the number of candidates.
      // Counts end at 26 and the codes start at 65, so the two cannot be confused.
      g.squareValue[x][y] = static_cast<uint8_t>(count == 1 ? last : count);
    }
  }
  g.cursorX = static_cast<uint8_t>(1 + random() % 9);
  g.cursorY = static_cast<uint8_t>(1 + random() % 9);
  g.downwards = chance(50);
  g.gridInProgress = chance(70);
  g.deadSquare = chance(20);
  return g;
}

// What a grid file keeps: everything the editor shows or goes on from.
::testing::AssertionResult SameEditorState(const Grid& a, const Grid& b) {
  // Stops at the first difference and names its square. The slot lengths and the crossword's text
  // are not compared, so equal here does not mean equal in every field of Grid.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (a.blackSquare[x][y] != b.blackSquare[x][y]) {
        return ::testing::AssertionFailure() << "black at " << x << " " << y;
      }
      // The file shows a black square only as '#', so the letters stored behind it may differ
      // after reading.
      if (a.blackSquare[x][y]) continue;
      if (a.candidate[x][y] != b.candidate[x][y] || a.squareValue[x][y] != b.squareValue[x][y] ||
          a.fixedLetter[x][y] != b.fixedLetter[x][y]) {
        return ::testing::AssertionFailure() << "square " << x << " " << y;
      }
    }
  }
  if (a.cursorX != b.cursorX || a.cursorY != b.cursorY || a.downwards != b.downwards ||
      a.gridInProgress != b.gridInProgress || a.deadSquare != b.deadSquare) {
    return ::testing::AssertionFailure() << "cursor, direction or flags";
  }
  return ::testing::AssertionSuccess();
}

// Each state goes through two readers of the same text: ReadGridText, which gives back a whole
// Grid, and ReadGrid, which gives the fill command's board with its letters as masks.
TEST(GridFileRoundTrip, TwoHundredEditorStatesReadBackEqualAndTheFillCommandKeepsTheirLetters) {
  std::mt19937 random(20261225);
  for (int k = 0; k < 200; ++k) {
    const Grid written = RandomEditorState(random);
    const std::string text = GridText(written);
    const GridReading read = ReadGridText(text, "state.grd");
    ASSERT_EQ(read.error, "") << text;
    ASSERT_TRUE(SameEditorState(read.grid, written)) << "state " << k << "\n" << text;
    EXPECT_EQ(GridText(read.grid), text);

    const GridRead board = ReadGrid(text, "state.grd");
    ASSERT_EQ(board.error, "");
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        ASSERT_EQ(board.board.black[x][y], written.blackSquare[x][y]);
        if (written.blackSquare[x][y]) continue;
        // The board keeps the letters under one index per square and as a mask, so the candidates
        // are converted before comparing. This covers typed letters, narrowed sets and the empty
        // set alike.
        ASSERT_EQ(board.board.letters[SquareAt(x, y)], MaskOf(written.candidate[x][y]))
            << "state " << k << ", square " << x << " " << y;
        ASSERT_EQ(board.board.fixed[x][y], written.fixedLetter[x][y]);
      }
    }
  }
}

// Each row takes 10 bytes with its line end, 90 in all, and the cases below cut by these offsets:
// 89 bytes drop the last line end, position 9 is the first line end, and substr(10) drops the
// first row.
constexpr const char* kNineRows =
    "#........\n.........\n.........\n.........\n.........\n.........\n.........\n"
    ".........\n........#\n";

struct Accepted {
  const char* name;
  std::string text;
};

class AcceptedGrids : public ::testing::TestWithParam<Accepted> {};

// Each text reads as the same grid: black squares at the corners 1 1 and
// 9 9, every other square open.
TEST_P(AcceptedGrids, ReadAsThePlainGrid) {
  const GridReading read = ReadGridText(GetParam().text, "g.txt");
  ASSERT_EQ(read.error, "");
  const GridReading plain = ReadGridText(kNineRows, "plain");
  EXPECT_TRUE(SameEditorState(read.grid, plain.grid));
  // Both grids came from the same reader, so a mistake common to both would pass the comparison;
  // these checks hold the result against fixed values. An open square has the value 26, all
  // letters still possible.
  EXPECT_TRUE(read.grid.blackSquare[1][1] && read.grid.blackSquare[9][9]);
  EXPECT_EQ(read.grid.squareValue[5][5], 26);
  EXPECT_EQ(read.grid.cursorX, 1);
  EXPECT_FALSE(read.grid.downwards || read.grid.gridInProgress || read.grid.fixedLetter[2][1]);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text. Turning "\n" into "\r\n" would otherwise find its
  // own line end again and never finish.
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// In the case with blank lines, "#\n" matches only the end of the last row, since the first row's
// '#' is followed by dots; the blank line thus falls after the grid and not between rows. The two
// odd comments there only resemble a 'fixed' line and must have no effect.
INSTANTIATE_TEST_SUITE_P(
    Texts, AcceptedGrids,
    ::testing::Values(Accepted{"Plain", kNineRows},
                      Accepted{"ByteOrderMark", "\xEF\xBB\xBF" + std::string(kNineRows)},
                      Accepted{"CrLf", Replaced(kNineRows, "\n", "\r\n")},
                      Accepted{"TrailingBlanks", Replaced(kNineRows, "\n", " \t \n")},
                      Accepted{"NoLastLineEnd", std::string(kNineRows, 89)},
                      Accepted{"BlankLinesAndComments", "; a grid of my own\n   \n" +
                                                            Replaced(kNineRows, "#\n", "#\n\n") +
                                                            ";fixed later\n; note: fixed: 1 1\n"},
                      Accepted{"NotesOfTheDefaults",
                               "; cursor: 1 1\n; direction: across\n; in progress: no\n" +
                                   std::string(kNineRows)}),
    ByName());

// Notes stand both above and below the rows here, and both kinds take effect. The fixed square 1 1
// is allowed because row 1 shows an A there.
TEST(GridFileReader, NotesGiveFixedSquaresSetsCursorDirectionAndFlags) {
  const std::string text =
      "; cursor:   3 7  \n; direction: down\n"
      "A#.......\n.........\n.........\n.........\n.........\n.........\n.........\n"
      ".........\n.........\n"
      "; in progress: yes\n; dead square: yes\n; fixed: 1 1\n; candidates: 3 1 ZEA\n"
      "; candidates: 4 1 none\n";
  const GridReading read = ReadGridText(text, "g");
  ASSERT_EQ(read.error, "");
  const Grid& g = read.grid;
  EXPECT_EQ(g.cursorX, 3);
  EXPECT_EQ(g.cursorY, 7);
  EXPECT_TRUE(g.downwards && g.gridInProgress && g.deadSquare);
  EXPECT_TRUE(g.fixedLetter[1][1]);
  EXPECT_EQ(g.squareValue[1][1], 'A');
  // ZEA is accepted out of alphabetical order and counts as three candidates; 'none' below gives
  // 0, and an open square without a note keeps all 26.
  EXPECT_EQ(g.squareValue[3][1], 3);
  EXPECT_TRUE(g.candidate[3][1]['A'] && g.candidate[3][1]['E'] && g.candidate[3][1]['Z']);
  EXPECT_FALSE(g.candidate[3][1]['B']);
  EXPECT_EQ(g.squareValue[4][1], 0);
  EXPECT_EQ(g.squareValue[5][1], 26);
  EXPECT_EQ(g.acrossLength[3][1], 0) << "slot lengths are the caller's";
}

// An error about a line goes on with its number directly after the colon; the empty file has no
// line to name, so its error starts with a blank.
struct Refused {
  const char* name;
  std::string text;
  const char* error;  // after "bad.grd:"
};

class RefusedGrids : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedGrids, NameTheFileAndTheLine) {
  EXPECT_EQ(ReadGridText(GetParam().text, "bad.grd").error,
            std::string("bad.grd:") + GetParam().error);
}

const std::string kRows = kNineRows;

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedGrids,
    ::testing::Values(
        Refused{"Empty", "", " empty grid file"},
        Refused{"LinesEndInCarriageReturnsOnly", std::string(kRows).replace(9, 1, "\r"),
                "1: line 1 has 19 characters; a row has 9 \u2014 lines end in CR only?"},
        Refused{"EightRows", kRows.substr(10), "8: only 8 of 9 rows"},
        Refused{"TenSquares", ".........\n..........\n",
                "2: a row has 9 squares, this one 10 characters"},
        Refused{"EightSquares", "........\n", "1: a row has 9 squares, this one 8 characters"},
        // Characters, not bytes: é is one square, and not one of the grid's.
        Refused{"AccentedLetter", "\xC3\xA9........\n",
                "1: square 1 is '\xC3\xA9', not '#', '.' or a letter"},
        Refused{"AccentedLetterTooMany", "\xC3\xA9.........\n",
                "1: a row has 9 squares, this one 10 characters"},
        Refused{"Latin1Byte", "....\xE9....\n",
                "1: square 5 is byte 0xE9, not '#', '.' or a letter"},
        Refused{"Star", ".........\n....*....\n", "2: square 5 is '*', not '#', '.' or a letter"},
        Refused{"Tab", "\t........\n", "1: square 1 is U+0009, not '#', '.' or a letter"},
        Refused{"CarriageReturnInside", "....\r....\n",
                "1: square 5 is U+000D, not '#', '.' or a letter"},
        Refused{"TenthRow", kRows + "#........\n", "10: more than 9 rows"},
        Refused{"SecondGrid", kRows + "\n" + kRows, "11: a second grid; a grid file holds one"},
        Refused{"ByteOrderMarkNotFirst", "\n\xEF\xBB\xBF.........\n",
                "2: a row has 9 squares, this one 10 characters"},
        Refused{"CursorOffTheBoard", kRows + "; cursor: 10 1\n",
                "10: the cursor is a column and a row, 1 to 9"},
        Refused{"CursorTwice", "; cursor: 1 1\n" + kRows + "; cursor: 2 2\n",
                "11: a second 'cursor' line; the first is line 1"},
        Refused{"Direction", kRows + "; direction: sideways\n",
                "10: 'direction' is across or down"},
        Refused{"InProgress", kRows + "; in progress: maybe\n", "10: 'in progress' is no or yes"},
        Refused{"FixedWithoutLetter", kRows + "; fixed: 2 1\n",
                "10: square 2 1 is fixed but shows no letter"},
        Refused{"FixedBadSquare", kRows + "; fixed: 2\n",
                "10: 'fixed' names a square: column and row, 1 to 9"},
        Refused{"FixedTwice", "A" + kRows.substr(1) + "; fixed: 1 1\n; fixed: 1 1\n",
                "11: a second 'fixed' line; the first is line 10"},
        Refused{"CandidatesOfALetter", "A" + kRows.substr(1) + "; candidates: 1 1 AB\n",
                "10: square 1 1 has candidates but is not '.' in the grid"},
        Refused{"CandidatesOfOne", kRows + "; candidates: 2 1 E\n",
                "10: a square of one letter shows it in the grid"},
        Refused{"CandidatesRepeated", kRows + "; candidates: 2 1 EE\n",
                "10: the candidates are capitals A to Z, each once, or none"},
        Refused{"CandidatesSmall", kRows + "; candidates: 2 1 ab\n",
                "10: the candidates are capitals A to Z, each once, or none"},
        Refused{"CandidatesWithoutLetters", kRows + "; candidates: 2 1\n",
                "10: 'candidates' names a square (column and row, 1 to 9) and its letters"}),
    ByName());

class GridFileOnDisk : public ProgramTest {};

TEST_F(GridFileOnDisk, WrittenThenReadAndEveryRefusalOfTheFileItself) {
  std::mt19937 random(7);
  const Grid written = RandomEditorState(random);
  WriteGridFile("kept.grd", written);
  const GridFileReading read = ReadGridFile("kept.grd");
  ASSERT_EQ(read.state, GridFileState::Read) << read.reading.error;
  EXPECT_TRUE(SameEditorState(read.reading.grid, written));
  // The reading also hands back the file's text, which must be exactly what GridText gives for the
  // grid written.
  EXPECT_EQ(read.text, GridText(written));

  // A file that is not there has a state of its own, apart from the refusals, so a caller can tell
  // it from a bad file.
  EXPECT_EQ(ReadGridFile("missing.grd").state, GridFileState::Missing);

  std::filesystem::create_directory("folder.grd");
  // Asserted, because without the pipe its case below would meet a missing file instead of one
  // that is not regular.
  ASSERT_EQ(::mkfifo("fifo.grd", 0600), 0);
  // One byte over the limit, the smallest size that must be refused.
  WriteFile("large.grd", std::string(kGridFileLimit + 1, '.'));
  WriteFile("bad.grd", "#\n");
  // Far beyond what any word list may hold: refused as a grid all the same.
  WriteFile("huge.grd", "");
  // Resizing extends the file to 100 MiB without building that text in memory.
  std::filesystem::resize_file("huge.grd", std::uintmax_t{100} << 20);
  const struct {
    const char* name;
    const char* error;
  } kRefusals[] = {
      {"folder.grd", "folder.grd: not a regular file"},
      {"fifo.grd", "fifo.grd: not a regular file"},  // and the open does not wait for a writer
      {"large.grd", "large.grd: larger than 1 MiB, not a grid"},
      {"huge.grd", "huge.grd: larger than 1 MiB, not a grid"},
      {"bad.grd", "bad.grd:1: a row has 9 squares, this one 1 characters"},
  };
  for (const auto& refusal : kRefusals) {
    const GridFileReading refused = ReadGridFile(refusal.name);
    EXPECT_EQ(refused.state, GridFileState::Refused) << refusal.name;
    EXPECT_EQ(refused.reading.error, refusal.error);
  }
}

// A last .grd or .txt is replaced, in capitals or small letters; any other name gets .ipuz added.
// A dot in a folder's name is no ending, and neither is one that begins the name, as in ".grd". A
// grid named mine.ipuz gives mine.ipuz.ipuz, so the ipuz does not take the grid's own name.
TEST(GridFileNames, TheIpuzStandsBesideTheGridUnderItsName) {
  const struct {
    const char* grid;
    const char* ipuz;
  } kNames[] = {
      {"TAVORINE.GRD", "TAVORINE.ipuz"},
      {"mine.txt", "mine.ipuz"},
      {"mine.Grd", "mine.ipuz"},
      {"mine", "mine.ipuz"},
      {"mine.ipuz", "mine.ipuz.ipuz"},
      {"a.b/mine", "a.b/mine.ipuz"},
      {".grd", ".grd.ipuz"},
      {"dir/x.TXT", "dir/x.ipuz"},
  };
  for (const auto& name : kNames) EXPECT_EQ(IpuzFileName(name.grid), name.ipuz) << name.grid;
}

}  // namespace
}  // namespace tav::test
