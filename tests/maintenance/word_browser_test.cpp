/*
 * Checks the page of words at the left of the maintenance screen: how it opens, moves on, starts
 * from a typed word and follows changes to the store. Expected pages are given as ranges of the
 * sample words, which stand in merged order, so a range from first to last is exactly what
 * consecutive rows should show. Most checks read the screen when the keys run out; where something
 * must be seen or marked in mid-session, a Then step does it and queues the remaining keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "maintenance/maintenance_fixture.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

class WordBrowserTest : public MaintenanceTest {};

// Sample words first to last (1-based), separated by blanks.
std::string Sample(int first, int last) {
  // Positions count from 1 as in the table cases, hence the i - 1. The blanks match the form that
  // Page returns.
  std::string words;
  for (int i = first; i <= last; ++i) {
    if (!words.empty()) words += ' ';
    words += kSampleWords[static_cast<size_t>(i - 1)];
  }
  return words;
}

// The count must not exceed the 22 sample words, because the range is taken without a check.
std::vector<std::string> FirstSamples(int count) {
  return {kSampleWords.begin(), kSampleWords.begin() + count};
}

// As wide as the 25 characters read at column 40, where the last-word message would be.
const std::string kNoText(25, ' ');

// The page has 18 rows, 6 to 23, so with 22 words four are left over and the paging help must be
// shown.
TEST_F(WordBrowserTest, OpeningShowsTheFirstEighteenWordsInMergedOrder) {
  Store(kSampleWords);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), Sample(1, 18));
  EXPECT_EQ(console->TextAt(3, 24, 28), std::string(28, ' ')) << "the 19th word is not shown";
  EXPECT_EQ(console->CellAt(15, 6), (Cell{'A', PairAttr(secondColour)}));
  EXPECT_EQ(console->CellAt(3, 5).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->CellAt(30, 24).attr.bg, settings.paper[secondColour]);
  EXPECT_TRUE(PagingHelpShown());
  EXPECT_EQ(console->TextAt(34, 21, 39), "use  the Down key  and the PageDown key");
  // Column 43 is the D of Down and column 68 the final n of PageDown, so both key names are seen
  // to be highlighted, while the text starting at 34 keeps the normal colour.
  EXPECT_EQ(console->CellAt(43, 21).attr, PairAttr(keyColour));
  EXPECT_EQ(console->CellAt(68, 21).attr, PairAttr(keyColour));
  EXPECT_EQ(console->CellAt(34, 21).attr, PairAttr(secondColour));
  EXPECT_EQ(Bells(), 0);
}

// A refused paging key rings once, so bells counts the refusals. The help disappears as soon as
// the last word of the store is on the page, even if the page is full.
struct PagingCase {
  const char* name;
  int words;  // the first sample words in the store
  const char* keys;
  int first, last;  // the sample words on the page
  int bells;
  bool help;
  friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }
};

class PagingTest : public WordBrowserTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, MovesForwardUntilTheLastWordIsOnThePage) {
  const PagingCase& c = GetParam();
  Store(FirstSamples(c.words));
  Keys(c.keys);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), Sample(c.first, c.last));
  EXPECT_EQ(Bells(), c.bells);
  EXPECT_EQ(PagingHelpShown(), c.help);
}

// Down drops the first row, turning 1 to 18 into 2 to 19, while PageDown starts right after the
// last row, at 19, with no overlap. What stops both is the last word being visible: with 19 words,
// one Down brings the 19th to the bottom row, and a further Down or PageDown is refused and leaves
// the page alone. Both keys work inside a mode as well.
INSTANTIATE_TEST_SUITE_P(
    Keys, PagingTest,
    ::testing::Values(PagingCase{"Down", 22, "{", 2, 19, 0, true},
                      PagingCase{"PageDown", 22, "}", 19, 22, 0, false},
                      PagingCase{"DownAtTheEnd", 22, "}{", 19, 22, 1, false},
                      PagingCase{"PageDownAtTheEnd", 22, "}}", 19, 22, 1, false},
                      PagingCase{"DownWhileRecording", 22, "1{", 2, 19, 0, true},
                      PagingCase{"PageDownWhileDisplaying", 22, "3}", 19, 22, 0, false},
                      PagingCase{"NineteenthWordIsTheLast", 19, "}", 19, 19, 0, false},
                      PagingCase{"EighteenthRowIsTheLast", 19, "{", 2, 19, 0, false},
                      PagingCase{"DownAfterTheLastRow", 19, "{{", 2, 19, 1, false},
                      PagingCase{"PageDownAfterTheLastRow", 19, "{}", 2, 19, 1, false},
                      PagingCase{"OneShortPage", 5, "{}", 1, 5, 2, false}),
    ByName());

struct FromCase {
  const char* name;
  const char* typed;
  int first, last;
  bool box;  // "the last word in the file"
  friend void PrintTo(const FromCase& c, std::ostream* os) { *os << c.name; }
};

class DisplayFromTest : public WordBrowserTest, public ::testing::WithParamInterface<FromCase> {};

TEST_P(DisplayFromTest, StartsThePageAtTheFirstWordNotBeforeIt) {
  const FromCase& c = GetParam();
  Store(kSampleWords);
  Keys(std::string("3") + c.typed + "\r");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Page(), Sample(c.first, c.last));
  // Only a word beyond the end of the store rings and brings up the message; the page then shows
  // the last word by itself.
  EXPECT_EQ(Bells(), c.box ? 1 : 0);
  EXPECT_EQ(console->TextAt(40, 15, 25), c.box ? "on  top,  on  the  left :" : kNoText);
  EXPECT_EQ(console->TextAt(40, 17, 25), c.box ? "the last word in the file" : kNoText);
  if (c.box) {
    EXPECT_EQ(console->CellAt(40, 17).attr, PairAttr(firstColour));
  }
  // Any page that reaches the 22nd word has nothing after it, so the help must be gone.
  if (c.last == 22) {
    EXPECT_FALSE(PagingHelpShown());
  }
}

// The typed text need not be in the store. MAR and M both lead to MARS, the 21st word, as the
// first one not before them. ABC starts at 4 and fills 18 rows up to 21, one short of the end,
// while ACR starts at 10 and reaches the end with 13 words.
INSTANTIATE_TEST_SUITE_P(Words, DisplayFromTest,
                         ::testing::Values(FromCase{"AWord", "abc", 4, 21, false},
                                           FromCase{"APrefix", "acr", 10, 22, false},
                                           FromCase{"APrefixOfTheNextWord", "mar", 21, 22, false},
                                           FromCase{"ALetter", "m", 21, 22, false},
                                           FromCase{"TheLastWord", "zythum", 22, 22, false},
                                           FromCase{"BeyondTheLastWord", "zzz", 22, 22, true}),
                         ByName());

// The message stays until a key is pressed, and that key is not lost: the Backspace both closes
// the message and shortens ZZZ to ZZ. The cells at columns 31 and 76 must then have the colours of
// the ordinary mode layout again.
TEST_F(WordBrowserTest, TheKeyThatEndsTheLastWordBoxActsAsUsual) {
  Store(kSampleWords);
  Keys("3zzz\r");
  std::string boxText;
  Then([&] {
    boxText = console->TextAt(40, 17, 25);
    Keys("\b");
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(boxText, "the last word in the file") << "the box stays until a key is pressed";
  EXPECT_EQ(Typed(), "ZZ");
  EXPECT_EQ(console->TextAt(40, 17, 25), kNoText);
  EXPECT_EQ(console->CellAt(31, 14).attr.bg, settings.paper[firstColour]);
  EXPECT_EQ(console->CellAt(76, 14).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(Page(), "ZYTHUM");
}

// The field redrawn tells whether the mark must vanish. The page alone can't show this, since a
// needless redraw would give the same words.
struct RefreshCase {
  const char* name;
  const char* keys;  // mode and word; Return follows once the page is marked
  bool redrawn;
  std::string page;
  friend void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }
};

class RefreshTest : public WordBrowserTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(RefreshTest, RedrawsThePageOnlyWhenTheWordFallsWithinIt) {
  const RefreshCase& c = GetParam();
  Store(kSampleWords);
  Keys(c.keys);
  // A mark in the word column that only a redrawing of the page wipes out.
  Then([&] {
    // The mark is below the word rows and left of column 15, so it can't get into what Page reads.
    console->MoveTo(4, 24);
    console->Write("#");
    // Return is queued only now, so the change takes place after the mark has been set.
    Keys("\r");
  });
  EXPECT_FALSE(Run());
  // If the step had not run there would be no mark, and the cases that expect a blank would pass
  // without proving anything.
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(console->CellAt(4, 24).ch, c.redrawn ? ' ' : '#');
  EXPECT_EQ(Page(), c.page);
  EXPECT_TRUE(wordStore.wordFileChanged);
}

// AGD sorts before the 18th word and pushes it off the page; AGF sorts after it and leaves the
// page alone. ZZ comes after the last word, but the page from 19 has free rows, so it is added
// there. After a removal inside the page the 19th word moves up into the last row. googletest
// builds these values when it registers the tests, after static initialisation, so Sample can
// already read kSampleWords.
INSTANTIATE_TEST_SUITE_P(
    Changes, RefreshTest,
    ::testing::Values(
        RefreshCase{"RecordedInside", "1abd", true, Sample(1, 5) + " ABD " + Sample(6, 17)},
        RefreshCase{"RecordedAtTheLastRow", "1agd", true, Sample(1, 17) + " AGD"},
        RefreshCase{"RecordedAfterThePage", "1agf", false, Sample(1, 18)},
        RefreshCase{"RecordedBeforeThePage", "}1aab", false, Sample(19, 22)},
        RefreshCase{"RecordedAfterTheLastWord", "}1zz", true, Sample(19, 22) + " ZZ"},
        RefreshCase{"RemovedInside", "2ace", true, Sample(1, 8) + " " + Sample(10, 19)},
        RefreshCase{"RemovedFirstRow", "2aa", true, Sample(2, 19)},
        RefreshCase{"RemovedAfterThePage", "2mars", false, Sample(1, 18)}),
    ByName());

}  // namespace
}  // namespace tav::test
