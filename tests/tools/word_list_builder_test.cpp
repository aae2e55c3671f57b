/*
 * Checks the way from the text of word lists to the stored words, stage by stage. A line is folded
 * to capitals and given a verdict; a whole list becomes offers, or an error that names a line;
 * several lists are then merged and cut to the room for their word length; the resulting selection
 * feeds a report and a store. Early stages are checked by tables of input and expected result, the
 * merging by made-up two-letter words whose number is also their place in word order. The last
 * test covers the packed form in which words are held.
 */
#include "tools/word_list_builder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tav {
namespace {

// Like the three helpers after it, changes one option and leaves the rest at their defaults, so a
// row with {} in the table below shows the default behaviour.
BuildOptions Join() {
  BuildOptions options;
  options.join = true;
  return options;
}

BuildOptions DropCapitals() {
  BuildOptions options;
  options.dropCapitals = true;
  return options;
}

BuildOptions KeepCapitalised() {
  BuildOptions options;
  options.keepCapitalised = true;
  return options;
}

// The limit itself still passes: with 50, a score of 50 is kept and 49 is dropped. A word without
// a score is kept too.
BuildOptions MinScore(int64_t score) {
  BuildOptions options;
  options.minScore = score;
  return options;
}

struct LineCase {
  const char* line;
  BuildOptions options;
  Verdict verdict;
  // Left "" in the rows that expect a drop, where it is not compared.
  const char* word;  // when kept
  // Rows that leave this out expect no score at all, which is not the same as a score of 0.
  std::optional<int64_t> score = std::nullopt;
};

TEST(ParseListLineTest, FoldsKeepsAndDropsEntries) {
  // Some rows fix which rule wins. "New York" is joined and still falls for its capitals; "a b c d
  // e f g h i j" joins to ten letters, one too many. "ææææa" folds to 4 × 2 + 1 = 9 letters and
  // fits, five æ make 10 and do not. "a;b;5" falls for its character and not its score: the score
  // follows the last ';', which leaves "a;b" as the word. Twenty nines do not fit 64 bits and are
  // a bad score.
  const LineCase cases[] = {
      {"cat", {}, Verdict::kKept, "CAT"},
      {"DNA", {}, Verdict::kKept, "DNA"},
      {"  cat\t\r", {}, Verdict::kKept, "CAT"},
      // Accents dropped, ligatures spelled out.
      {"élève", {}, Verdict::kKept, "ELEVE"},
      {"fête", {}, Verdict::kKept, "FETE"},
      {"noël", {}, Verdict::kKept, "NOEL"},
      {"façade", {}, Verdict::kKept, "FACADE"},
      {"señor", {}, Verdict::kKept, "SENOR"},
      {"über", {}, Verdict::kKept, "UBER"},
      {"ÉCOLE", {}, Verdict::kKept, "ECOLE"},
      {"ete\u0301", {}, Verdict::kKept, "ETE"},  // decomposed (NFD)
      {"\u01E3on", {}, Verdict::kKept, "AEON"},  // ǣ: æ and a macron
      {"æon", {}, Verdict::kKept, "AEON"},
      {"œuvre", {}, Verdict::kKept, "OEUVRE"},
      {"straße", {}, Verdict::kKept, "STRASSE"},
      {"þorn", {}, Verdict::kKept, "THORN"},
      {"øre", {}, Verdict::kKept, "ORE"},
      {"ÿes", {}, Verdict::kKept, "YES"},
      {"łódź", {}, Verdict::kKept, "LODZ"},
      {"şarkı", {}, Verdict::kKept, "SARKI"},
      {"ĳs", {}, Verdict::kKept, "IJS"},
      {"ŉŋĸſž", {}, Verdict::kKept, "NNKSZ"},
      {"ŒUVRE", {}, Verdict::kKept, "OEUVRE"},
      {"ŸVES", {}, Verdict::kKept, "YVES"},
      {"ĿĽŃ", {}, Verdict::kKept, "LLN"},
      {"ŀľń", {}, Verdict::kKept, "LLN"},
      {"Ĺa", {}, Verdict::kCapitalised, ""},
      // ß belongs to either case: a word in capitals may hold it.
      {"STRAßE", {}, Verdict::kKept, "STRASSE"},
      {"STRAßE", DropCapitals(), Verdict::kAllCapitals, ""},
      {"Straße", {}, Verdict::kCapitalised, ""},
      {"straße", DropCapitals(), Verdict::kKept, "STRASSE"},
      {"Źz", {}, Verdict::kCapitalised, ""},
      // The length counts the folded letters.
      {"ææææa", {}, Verdict::kKept, "AEAEAEAEA"},
      {"æææææ", {}, Verdict::kWrongLength, ""},
      {"a", {}, Verdict::kWrongLength, ""},
      {"abcdefghi", {}, Verdict::kKept, "ABCDEFGHI"},
      {"abcdefghij", {}, Verdict::kWrongLength, ""},
      // Any other character drops the word.
      {"r2d2", {}, Verdict::kOtherCharacter, ""},
      {"a&w", {}, Verdict::kOtherCharacter, ""},
      {"αβγ", {}, Verdict::kOtherCharacter, ""},
      {"кот", {}, Verdict::kOtherCharacter, ""},
      {"caféα", {}, Verdict::kOtherCharacter, ""},
      {"ab×", {}, Verdict::kOtherCharacter, ""},
      {"ab÷", {}, Verdict::kOtherCharacter, ""},
      {"e.g.", {}, Verdict::kOtherCharacter, ""},
      // Proper nouns, unless kept.
      {"Paris", {}, Verdict::kCapitalised, ""},
      {"Émile", {}, Verdict::kCapitalised, ""},
      {"McDonald", {}, Verdict::kCapitalised, ""},
      {"iPod", {}, Verdict::kCapitalised, ""},
      {"Paris", KeepCapitalised(), Verdict::kKept, "PARIS"},
      {"Æsir", KeepCapitalised(), Verdict::kKept, "AESIR"},
      // Abbreviations, when asked.
      {"NASA", {}, Verdict::kKept, "NASA"},
      {"NASA", DropCapitals(), Verdict::kAllCapitals, ""},
      {"ÉTÉ", DropCapitals(), Verdict::kAllCapitals, ""},
      {"nasa", DropCapitals(), Verdict::kKept, "NASA"},
      // Phrases, unless joined.
      {"ice cream", {}, Verdict::kPhrase, ""},
      {"aardvark's", {}, Verdict::kPhrase, ""},
      {"x-ray", {}, Verdict::kPhrase, ""},
      {"rock’n’roll", {}, Verdict::kPhrase, ""},
      {"ice cream", Join(), Verdict::kKept, "ICECREAM"},
      {"aardvark's", Join(), Verdict::kKept, "AARDVARKS"},
      {"x-ray", Join(), Verdict::kKept, "XRAY"},
      {"New York", Join(), Verdict::kCapitalised, ""},
      {"a b c d e f g h i j", Join(), Verdict::kWrongLength, ""},
      // Scores.
      {"cat;50", {}, Verdict::kKept, "CAT", 50},
      {"cat ; -3 ", {}, Verdict::kKept, "CAT", -3},
      {"cat;+7", {}, Verdict::kKept, "CAT", 7},
      {"cat;49", MinScore(50), Verdict::kLowScore, ""},
      {"cat;50", MinScore(50), Verdict::kKept, "CAT", 50},
      {"cat", MinScore(50), Verdict::kKept, "CAT"},
      {"cat;x", {}, Verdict::kBadScore, ""},
      {"cat;", {}, Verdict::kBadScore, ""},
      {"cat;5x", {}, Verdict::kBadScore, ""},
      {"cat;99999999999999999999", {}, Verdict::kBadScore, ""},
      {"a;b;5", {}, Verdict::kOtherCharacter, ""},
      {"", {}, Verdict::kBlank, ""},
      {"  \r", {}, Verdict::kBlank, ""},
  };
  for (const LineCase& c : cases) {
    // Adds the line to a failure's message, since the rows share the same checks.
    SCOPED_TRACE(c.line);
    const Entry entry = ParseListLine(c.line, c.options);
    EXPECT_EQ(entry.verdict, c.verdict);
    // For a dropped line the verdict alone counts; what the entry's other fields then hold is left
    // open.
    if (c.verdict == Verdict::kKept) {
      EXPECT_EQ(entry.word, c.word);
      EXPECT_EQ(entry.score, c.score);
    }
  }
}

struct FoldCase {
  const char* text;
  const char* plain;   // folded for any language
  const char* german;  // folded with --lang de
};

class FoldLettersTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldLettersTest, FoldsEveryNormalFormToTheSameCapitals) {
  const FoldCase& c = GetParam();
  const std::optional<FoldedLetters> plain = FoldLetters(c.text, Language::kAny);
  const std::optional<FoldedLetters> german = FoldLetters(c.text, Language::kGerman);
  // Asserted before the values are read, as an empty optional has nothing to compare.
  ASSERT_TRUE(plain.has_value());
  ASSERT_TRUE(german.has_value());
  EXPECT_EQ(plain->capitals, c.plain);
  EXPECT_EQ(german->capitals, c.german);
}

// Each letter in NFC, then in NFD where it decomposes.
INSTANTIATE_TEST_SUITE_P(
    Letters, FoldLettersTest,
    ::testing::Values(
        FoldCase{"\u00E9", "E", "E"}, FoldCase{"e\u0301", "E", "E"},     // é
        FoldCase{"\u00C9", "E", "E"}, FoldCase{"E\u0301", "E", "E"},     // É
        FoldCase{"\u00E7", "C", "C"}, FoldCase{"c\u0327", "C", "C"},     // ç
        FoldCase{"\u00F1", "N", "N"}, FoldCase{"n\u0303", "N", "N"},     // ñ
        FoldCase{"\u0219", "S", "S"}, FoldCase{"s\u0326", "S", "S"},     // ș
        FoldCase{"\u021B", "T", "T"}, FoldCase{"t\u0326", "T", "T"},     // ț
        FoldCase{"\u0151", "O", "O"}, FoldCase{"o\u030B", "O", "O"},     // ő
        FoldCase{"\u0171", "U", "U"}, FoldCase{"u\u030B", "U", "U"},     // ű
        FoldCase{"\u0142", "L", "L"}, FoldCase{"\u0141", "L", "L"},      // ł Ł
        FoldCase{"\u00F8", "O", "O"}, FoldCase{"\u00D8", "O", "O"},      // ø Ø
        FoldCase{"\u00DF", "SS", "SS"}, FoldCase{"\u1E9E", "SS", "SS"},  // ß ẞ
        FoldCase{"\u00E6", "AE", "AE"}, FoldCase{"\u00C6", "AE", "AE"},  // æ Æ
        FoldCase{"\u0153", "OE", "OE"}, FoldCase{"\u0152", "OE", "OE"},  // œ Œ
        FoldCase{"\u00FE", "TH", "TH"}, FoldCase{"\u00DE", "TH", "TH"},  // þ Þ
        FoldCase{"\u0111", "D", "D"}, FoldCase{"\u0131", "I", "I"},      // đ ı
        FoldCase{"\u00E4", "A", "AE"}, FoldCase{"a\u0308", "A", "AE"},   // ä
        FoldCase{"\u00F6", "O", "OE"}, FoldCase{"o\u0308", "O", "OE"},   // ö
        FoldCase{"\u00FC", "U", "UE"}, FoldCase{"u\u0308", "U", "UE"},   // ü
        FoldCase{"\u00C4", "A", "AE"}, FoldCase{"A\u0308", "A", "AE"},   // Ä
        // Whole words, NFC then NFD.
        FoldCase{"\u00C4rger", "ARGER", "AERGER"}, FoldCase{"A\u0308rger", "ARGER", "AERGER"},
        FoldCase{"\u00FCbel", "UBEL", "UEBEL"}, FoldCase{"u\u0308bel", "UBEL", "UEBEL"},
        FoldCase{"T\u00F6ne", "TONE", "TOENE"}, FoldCase{"To\u0308ne", "TONE", "TOENE"},
        FoldCase{"Stra\u00DFe", "STRASSE", "STRASSE"},
        FoldCase{"\u0219coal\u0103", "SCOALA", "SCOALA"},
        FoldCase{"s\u0326coala\u0306", "SCOALA", "SCOALA"}));

TEST(FoldLettersTest, DropsWordsWithALetterOfAnotherScript) {
  for (const char* text :
       {"\u03B1\u03B2", "caf\u00E9\u03B1", "\u043A\u043E\u0442", "ab\u00D7", "r2d2"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(FoldLetters(text, Language::kAny).has_value());
    EXPECT_FALSE(FoldLetters(text, Language::kGerman).has_value());
  }
}

TEST(ParseWordListTest, KeepsEachWordOnceAtItsFirstLineWithItsBestScore) {
  // The byte order mark is a literal of its own because a hex escape takes in all hex digits that
  // follow, and "cafe" consists of them. The three spellings of CAFE, scored 10, 40 and 20, become
  // one offer in first place with 40. Poland and "ice cream" are dropped without an error.
  const ListWords list = ParseWordList(
      "\xEF\xBB\xBF"
      "cafe;10\r\nPoland\ntea;3\ncafé;40\ncafe;20\nice cream\nzoo",
      "list.txt", {});
  ASSERT_EQ(list.error, "");
  // Asserted, since the lines below index the offers.
  ASSERT_EQ(list.offers.size(), 3u);
  EXPECT_EQ(list.offers[0].word.Text(), "CAFE");
  EXPECT_EQ(list.offers[0].score, 40);
  EXPECT_EQ(list.offers[1].word.Text(), "TEA");
  EXPECT_EQ(list.offers[1].score, 3);
  EXPECT_EQ(list.offers[2].word.Text(), "ZOO");  // the last line needs no line break
  // In an offer a missing score counts as 0, whereas ParseListLine reports that there was none.
  EXPECT_EQ(list.offers[2].score, 0);
}

TEST(ParseWordListTest, NamesTheLineOfInvalidUtf8OrABadScore) {
  const struct {
    const char* bytes;
    const char* error;
  } cases[] = {
      {"ab\ncd\n\xFF\n", "list.txt:3: invalid UTF-8"},
      {"ab\nz\xC0\xAF\n", "list.txt:2: invalid UTF-8"},       // overlong '/'
      {"\xED\xA0\x80\n", "list.txt:1: invalid UTF-8"},        // a surrogate
      {"ab\n\xF4\x90\x80\x80", "list.txt:2: invalid UTF-8"},  // above U+10FFFF
      {"ab\ncaf\xC3", "list.txt:2: invalid UTF-8"},           // cut short
      {"ab\ncaf\xC3\nab", "list.txt:2: invalid UTF-8"},       // cut by the line break
      {"ab\n\xBF\n", "list.txt:2: invalid UTF-8"},            // a stray continuation
      {"ab\ncd\nef;1.5\n", "list.txt:3: the score after ';' is not an integer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(ParseWordList(c.bytes, "list.txt", {}).error, c.error);
  }
  // Valid UTF-8 outside the Latin letters, here a four-byte character, merely drops its word and
  // is no error.
  EXPECT_EQ(ParseWordList("caf\xC3\xA9\n\xF0\x9F\x98\x80\n", "list.txt", {}).error, "");
}

// The even rows fit a split of the list into `keep` equal shares, taking the middle of each,
// rounded down. For 4 keep 3 the middles are 0.67, 2 and 3.33, hence 0, 2 and 3; for 1000 keep 2
// they are 250 and 750. Asking for more than there is gives every position, asking for none gives
// an empty list.
TEST(CutPositionsTest, SpreadsEvenlyOrKeepsTheHead) {
  const struct {
    size_t count, keep;
    CutRule cut;
    std::vector<size_t> positions;
  } cases[] = {
      {10, 5, CutRule::kEven, {1, 3, 5, 7, 9}},
      {10, 5, CutRule::kHead, {0, 1, 2, 3, 4}},
      {4, 3, CutRule::kEven, {0, 2, 3}},
      {1000, 2, CutRule::kEven, {250, 750}},
      {3, 5, CutRule::kEven, {0, 1, 2}},
      {3, 3, CutRule::kHead, {0, 1, 2}},
      {7, 0, CutRule::kEven, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " keep " << c.keep);
    EXPECT_EQ(CutPositions(c.count, c.keep, c.cut), c.positions);
  }
}

// Word i of the 676 two-letter words: "AA", "AB", ...
std::string TwoLetters(int i) {
  // Good for 0 to 675; a higher number would take the first letter past Z. 499 is 19 × 26 + 5 and
  // gives "TF".
  return {static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
}

// Offers `count` words from number `first` on, in word order. The default score of 0 is what a
// parsed line without a score gets.
ListWords TwoLetterList(int first, int count, int64_t score = 0) {
  ListWords list;
  for (int i = first; i < first + count; ++i) list.offers.push_back({TwoLetters(i), score});
  return list;
}

// Takes a copy and sorts it by WordBefore, for expected words that are gathered in order of
// preference and not in word order.
std::vector<std::string> Sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end(), WordBefore);
  return words;
}

TEST(SelectWordsTest, EarlierListsWinAndTheOverflowingListIsCutByTheRule) {
  // 250 words, then a list whose first 50 words repeat the first list's
  // and whose 100 others overflow the capacity of 300 by 50.
  const ListWords first = TwoLetterList(0, 250);
  ListWords second = TwoLetterList(0, 50);
  const ListWords fresh = TwoLetterList(400, 100);
  second.offers.insert(second.offers.end(), fresh.offers.begin(), fresh.offers.end());
  // Length 2 is full when this list is reached, so its ten pairs are offered and none is kept. CAT
  // is three letters long and has room of its own.
  ListWords third = TwoLetterList(600, 10);
  third.offers.push_back({"CAT", 0});

  for (CutRule cut : {CutRule::kEven, CutRule::kHead}) {
    SCOPED_TRACE(cut == CutRule::kEven ? "even" : "head");
    std::vector<std::string> expected;
    for (int i = 0; i < 250; ++i) expected.push_back(TwoLetters(i));
    // The cut is taken over the 100 fresh words, not the 150 of the list: the 50 repeats are taken
    // out first and use up neither room nor positions.
    for (size_t i : CutPositions(100, 50, cut))
      expected.push_back(TwoLetters(400 + static_cast<int>(i)));
    const Selection selection = SelectWords({first, second, third}, cut);
    EXPECT_EQ(selection.kept[2], Sorted(expected));
    // 250 + 100 + 10, the third list's pairs included although none of them fits.
    EXPECT_EQ(selection.offered[2], 360);  // the repeats are offered once
    EXPECT_EQ(selection.kept[3], std::vector<std::string>{"CAT"});
  }
  // The even cut reaches the end of the list; the head does not.
  EXPECT_EQ(SelectWords({first, second}, CutRule::kEven).kept[2].back(), TwoLetters(499));
  // The head keeps numbers 400 to 449; the even cut takes 50 of 100, with the last at position 99,
  // number 499.
  EXPECT_EQ(SelectWords({first, second}, CutRule::kHead).kept[2].back(), TwoLetters(449));
}

TEST(SelectWordsTest, AFirstListOverTheCapacityLeavesNoRoomForLaterOnes) {
  // 400 words compete for 300 places, so the cut falls on the first list and the five words of the
  // second find nothing left.
  const Selection selection =
      SelectWords({TwoLetterList(0, 400), TwoLetterList(500, 5)}, CutRule::kEven);
  std::vector<std::string> expected;
  // Needs no sorting: the positions rise, and so do the words with them.
  for (size_t i : CutPositions(400, 300, CutRule::kEven))
    expected.push_back(TwoLetters(static_cast<int>(i)));
  EXPECT_EQ(selection.kept[2], expected);
  // 400 + 5: words that had no chance of a place still count as offered.
  EXPECT_EQ(selection.offered[2], 405);
}

TEST(SelectWordsTest, ARoomBelowTheCapacityLimitsEveryLengthAndKeepsTheSpread) {
  // Indexed by word length, with no room at 0 and 1. The argument is a percentage of the capacity:
  // 90 makes 270 of the 300 places for two letters.
  EXPECT_EQ(RoomLimits(90), (std::array<int, kMaxWordLength + 1>{0, 0, 270, 675, 1620, 2970, 4590,
                                                                 5670, 4590, 5130}));
  EXPECT_EQ(RoomLimits(100), kCapacity);
  EXPECT_EQ(RoomLimits(1)[5], 33);  // rounded down
  // 250 common words, then 100 more from a second list: 20 of those fit.
  const ListWords common = TwoLetterList(0, 250);
  const ListWords more = TwoLetterList(400, 100);
  const Selection selection = SelectWords({common, more}, CutRule::kEven, 90);
  EXPECT_EQ(selection.limit[2], 270);
  std::vector<std::string> expected;
  for (int i = 0; i < 250; ++i) expected.push_back(TwoLetters(i));
  // 20 of 100 is one word in five, the middle of each share at 2.5, 7.5 and so on, rounded down to
  // 2, 7 up to 97.
  for (size_t i : CutPositions(100, 20, CutRule::kEven))
    expected.push_back(TwoLetters(400 + static_cast<int>(i)));
  EXPECT_EQ(selection.kept[2], Sorted(expected));
  EXPECT_EQ(selection.kept[2].back(), TwoLetters(497)) << "the spread reaches the list's end";
}

TEST(SelectionReportTest, CountsTheDroppedEntriesAndTheRoomLeft) {
  // Two words of three letters are kept. The Greek word and "r2d2" share one reason, while Paris
  // and "ice cream" have one each, which tries the plural and the singular wording.
  const ListWords list =
      ParseWordList("cat\nParis\n\u03B1\u03B2\u03B3\ndog\nice cream\nr2d2\n", "list.txt", {});
  const std::string report = SelectionReport(SelectWords({list}, CutRule::kEven, 90));
  // The row for length 3: two offered and two kept, the limit of 675 at 90 percent, the capacity
  // of 750, and 748 places left. What is left is counted from the capacity, not from the limit.
  EXPECT_NE(report.find("     3       2        2     675       750     748\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("dropped: 2 entries with a character that is not a Latin letter\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("dropped: 1 entry with blanks, apostrophes or hyphens"), std::string::npos);
  EXPECT_NE(report.find("dropped: 1 entry mixing capitals and small letters"), std::string::npos);
}

TEST(SelectWordsTest, HigherScoresWinWithinAList) {
  // 300 words scored 1, then 100 scored 9: the 100 come first, and the cut
  // of 200 falls among the 300.
  ListWords list = TwoLetterList(0, 300, 1);
  const ListWords best = TwoLetterList(300, 100, 9);
  list.offers.insert(list.offers.end(), best.offers.begin(), best.offers.end());
  for (CutRule cut : {CutRule::kEven, CutRule::kHead}) {
    std::vector<std::string> expected;
    for (int i = 300; i < 400; ++i) expected.push_back(TwoLetters(i));
    // The 100 best take their places whole, which leaves 300 - 100 = 200, and the rule is applied
    // to the 300 words of score 1 alone.
    for (size_t i : CutPositions(300, 200, cut))
      expected.push_back(TwoLetters(static_cast<int>(i)));
    EXPECT_EQ(SelectWords({list}, cut).kept[2], Sorted(expected));
  }
}

TEST(BuildStoreTest, HoldsTheSelectionInWordOrderWithItsLastWord) {
  Selection selection;
  // The words are given per length and already in order, as a selection holds them.
  selection.kept[2] = {"AB", "AC"};
  selection.kept[3] = {"ABC"};
  selection.kept[9] = {"ABCDEFGHI"};
  const WordStore store = BuildStore(selection);
  EXPECT_EQ(store.wordCount[2], 2);
  // Words of a length are numbered from 1, so number 2 is the second one, "AC".
  EXPECT_EQ(store.Word(2, 2), "AC");
  EXPECT_EQ(store.wordCount[4], 0);
  // Last in word order across the lengths, not the longest: "AC" comes after "ABCDEFGHI" because C
  // follows B.
  EXPECT_EQ(store.lastWord, "AC");
  // The written form mixes the lengths into one word order, a shorter word before those it begins,
  // with '*' after each word.
  EXPECT_EQ(WrittenForm(store), "AB*ABC*ABCDEFGHI*AC*");
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Words as long as the fill command takes, packed and back, in word order.
TEST(PackedWordTest, KeepsWordsOfUpToTwentySixLettersInWordOrder) {
  // Three of these agree in their first 13 letters and differ at the 14th, so the order has to
  // hold deep into a word. Length does not decide: the 26 letters with N in that place come before
  // the 14 letters ending in Z.
  const std::vector<std::string> ordered = {"A",
                                            "AB",
                                            "ABCDEFGHIJKLM",
                                            "ABCDEFGHIJKLMA",
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                            "ABCDEFGHIJKLMZ",
                                            "B",
                                            "ZZZZZZZZZZZZZZZZZZZZZZZZZZ"};
  for (size_t i = 0; i < ordered.size(); ++i) {
    const PackedWord word(ordered[i]);
    EXPECT_EQ(word.Text(), ordered[i]);
    EXPECT_EQ(word.size(), ordered[i].size());
    // Comparing neighbours is enough, since the order carries over from one pair to the next.
    if (i > 0) {
      EXPECT_TRUE(PackedWord(ordered[i - 1]) < word) << ordered[i];
    }
  }
  // Letters past the 26th are cut off without an error, so 27 come back as 26.
  EXPECT_EQ(PackedWord(std::string(27, 'Q')).Text(), std::string(26, 'Q'));
}

}  // namespace
}  // namespace tav
