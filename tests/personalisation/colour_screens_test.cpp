/*
 * Drives the two colour screens with scripted keys and checks the cells they paint, the settings
 * in memory and the saved file. The table-driven tests stop the menu at a chosen question, to read
 * its colour chart or to see which characters it takes, or cancel a finished screen. One timed
 * test runs the grid screen alone and captures its animated sample at each delay, while the rest
 * go through the menu, because leaving it writes the file. Throughout, the answers come first,
 * nothing is stored before the validation, and Escape or 9 there leaves the settings as they were.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "kit/kit.h"
#include "personalisation/grid_colours_screen.h"
#include "personalisation/personalisation_fixture.h"
#include "support/case_names.h"

namespace tav::test {
namespace {

using namespace std::literals;
using std::chrono::milliseconds;

// Answers for every pair of each screen: background, then text where asked.
constexpr std::string_view kGridAnswers =
    "26"
    "1e"
    "3"
    "4"
    "5"
    "6"
    "0F"
    "71";
// Pairs 1 to 4 in the order the screen asks them, two characters each: "0f" gives pair 2 the
// background 0 and the text 15.
constexpr std::string_view kOtherAnswers =
    "14"
    "0f"
    "62"
    "3E";

class ColourScreensTest : public PersonalisationTest {};

// --- The chart -------------------------------------------------------------

struct ChartCase {
  const char* name;
  std::string_view keys;  // up to the question whose chart is shown
  // True where all sixteen colours are offered. The text of the one-letter square is a text
  // question too, yet it is false there, since that question takes 0 to 7 only.
  bool withText;
};

class ColourChartTest : public PersonalisationTest,
                        public ::testing::WithParamInterface<ChartCase> {};

TEST_P(ColourChartTest, ShowsItsColoursAtTheirPlaces) {
  // The script runs out at the question under test, so the chart is read while the menu still
  // waits for that answer.
  RunMenuUntilWaiting(GetParam().keys);
  const bool all = GetParam().withText;
  EXPECT_EQ(console->RowText(18),
            all ? Line({{15, "Choose a different colour from the background"}}) : "");
  const std::vector<std::string> rows = {
      Line({{11, " 0 "}, {16, "black"}, {24, " 4 "}, {29, "red"}}),
      Line({{11, " 1 "}, {16, "blue"}, {24, " 5 "}, {29, "magenta"}}),
      Line({{11, " 2 "}, {16, "green"}, {24, " 6 "}, {29, "brown"}}),
      Line({{11, " 3 "}, {16, "cyan"}, {24, " 7 "}, {29, "light grey"}}),
  };
  const std::vector<std::string> brightRows = {
      Line({{40, " 8 "}, {45, "dark grey"}, {59, " C "}, {64, "light red"}}),
      Line({{40, " 9 "}, {45, "light blue"}, {59, " D "}, {64, "light magenta"}}),
      Line({{40, " A "}, {45, "light green"}, {59, " E "}, {64, "yellow"}}),
      Line({{40, " B "}, {45, "light cyan"}, {59, " F "}, {64, "white"}}),
  };
  for (int k = 0; k < 4; ++k) {
    const int row = 20 + k;
    std::string expected = rows[k];
    // The bright half is built as a full row with blanks on its left, so only the part past the
    // left half is added. Row 20 ends at column 31 after "red", and the rest brings 8 blanks and
    // then " 8 " at column 40.
    if (all) expected += brightRows[k].substr(expected.size());
    EXPECT_EQ(console->RowText(row), expected) << row;
    // One column past the start of a label is its character, and five past is the first letter of
    // the colour's name: 11 gives 12 and 16.
    for (int labelCol : {11, 24, 40, 59}) {
      if (!all && labelCol > 24) continue;
      EXPECT_EQ(console->CellAt(labelCol + 1, row).attr, PairAttr(keyColour)) << labelCol;
      EXPECT_EQ(console->CellAt(labelCol + 5, row).attr, PairAttr(secondColour)) << labelCol;
    }
  }
  for (int row : {16, 17, 19, 24}) EXPECT_EQ(console->RowText(row), "") << row;
  // Columns 3 and 78 are near both ends of the row, so this shows that the background reaches
  // across it and not just behind the chart.
  EXPECT_EQ(console->CellAt(3, 16).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->CellAt(78, 24).attr.bg, settings.paper[secondColour]);
}

INSTANTIATE_TEST_SUITE_P(Questions, ColourChartTest,
                         ::testing::Values(ChartCase{"GridBackground", "1", false},
                                           ChartCase{"OneLetterText", "13", false},
                                           ChartCase{"BlackSquareText",
                                                     "134"
                                                     "0",
                                                     true},
                                           ChartCase{"FirstColourText", "21", true}),
                         ByName());

// --- Asking one pair -------------------------------------------------------

struct QuestionCase {
  const char* name;
  std::string_view keys;
  int row;                 // of the question the keys answer
  std::string_view shown;  // the question's line from column 37
  // In these cases a character outside the question's range is dropped in silence, and the bell
  // sounds for a text equal to its background, as in "133".
  int bells;
  int nextRow;  // where the next question then opens; 0 while this one waits
};

class ColourQuestionTest : public PersonalisationTest,
                           public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(ColourQuestionTest, AcceptsOnlyItsCharacters) {
  const QuestionCase& c = GetParam();
  settings.warningFlash() = 1;  // a refusal also flashes the edge
  RunMenuUntilWaiting(c.keys);
  // Padding to 28 columns, 37 to 64, makes the comparison fail if a refused key leaves an echo
  // after the expected text.
  EXPECT_EQ(console->TextAt(37, c.row, 28),
            std::string(c.shown) + std::string(28 - c.shown.size(), ' '));
  EXPECT_EQ(console->BellCount(), c.bells);
  // A line with both answers has 28 characters, so the text answer is in column 64. The background
  // digit is the 14th character, in column 50.
  if (c.shown.size() == 28) {
    EXPECT_EQ(console->CellAt(64, c.row).attr, PairAttr(secondColour));
  }
  if (c.shown.size() >= 14) {
    EXPECT_EQ(console->CellAt(50, c.row).attr, PairAttr(secondColour));
  }
  if (c.nextRow != 0) {
    EXPECT_EQ(console->TextAt(37, c.nextRow, 11), "BACKGROUND:");
  } else {
    // Questions are one row apart on the grid screen and two on the other, so both rows are
    // checked to show that no further question has opened.
    EXPECT_EQ(console->TextAt(37, c.row + 1, 28), std::string(28, ' '));
    EXPECT_EQ(console->TextAt(37, c.row + 2, 28), std::string(28, ' '));
  }
  // The expected value is built from the defaults plus the flash set above, so a colour stored too
  // early would show as a difference.
  EXPECT_EQ(settings, [] {
    Settings s = DefaultSettings();
    s.warningFlash() = 1;
    return s;
  }()) << "nothing is stored before the validation";
}

// The first case needs the sv suffix: a view made from a plain literal would end at the embedded
// NUL and lose the keys after it. "1\x1b" and "9" are separate literals because a hex escape takes
// in every hex digit that follows.
INSTANTIATE_TEST_SUITE_P(Pairs, ColourQuestionTest,
                         ::testing::Values(QuestionCase{"BackgroundOnlyZeroToSeven",
                                                        "1"
                                                        "89aF\x1b\r\0H"sv,
                                                        7, "BACKGROUND:", 0, 0},
                                           QuestionCase{"OneLetterTextOnlyZeroToSeven",
                                                        "13"
                                                        "89ABCDEFabcdef\x1b",
                                                        7, "BACKGROUND:  3     TEXT:", 0, 0},
                                           QuestionCase{"OneLetterTextSeven",
                                                        "13"
                                                        "8f7",
                                                        7, "BACKGROUND:  3     TEXT:   7", 0, 8},
                                           QuestionCase{"OneLetterTextRefusesTheBackground", "133",
                                                        7, "BACKGROUND:  3     TEXT:", 1, 0},
                                           QuestionCase{"TextEqualToBackgroundRefused",
                                                        "2"
                                                        "33",
                                                        8, "BACKGROUND:  3     TEXT:", 1, 0},
                                           QuestionCase{"AnotherTextThenAccepted",
                                                        "2"
                                                        "33B",
                                                        8, "BACKGROUND:  3     TEXT:   B", 1, 10},
                                           QuestionCase{"LowercaseTextEchoedInCapitals",
                                                        "2"
                                                        "1b",
                                                        8, "BACKGROUND:  1     TEXT:   B", 0, 10},
                                           QuestionCase{"NineIsLightBlueAndEscIgnored",
                                                        "2"
                                                        "1\x1b"
                                                        "9",
                                                        8, "BACKGROUND:  1     TEXT:   9", 0, 10},
                                           QuestionCase{"BoardShadesAskedOnce",
                                                        "1"
                                                        "34"
                                                        "01"
                                                        "5",
                                                        9, "BACKGROUND:  5", 0, 10}),
                         ByName());

// --- The board colours and their animated sample ----------------------------

struct Frame {
  milliseconds wait;
  std::vector<Cell> cells;  // column 36, the middle of each sample, rows 7 to 14
  std::string lastRow;      // "like this"
};

TEST_F(ColourScreensTest, GridSampleWalksTheCursorUntilReturnThenStores) {
  // The answers are queued without a time and use up all eight questions. The timed keys then fall
  // in the animation: x in the second delay, F10 in the fourth, 1 in the fifth.
  console->Type(kGridAnswers);
  console->PressAt(milliseconds(500), 'x');
  console->PressExtendedAt(milliseconds(1000), kScanF10);
  console->PressAt(milliseconds(1300), '1');
  console->PressAt(milliseconds(2400), kEnter);
  std::vector<Frame> frames;
  // Each delay of the animation calls this, so one frame is recorded for each step while the
  // sample is still on the screen.
  console->onDelay = [&](milliseconds wait) {
    Frame f{wait, {}, console->TextAt(35, 14, 9)};
    for (int row = 7; row <= 14; ++row) f.cells.push_back(console->CellAt(36, row));
    frames.push_back(f);
    // The rest of the page is checked on the first frame only; later frames just add their cells.
    if (frames.size() > 1) return;
    // The sample page, still in the colours in force for all but the sample.
    EXPECT_EQ(console->CellAt(3, 5).attr.bg, 7);
    EXPECT_EQ(console->CellAt(78, 19).attr.bg, 7);
    EXPECT_EQ(console->CellAt(2, 19).attr, kit.startAttr);
    EXPECT_EQ(console->TextAt(15, 17, 24), "This choice of colours ?");
    EXPECT_EQ(console->CellAt(15, 17).attr, Attr::Of(1, 7));
    EXPECT_EQ(console->TextAt(15, 7, 17), "Only one letter :");
    EXPECT_EQ(console->TextAt(15, 14, 17), "Grid outline    :");
    EXPECT_EQ(console->CellAt(31, 14).attr, Attr::Of(1, 7));
    EXPECT_EQ(console->RowText(22),
              Line({{14, "Press the  Return  key to validate,  9  to invalidate"}}));
    // Columns 24 and 50 hold the blanks before "Return" and "9": a key label is coloured together
    // with its padding.
    EXPECT_EQ(console->CellAt(24, 22).attr, PairAttr(keyColour));
    EXPECT_EQ(console->CellAt(50, 22).attr, PairAttr(keyColour));
    EXPECT_EQ(console->CellAt(14, 22).attr, PairAttr(secondColour));
    // The title still has the stored outline colours here. After the screen returns, the same cell
    // is checked again for the new ones.
    EXPECT_EQ(console->CellAt(29, 3).attr, PairAttr(gridOutlineColour));
    EXPECT_EQ(console->RowText(21), "");
  };
  // Called directly and not through the menu, so the sample page is still there to read afterwards
  // and no menu is drawn over it.
  GridColoursScreen();

  // Delays end at 300, 600, ... ms: the Return of 2400 ms ends the eighth.
  ASSERT_EQ(frames.size(), 8u) << "x, F10 and 1 were swallowed";
  const uint8_t block = kFullBlock;
  for (size_t i = 0; i < frames.size(); ++i) {
    // The walk has seven steps. Frames 0 to 6 are steps 1 to 7, and frame 7 is step 1 again, which
    // checks that the walk starts over.
    const int step = static_cast<int>(i % 7) + 1;
    const Frame& f = frames[i];
    SCOPED_TRACE("step " + std::to_string(step));
    EXPECT_EQ(f.wait, milliseconds(300));
    // Adding 8 to a colour number gives its bright form: at step 1 the letter's ink 6 becomes 14
    // while its background stays 2.
    const auto lit = [step](int s) { return step == s ? 8 : 0; };
    EXPECT_EQ(f.cells[0], (Cell{'A', Attr::Of(6 + lit(1), 2)}));
    // The black square has no letter to brighten, so the cursor appears as a full block in the
    // text colour 14 at step 2 and the cell is blank otherwise.
    EXPECT_EQ(f.cells[1], (Cell{step == 2 ? block : uint8_t{' '}, Attr::Of(14, 1)}));
    // The four board shades are in rows 9 to 12 and light up at steps 3 to 6. Pair 8, typed as 4,
    // has ink 12 on 4 at step 4 and 4 on 4 at the others.
    for (int pair = 7; pair <= 10; ++pair) {
      const int colour = pair - 4;  // typed 3, 4, 5, 6
      EXPECT_EQ(f.cells[pair - 5], (Cell{block, Attr::Of(colour + lit(pair - 4), colour)}));
    }
    // The last two samples keep their colours throughout, so at step 7 none of the cells read in
    // column 36 is lit.
    EXPECT_EQ(f.cells[6], (Cell{'Z', Attr::Of(15, 0)}));
    EXPECT_EQ(f.cells[7], (Cell{'i', Attr::Of(1, 7)}));
    EXPECT_EQ(f.lastRow, "like this");
  }

  Settings expected = DefaultSettings();
  // Index 0 is pair 5, the first one of the grid screen. The shades of pairs 7 to 10 were asked
  // once, so the same number is expected as paper and as ink.
  const uint8_t paper[] = {2, 1, 3, 4, 5, 6, 0, 7};
  const uint8_t ink[] = {6, 14, 3, 4, 5, 6, 15, 1};
  for (int pair = 5; pair <= 12; ++pair) {
    expected.paper[pair] = paper[pair - 5];
    expected.ink[pair] = ink[pair - 5];
  }
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(console->CellAt(29, 3).attr, Attr::Of(1, 7)) << "title in the new outline colours";
  EXPECT_EQ(console->TextAt(15, 17, 24), "This choice of colours ?");
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
}

// --- The general colours ----------------------------------------------------

TEST_F(ColourScreensTest, OtherColoursValidatedShowInTheMenuAndTheFile) {
  // Runs at the validation, the first wait with the script empty. The record must still be the
  // default one although all four lines show the new answers.
  Then([&] {
    const char* labels[] = {
        "First colour   :", "Second colour  :", "Warning colour :", "Colour for keys:"};
    const char* answers[] = {"BACKGROUND:  1     TEXT:   4", "BACKGROUND:  0     TEXT:   F",
                             "BACKGROUND:  6     TEXT:   2", "BACKGROUND:  3     TEXT:   E"};
    for (int q = 1; q <= 4; ++q) {
      const int row = 2 * q + 6;
      EXPECT_EQ(console->RowText(row), Line({{14, labels[q - 1]}, {37, answers[q - 1]}}));
    }
    EXPECT_EQ(console->RowText(23),
              Line({{14, "Press the  Return  key to validate,  9  to invalidate"}}));
    EXPECT_EQ(console->CellAt(51, 23).attr, PairAttr(keyColour));
    for (int row : {16, 20, 21, 22, 24}) EXPECT_EQ(console->RowText(row), "") << row;
    EXPECT_EQ(settings, DefaultSettings());
    // The first two keys must be ignored at the validation; the Return then stores the colours and
    // leads back to the menu.
    console->Type("\x01x\r");
  });
  Then([&] {
    // The redrawn menu already uses the answers: its texts have pair 2, 15 on 0, and its key
    // labels pair 4, 14 on 3.
    EXPECT_EQ(console->CellAt(22, 8).attr, Attr::Of(15, 0));
    EXPECT_EQ(console->CellAt(16, 8).attr, Attr::Of(14, 3));
    console->Press('9');
  });
  RunMenu("2"s + std::string(kOtherAnswers));
  EXPECT_TRUE(AllStepsTaken());
  const std::string file = ReadFile(kSettingsFileName);
  ASSERT_EQ(file.size(), 30u);
  EXPECT_EQ(file.substr(0, 4), "1063");
  // The file holds 15 papers and then 15 inks, each as '0' plus its value, so the ink of pair 1 is
  // at offset 15. The inks 4, 15, 2 and 14 become "4?2>".
  EXPECT_EQ(file.substr(15, 4), "4?2>");
  EXPECT_EQ(file.substr(4, 11), DefaultSettingsBytes().substr(4, 11));
  EXPECT_EQ(file.substr(19), DefaultSettingsBytes().substr(19));
}

struct CancelCase {
  const char* name;
  char screen;
  std::string_view answers;
  uint8_t cancel;
};

class ColourCancelTest : public PersonalisationTest,
                         public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ColourCancelTest, EscapeOrNineAtTheValidationLeavesTheColours) {
  const CancelCase& c = GetParam();
  console->Press(static_cast<uint8_t>(c.screen));
  console->Type(c.answers);
  // Neither x nor the Down key may end the validation, so the cancelling key after them is the one
  // that does.
  console->Type("x");
  console->PressExtended(kScanDown);
  console->Press(c.cancel);
  // This 9 is queued behind the cancelling key and leaves the menu. When the cancel is itself a 9,
  // the first ends the screen and the second writes the file.
  RunMenu("9");
  EXPECT_EQ(settings, DefaultSettings());
  EXPECT_EQ(ReadFile(kSettingsFileName), DefaultSettingsBytes());
}

INSTANTIATE_TEST_SUITE_P(Screens, ColourCancelTest,
                         ::testing::Values(CancelCase{"GridEscape", '1', kGridAnswers, kEsc},
                                           CancelCase{"GridNine", '1', kGridAnswers, '9'},
                                           CancelCase{"OtherEscape", '2', kOtherAnswers, kEsc},
                                           CancelCase{"OtherNine", '2', kOtherAnswers, '9'}),
                         ByName());

}  // namespace
}  // namespace tav::test
