/*
 * Drives the maintenance screen from its menu through its modes and back with scripted keys, then
 * reads the console cells, the bell count, the word store and the written file. The usual order is
 * to fill the store, queue keys, call Run and inspect. Run gives false when the keys run out with
 * the screen still open, so a test freezes the screen at the moment it wants to examine simply by
 * ending its script there. A true result means that the screen was left. The parameterised suites
 * keep one test body and vary keys and expected results by table.
 */
#include <gtest/gtest.h>

#include <string>

#include "maintenance/maintenance_fixture.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

class MaintenanceScreenTest : public MaintenanceTest {};

// With wordFileSorted false the screen shows a warning instead of the menu. Three keys are queued
// and Return comes last; an empty queue together with a true result shows that 1 and F2 did not
// close the warning. The missing file at the end shows that F2 did not save either.
TEST_F(MaintenanceScreenTest, AnUnsortedFileRefusesAllUpdating) {
  Store(kSampleWords);
  wordStore.wordFileSorted = false;
  // Column 1 lies left of the panels checked below, so only clearing the whole screen is expected
  // to remove this mark.
  console->MoveTo(1, 12);
  console->Write("#");
  Keys("1^\r");
  EXPECT_TRUE(Run());
  EXPECT_EQ(console->KeysQueued(), 0u);
  EXPECT_EQ(console->CellAt(1, 12).ch, ' ') << "the screen is cleared first";
  EXPECT_EQ(console->TextAt(29, 3, 22), "T  A  V  O  R  I  N  E");
  EXPECT_EQ(console->TextAt(18, 10, 38), "YOUR  FILE  OF  WORDS  IS  NOT  SORTED");
  EXPECT_EQ(console->TextAt(18, 12, 38), "AND / OR  THERE  ARE   REPETITIONS  OF");
  EXPECT_EQ(console->TextAt(18, 14, 38), "WORDS :  UPDATING  IS  NOT  POSSIBLE !");
  EXPECT_EQ(console->CellAt(18, 10).attr, PairAttr(warningColour));
  EXPECT_EQ(console->CellAt(3, 5).attr.bg, settings.paper[warningColour]);
  EXPECT_EQ(console->CellAt(78, 19).attr.bg, settings.paper[warningColour]);
  EXPECT_EQ(console->TextAt(12, 22, 52), "Press the  Return  key to come back to the main menu");
  EXPECT_EQ(console->CellAt(15, 6).ch, ' ') << "no page of words";
  EXPECT_EQ(console->CellAt(15, 6).attr.bg, settings.paper[warningColour]);
  EXPECT_EQ(Bells(), 1);
  EXPECT_EQ(ReadFile(kWordFileName), "<missing>");
}

// No keys are queued, so Run stops at the first read and leaves the freshly drawn menu to be
// examined.
TEST_F(MaintenanceScreenTest, TheMenuShowsItsEntriesAndKeys) {
  Store(kSampleWords);
  EXPECT_FALSE(Run());
  EXPECT_EQ(console->TextAt(34, 6, 21), " 1    Record  a  word");
  EXPECT_EQ(console->TextAt(34, 8, 21), " 2    Remove  a  word");
  EXPECT_EQ(console->TextAt(34, 10, 38), " 3    Display a word and the following");
  EXPECT_EQ(console->TextAt(34, 12, 32), "Save the file of words :     F2 ");
  EXPECT_EQ(console->TextAt(34, 23, 32), " 9    Come back to the main menu");
  // These columns follow from the texts above. An entry starts with a blank at column 34, so its
  // digit is at 35; F2 comes after 29 characters of its line, at 34 + 29 = 63.
  for (auto [col, row] : {std::pair{35, 6}, {35, 8}, {35, 10}, {63, 12}, {35, 23}}) {
    EXPECT_EQ(console->CellAt(col, row).attr, PairAttr(keyColour)) << col << "," << row;
  }
  EXPECT_EQ(console->CellAt(40, 6).attr, PairAttr(secondColour));
  EXPECT_EQ(console->CellAt(31, 5).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->CellAt(78, 24).attr.bg, settings.paper[secondColour]);
  // In a mode this same cell takes the colour of the input box, which is how the other tests tell
  // the menu from a mode.
  EXPECT_EQ(console->CellAt(52, 16).attr.bg, settings.paper[secondColour]) << "no input box";
  EXPECT_EQ(console->CurrentAttr(), Attr::Default());
}

// One row for each menu digit. The title is expected to start at (col, row), and boxPair is the
// colour pair of the input box, which is the warning pair when removing.
struct ModeCase {
  const char* name;
  char key;
  int col, row;
  const char* title;
  int boxPair;
  // googletest finds this friend by argument lookup and prints the case name in a failure message
  // instead of the raw bytes of the struct.
  friend void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }
};

class ModeLayoutTest : public MaintenanceScreenTest,
                       public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeLayoutTest, ShowsTheTitleTheInputBoxAndTheWayBack) {
  const ModeCase& c = GetParam();
  Store(kSampleWords);
  // No Return follows the two letters, so the word is still in the input box when the keys run
  // out.
  Keys(std::string(1, c.key) + "ab");
  EXPECT_FALSE(Run());
  EXPECT_EQ(console->TextAt(c.col, c.row, static_cast<int>(std::string(c.title).size())), c.title);
  EXPECT_EQ(console->CellAt(c.col, c.row).attr, PairAttr(secondColour));
  EXPECT_EQ(console->TextAt(40, 6, 15), std::string(15, ' ')) << "the menu is gone";
  EXPECT_EQ(Typed(), "AB");
  EXPECT_EQ(console->CellAt(52, 16).attr, PairAttr(c.boxPair));
  // The box is checked at its upper left and lower right corners, (31,14) and (75,18). Column 76
  // must already have the menu colour again, which fixes the right edge.
  EXPECT_EQ(console->CellAt(31, 14).attr.bg, settings.paper[c.boxPair]);
  EXPECT_EQ(console->CellAt(75, 18).attr.bg, settings.paper[c.boxPair]);
  EXPECT_EQ(console->CellAt(76, 14).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->TextAt(34, 23, 37), " 9    Come back to the preceding menu");
  EXPECT_TRUE(PagingHelpShown());
  if (c.key == '2') {
    EXPECT_EQ(console->TextAt(43, 10, 23), "*****  CAUTION !  *****");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeLayoutTest,
    ::testing::Values(ModeCase{"Recording", '1', 42, 11, "YOU ARE RECORDING A WORD", firstColour},
                      ModeCase{"Removing", '2', 43, 12, "YOU ARE REMOVING A WORD", warningColour},
                      ModeCase{"Displaying", '3', 36, 11,
                               "Display the file of words from :", firstColour}),
    ByName());

// Typing must not alter the store, so a case describes only the input box, the bells and the first
// word on the page. That word stays AA unless a case displays from another one.
struct TypingCase {
  const char* name;
  int ligatures;  // the aeLigatureKeys option
  const char* keys;
  const char* typed;
  int bells;
  const char* firstShown = "AA";
  friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

class WordTypingTest : public MaintenanceScreenTest,
                       public ::testing::WithParamInterface<TypingCase> {};

TEST_P(WordTypingTest, TypesCapitalsUpToNineLetters) {
  const TypingCase& c = GetParam();
  settings.aeLigatureKeys() = static_cast<uint8_t>(c.ligatures);
  Store(kSampleWords);
  // The written form covers the whole store in one string, so comparing it before and after
  // catches a change in a list of any length.
  const std::string before = WrittenForm(wordStore);
  Keys(c.keys);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Typed(), c.typed);
  EXPECT_EQ(Bells(), c.bells);
  // The first word ends at the first blank. On a page of one word find gives npos, and substr then
  // returns the whole text.
  EXPECT_EQ(Page().substr(0, Page().find(' ')), c.firstShown);
  EXPECT_EQ(WrittenForm(wordStore), before);
  EXPECT_FALSE(wordStore.wordFileChanged);
}

// A word holds nine letters at most, and a ligature key adds two at once: after seven letters AE
// fits (7 + 2 = 9), after eight it is refused whole with one bell, not cut to A. Return on one
// letter rings when recording or removing, but is enough to display, where M leads to MARS. Keys
// that are not letters are ignored silently, while Backspace on an empty word rings. The ligature
// literals are split because a hex escape would otherwise take in the following c as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, WordTypingTest,
    ::testing::Values(TypingCase{"SmallLettersAsCapitals", 0, "1abc", "ABC", 0},
                      TypingCase{"MixedCase", 0, "2ZyX", "ZYX", 0},
                      TypingCase{"TenthLetterRefused", 0, "1abcdefghij", "ABCDEFGHI", 1},
                      TypingCase{"BackspaceOnAnEmptyWord", 0, "3\b", "", 1},
                      TypingCase{"BackspaceUntilEmpty", 0, "1abc\b\b\b\b", "", 1},
                      TypingCase{"OtherKeysTypeNothing", 0, "1a-0,\x82", "A", 0},
                      TypingCase{"LigaturesOff", 0,
                                 "1b\x91"
                                 "c\x92",
                                 "BC", 0},
                      TypingCase{"LigaturesOn", 1,
                                 "3b\x91"
                                 "c\x92",
                                 "BAECAE", 0},
                      TypingCase{"LigatureOnSevenLetters", 1, "1abcdefg\x92", "ABCDEFGAE", 0},
                      TypingCase{"LigatureOnEightLetters", 1, "2abcdefgh\x91", "ABCDEFGH", 1},
                      TypingCase{"OneLetterReturnRecording", 0, "1a\r", "A", 1},
                      TypingCase{"OneLetterReturnRemoving", 0, "2a\r", "A", 1},
                      TypingCase{"OneLetterReturnDisplaying", 0, "3m\r", "M", 0, "MARS"},
                      TypingCase{"EmptyReturnDisplaying", 0, "3\r", "", 1}),
    ByName());

// PageDown comes first so that the page differs from the opening one; a save that went back to the
// first word would then show up. The old content must be replaced, not extended, and a star
// follows every word, the last one included.
TEST_F(MaintenanceScreenTest, F2WritesTheFileAndShowsTheSamePageAgain) {
  Store(kSampleWords);
  WriteFile(kWordFileName, "OLD*");
  Keys("}^");
  EXPECT_FALSE(Run());
  std::string expected;
  for (const std::string& word : kSampleWords) expected += word + "*";
  EXPECT_EQ(ReadFile(kWordFileName), expected);
  EXPECT_EQ(ReadFile(kWordFileName), WrittenForm(wordStore));
  EXPECT_EQ(Page(), "AH AHA MARS ZYTHUM");
  EXPECT_EQ(console->TextAt(40, 6, 15), "Record  a  word");
  EXPECT_EQ(console->CellAt(52, 16).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(Bells(), 3) << "the call signal of the writer";
}

TEST_F(MaintenanceScreenTest, F2DoesNothingInAMode) {
  Store(kSampleWords);
  for (const char* keys : {"1ab^", "2ab^", "3ab^"}) {
    // The three runs share one console and one store, so leftover keys are dropped to let each run
    // start with its own script.
    console->ClearKeys();
    Keys(keys);
    EXPECT_FALSE(Run());
    EXPECT_EQ(Typed(), "AB") << keys;
    EXPECT_EQ(console->TextAt(40, 6, 15), std::string(15, ' ')) << keys;
  }
  // Checked once after the loop: neither file nor bell may result from F2 in any of the three
  // modes.
  EXPECT_EQ(ReadFile(kWordFileName), "<missing>");
  EXPECT_EQ(Bells(), 0);
}

// The field leaves is the expected result of Run: true when the keys lead out of the screen, false
// when they end in its menu.
struct LeavingCase {
  const char* name;
  const char* keys;
  bool leaves;
  friend void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }
};

class MaintenanceLeavingTest : public MaintenanceScreenTest,
                               public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(MaintenanceLeavingTest, EscOrNineLeadsBackOneLevel) {
  const LeavingCase& c = GetParam();
  Store(kSampleWords);
  Keys(c.keys);
  EXPECT_EQ(Run(), c.leaves);
  EXPECT_EQ(console->KeysQueued(), 0u);
  EXPECT_EQ(Bells(), 0);
  // Once the screen has been left, its content is no longer of interest; the checks below concern
  // the menu that a mode returns to.
  if (c.leaves) return;
  EXPECT_EQ(console->TextAt(40, 6, 15), "Record  a  word");
  EXPECT_EQ(console->TextAt(40, 23, 26), "Come back to the main menu");
  EXPECT_EQ(console->CellAt(52, 16),
            (Cell{' ', Attr::Of(Attr::kDefault, settings.paper[secondColour])}));
  // Seven characters take in the blank after AAS, so a longer word beginning with AAS would not
  // pass.
  EXPECT_EQ(Page().substr(0, 7), "AA AAS ") << "the first page";
}

// One Esc or 9 goes from a mode to the menu and a second one leaves, even with a word half typed.
// In "3ab\0339" the octal escape ends after three digits, so the 9 is a separate key.
INSTANTIATE_TEST_SUITE_P(
    Keys, MaintenanceLeavingTest,
    ::testing::Values(
        LeavingCase{"EscFromTheMenu", "\033", true}, LeavingCase{"NineFromTheMenu", "9", true},
        LeavingCase{"EscFromAMode", "1\033", false}, LeavingCase{"EscTwice", "1\033\033", true},
        LeavingCase{"NineFromAMode", "29", false}, LeavingCase{"NineTwice", "299", true},
        LeavingCase{"EscFromATypedWordThenNine", "3ab\0339", true},
        LeavingCase{"LettersInTheMenuDoNothing", "abc\r\b", false}),
    ByName());

// An empty store has no last word: the page is empty, with no message about it.
TEST_F(MaintenanceScreenTest, AnEmptyStoreOpensOnAnEmptyPage) {
  Keys("{");
  EXPECT_FALSE(Run());
  // Rows 5 and 24 are the panel's edges around the word rows 6 to 23, so the blank area is checked
  // right to its border.
  for (int row = 5; row <= 24; ++row) {
    EXPECT_EQ(console->TextAt(3, row, 28), std::string(28, ' ')) << row;
  }
  EXPECT_EQ(console->CellAt(15, 6).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->TextAt(40, 17, 25), std::string(25, ' '));
  EXPECT_FALSE(PagingHelpShown());
  EXPECT_EQ(Bells(), 1) << "only Down is refused";
}

// Esc is needed before F2, because saving works from the menu and not inside a mode. The three
// bells belong to the writer, so recording itself is silent.
TEST_F(MaintenanceScreenTest, TheFirstWordOfAnEmptyStoreIsRecordedAndShown) {
  Keys("1ab\r\033^");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), "AB");
  EXPECT_EQ(wordStore.lastWord, "AB");
  EXPECT_EQ(ReadFile(kWordFileName), "AB*");
  EXPECT_EQ(Bells(), 3);
}

// Removing the last remaining word must also empty lastWord. The save still creates a file: the
// expected text is empty, not the "<missing>" that ReadFile gives when there is none.
TEST_F(MaintenanceScreenTest, RemovingTheOnlyWordLeavesAnEmptyPage) {
  Store({"AB"});
  Keys("2ab\r\033^");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), "");
  EXPECT_EQ(console->TextAt(40, 17, 25), std::string(25, ' '));
  EXPECT_EQ(wordStore.lastWord, "");
  EXPECT_EQ(ReadFile(kWordFileName), "");
  EXPECT_EQ(Bells(), 3) << "the writer's call signal alone";
}

}  // namespace
}  // namespace tav::test
