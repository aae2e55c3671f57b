/*
 * Checks that recording and removing words either change the right list or are refused with a
 * message panel that leaves the store as it was. Each table case fills the store, types one word
 * in a mode and presses Return once; the list of that length, its count, lastWord and the changed
 * flag are then compared together, since a change has to keep them in step. Two longer scripts go
 * on past the panel, to correct a refused word and to save a whole session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maintenance/maintenance_fixture.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

using Words = std::vector<std::string>;

// The lines of each refusal appear on rows 6, 10 and 12 of the panel; row 8 is left for the
// refused word itself.
const Words kFullLines = {"It is not possible to add to the", "file any word with such a length",
                          "because the maximum is reached !"};
const Words kAlreadyLines = {"*********  CAUTION !  *********", "The  word  previously  recorded",
                             "was  already  in  the  file   !"};
const Words kNotThereLines = {"*********  CAUTION !!  *********",
                              "The word  previously  to  remove",
                              "was  not  in  the  file  !!!!!!!"};

// Gives the same form as List, single blanks between words and an empty string for no words, so
// that the two can be compared directly.
std::string Joined(const Words& words) {
  std::string out;
  for (const std::string& word : words) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The list holds only words of the typed word's length, while lastWord is the greatest word of the
// whole store, whatever its length. An empty refusal means that the change is expected to succeed.
struct ChangeCase {
  const char* name;
  Words store;
  char mode;         // '1' record, '2' remove
  std::string word;  // typed in small letters, shown in capitals
  Words list;        // the list of the word's length afterwards
  std::string lastWord;
  Words refusal;  // the three message lines, none when the change is made
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
};

class ChangeTest : public MaintenanceTest, public ::testing::WithParamInterface<ChangeCase> {};

// Shifts each character by the distance between the two alphabets, 'b' (98) to 'B' (66). The word
// must consist of small letters a to z, as anything else would be shifted too.
std::string Capitals(std::string word) {
  for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
  return word;
}

TEST_P(ChangeTest, ChangesTheListOrRefusesWithThePanel) {
  const ChangeCase& c = GetParam();
  Store(c.store);
  // A single Return submits the word. If it is refused, the panel is still waiting for a key when
  // the script ends, so it can be examined.
  Keys(std::string(1, c.mode) + c.word + "\r");
  EXPECT_FALSE(Run());
  const std::string typed = Capitals(c.word);
  const int length = static_cast<int>(typed.size());
  EXPECT_EQ(List(length), Joined(c.list));
  // The count is kept apart from the list, indexed by word length, and must move with each change.
  EXPECT_EQ(wordStore.wordCount[length], static_cast<int>(c.list.size()));
  EXPECT_EQ(wordStore.lastWord, c.lastWord);
  const bool refused = !c.refusal.empty();
  EXPECT_EQ(wordStore.wordFileChanged, !refused);
  EXPECT_EQ(Typed(), refused ? typed : "") << "a refused word stays in the input box";
  EXPECT_EQ(Bells(), refused ? 1 : 0);
  if (!refused) return;
  // The panel takes the opposite colour to the mode's input box: recording has a box in the first
  // colour and a panel in the warning colour, removing the reverse.
  const int panelPair = c.mode == '2' ? firstColour : warningColour;
  EXPECT_EQ(TextFrom(40, 6), c.refusal[0]);
  EXPECT_EQ(TextFrom(40, 10), c.refusal[1]);
  EXPECT_EQ(TextFrom(40, 12), c.refusal[2]);
  EXPECT_EQ(console->TextAt(52, 8, length), typed);
  EXPECT_EQ(console->TextAt(40, 23, 31), "Press the  Return  key to go on");
  EXPECT_EQ(console->CellAt(40, 10).attr, PairAttr(panelPair));
  EXPECT_EQ(console->CellAt(31, 24).attr.bg, settings.paper[panelPair]);
  EXPECT_EQ(console->CellAt(77, 16).attr.bg, settings.paper[panelPair]);
  EXPECT_EQ(console->CellAt(50, 23).attr, PairAttr(keyColour));
}

// 300 words of two letters and 5100 of eight bring these lists to the size at which another word
// is refused. The words ascend from AA, so back() is the greatest: the 300th is LN, as 299 = 11 *
// 26 + 13.
const Words kFullTwos = WordsOfLength(2, 300);
const Words kFullEights = WordsOfLength(8, 5100);

// Room is checked before presence: AA is already in the full list of twos, yet the panel reports
// the full list and not the repetition. The removals show lastWord moving back across lengths,
// from ABC to AB, when the greatest word of the store goes, and staying at ZZZ when only the end
// of one list goes.
INSTANTIATE_TEST_SUITE_P(
    Words, ChangeTest,
    ::testing::Values(
        ChangeCase{"RecordIntoAnEmptyLength", {"AA", "ZZZ"}, '1', "abcd", {"ABCD"}, "ZZZ", {}},
        ChangeCase{"RecordBeforeTheLastEntry",
                   {"AA", "AC", "ZZZ"},
                   '1',
                   "ab",
                   {"AA", "AB", "AC"},
                   "ZZZ",
                   {}},
        ChangeCase{
            "RecordAfterTheLastWord", {"AA", "AB", "ABC"}, '1', "ac", {"AA", "AB", "AC"}, "AC", {}},
        ChangeCase{"RecordAfterTheLastEntryOfItsList",
                   {"AA", "AB", "ZZZ"},
                   '1',
                   "ac",
                   {"AA", "AB", "AC"},
                   "ZZZ",
                   {}},
        ChangeCase{"RecordAWordAlreadyThere",
                   {"AA", "AB", "AC"},
                   '1',
                   "ab",
                   {"AA", "AB", "AC"},
                   "AC",
                   kAlreadyLines},
        ChangeCase{"RecordAWordAFullListHolds", kFullTwos, '1', "aa", kFullTwos, kFullTwos.back(),
                   kFullLines},
        ChangeCase{"RecordANewWordIntoAFullList", kFullEights, '1', "zzzzzzzz", kFullEights,
                   kFullEights.back(), kFullLines},
        ChangeCase{"RemoveFromTheMiddle", {"AA", "AB", "AC"}, '2', "ab", {"AA", "AC"}, "AC", {}},
        ChangeCase{"RemoveTheLastWordOfTheStore", {"AA", "AB", "ABC"}, '2', "abc", {}, "AB", {}},
        ChangeCase{"RemoveTheLastWordOfAList", {"AA", "AB", "ZZZ"}, '2', "ab", {"AA"}, "ZZZ", {}},
        ChangeCase{
            "RemoveAWordNotThere", {"AA", "AC"}, '2', "ab", {"AA", "AC"}, "AC", kNotThereLines},
        ChangeCase{
            "RemoveAfterTheLastEntry", {"AA", "AC"}, '2', "ad", {"AA", "AC"}, "AC", kNotThereLines},
        ChangeCase{"RemoveFromAnEmptyLength", {"AA", "AC"}, '2', "abc", {}, "AC", kNotThereLines}),
    ByName());

TEST_F(MaintenanceTest, ARefusedWordCanBeCorrectedAtOnce) {
  Store({"AA", "AB"});
  // The first Return submits AB, which is refused, and the second closes the panel.
  Keys("1ab\r\r");
  std::string title, typed, help;
  // The step runs in the middle of the session: it notes that the recording mode is back with AB
  // still in the box, then queues a Backspace and c, which turn AB into AC.
  Then([&] {
    title = console->TextAt(42, 11, 24);
    typed = Typed();
    help = console->TextAt(40, 23, 31);
    Keys("\bc\r");
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(title, "YOU ARE RECORDING A WORD");
  EXPECT_EQ(typed, "AB");
  EXPECT_EQ(help, "Come back to the preceding menu");
  EXPECT_EQ(List(2), "AA AB AC");
  EXPECT_EQ(Typed(), "");
}

// Makes changes of every kind in one visit and saves at the end. An accepted word empties the box,
// so the next can be typed at once; a refused one needs a Return for the panel and a Backspace for
// each letter. The store has a list per length, but the file merges them alphabetically, so ABC
// and ABCD stand between AB and AD. The earlier content with line ends is replaced completely.
TEST_F(MaintenanceTest, ASessionOfChangesIsWrittenExactlyWithF2) {
  Store({"AB", "AC", "ABC"});
  WriteFile(kWordFileName, "AB\r\nABC\r\nAC\r\n");
  Keys("1ad\rzz\rabcd\rab\r\r\b\b\033");  // AB is refused, then rubbed out
  Keys("2ac\rabc\rabc\r\r\b\b\b\033");    // the second ABC is not there
  Keys("1abc\r\033");                     // and comes back
  Keys("^");
  EXPECT_FALSE(Run());
  EXPECT_EQ(List(2), "AB AD ZZ");
  EXPECT_EQ(List(3), "ABC");
  EXPECT_EQ(List(4), "ABCD");
  EXPECT_EQ(wordStore.lastWord, "ZZ");
  EXPECT_EQ(ReadFile(kWordFileName), "AB*ABC*ABCD*AD*ZZ*");
  EXPECT_EQ(ReadFile(kWordFileName), WrittenForm(wordStore));
  EXPECT_FALSE(wordStore.wordFileChanged);
  EXPECT_EQ(Bells(), 2 + 3) << "two refusals and the writer's call signal";
}

}  // namespace
}  // namespace tav::test
