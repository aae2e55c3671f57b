/*
 * Walks through the signal screen and the word recording screen, checking the texts, the keys each
 * question accepts and where the answers end up. Steps given to Then run in order, one each time
 * the menu waits with no key left, and each types the keys that lead to the next. Unlike the
 * colour screens, the signal screen has no validation: an answer is in the settings by the time
 * the next question shows. The file is checked after the closing 9 has left the menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "kit/kit.h"
#include "personalisation/personalisation_fixture.h"

namespace tav::test {
namespace {

using namespace std::literals;

class OptionScreensTest : public PersonalisationTest {
 protected:
  // The row is given because the question moves from screen to screen. From column 48, the letters
  // Y and N fall in columns 50 and 60 in the key colour, and the brackets around them keep the
  // second colour.
  void ExpectYesNoAt(int row) {
    EXPECT_EQ(console->TextAt(48, row, 17), "( Y )es / ( N )o ");
    EXPECT_EQ(console->CellAt(48, row).attr, PairAttr(secondColour));
    EXPECT_EQ(console->CellAt(50, row).attr, PairAttr(keyColour));
    EXPECT_EQ(console->CellAt(60, row).attr, PairAttr(keyColour));
    EXPECT_EQ(console->CellAt(62, row).attr, PairAttr(secondColour));
  }
  // The three choices are two rows apart, starting at the given row, and column 17 is the digit in
  // the middle of its label.
  void ExpectChoiceLabelsAt(int row) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(console->TextAt(16, row + 2 * k, 3), " " + std::to_string(k + 1) + " ");
      EXPECT_EQ(console->CellAt(17, row + 2 * k).attr, PairAttr(keyColour));
    }
  }
};

TEST_F(OptionScreensTest, SignalScreenAsksTheWarningSignalThenTheCallSignal) {
  Then([&] {
    EXPECT_EQ(console->RowText(8), Line({{16, "FOR  THE  WARNING  SIGNAL :"}}));
    EXPECT_EQ(console->RowText(11), Line({{16, "Do you want the \"bip\" to be emitted ?"}}));
    EXPECT_EQ(console->CellAt(16, 11).attr, PairAttr(secondColour));
    ExpectYesNoAt(13);
    for (int row : {14, 16, 22}) EXPECT_EQ(console->RowText(row), "") << row;
    // Neither x nor Escape answers the question or leaves the screen; the lowercase n is the
    // answer.
    console->Type(
        "x\x1b"
        "n");
  });
  Then([&] {
    EXPECT_EQ(settings.warningBell(), 0) << "stored at once";
    EXPECT_EQ(console->RowText(8), Line({{16, "FOR  THE  WARNING  SIGNAL :"}}));
    // The first question must be wiped before the second is drawn lower down, from row 14.
    for (int row : {11, 12, 13}) EXPECT_EQ(console->RowText(row), "") << row;
    EXPECT_EQ(console->RowText(14),
              Line({{16, "Do you want a visual signal at the screen edge ?"}}));
    ExpectYesNoAt(16);
    console->Type("Y");
  });
  Then([&] {
    EXPECT_EQ(settings.warningFlash(), 1);
    EXPECT_EQ(console->RowText(8), Line({{16, "FOR  THE  CALL  RINGING  SIGNAL :"}}));
    EXPECT_EQ(console->RowText(11), Line({{16, " 1 "}, {22, "No ringing signal"}}));
    EXPECT_EQ(console->RowText(13),
              Line({{16, " 2 "}, {22, "The \"bip\" is emitted three times"}}));
    EXPECT_EQ(console->RowText(15),
              Line({{16, " 3 "}, {22, "The \"bip\" is emitted until you press any key"}}));
    ExpectChoiceLabelsAt(11);
    EXPECT_EQ(console->RowText(14), "");
    EXPECT_EQ(console->RowText(16), "");
    // The literal is split because "\x1b4" would be read as one longer hex escape. All keys before
    // the final 3 must be ignored.
    console->Type(
        "0\x1b"
        "4y3");
  });
  Then([&] {
    // The choices 1 to 3 are stored as 0 to 2, so the key 3 gives 2.
    EXPECT_EQ(settings.callRinging(), 2);
    EXPECT_EQ(console->RowText(8), Line({{16, "FOR  THE  CALL  VISUAL  SIGNAL :"}}));
    // The ringing title ended with its colon in column 48, one column further than this title. The
    // final blank shows that the old colon is gone.
    EXPECT_EQ(console->TextAt(32, 8, 17), "VISUAL  SIGNAL : ");
    for (int row = 11; row <= 16; ++row) EXPECT_EQ(console->RowText(row), "") << row;
    EXPECT_EQ(console->RowText(17),
              Line({{16, " 1 "}, {22, "No visual signal (at the screen edge)"}}));
    EXPECT_EQ(console->RowText(19), Line({{16, " 2 "}, {22, "Three visual signals"}}));
    EXPECT_EQ(console->RowText(21),
              Line({{16, " 3 "}, {22, "A blinking signal until you press any key"}}));
    ExpectChoiceLabelsAt(17);
    console->Type("1");
  });
  Then([&] {  // back on the menu
    EXPECT_EQ(console->TextAt(22, 8, 30), "Personalize the grid's colours");
    EXPECT_EQ(console->BellCount(), 0) << "the signals are not played here";
    console->Press('9');
  });
  RunMenu("3");
  EXPECT_TRUE(AllStepsTaken());
}

struct SignalCase {
  std::string_view keys;
  // Not the order of the questions, which is bell, flash, ringing, visual: "yN31" therefore gives
  // "1200".
  std::string_view bytes;  // file offsets 12, 13, 27 and 28: bell, ringing, flash, visual
};

class SignalAnswersTest : public PersonalisationTest,
                          public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalAnswersTest, AnswersReachTheFile) {
  RunMenu("3"s + std::string(GetParam().keys) + "9");
  const std::string file = ReadFile(kSettingsFileName);
  ASSERT_EQ(file.size(), 30u);
  // Starting from an empty string makes each + append a character; adding the chars by themselves
  // would sum their codes.
  EXPECT_EQ(std::string() + file[12] + file[13] + file[27] + file[28], GetParam().bytes);
  EXPECT_EQ(file.substr(0, 12), DefaultSettingsBytes().substr(0, 12));
  EXPECT_EQ(file.substr(14, 13), DefaultSettingsBytes().substr(14, 13));
  EXPECT_EQ(file[29], '0');
}

// The last case mixes ignored keys between the answers N, n, 1 and 3. It needs the sv suffix to
// keep what follows its leading NUL.
INSTANTIATE_TEST_SUITE_P(Answers, SignalAnswersTest,
                         ::testing::Values(SignalCase{"yN31", "1200"}, SignalCase{"nY12", "0011"},
                                           SignalCase{"Yy23", "1112"},
                                           SignalCase{"\0Hq\rN\x1bn9\x1b"
                                                      "1a0\x1b"
                                                      "3"sv,
                                                      "0002"}));

struct RecordingCase {
  // In the listed cases this is the opposite of the answer, so the stored byte shows that the key
  // changed the setting.
  uint8_t before;
  std::string_view keys;
  char stored;  // the file's last byte
};

class RecordingOptionTest : public OptionScreensTest,
                            public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(RecordingOptionTest, AsksTheLigatureQuestionAndStoresTheAnswer) {
  settings.aeLigatureKeys() = GetParam().before;
  Then([&] {
    EXPECT_EQ(console->RowText(16),
              Line({{16, "Do you want to use \"\u00e6\" and \"\u00c6\" to write \"AE\"?"}}));
    // The row text is compared as UTF-8, while the cells hold the code page 437 bytes, 145 for the
    // small ligature and 146 for the capital.
    EXPECT_EQ(console->CellAt(36, 16).ch, 145);
    EXPECT_EQ(console->CellAt(44, 16).ch, 146);
    EXPECT_EQ(console->CellAt(16, 16).attr, PairAttr(secondColour));
    ExpectYesNoAt(18);
    for (int row : {8, 10, 14, 20, 22}) EXPECT_EQ(console->RowText(row), "") << row;
    EXPECT_EQ(console->CellAt(3, 23).attr.bg, settings.paper[secondColour]);
    console->Type(GetParam().keys);
    console->Press('9');
  });
  RunMenu("4");
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(ReadFile(kSettingsFileName).substr(29), std::string(1, GetParam().stored));
  EXPECT_EQ(ReadFile(kSettingsFileName).substr(0, 29), DefaultSettingsBytes().substr(0, 29));
}

// In the last case \x92 is 146, the capital ligature itself, which must not count as an answer.
INSTANTIATE_TEST_SUITE_P(Answers, RecordingOptionTest,
                         ::testing::Values(RecordingCase{0, "y", '1'}, RecordingCase{0, "Y", '1'},
                                           RecordingCase{1, "n", '0'},
                                           RecordingCase{1, "\x1b\r1x\x92N", '0'}));

}  // namespace
}  // namespace tav::test
