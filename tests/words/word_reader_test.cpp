/*
 * Runs the program on word files made for each case and checks the word store, the reading screen
 * and the way on to the main menu. Steps queued with Then run in order, one at each wait of the
 * program for a key, so they must be queued before Run. ReadUpToTheMenu copies the screen in its
 * step, because the menu replaces it once Return is pressed. The tests of waiting and of the read
 * error queue their own steps or let the program stop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "console/fatal.h"
#include "files/files.h"
#include "kit/kit.h"
#include "support/program_run.h"
#include "words/word_files.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// Starts the program on a word file and stops it at the main menu.
class Reading : public ProgramRun {
 protected:
  // The first wait is the one for Return on the reading screen. After it the program goes on to
  // the menu and waits with no step left, which is how Run comes to return kStillWaiting.
  void ReadUpToTheMenu(const std::string& bytes) {
    WriteFile(kWordFileName, bytes);
    Then([this] {
      reading_ = Cells();
      console->Press(kEnter);
    });
    EXPECT_EQ(Run(), kStillWaiting);
  }
  // The reading screen as it was when the program waited for Return.
  Cell ReadingCell(int col, int row) const {
    // Columns and rows count from 1 and the cells lie row after row, so column 3 of row 12 is 11
    // full rows and 2 cells in.
    return reading_[static_cast<size_t>((row - 1) * kScreenColumns + col - 1)];
  }
  std::string ReadingText(int col, int row, int length) const {
    std::string text;
    for (int c = col; c < col + length; ++c) text += static_cast<char>(ReadingCell(c, row).ch);
    return text;
  }

 private:
  std::vector<Cell> reading_;
};

// The expected store is in the form of StoreText. lastWord is the last in alphabetical order, not
// the last read: ABC*AB* gives ABC. It is empty when the file is out of order.
struct ReadCase {
  const char* name;
  std::string bytes;
  std::string store;
  bool sorted;
  std::string lastWord;
};

class ReadWords : public Reading, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadWords, RunsOfTwoToNineCapitalsAreWords) {
  ReadUpToTheMenu(GetParam().bytes);
  EXPECT_EQ(StoreText(wordStore), GetParam().store);
  EXPECT_EQ(wordStore.wordFileSorted, GetParam().sorted);
  EXPECT_EQ(wordStore.lastWord, GetParam().lastWord);
}

// A run that is too long is dropped whole, not cut to nine letters. In Abc the A is a run of one
// letter and falls away. '@' and '[' are the neighbours of A and Z in ASCII and test both ends of
// the range. The literal with high bytes is split because C, D, E and F would otherwise be read as
// further digits of the hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWords,
    ::testing::Values(ReadCase{"Asterisks", "AB*ABC*AC*", "2:AB,AC 3:ABC", true, "AC"},
                      ReadCase{"CrLfLines", "AB\r\nABC\r\nAC\r\n", "2:AB,AC 3:ABC", true, "AC"},
                      ReadCase{"BlanksLeadingSeparatorsNoEnd", " \t AB ABC  AC", "2:AB,AC 3:ABC",
                               true, "AC"},
                      ReadCase{"LongRunDroppedWhole", "ABCDEFGHIJ*AB*", "2:AB", true, "AB"},
                      ReadCase{"NineKeptTenDropped", "ABCDEFGHI*ABCDEFGHIJKLMNOP*ZZ",
                               "2:ZZ 9:ABCDEFGHI", true, "ZZ"},
                      ReadCase{"OneLetterRunsDropped", "A*B*ABC", "3:ABC", true, "ABC"},
                      ReadCase{"LowerCaseSeparates", "Abc*AB", "2:AB", true, "AB"},
                      ReadCase{"DigitsAndHighBytesSeparate",
                               "AB\xC1"
                               "CD\x80"
                               "EF9GH[IJ@KL",
                               "2:AB,CD,EF,GH,IJ,KL", true, "KL"},
                      ReadCase{"EmptyFile", "", "", true, ""},
                      ReadCase{"RepeatIsOutOfOrder", "AB*AB*", "2:AB,AB", false, ""},
                      ReadCase{"DescendingIsOutOfOrder", "AC*AB*", "2:AC,AB", false, ""},
                      ReadCase{"OrderAcrossLengthsFree", "ABC*AB*", "2:AB 3:ABC", true, "ABC"},
                      ReadCase{"LastWordOfLengthNine", "ZZZ*AB*ZZZZZZZZZ*",
                               "2:AB 3:ZZZ 9:ZZZZZZZZZ", true, "ZZZZZZZZZ"}),
    ByName());

TEST_F(Reading, CountsEndInColumnFiftyThree) {
  // Five letters come before four in the file: the lengths may be mixed, and each line has its
  // fixed row, the length plus 12. Counts of one to four digits show that they are aligned on the
  // right.
  ReadUpToTheMenu(AscendingWords(2, 7) + AscendingWords(3, 45) + AscendingWords(5, 300) +
                  AscendingWords(4, 1234));
  EXPECT_EQ(ReadingText(10, 14, 29), "Reading the file TAVORINE.DIC");
  EXPECT_EQ(ReadingText(50, 14, 24), "   7  words of 2 letters");
  EXPECT_EQ(ReadingText(50, 15, 24), "  45  words of 3 letters");
  EXPECT_EQ(ReadingText(50, 16, 24), "1234  words of 4 letters");
  EXPECT_EQ(ReadingText(50, 17, 24), " 300  words of 5 letters");
  for (int row = 18; row <= 21; ++row) {
    EXPECT_EQ(ReadingText(50, row, 24), "   0  words of " + std::to_string(row - 12) + " letters");
  }
  const Attr outline = PairAttr(gridOutlineColour);
  EXPECT_EQ(ReadingCell(50, 16).attr, outline);
  EXPECT_EQ(ReadingCell(3, 12).attr.bg, outline.bg);
  EXPECT_EQ(ReadingCell(78, 24).attr.bg, outline.bg);
  EXPECT_EQ(ReadingCell(78, 11).attr.bg, settings.paper[warningColour]) << "version box";
  EXPECT_EQ(ReadingText(23, 23, 35), "Press the  Return  key to go on ...");
  EXPECT_EQ(ReadingCell(23, 23).attr, outline);
  // The highlighted key is " Return " with one blank on either side, columns 33 to 40; column 41
  // is back in the colour of the text.
  EXPECT_EQ(ReadingCell(33, 23).attr, PairAttr(warningColour));
  EXPECT_EQ(ReadingCell(40, 23).attr, PairAttr(warningColour));
  EXPECT_EQ(ReadingCell(41, 23).attr, outline);
}

TEST_F(Reading, AFullListTakesNoMoreWords) {
  // The 301st word would be out of order, but it is not even looked at.
  ReadUpToTheMenu(AscendingWords(2, 300, 1) + "AA*");
  EXPECT_EQ(wordStore.wordCount[2], 300);
  EXPECT_EQ(wordStore.Word(2, 300), NthWord(2, 300));
  EXPECT_TRUE(wordStore.wordFileSorted);
  EXPECT_EQ(wordStore.lastWord, NthWord(2, 300));
  EXPECT_EQ(ReadingText(50, 14, 24), " 300  words of 2 letters");
}

struct OrderCase {
  const char* name;
  std::string bytes;
  std::vector<int> reported;  // lengths whose line is shown
};

class OrderFaults : public Reading, public ::testing::WithParamInterface<OrderCase> {};

// Every length has its row, so the rows of lengths in order must be blank as well, with the paper
// of the box running from column 3 to 78. The key name has no colour of its own here, unlike on
// the screen without faults.
TEST_P(OrderFaults, EachUnsortedLengthHasItsLineInTheWarningBox) {
  ReadUpToTheMenu(GetParam().bytes);
  EXPECT_FALSE(wordStore.wordFileSorted);
  EXPECT_EQ(wordStore.lastWord, "");
  const Attr warning = PairAttr(warningColour);
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int row = length + 12;
    const bool reported =
        std::count(GetParam().reported.begin(), GetParam().reported.end(), length) > 0;
    const std::string line = "The words of " + std::to_string(length) +
                             " letters are not sorted and/or include repetitions.";
    EXPECT_EQ(ReadingText(4, row, static_cast<int>(line.size())),
              reported ? line : std::string(line.size(), ' '))
        << "row " << row;
    EXPECT_EQ(ReadingCell(3, row).attr.bg, warning.bg);
    EXPECT_EQ(ReadingCell(78, row).attr.bg, warning.bg);
    if (reported) {
      EXPECT_EQ(ReadingCell(4, row).attr, warning);
    }
  }
  EXPECT_EQ(ReadingText(23, 23, 35), "Press the  Return  key to go on ...");
  EXPECT_EQ(ReadingCell(23, 23).attr, warning);
  EXPECT_EQ(ReadingCell(33, 23).attr, warning);
}

// In OnlyNine the order breaks at the last letter, J before I. In the last case AD and AE follow
// in order, yet the fault between AC and AB stays on record.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrderFaults,
    ::testing::Values(OrderCase{"RepeatInTwo", "AB*AB*ABC*ABD*", {2}},
                      OrderCase{"OnlyNine", "AB*AC*ABCDEFGHJ*ABCDEFGHI*", {9}},
                      OrderCase{"TwoAndNine", "AC*AB*ABCDEFGHJ*ABCDEFGHI*ABC*ABD*", {2, 9}},
                      OrderCase{"LaterWordsInOrderDoNotClearTheMark", "AC*AB*AD*AE*", {2}}),
    ByName());

TEST_F(Reading, WaitsForReturnAloneAfterTheCallSignal) {
  WriteFile(kWordFileName, "AB*");
  Then([this] {
    EXPECT_EQ(console->BellCount(), 3) << "three bells of the call signal, before the wait";
    // None of these keys is Return, so the next step must find the same screen. Only its own
    // Return leads on to the menu.
    console->Press(kEsc);
    console->Type("9 x");
    console->PressExtended(kScanF10);
  });
  Then([this] {
    EXPECT_EQ(console->TextAt(23, 23, 35), "Press the  Return  key to go on ...");
    console->Press(kEnter);
  });
  Then([this] {
    EXPECT_EQ(console->TextAt(26, 13, 38), " Personalize TAVORINE for your liking ");
    EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
  });
  EXPECT_EQ(Run(), kStillWaiting);
}

TEST_F(Reading, AReturnPressedDuringALastingCallSignalEndsIt) {
  std::string you = DefaultSettingsBytes();
  you[13] = '2';  // callRinging: until a key is pressed
  WriteFile(kSettingsFileName, you);
  WriteFile(kWordFileName, "AB*");
  // The one Return of this test comes while the bells still ring. The first wait with no key at
  // hand is therefore already the menu's.
  console->PressAt(MemoryConsole::Ms(1000), kEnter);
  Then([this] {
    EXPECT_EQ(console->TextAt(26, 13, 38), " Personalize TAVORINE for your liking ")
        << "the Return that ended the signal also ended the reading";
    EXPECT_EQ(console->BellCount(), 5);
  });
  EXPECT_EQ(Run(), kStillWaiting);
}

TEST_F(Reading, ReadErrorStopsWithTheCountsSoFar) {
  // More than one buffer of words: the first 65,536 bytes hold 6,300 words of
  // 7 letters and 1,513 of 9, then reading fails.
  const std::string bytes = AscendingWords(7, 6300) + AscendingWords(9, 3000);
  WriteFile(kWordFileName, bytes);
  // The first read succeeds and the second fails, so the counts on the screen come from the first
  // buffer alone.
  fileFaults.plan = {{FileOp::Read, 2, EIO}};
  const std::optional<FatalError> error = RunToFatalError();
  ASSERT_TRUE(error) << "the read error must stop the program";
  EXPECT_EQ(error->file, kWordFileName);
  EXPECT_EQ(error->action, "read");
  EXPECT_EQ(error->error, EIO);
  EXPECT_EQ(console->TextAt(50, 19, 24), "6300  words of 7 letters");
  EXPECT_EQ(console->TextAt(50, 21, 24), "1513  words of 9 letters");
  EXPECT_EQ(ReadFile(kWordFileName), bytes);
}

}  // namespace
}  // namespace tav::test
