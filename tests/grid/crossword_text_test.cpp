// The crossword's text in the grid file and in the ipuz: random crosswords
// with random Unicode texts written and read back by the project's readers
// and by the independent ipuz parser, and the grid file's text lines, read
// and refused.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "board/slot.h"
#include "console/cp437.h"
#include "grid/crossword.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "support/ipuz_reader.h"
#include "support/program_fixture.h"
#include "support/program_run.h"

namespace tav::test {
namespace {

using Json = nlohmann::json;

// A text of up to 40 characters from every part of Unicode a clue may hold:
// quotes, backslashes, accents, CJK, emoji, and the control characters and
// blanks that the writers clean away.
std::string RandomText(std::mt19937& random) {
  // The semicolon and the colon are also the marks of the grid file's own text lines, the quote
  // and the backslash need escapes in the ipuz, and 0x1F600 takes four bytes in UTF-8. The space
  // stands twice, so it is drawn twice as often.
  static const char32_t kPieces[] = {'"',     '\\', '/',  ' ',  ' ',  '\t',   '\n',   '\r',
                                     0x01,    0x7F, 0x85, 0xE9, 0xDF, 0x2028, 0x4E2D, 0xFEFF,
                                     0x1F600, ';',  ':',  '{',  '<',  '&'};
  // The remainder runs from 0 to 40, so a text may be empty; the callers must allow for a clue or
  // title that comes out as nothing.
  const int length = static_cast<int>(random() % 41);
  std::string text;
  for (int k = 0; k < length; ++k) {
    // One draw in four takes a listed piece, one in four a character from the wide range, and the
    // other half small ASCII letters.
    const int kind = static_cast<int>(random() % 4);
    if (kind == 0) {
      AppendUtf8(text, kPieces[random() % std::size(kPieces)]);
    } else if (kind == 1) {
      // The largest value is 0xA0 + 0xD6FF = 0xD79F, short of 0xD800, where the surrogates begin;
      // those have no valid UTF-8 form.
      AppendUtf8(text, static_cast<char32_t>(0xA0 + random() % 0xD700));  // below the surrogates
    } else {
      text += static_cast<char>('a' + random() % 26);
    }
  }
  return text;
}

// A 9 x 9 grid of letters and black squares (about one in six), the cursor
// and flags of the editor, and its text: clues for most entries, and some
// for squares that start no entry.
Grid RandomCrossword(std::mt19937& random) {
  Grid g;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      g.blackSquare[x][y] = random() % 6 == 0;
      const int letter = 'A' + static_cast<int>(random() % 26);
      // Exactly one candidate is left true and squareValue holds the same letter, so the two agree
      // as they do for a typed letter. Black squares get a letter as well; blackSquare alone tells
      // them apart.
      for (int l = 'A'; l <= 'Z'; ++l) g.candidate[x][y][l] = l == letter;
      g.squareValue[x][y] = static_cast<uint8_t>(letter);
    }
  }
  g.cursorX = static_cast<uint8_t>(1 + random() % 9);
  g.gridInProgress = true;
  CrosswordText& text = g.text;
  // These fields are assigned directly, so the raw text is cleaned here; otherwise the comparison
  // after reading would set uncleaned text against what the writers had cleaned. The clues below
  // go to SetClue raw.
  text.title = CleanText(RandomText(random));
  text.author = CleanText(RandomText(random));
  if (random() % 2 == 0) text.copyright = CleanText(RandomText(random));
  if (random() % 2 == 0) text.notes = CleanText(RandomText(random));
  for (const Slot& slot : FindSlots(ShapeOfGrid(g))) {
    if (random() % 5 != 0) SetClue(text, slot.first, slot.direction, RandomText(random));
  }
  // At most two extra clues, on squares drawn from the whole board: one may be black, lie inside
  // an entry, or start an entry that got no clue above.
  for (int k = static_cast<int>(random() % 3); k > 0; --k) {
    const Square s{static_cast<int>(1 + random() % 9), static_cast<int>(1 + random() % 9)};
    const Direction d = random() % 2 == 0 ? Direction::Across : Direction::Down;
    // A clue already there is kept, not overwritten. The prefix keeps the text from being empty
    // when RandomText gives nothing.
    if (ClueOf(text, s, d) == nullptr) SetClue(text, s, d, "gone " + RandomText(random));
  }
  return g;
}

// What an ipuz can hold of the text: every clue that has its entry.
CrosswordText IpuzPartOf(const Grid& g) {
  CrosswordText text = g.text;
  for (const Clue& gone : CluesWithoutEntry(text, ShapeOfGrid(g))) {
    // Setting an empty text takes the clue out of the copy; the grid's own text stays as it was.
    SetClue(text, gone.first, gone.direction, "");
  }
  return text;
}

// The text as the independent parser reports it: the form of ReadIpuzTextsBack.
Json ExpectedTexts(const Grid& g) {
  const CrosswordText text = IpuzPartOf(g);
  // All six keys are present even when a text is empty, because the comparison is of whole JSON
  // objects and a missing key would count as a difference.
  Json expected = {{"title", text.title}, {"author", text.author},   {"copyright", text.copyright},
                   {"notes", text.notes}, {"across", Json::array()}, {"down", Json::array()}};
  for (const NumberedSlot& entry : NumberSlots(ShapeOfGrid(g))) {
    // An entry without a clue is still expected, with its number and an empty text, since the ipuz
    // lists every entry. The order of NumberSlots becomes the order of both arrays, and JSON
    // arrays compare in order.
    const Clue* clue = ClueOf(text, entry.slot.first, entry.slot.direction);
    expected[entry.slot.direction == Direction::Down ? "down" : "across"].push_back(
        Json::array({entry.number, clue ? clue->text : ""}));
  }
  return expected;
}

class CrosswordRoundTrip : public ProgramTest {};

// The project's own readers are checked first, one crossword at a time, while the ipuz documents
// are collected; the independent parser then reads all of them from a single file. The skip stands
// between the two halves, so the first is checked even where the parser is not installed.
TEST_F(CrosswordRoundTrip, TwoHundredCrosswordsThroughTheGridFileAndTheIpuzReadBackEqual) {
  // The fixed seed repeats the same sequence of draws, so a failing crossword can be found again
  // by its number.
  std::mt19937 random(20270103);
  std::string documents;
  std::vector<Grid> written;
  for (int k = 0; k < 200; ++k) {
    const Grid g = RandomCrossword(random);
    written.push_back(g);
    const std::string text = GridText(g);
    const GridReading read = ReadGridText(text, "crossword.grd");
    ASSERT_EQ(read.error, "") << text;
    ASSERT_EQ(read.grid.text, g.text) << "crossword " << k << "\n" << text;
    // Writing the grid just read must give the same text again, which also catches a difference in
    // layout or order that the comparison of the texts would not show.
    ASSERT_EQ(GridText(read.grid), text);

    const std::string ipuz = IpuzDocument(LettersOfGrid(g), g.text);
    const IpuzReading back = ReadIpuzText(ipuz, "crossword.ipuz");
    ASSERT_EQ(back.error, "") << ipuz;
    // Compared with IpuzPartOf and not with g.text: the stray clues survive the grid file but have
    // no entry in an ipuz to belong to.
    ASSERT_EQ(back.crossword.text, IpuzPartOf(g)) << "crossword " << k << "\n" << ipuz;
    ASSERT_EQ(back.crossword.shape.black, ShapeOfGrid(g).black);
    ASSERT_EQ(back.crossword.letters, CrosswordOfLetters(LettersOfGrid(g), {}).letters);
    documents += (k == 0 ? "" : "\n") + ipuz;
  }
  if (!IpuzParserInstalled()) {
    GTEST_SKIP() << "the ipuz parser is not installed (scripts/need-ipuz-parser)";
  }
  // The stream is a temporary, closed at the end of this statement, so the whole file is written
  // before the parser opens it.
  std::ofstream("all.ipuz") << documents;
  std::string squares;
  for (const Grid& g : written) {
    std::string rows;
    for (int y = 1; y <= kBoardSize; ++y) {
      // LettersOfGrid is indexed column first, while the parser's report goes row by row; hence y
      // in the outer loop and x in the inner one.
      for (int x = 1; x <= kBoardSize; ++x) rows += LettersOfGrid(g)[x][y];
      rows += "\n";
    }
    squares += rows + IpuzNumbers(rows) + "\n9x9\n";
  }
  EXPECT_EQ(ReadIpuzBack("all.ipuz"), squares) << "the squares and their numbers";
  std::istringstream lines(ReadIpuzTextsBack("all.ipuz"));
  std::string line;
  for (size_t k = 0; k < written.size(); ++k) {
    ASSERT_TRUE(std::getline(lines, line)) << "crossword " << k;
    // The last argument turns exceptions off: a broken line gives a discarded value, which the
    // next check reports together with the line.
    const Json read = Json::parse(line, nullptr, false);
    ASSERT_FALSE(read.is_discarded()) << line;
    EXPECT_EQ(read, ExpectedTexts(written[k])) << "crossword " << k;
  }
}

TEST(CrosswordIpuz, AnyRectangleUpToTwentyFiveSquaresReadsBackWithItsShape) {
  std::mt19937 random(25);
  for (int k = 0; k < 60; ++k) {
    IpuzCrossword crossword;
    crossword.shape =
        BoardShape(static_cast<int>(1 + random() % 25), static_cast<int>(1 + random() % 25));
    // Letters grow by one character for each square, so both sequences share one index: '#' for a
    // black square, '.' for about a quarter of the open ones and 'Q' for the rest.
    for (size_t s = 0; s < crossword.shape.black.size(); ++s) {
      crossword.shape.black[s] = random() % 5 == 0;
      crossword.letters += crossword.shape.black[s] ? '#' : random() % 4 == 0 ? '.' : 'Q';
    }
    // Only real entries get clues here, so the whole text can be compared below without
    // IpuzPartOf.
    for (const Slot& slot : FindSlots(crossword.shape)) {
      SetClue(crossword.text, slot.first, slot.direction, RandomText(random));
    }
    const IpuzReading back = ReadIpuzText(IpuzDocument(crossword), "any.ipuz");
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.crossword.shape.width, crossword.shape.width);
    EXPECT_EQ(back.crossword.shape.height, crossword.shape.height);
    EXPECT_EQ(back.crossword.shape.black, crossword.shape.black);
    EXPECT_EQ(back.crossword.letters, crossword.letters);
    EXPECT_EQ(back.crossword.text, crossword.text);
  }
}

TEST(CrosswordIpuz, EveryEntryIsListedInNumberOrderWithItsLengthAndAnEmptyClue) {
  GridLetters letters{};
  for (auto& column : letters) column.fill('A');
  // The black square is column 3 of row 1, which leaves AA#AAAAAA. Square 1 1 takes number 1, 2 1
  // takes 2 for its down entry, and 4 1 takes 3 with the six squares from column 4 to 9.
  letters[3][1] = '#';
  CrosswordText text;
  text.title = "Quotes \"and\" \\ back";
  SetClue(text, {4, 1}, Direction::Across, "Six letters");
  SetClue(text, {1, 1}, Direction::Down, "Nine");
  const Json ipuz = Json::parse(IpuzDocument(letters, text));
  EXPECT_EQ(ipuz["title"], "Quotes \"and\" \\ back");
  EXPECT_FALSE(ipuz.contains("author"));
  EXPECT_EQ(ipuz["clues"]["Across"][0], Json({{"number", 1}, {"clue", ""}, {"enumeration", "2"}}));
  EXPECT_EQ(ipuz["clues"]["Across"][1],
            Json({{"number", 3}, {"clue", "Six letters"}, {"enumeration", "6"}}));
  // Row 1 holds two entries and the other eight rows one each, which makes ten; the nine columns
  // hold one down entry each, the third starting in row 2.
  EXPECT_EQ(ipuz["clues"]["Across"].size(), 10u);
  EXPECT_EQ(ipuz["clues"]["Down"][0],
            Json({{"number", 1}, {"clue", "Nine"}, {"enumeration", "9"}}));
  EXPECT_EQ(ipuz["clues"]["Down"].size(), 9u);
}

constexpr const char* kRows =
    "AB#CDEFGH\n.........\n.........\n.........\n.........\n.........\n.........\n"
    ".........\n........#\n";

TEST(GridFileText, TheLinesAreReadTrimmedCleanedAndWrittenInOrder) {
  const std::string text = std::string(kRows) +
                           "; clue: down 1 1   First \"down\": a \xC3\xA9t\xC3\xA9 \t \n"
                           "; title:   My  title; with: colons  \n"
                           ";author:A\tB\n"
                           "; clue: across 4 1 Six\n"
                           "; clue: across 3 1 Over a black square\n"
                           "; clue: across 5 5 Starts no entry\n"
                           "; clue: down 2 2\n"
                           "; notes: \x01\n";
  const GridReading read = ReadGridText(text, "c.grd");
  ASSERT_EQ(read.error, "");
  CrosswordText expected;
  expected.title = "My  title; with: colons";
  expected.author = "A?B";
  expected.notes = "?";
  // The across clues come before the down clue, although the file gives the down clue first. The
  // clue of down 2 2 has no text and so is absent, and the tab and the control character have
  // become question marks.
  expected.clues = {{{3, 1}, Direction::Across, "Over a black square"},
                    {{4, 1}, Direction::Across, "Six"},
                    {{5, 5}, Direction::Across, "Starts no entry"},
                    {{1, 1}, Direction::Down, "First \"down\": a \xC3\xA9t\xC3\xA9"}};
  EXPECT_EQ(read.grid.text, expected);
  const std::string written = GridText(read.grid);
  // The 76 characters are the four lines at the top and the first two letters of row 1, so the
  // title, author and notes are written above the rows and the clues below them.
  EXPECT_EQ(written.substr(0, 76),
            "; TAVORINE grid\n; title: My  title; with: colons\n; author: A?B\n; notes: ?\nAB");
  EXPECT_NE(written.find("; dead square: no\n; clue: across 3 1 Over a black square\n"
                         "; clue: across 4 1 Six\n; clue: across 5 5 Starts no entry\n"
                         "; clue: down 1 1 First"),
            std::string::npos)
      << written;
  const BoardShape shape = ShapeOfGrid(read.grid);
  // Two clues are kept without an entry: 3 1 is black, and row 5 has no black square, so its entry
  // starts at column 1 and not at column 5.
  ASSERT_EQ(CluesWithoutEntry(read.grid.text, shape).size(), 2u);
  EXPECT_EQ(CluesWithoutEntry(read.grid.text, shape)[0].text, "Over a black square");

  // A grid file without these lines reads and writes as before.
  EXPECT_EQ(ReadGridText(kRows, "old.grd").grid.text, CrosswordText{});
  EXPECT_EQ(GridText(ReadGridText(kRows, "old.grd").grid).find("; clue"), std::string::npos);
}

struct RefusedLine {
  const char* name;
  const char* line;
  const char* error;  // after "bad.grd:"
};

class RefusedTextLines : public ::testing::TestWithParam<RefusedLine> {};

// The line number in the error is part of what is checked, not only the words after it.
TEST_P(RefusedTextLines, NameTheFileAndTheLine) {
  const std::string text = std::string(kRows) + GetParam().line;
  EXPECT_EQ(ReadGridText(text, "bad.grd").error, std::string("bad.grd:") + GetParam().error);
}

constexpr const char* kClueForm =
    "10: a clue is across or down, its first square (column and row, 1 to 9) and its text";

INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedTextLines,
    ::testing::Values(RefusedLine{"ColumnOutside", "; clue: across 10 1 Ten\n", kClueForm},
                      RefusedLine{"RowZero", "; clue: down 1 0 Zero\n", kClueForm},
                      RefusedLine{"UnknownDirection", "; clue: diagonal 1 1 Slanted\n", kClueForm},
                      RefusedLine{"NoSquare", "; clue: across\n", kClueForm},
                      RefusedLine{"SecondTitle", "; title: One\n; title: Two\n",
                                  "11: a second 'title' line; the first is line 10"},
                      RefusedLine{"SecondClueOfAnEntry",
                                  "; clue: down 1 1 One\n; clue: down 1 1 Two\n",
                                  "11: a second clue of down 1 1; the first is line 10"}),
    ByName());

}  // namespace
}  // namespace tav::test
