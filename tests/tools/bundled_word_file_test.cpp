// The word file that ships with the program, read by the program's own reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/files.h"
#include "grid/grid.h"
#include "support/program_fixture.h"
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

TEST_F(BundledWordFileTest, IsSortedAndEveryLengthCanStartAGrid) {
  ReadBundledFile();
  EXPECT_TRUE(wordStore.wordFileSorted) << console->Dump();
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    SCOPED_TRACE(length);
    EXPECT_GE(wordStore.wordCount[length], kMinimumWordCount[length]);
    EXPECT_LE(wordStore.wordCount[length], kCapacity[length]);
  }
}

TEST_F(BundledWordFileTest, IsInTheWrittenForm) {
  ReadBundledFile();
  EXPECT_TRUE(WrittenForm(wordStore) == ReadFile(kWordFileName))
      << "nothing but the words, in merged order, each followed by '*'";
}

}  // namespace
}  // namespace tav::test
