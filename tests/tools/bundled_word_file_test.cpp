#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grid/grid.h"
#include "words/word_store.h"

namespace tav {
namespace {

std::string BundledWordFile() {
  std::ifstream in(std::string(TAVORINE_SOURCE_DIR) + "/data/english/TAVORINE.DIC",
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The words of a word file as the program reads them: every byte that is not
// a capital separates, and runs of 2 to 9 capitals are words.
std::vector<std::string> ReadRuns(const std::string& bytes) {
  std::vector<std::string> words;
  std::string run;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] >= 'A' && bytes[i] <= 'Z') {
      run += bytes[i];
      continue;
    }
    if (run.size() >= kMinWordLength && run.size() <= kMaxWordLength) words.push_back(run);
    run.clear();
  }
  return words;
}

TEST(BundledWordFileTest, IsSortedAndEveryLengthCanStartAGrid) {
  const std::string bytes = BundledWordFile();
  ASSERT_FALSE(bytes.empty());
  std::array<std::vector<std::string>, kMaxWordLength + 1> lists;
  for (const std::string& word : ReadRuns(bytes)) lists[word.size()].push_back(word);
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    SCOPED_TRACE(length);
    const std::vector<std::string>& list = lists[length];
    EXPECT_GE(static_cast<int>(list.size()), kMinimumWordCount[length]);
    EXPECT_LE(static_cast<int>(list.size()), kCapacity[length]);
    for (size_t i = 1; i < list.size(); ++i) {
      ASSERT_TRUE(WordBefore(list[i - 1], list[i])) << list[i - 1] << " " << list[i];
    }
  }
}

TEST(BundledWordFileTest, IsInTheWrittenForm) {
  const std::string bytes = BundledWordFile();
  const std::vector<std::string> words = ReadRuns(bytes);
  std::string written;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      ASSERT_TRUE(WordBefore(words[i - 1], words[i])) << words[i - 1] << " " << words[i];
    }
    written += words[i] + "*";
  }
  EXPECT_TRUE(written == bytes);  // nothing but the words, each followed by '*'
}

}  // namespace
}  // namespace tav
