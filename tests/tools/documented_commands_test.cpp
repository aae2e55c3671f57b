// The commands of docs/word-files.md that make word files from Debian's
// French, German and SCOWL lists, run as written in a home folder of their
// own, and the files they make read by the program's own reader.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "console/files.h"
#include "grid/grid.h"
#include "support/program_fixture.h"
#include "tools/word_list_builder.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

std::string SourceFile(const std::string& name) {
  std::ifstream in(fs::path(TAVORINE_SOURCE_DIR) / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The lines of the ```sh blocks of a Markdown text.
std::vector<std::string> ShellLines(const std::string& markdown) {
  std::vector<std::string> lines;
  std::istringstream in(markdown);
  bool inShell = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      inShell = !inShell && line == "```sh";
    } else if (inShell) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The documented commands that write a word file into a folder of the home
// folder, with the mkdir lines that make such folders.
std::vector<std::string> HomeFolderCommands() {
  std::vector<std::string> commands;
  for (const std::string& line : ShellLines(SourceFile("docs/word-files.md"))) {
    if (line.starts_with("mkdir -p ~/") ||
        (line.starts_with("build/tavorine-words ") && line.find(" -o ~/") != std::string::npos)) {
      commands.push_back(line);
    }
  }
  return commands;
}

// The word after "-o", with ~ standing for `home`.
fs::path OutputOf(const std::string& command, const fs::path& home) {
  const size_t start = command.find(" -o ~/") + 6;
  return home / command.substr(start, command.find(' ', start) - start);
}

class DocumentedCommandsTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The top of a repository where build/tavorine-words is built, and a
    // home where scripts/run has left the English file.
    fs::create_directories("repository/build");
    fs::create_symlink(TAVORINE_WORDS_BINARY, "repository/build/tavorine-words");
    home = fs::absolute("home");
    fs::create_directories(home / ".local/share/tavorine");
    fs::copy_file(fs::path(TAVORINE_SOURCE_DIR) / "data/english/TAVORINE.DIC",
                  home / ".local/share/tavorine/TAVORINE.DIC");
  }

  // Runs one command line with sh, as typed at the top of the repository.
  int Shell(const std::string& command) {
    EXPECT_EQ(command.find('\''), std::string::npos);
    const std::string line = "cd repository && HOME='" + home.string() + "' sh -c '" + command +
                             "' >/dev/null 2>'" + fs::absolute("report").string() + "'";
    const int status = std::system(line.c_str());
    report = ReadFile("report");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Reads a word file as the program does at start.
  void ReadWithTheProgram(const fs::path& path) {
    wordStore = WordStore{};
    ByteReader file;
    ASSERT_EQ(file.Open(path.string()), 0);
    console->Press(kEnter);
    ReadWordFile(file);
  }

  fs::path home;
  std::string report;
};

// The words of a list spelled with letters beyond A-Z, folded as the
// command folds them, that the store holds.
int StoredFoldedWords(const std::string& list, Language language) {
  std::unordered_set<std::string> stored;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    for (int i = 1; i <= wordStore.wordCount[length]; ++i)
      stored.emplace(wordStore.Word(length, i));
  }
  std::ifstream in(list);
  int found = 0;
  for (std::string line; std::getline(in, line);) {
    const bool plain = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (plain) continue;
    const auto folded = FoldLetters(line, language);
    if (folded && stored.contains(folded->capitals)) ++found;
  }
  return found;
}

TEST_F(DocumentedCommandsTest, FrenchAndGermanFilesAreMadeAsTheDocsSay) {
  const std::vector<std::string> commands = HomeFolderCommands();
  int intoRunFolder = 0;
  int intoOtherFolder = 0;
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    if (command.starts_with("mkdir")) {
      ASSERT_EQ(Shell(command), 0) << report;
      continue;
    }
    const bool german = command.find("/usr/share/dict/ngerman") != std::string::npos;
    const std::string list = german ? "/usr/share/dict/ngerman" : "/usr/share/dict/french";
    ASSERT_TRUE(german || command.find(list) != std::string::npos);
    ASSERT_TRUE(fs::exists(list)) << "install wfrench and wngerman (scripts/test does)";
    const fs::path output = OutputOf(command, home);
    const bool runFolder = output == home / ".local/share/tavorine/TAVORINE.DIC";
    (runFolder ? intoRunFolder : intoOtherFolder) += 1;
    ASSERT_EQ(command.find("--force") != std::string::npos, runFolder)
        << "--force where, and only where, a word file is already there";
    if (runFolder) {
      // Without --force the file that scripts/run left is kept.
      const std::string before = ReadFile(output.string());
      std::string unforced = command;
      unforced.erase(unforced.find(" --force"), 8);
      EXPECT_EQ(Shell(unforced), 2);
      EXPECT_NE(report.find("exists; --force replaces it"), std::string::npos) << report;
      EXPECT_EQ(ReadFile(output.string()), before);
    }

    ASSERT_EQ(Shell(command), 0) << report;
    ASSERT_NO_FATAL_FAILURE(ReadWithTheProgram(output));
    EXPECT_TRUE(wordStore.wordFileSorted);
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      SCOPED_TRACE(length);
      EXPECT_GE(wordStore.wordCount[length], kMinimumWordCount[length]);
      EXPECT_LE(wordStore.wordCount[length], kCapacity[length] * 90 / 100);
    }
    EXPECT_EQ(command.find("--lang de") != std::string::npos, german);
    EXPECT_GE(StoredFoldedWords(list, german ? Language::kGerman : Language::kAny), 1000)
        << "the words with accents (and in German with ä, ö, ü, ß) are in";
  }
  EXPECT_EQ(intoRunFolder, 2) << "French and German into the folder of scripts/run";
  EXPECT_EQ(intoOtherFolder, 2) << "French and German into a folder of one's choosing";
}

// The word files of other SCOWL spellings and the scored list for the fill.
TEST_F(DocumentedCommandsTest, ScowlCommandsMakeWordFilesAndAScoredListAsTheDocsSay) {
  ASSERT_TRUE(fs::is_directory("/usr/share/dict/scowl")) << "install scowl (scripts/test does)";
  int run = 0;
  for (const std::string& line : ShellLines(SourceFile("docs/word-files.md"))) {
    if (line.find("/usr/share/dict/scowl") == std::string::npos) continue;
    SCOPED_TRACE(line);
    ASSERT_EQ(Shell(line), 0) << report;
    ++run;
  }
  EXPECT_EQ(run, 3);
  for (const char* file : {"repository/british.dic", "repository/canadian.dic"}) {
    SCOPED_TRACE(file);
    ASSERT_NO_FATAL_FAILURE(ReadWithTheProgram(file));
    EXPECT_TRUE(wordStore.wordFileSorted);
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      EXPECT_GE(wordStore.wordCount[length], kMinimumWordCount[length]) << length;
    }
  }
  const std::string british = ReadFile("repository/british.dic");
  EXPECT_NE(british.find("*COLOUR*"), std::string::npos);
  EXPECT_EQ(british.find("*COLOR*"), std::string::npos);
  const std::string scored = ReadFile("repository/british.txt");
  EXPECT_NE(scored.find("\ncolour;90\n"), std::string::npos);
  EXPECT_EQ(scored.find("\ncolor;"), std::string::npos);
  EXPECT_EQ(scored.find(";5\n"), std::string::npos) << "no level 95";
}

TEST_F(DocumentedCommandsTest, TheReadmeGivesOneOfTheDocumentedCommands) {
  const std::vector<std::string> commands = HomeFolderCommands();
  int found = 0;
  for (const std::string& line : ShellLines(SourceFile("README.md"))) {
    if (!line.starts_with("build/tavorine-words")) continue;
    ++found;
    EXPECT_NE(std::find(commands.begin(), commands.end(), line), commands.end()) << line;
  }
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace tav::test
