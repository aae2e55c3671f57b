// The word file that ships with the program, read by the program's own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/files.h"
#include "grid/grid.h"
#include "support/program_fixture.h"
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
  // The even spread over the second list reaches the end of the alphabet.
  EXPECT_EQ(wordStore.Word(9, wordStore.wordCount[9]).front(), 'Z');
}

TEST_F(BundledWordFileTest, IsInTheWrittenForm) {
  ReadBundledFile();
  EXPECT_TRUE(WrittenForm(wordStore) == ReadFile(kWordFileName))
      << "nothing but the words, in merged order, each followed by '*'";
}

}  // namespace
}  // namespace tav::test
