// The word file that ships with the program, read by the program's own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "console/files.h"
#include "grid/grid.h"
#include "support/program_fixture.h"
#include "tools/fill_formats.h"
#include "tools/word_list_builder.h"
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

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::set<std::string> BundledWords() {
  std::set<std::string> words;
  for (const auto& list :
       WordsOfFile(ReadBytes(std::string(TAVORINE_SOURCE_DIR) + "/data/english/TAVORINE.DIC"))) {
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
// that is also in a words list (at any level) may stand in the file.
TEST(BundledWordsTest, HoldNoWordThatOnlyScowlsOtherListsHave) {
  const std::filesystem::path scowl = "/usr/share/dict/scowl";
  ASSERT_TRUE(std::filesystem::is_directory(scowl)) << "install scowl (scripts/test does)";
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
        ParseWordList(ReadBytes(entry.path()), name, words ? asWords : asAnyForm);
    ASSERT_EQ(list.error, "");
    for (const Offer& offer : list.offers)
      (words ? inWordsLists : inOtherLists).insert(offer.word.Text());
  }
  ASSERT_GT(inOtherLists.size(), 50000u);
  const std::set<std::string> bundled = BundledWords();
  std::vector<std::string> wrong;
  for (const std::string& word : inOtherLists) {
    if (bundled.count(word) != 0 && inWordsLists.count(word) == 0) wrong.push_back(word);
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
}  // namespace tav::test
