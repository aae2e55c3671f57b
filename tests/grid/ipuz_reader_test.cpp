// The ipuz reader on documents made elsewhere: the forms of cells and clues
// other tools write, taken into the editor's grid, and each refusal.
#include <gtest/gtest.h>

#include <string>

#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "support/program_run.h"

namespace tav::test {
namespace {

// A 9 x 9 crossword as another tool writes it: labels as strings, a given
// letter in the puzzle, small letters and objects in the solution, clues as
// [number, text] under a "Direction:Label" key.
std::string MadeElsewhere(const std::string& change = "") {
  // Row 1 mixes string labels, plain numbers, a block and an object; rows 2 to 8 are nine
  // unlabelled cells and row 9 ends in a block. Rows are joined by a bare comma, and the tests
  // below cut and replace pieces of this exact text, so a change of spacing here must be made
  // there too.
  std::string rows;
  for (int y = 1; y <= 9; ++y) {
    rows += y == 1 ? "" : ",";
    rows += y == 1   ? R"(["1", "2", "#", {"cell": 3, "value": "C"}, 4, 5, 6, 7, 8])"
            : y == 9 ? R"([0, 0, 0, 0, 0, 0, 0, 0, "#"])"
                     : R"([0, 0, 0, 0, 0, 0, 0, 0, 0])";
  }
  // Square 4 of row 1 is null here because its letter C is given only in the puzzle, so the reader
  // has to take letters from both grids. The "D" in square 5 is the piece the rebus and
  // wrong-letter cases replace.
  std::string solution;
  for (int y = 1; y <= 9; ++y) {
    solution += y == 1 ? "" : ",";
    solution += y == 1   ? R"(["a", {"value": "B"}, "#", null, "D", "E", "F", "G", "H"])"
                : y == 9 ? R"([null, null, null, null, null, null, null, null, "#"])"
                         : R"([null, null, null, null, null, null, null, null, null])";
  }
  return R"({"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"],
  "title": " Elsewhere ", "author": "Someone", "dimensions": {"width": 9, "height": 9},
  "puzzle": [)" +
         rows + R"(], "solution": [)" + solution + R"(],
  "clues": {"Across:Across": [[1, "Two"], {"number": "3", "clue": "Six \u00e9"}],
            "Down": [[2, "Down from 2"]]})" +
         change + "}";
}

// Squares are indexed column first, then row: [3][1] is the third square of the top row. The small
// "a" of the solution must come out as 'A', and the object {"value": "B"} as 'B'.
TEST(IpuzReader, AGridMadeElsewhereIsTheEditorsGridWithItsLettersTextAndClues) {
  const GridReading read = ReadGridText(MadeElsewhere(), "made.ipuz");
  ASSERT_EQ(read.error, "");
  const Grid& g = read.grid;
  EXPECT_TRUE(g.blackSquare[3][1]);
  EXPECT_TRUE(g.blackSquare[9][9]);
  EXPECT_EQ(g.squareValue[1][1], 'A');
  EXPECT_EQ(g.squareValue[2][1], 'B');
  EXPECT_EQ(g.squareValue[4][1], 'C') << "given in the puzzle";
  // Square 5 5 has a null solution and no given letter, so its value must lie outside 'A' to 'Z'
  // and a letter such as Q must still be a candidate.
  EXPECT_EQ(g.squareValue[5][5], 26);
  EXPECT_TRUE(g.candidate[5][5]['Q']);
  EXPECT_EQ(g.text.title, "Elsewhere");
  EXPECT_EQ(g.text.author, "Someone");
  // Each clue number is turned into the square carrying that label: across 3 becomes column 4, row
  // 1, as column 3 is black. The vectors are compared in order, across clues before down clues.
  const std::vector<Clue> clues = {{{1, 1}, Direction::Across, "Two"},
                                   {{4, 1}, Direction::Across, "Six \xC3\xA9"},
                                   {{2, 1}, Direction::Down, "Down from 2"}};
  EXPECT_EQ(g.text.clues, clues);
}

struct RefusedDocument {
  const char* name;
  std::string text;
  const char* error;  // after "x.ipuz: "
};

class RefusedDocuments : public ::testing::TestWithParam<RefusedDocument> {};

// Only the message is compared, whole, so both the file name in front and the wording after it are
// fixed by the table.
TEST_P(RefusedDocuments, InOneLineNamingTheFile) {
  EXPECT_EQ(ReadGridText(GetParam().text, "x.ipuz").error,
            std::string("x.ipuz: ") + GetParam().error);
}

// Only the first occurrence is replaced. If the piece is not there, find gives npos and replace
// throws std::out_of_range, so a case whose piece has vanished from the document fails instead of
// testing the unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The width now says 15 while the rows still hold nine squares. As 15 is within the 1 to 25 taken,
// the refusal must come from the row length and not from the size.
std::string Grid15() {
  return Replaced(MadeElsewhere(), "\"width\": 9", "\"width\": 15");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RefusedDocuments,
    ::testing::Values(
        RefusedDocument{"BrokenJson", "{\"kind\": [\n  \"x\",]", "broken JSON at line 2, column 7"},
        RefusedDocument{"Truncated", "{\n  \"title\": \"cut", "broken JSON at line 2, column 16"},
        RefusedDocument{"HugeNumber", "{\"kind\": [1e99999]}",
                        "broken JSON (a number out of range)"},
        RefusedDocument{"NotACrossword", R"({"kind": ["http://ipuz.org/sudoku#1"]})",
                        "not an ipuz crossword (its \"kind\" names no crossword)"},
        RefusedDocument{"OtherSize", Grid15(), "a row of the puzzle is not 15 squares"},
        RefusedDocument{"TooLarge", Replaced(MadeElsewhere(), "\"width\": 9", "\"width\": 26"),
                        "a grid of 26 x 9 squares; 1 to 25 each way are taken"},
        RefusedDocument{"LeftOut", Replaced(MadeElsewhere(), "\"1\", \"2\"", "\"1\", null"),
                        "square 2 1 is left out of the grid (null)"},
        RefusedDocument{
            "Barred",
            Replaced(MadeElsewhere(), "\"2\",", R"({"cell": 2, "style": {"barred": "R"}},)"),
            "a barred grid (square 2 1); only blocks are taken"},
        RefusedDocument{"Rebus", Replaced(MadeElsewhere(), "\"D\"", "\"DO\""),
                        "a rebus square (square 5 1 of the solution holds \"DO\"); one letter a "
                        "square is taken"},
        RefusedDocument{"NotALetter", Replaced(MadeElsewhere(), "\"D\"", "\"\\u00c9\""),
                        "square 5 1 of the solution holds \"\\u00c9\", not a letter A to Z"},
        RefusedDocument{"ClueWithoutNumber",
                        Replaced(MadeElsewhere(), "[2, \"Down from 2\"]", "\"Down from 2\""),
                        "a clue of Down without a number: \"Down from 2\""},
        RefusedDocument{"ClueOfNoSquare", Replaced(MadeElsewhere(), "[2, \"Down", "[99, \"Down"),
                        "Down clue 99 names no square of the grid"},
        RefusedDocument{"TwoCluesOfOneEntry",
                        Replaced(MadeElsewhere(), "[1, \"Two\"]", "[1, \"Two\"], [1, \"Again\"]"),
                        "two Across clues numbered 1"},
        RefusedDocument{"Diagonal",
                        Replaced(MadeElsewhere(), "\"Down\": [", "\"Diagonal\": [1], \"Down\": ["),
                        "clues of direction \"Diagonal\"; Across and Down are taken"},
        RefusedDocument{"Nested",
                        "{\"kind\": " + std::string(100, '[') + std::string(100, ']') + "}",
                        "nested deeper than any crossword"}),
    ByName());

// The three edits make a consistent 9 x 8 document: the height, then the last row of the puzzle
// and of the solution, each with the comma before it. Only those rows end in a block, so the
// searches cannot hit another row. ReadIpuzText must accept the result; the limit to 9 x 9 belongs
// to GridOfIpuz.
TEST(IpuzReader, TheEditorTakesNineByNineOnlyAndAClueOfNoEntryIsKept) {
  std::string text = MadeElsewhere();
  text = Replaced(text, "\"width\": 9, \"height\": 9", "\"width\": 9, \"height\": 8");
  text = Replaced(text, ",[0, 0, 0, 0, 0, 0, 0, 0, \"#\"]", "");
  text = Replaced(text, ",[null, null, null, null, null, null, null, null, \"#\"]", "");
  const IpuzReading eight = ReadIpuzText(text, "x.ipuz");
  ASSERT_EQ(eight.error, "");
  EXPECT_EQ(eight.crossword.shape.height, 8);
  EXPECT_EQ(GridOfIpuz(eight, "x.ipuz").error,
            "x.ipuz: a crossword of 9 x 8 squares; the editor takes 9 x 9");

  // Square 2 starts a down entry, not an across one: the clue stays, without an entry.
  const GridReading read =
      ReadGridText(Replaced(MadeElsewhere(), "[1, \"Two\"]", "[2, \"Stays\"]"), "x.ipuz");
  ASSERT_EQ(read.error, "");
  const std::vector<Clue> without = {{{2, 1}, Direction::Across, "Stays"}};
  // Across 2 now stands beside down 2, which is no duplicate because numbers are compared within
  // one direction. The other two clues start real entries, so only "Stays" is listed.
  EXPECT_EQ(CluesWithoutEntry(read.grid.text, ShapeOfGrid(read.grid)), without);
}

}  // namespace
}  // namespace tav::test
