// The word file installed beside the program, found from where it runs.
#include "shell/installed_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/program_fixture.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

class InstalledWordsTest : public ProgramTest {};

TEST_F(InstalledWordsTest, TheWordFileUnderThePrefixOfTheProgramIsFound) {
  // The path goes from the program's bin folder up to the prefix and down into share/tavorine.
  fs::create_directories("prefix/bin");
  fs::create_directories("prefix/share/tavorine");
  const std::string program = fs::absolute("prefix/bin/tavorine").string();
  const std::string installed = fs::absolute("prefix/share/tavorine/TAVORINE.DIC").string();
  // Only this one path is ruled out, so a word file found in some other place does not fail the
  // check.
  EXPECT_NE(InstalledWordFile(program), std::optional<std::string>(installed)) << "none yet";
  fs::create_directory(installed);
  EXPECT_NE(InstalledWordFile(program), std::optional<std::string>(installed)) << "a folder";
  fs::remove(installed);
  WriteFile(installed, "CAT*");
  EXPECT_EQ(InstalledWordFile(program), std::optional<std::string>(installed));
}

TEST_F(InstalledWordsTest, NoHintWhereTheFolderHasAWordFile) {
  WriteFile("TAVORINE.DIC", "");
  EXPECT_EQ(InstalledWordFileHint(), "");
  // The name must be free before the link is made. A check that follows the link would find
  // nothing, so the link itself has to count as the file.
  fs::remove("TAVORINE.DIC");
  fs::create_symlink("nowhere", "TAVORINE.DIC");
  EXPECT_EQ(InstalledWordFileHint(), "") << "a dangling link is a word file that cannot be read";
}

}  // namespace
}  // namespace tav::test
