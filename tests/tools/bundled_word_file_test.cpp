// The word file that ships with the program, read by the program's own reader.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "files/files.h"
#include "grid/grid.h"
#include "support/file_bytes.h"
#include "support/program_fixture.h"
#include "tools/fill_formats.h"
#include "tools/word_list_builder.h"
#include "tools/word_rules.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

class BundledWordFileTest : public ProgramTest {
 protected:
  void ReadBundledFile() {
    std::filesystem::copy_file(std::string(TAVORINE_SOURCE_DIR) + "/data/english/TAVORINE.DIC",
                               kWordFileName);
    ByteReader file;
    ASSERT_EQ(file.Open(kWordFileName), 0);
    console->Press(kEnter);
    ReadWordFile(file);
  }
};

// Every length can start a grid, and at most 90 % of each capacity is used,
// so that words of every length can still be recorded.
TEST_F(BundledWordFileTest, IsSortedAndEveryLengthCanStartAGridAndTakeMoreWords) {
  ReadBundledFile();
  EXPECT_TRUE(wordStore.wordFileSorted) << console->Dump();
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    SCOPED_TRACE(length);
    EXPECT_GE(wordStore.wordCount[length], kMinimumWordCount[length]);
    EXPECT_LE(wordStore.wordCount[length], kCapacity[length] * 90 / 100);
  }
  // The even spread over the last level taken reaches the end of the alphabet.
  EXPECT_EQ(wordStore.Word(9, wordStore.wordCount[9]).front(), 'Z');
}

TEST_F(BundledWordFileTest, IsInTheWrittenForm) {
  ReadBundledFile();
  EXPECT_TRUE(WrittenForm(wordStore) == ReadFile(kWordFileName))
      << "nothing but the words, in merged order, each followed by '*'";
}

std::set<std::string> BundledWords() {
  std::set<std::string> words;
  for (const auto& list : WordsOfFile(BundledWordFile())) {
    words.insert(list.begin(), list.end());
  }
  return words;
}

// What fills made with the wamerican lists held: abbreviations and Roman numerals.
TEST(BundledWordsTest, HoldNoneOfTheAbbreviationsAndNumeralsOfEarlierFills) {
  const std::set<std::string> words = BundledWords();
  ASSERT_GT(words.size(), 20000u);
  for (const char* word : {"PCT", "RTE", "HRS", "DPI", "ADV", "LII", "LXII", "DD"}) {
    EXPECT_EQ(words.count(word), 0u) << word;
  }
}

// SCOWL's lists other than the words lists: abbreviations, contractions,
// proper names, upper-case words, Roman numerals, hacker words. A spelling
// that is also in a words list (at any level) may stand in the file, and so
// may two letters that WordNet heads a synset with (AA the lava, LI the
// measure), as the rule against abbreviations has it.
TEST(BundledWordsTest, HoldNoWordThatOnlyScowlsOtherListsHave) {
  const std::filesystem::path scowl = "/usr/share/dict/scowl";
  ASSERT_TRUE(std::filesystem::is_directory(scowl)) << "install scowl (scripts/test does)";
  const std::filesystem::path noun = "/usr/share/wordnet/data.noun";
  ASSERT_TRUE(std::filesystem::is_regular_file(noun)) << "install wordnet-base (scripts/test does)";
  WordNetFacts wordnet;
  ReadWordNetData(FileBytes(noun), kNoun, wordnet);
  BuildOptions asWords;
  BuildOptions asAnyForm;
  asAnyForm.join = true;
  asAnyForm.keepCapitalised = true;
  std::set<std::string> inWordsLists;
  std::set<std::string> inOtherLists;
  for (const auto& entry : std::filesystem::directory_iterator(scowl)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("english-") && !name.starts_with("american-") &&
        !name.starts_with("special-")) {
      continue;
    }
    const bool words = name.find("-words.") != std::string::npos;
    const ListWords list =
        ParseWordList(FileBytes(entry.path()), name, words ? asWords : asAnyForm);
    ASSERT_EQ(list.error, "");
    for (const Offer& offer : list.offers)
      (words ? inWordsLists : inOtherLists).insert(offer.word.Text());
  }
  ASSERT_GT(inOtherLists.size(), 50000u);
  const std::set<std::string> bundled = BundledWords();
  std::vector<std::string> wrong;
  for (const std::string& word : inOtherLists) {
    const bool named = word.size() == 2 && wordnet.heads.count(word) != 0;
    if (bundled.count(word) != 0 && inWordsLists.count(word) == 0 && !named) {
      wrong.push_back(word);
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The offensive-word list the file is made without, as
// scripts/need-offensive-list installs it.
TEST(BundledWordsTest, HoldNoWordOfTheOffensiveList) {
  const std::filesystem::path list =
      std::string(TAVORINE_SOURCE_DIR) + "/build-words/node_modules/naughty-words/en.json";
  if (!std::filesystem::is_regular_file(list)) {
    GTEST_SKIP() << "no offensive-word list: scripts/need-offensive-list installs it";
  }
  const std::unordered_set<std::string> offensive = ParseOffensiveList(FileBytes(list));
  ASSERT_GT(offensive.size(), 250u);
  std::vector<std::string> found;
  for (const std::string& word : BundledWords()) {
    if (offensive.count(word) != 0) found.push_back(word);
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

// The entries of SCOWL's abbreviation lists written as abbreviations (in
// capitals or with full stops: LM, Ph.D.) that SCOWL's words lists hold
// only beyond their common levels (50), and the Roman numerals: the file
// holds one only when WordNet knows it, or the word it is the plural of, in
// small letters (TAU, ROC; not LM, which WordNet writes beside LUMEN).
TEST(BundledWordsTest, HoldNoAbbreviationOrNumeralOfScowlsListsThatIsRare) {
  const std::filesystem::path scowl = "/usr/share/dict/scowl";
  if (!std::filesystem::is_directory(scowl)) GTEST_SKIP() << "no SCOWL lists: install scowl";
  const std::filesystem::path wordnet = "/usr/share/wordnet";
  if (!std::filesystem::is_regular_file(wordnet / "data.noun")) {
    GTEST_SKIP() << "no WordNet: install wordnet-base";
  }
  WordNetFacts facts;
  for (const auto& [name, part] : {std::pair{"noun", kNoun}, std::pair{"verb", kVerb},
                                   std::pair{"adj", kAdjective}, std::pair{"adv", kAdverb}}) {
    ReadWordNetData(FileBytes(wordnet / (std::string("data.") + name)), part, facts);
  }
  const auto known = [&](const std::string& word) {
    const bool shortForm =
        word.size() == 2 && facts.heads.count(word) == 0 && facts.ownTwoLetters.count(word) == 0;
    return (facts.forms.count(word) != 0 && !shortForm) ||
           (word.ends_with('S') && facts.forms.count(word.substr(0, word.size() - 1)) != 0);
  };
  std::set<std::string> common;
  std::set<std::string> abbreviations;
  BuildOptions plain;
  for (const auto& entry : std::filesystem::directory_iterator(scowl)) {
    const std::string name = entry.path().filename().string();
    const std::string kind = name.substr(0, name.rfind('.'));
    const int level = std::atoi(name.substr(name.rfind('.') + 1).c_str());
    const std::string bytes = FileBytes(entry.path());
    if ((kind == "english-words" || kind == "american-words") && level <= 50) {
      for (const Offer& offer : ParseWordList(bytes, name, plain).offers)
        common.insert(offer.word.Text());
    }
    const bool numerals = kind == "special-roman-numerals";
    if (kind != "english-abbreviations" && kind != "american-abbreviations" && !numerals) continue;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
      std::string letters;
      bool small = false;
      for (char c : line) {
        if (c != '.') letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        small |= c >= 'a' && c <= 'z';
      }
      if (numerals || !small || line.find('.') != std::string::npos) abbreviations.insert(letters);
    }
  }
  ASSERT_GT(abbreviations.size(), 2000u);
  std::vector<std::string> found;
  for (const std::string& word : BundledWords()) {
    if (abbreviations.count(word) != 0 && common.count(word) == 0 && !known(word)) {
      found.push_back(word);
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{});
}

// What fills made with the earlier file held: letters' plurals, symbols and
// units, foreign fragments, inflections not in use, offensive words.
TEST(BundledWordsTest, HoldNoneOfTheWordsSettersSentBack) {
  const std::set<std::string> words = BundledWords();
  for (const char* word :
       {"ES",    "RS",  "GS",  "CS",  "SS",        "LM",        "LN",        "MF",
        "OD",    "PS",  "KB",  "MB",  "LX",        "NE",        "SI",        "DE",
        "TA",    "OI",  "MIC", "HOS", "HOSTESSED", "CHOPPERED", "SQUATTEST", "SPRIEST",
        "VICED", "FAG", "WOG", "WOP", "YID",       "SLUT",      "WHORE"}) {
    EXPECT_EQ(words.count(word), 0u) << word;
  }
  for (const char* word : {"AM", "IN", "US", "OX", "PI", "AI", "KINDER", "WELL", "BILL", "SPADE"}) {
    EXPECT_EQ(words.count(word), 1u) << word;
  }
}

}  // namespace
}  // namespace tav::test
