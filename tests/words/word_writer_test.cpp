/*
 * Checks that the word store is written back as one sorted file, and what the screen and keyboard
 * do meanwhile. SetStore fills the store directly, without the reader, and WriteWordFile is then
 * called on its own instead of through a whole program run. Keys therefore have to be queued
 * before that call, and files, screen and bells are examined after it returns or throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/kit.h"
#include "support/program_run.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// Puts the words into the store, each list ascending, with lastWord computed.
void SetStore(std::vector<std::string> words) {
  // Sorting all words together also puts the words of each length in ascending order. Places in a
  // list count from 1, hence the increment before Set. Words are added behind those already
  // counted, so the store has to be empty at the start.
  std::sort(words.begin(), words.end());
  for (const std::string& word : words) {
    const int length = static_cast<int>(word.size());
    wordStore.lists[length].Set(++wordStore.wordCount[length], word);
  }
  UpdateLastWord();
  // Set so that the test can see WriteWordFile clear it.
  wordStore.wordFileChanged = true;
}

struct WriteCase {
  const char* name;
  std::vector<std::string> words;
  std::string file;
};

class WriteWords : public ProgramRun, public ::testing::WithParamInterface<WriteCase> {};

// The old contents are there to show that the file is replaced, not added to.
TEST_P(WriteWords, EveryWordOnceInWordOrderEachWithItsAsterisk) {
  WriteFile(kWordFileName, "OLD*CONTENTS*");
  SetStore(GetParam().words);
  WriteWordFile();
  EXPECT_EQ(ReadFile(kWordFileName), GetParam().file);
  EXPECT_FALSE(wordStore.wordFileChanged);
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC ") << "no temporary file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteWords,
    ::testing::Values(WriteCase{"LengthsInterleave", {"AB", "AC", "ABC"}, "AB*ABC*AC*"},
                      WriteCase{"PrefixFirst",
                                {"ABCD", "AB", "ABC", "ABCDEFGHI", "BA"},
                                "AB*ABC*ABCD*ABCDEFGHI*BA*"},
                      WriteCase{"GreatestWordOfLengthNineIsTheLast",
                                {"AB", "ZZZ", "ZZZZZZZZZ", "ZY"},
                                "AB*ZY*ZZZ*ZZZZZZZZZ*"},
                      WriteCase{"EmptyStore", {}, ""}),
    ByName());

// This test shares the fixture but is not parameterized, so it must not call GetParam.
TEST_F(WriteWords, AThousandWordsOfAllLengthsComeOutSorted) {
  // Words over a small alphabet, so that many are prefixes of others.
  std::vector<std::string> words;
  // A fixed start value gives the same words in each run. The unsigned arithmetic wraps around,
  // which is well defined.
  unsigned seed = 12345;
  while (words.size() < 1000) {
    seed = seed * 1103515245u + 12345u;
    std::string word(2 + (seed >> 8) % 8, 'A');
    for (char& letter : word) {
      seed = seed * 1103515245u + 12345u;
      // The letters are A, M and Y: the remainder 0, 1 or 2 times 12, added to A. The lengths
      // above run from 2 to 9.
      letter = static_cast<char>('A' + (seed >> 12) % 3 * 12);
    }
    // Repeats are dropped, because the expected file holds each word once.
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  SetStore(words);
  WriteWordFile();
  std::sort(words.begin(), words.end());
  std::string expected;
  for (const std::string& word : words) expected += word + "*";
  EXPECT_EQ(ReadFile(kWordFileName), expected);
}

// In word order ABCDEFGH comes before AC, so the shorter word is shown last and has to blank what
// the longer one left in the field.
TEST_F(WriteWords, ShowsEachWordInABlankedFieldAndReturnsAfterThreeBells) {
  SetStore({"ABCDEFGH", "AC"});
  console->Press('x');
  WriteWordFile();
  EXPECT_EQ(console->TextAt(12, 15, 42), "Writing the new word file (TAVORINE.DIC) :");
  EXPECT_EQ(console->CellAt(12, 15).attr, PairAttr(secondColour));
  EXPECT_EQ(console->TextAt(56, 15, 10), "AC        ") << "no letter of ABCDEFGH stays";
  EXPECT_EQ(console->CellAt(64, 15).attr, PairAttr(secondColour));
  EXPECT_EQ(console->TextAt(18, 23, 46), std::string(46, ' '))
      << "no prompt for a call signal of three cycles";
  EXPECT_EQ(console->BellCount(), 3);
  EXPECT_EQ(console->KeysQueued(), 1u) << "no key is read";
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
}

class LastingCall : public ProgramRun, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(LastingCall, PromptsAndWaitsForReturnEscOrNine) {
  settings.callRinging() = 2;
  SetStore({"AB"});
  // The first key ends the ringing after 1000 ms, the arrow key is read and ignored, and the
  // parameter's key ends the wait. An empty queue afterwards shows that all three were read.
  console->PressAt(MemoryConsole::Ms(1000), 'x');
  console->PressExtended(kScanDown);
  console->Press(GetParam());
  WriteWordFile();
  EXPECT_EQ(console->TextAt(18, 23, 46), "* Press the  Return  key to come back to DOS *");
  EXPECT_EQ(console->CellAt(18, 23).attr, PairAttr(secondColour));
  EXPECT_EQ(console->CellAt(30, 23).attr, PairAttr(keyColour));
  EXPECT_EQ(console->CellAt(37, 23).attr, PairAttr(keyColour));
  EXPECT_EQ(console->BellCount(), 5) << "a bell every 200 ms until the key";
  EXPECT_EQ(console->KeysQueued(), 0u);
  EXPECT_EQ(kit.lastKey, GetParam());
  EXPECT_EQ(ReadFile(kWordFileName), "AB*");
}

INSTANTIATE_TEST_SUITE_P(EndKeys, LastingCall, ::testing::Values(kEnter, kEsc, '9'));

// When the keys run out while the program still waits, the console throws ScriptEnded, so the
// exception is the proof that none of them ended the wait.
TEST_F(LastingCall, OtherKeysDoNotEndTheWait) {
  settings.callVisual() = 2;
  SetStore({"AB"});
  console->Type("x8 ");
  console->PressExtended(kScanF10);
  EXPECT_THROW(WriteWordFile(), ScriptEnded);
  EXPECT_EQ(ReadFile(kWordFileName), "AB*") << "the file was complete before the wait";
}

}  // namespace
}  // namespace tav::test
