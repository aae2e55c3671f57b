// Every command that README.md, docs/*.md and the manual pages' EXAMPLES
// give, run as written (the French, German and SCOWL word files of
// docs/word-files.md read by the program's own reader), or named with the
// test that runs it or why it needs a terminal.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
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
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

std::string SourceFile(const std::string& name) {
  return FileBytes(SourcePath(name));
}

// The lines of the ```sh blocks of a Markdown text; with `breaks`, an empty
// line after each block.
std::vector<std::string> ShellLines(const std::string& markdown, bool breaks = false) {
  std::vector<std::string> lines;
  std::istringstream in(markdown);
  bool inShell = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      if (inShell && breaks) lines.emplace_back();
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
  EXPECT_EQ(run, 4);
  for (const char* file :
       {"repository/british.dic", "repository/canadian.dic", "repository/british-setter.dic"}) {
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
  const std::string setter = ReadFile("repository/british-setter.dic");
  EXPECT_NE(setter.find("*COLOUR*"), std::string::npos);
  EXPECT_EQ(setter.find("*ES*"), std::string::npos) << "a letter's plural";
  EXPECT_NE(british.find("*ES*"), std::string::npos);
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

// The command lines of a manual page's EXAMPLES: between .nf and .fi, the
// escapes undone and the lines continued with \e joined.
std::vector<std::string> ManualExamples(const std::string& page) {
  std::vector<std::string> commands;
  std::istringstream in(page);
  bool examples = false;
  bool block = false;
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".SH ")) examples = line == ".SH EXAMPLES";
    if (!examples) continue;
    if (line == ".nf" || line == ".fi") {
      block = line == ".nf";
      if (!block) commands.emplace_back();  // the end of an example
      continue;
    }
    if (!block) continue;
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex("^ +"), "");
    const bool continued = line.ends_with("\\e");
    if (continued) line.resize(line.size() - 2);
    pending += line;
    if (!continued) commands.push_back(std::exchange(pending, {}));
  }
  return commands;
}

// Every documented command, its comment left out; an empty line after each
// block of commands that are typed one after the other.
std::vector<std::string> DocumentedCommands() {
  std::vector<std::string> commands;
  std::vector<std::string> markdown = {"README.md"};
  for (const auto& entry : fs::directory_iterator(fs::path(TAVORINE_SOURCE_DIR) / "docs")) {
    if (entry.path().extension() == ".md")
      markdown.push_back("docs/" + entry.path().filename().string());
  }
  for (const std::string& name : markdown) {
    for (const std::string& line : ShellLines(SourceFile(name), true)) {
      commands.push_back(std::regex_replace(line, std::regex(R"( +# .*$)"), ""));
    }
  }
  for (const char* page :
       {"man/tavorine.1", "man/tavorine-export.1", "man/tavorine-fill.1", "man/tavorine-words.1"}) {
    for (const std::string& line : ManualExamples(SourceFile(page))) commands.push_back(line);
  }
  return commands;
}

// How a documented command is checked: run here with its exit code, or
// where it is run and why not here.
struct Documented {
  const char* command;
  std::optional<int> code;             // run here, expecting this exit code
  const char* elsewhere = "";          // otherwise the test that runs it, or why none can
  bool wordFileHere = false;           // the folder holds TAVORINE.DIC first
  std::vector<const char*> made = {};  // files the command makes
};

constexpr const char* kByTheWordFileTests =
    "DocumentedCommandsTest.FrenchAndGermanFilesAreMadeAsTheDocsSay";
constexpr const char* kByTheScowlTest =
    "DocumentedCommandsTest.ScowlCommandsMakeWordFilesAndAScoredListAsTheDocsSay";
constexpr const char* kOnATerminal =
    "needs a terminal: the end-to-end tests start the program in tmux";
constexpr const char* kByScriptsTest = "scripts/test installs the packages, and builds so";

const std::vector<Documented>& Expectations() {
  static const std::vector<Documented> expectations = {
      // README.md
      {"scripts/run", std::nullopt, kOnATerminal},
      {"scripts/test", std::nullopt, "the continuous integration runs it (.ci/run)"},
      {"cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF", std::nullopt,
       kByScriptsTest},
      {"cmake --build build -j4", std::nullopt, kByScriptsTest},
      {"mkdir -p ~/crosswords && cd ~/crosswords", 0},
      {"cp /usr/local/share/tavorine/TAVORINE.DIC . && tavorine", std::nullopt,
       "scripts/check-install runs it with the one before on the installed tree"},
      {"build/tavorine-fill --words data/english/TAVORINE.DIC --count 3 grid.txt", 0},
      {"build/tavorine-fill --words data/english/TAVORINE.DIC --format ipuz -o grid.ipuz grid.txt",
       0,
       "",
       false,
       {"grid.ipuz"}},
      {"build/tavorine-words --force -o ~/.local/share/tavorine/TAVORINE.DIC "
       "/usr/share/dict/french",
       std::nullopt, kByTheWordFileTests},
      // docs/grid-files.md has no command; docs/word-files.md
      {"scripts/make-word-file --room 80", std::nullopt,
       "rewrites the bundled file in the source tree: BundledWordFileTest checks the file made"},
      {"build/tavorine-words --room 80 -o TAVORINE.DIC /usr/share/dict/french",
       0,
       "",
       false,
       {"TAVORINE.DIC"}},
      {"sudo apt-get install wfrench wngerman", std::nullopt, kByScriptsTest},
      {"build/tavorine-words --lang de --keep-capitalised --force -o "
       "~/.local/share/tavorine/TAVORINE.DIC /usr/share/dict/ngerman",
       std::nullopt, kByTheWordFileTests},
      {"mkdir -p ~/crosswords/french", std::nullopt, kByTheWordFileTests},
      {"build/tavorine-words -o ~/crosswords/french/TAVORINE.DIC /usr/share/dict/french",
       std::nullopt, kByTheWordFileTests},
      {"scripts/run ~/crosswords/french", std::nullopt, kOnATerminal},
      {"mkdir -p ~/crosswords/german", std::nullopt, kByTheWordFileTests},
      {"build/tavorine-words --lang de --keep-capitalised -o ~/crosswords/german/TAVORINE.DIC "
       "/usr/share/dict/ngerman",
       std::nullopt, kByTheWordFileTests},
      {"scripts/run ~/crosswords/german", std::nullopt, kOnATerminal},
      {"build/tavorine-words --min-score 50 --join -o TAVORINE.DIC scored.txt "
       "/usr/share/dict/french",
       0,
       "",
       false,
       {"TAVORINE.DIC"}},
      {"sudo apt-get install scowl", std::nullopt, kByScriptsTest},
      {"build/tavorine-words --scowl /usr/share/dict/scowl --spelling british -o british.dic",
       std::nullopt, kByTheScowlTest},
      {"build/tavorine-words --scowl /usr/share/dict/scowl --level 50 --spelling canadian -o "
       "canadian.dic",
       std::nullopt, kByTheScowlTest},
      {"build/tavorine-words --scowl /usr/share/dict/scowl --spelling british "
       "--only-real-two-letter-words --drop-abbreviations --only-real-inflections -o "
       "british-setter.dic",
       std::nullopt, kByTheScowlTest},
      {"for f in /usr/share/dict/scowl/english-words.[1-7]? "
       "/usr/share/dict/scowl/british-words.[1-7]?; do sed \"s/\\$/;$((100 - ${f##*.}))/\" "
       "\"$f\"; done > british.txt",
       std::nullopt, kByTheScowlTest},
      // man/tavorine.1, with the installed word file at /usr/share/tavorine
      {"mkdir -p ~/crosswords && cd ~/crosswords", 0},
      {"cp /usr/share/tavorine/TAVORINE.DIC .", 0, "", false, {"home/crosswords/TAVORINE.DIC"}},
      {"tavorine", std::nullopt, kOnATerminal},
      {"tavorine mygrid.txt", std::nullopt, kOnATerminal},
      {"tavorine-fill --count 3 TAVORINE.GRD", 0, "", true},
      {"ESCDELAY=200 tavorine", std::nullopt, kOnATerminal},
      // man/tavorine-export.1, on a complete grid kept with its clues
      {"tavorine-export -o crossword.puz TAVORINE.GRD", 0, "", false, {"crossword.puz"}},
      {"tavorine-export --paper letter -o crossword.pdf TAVORINE.GRD",
       0,
       "",
       false,
       {"crossword.pdf"}},
      {"tavorine-export --transliterate -o mots.puz TAVORINE.GRD", 0, "", false, {"mots.puz"}},
      // man/tavorine-fill.1
      {"tavorine-fill --words /usr/share/tavorine/TAVORINE.DIC --count 3 TAVORINE.GRD", 0},
      {"tavorine-fill --words scored.txt --min-score 40 --format ipuz --count 2 -o grid.ipuz "
       "grid.txt",
       0,
       "",
       false,
       {"grid-1.ipuz", "grid-2.ipuz"}},
      {"tavorine-fill --explain grid.txt", 1, "", true},
      // man/tavorine-words.1
      {"mkdir -p ~/crosswords", 0},
      {"tavorine-words -o ~/crosswords/TAVORINE.DIC /usr/share/dict/french",
       0,
       "",
       false,
       {"home/crosswords/TAVORINE.DIC"}},
      {"tavorine-words --scowl /usr/share/dict/scowl --spelling british --level 60 -o "
       "TAVORINE.DIC",
       0,
       "",
       false,
       {"TAVORINE.DIC"}},
      {"tavorine-words --lang de --keep-capitalised --room 80 -o TAVORINE.DIC "
       "/usr/share/dict/ngerman",
       0,
       "",
       false,
       {"TAVORINE.DIC"}},
  };
  return expectations;
}

// A grid that the bundled words fill, and one that no words fill.
constexpr const char* kFillableGrid =
    "S...#....\n...#.....\n..#......\n.#.......\n#...#...#\n.......#.\n......#..\n"
    ".....#...\n....#...S\n";
// A crossword kept complete, with a title and a clue.
constexpr const char* kKeptCrossword =
    "MEEK#PEST\nOGLE#EMIR\nPOKE#NOSY\n###PHI###\nVERSATILE\n###AWE###\nMOCK#NAPS\n"
    "ACRE#TRUE\nWHYS#SENT\n; title: Mots crois\xC3\xA9s\n"
    "; clue: across 1 1 Doux, tr\xC3\xA8s doux\n";
constexpr const char* kUnfillableGrid =
    "QQQQQQQQQ\n.........\n.........\n.........\n.........\n.........\n.........\n"
    ".........\n.........\n";

class EveryDocumentedCommandTest : public ProgramTest {
 protected:
  // A top of the repository with the four programs built, the files the
  // examples name (the grid of --explain is one without a fill), the
  // installed word file at /usr/share/tavorine standing for itself, and a
  // home of its own. The commands of one block run there one after the
  // other in one sh, the programs on PATH; those not run here do nothing.
  // Returns each command's exit code.
  std::vector<int> RunInSandbox(const std::vector<const Documented*>& block, const fs::path& top) {
    const fs::path source = TAVORINE_SOURCE_DIR;
    fs::create_directories(top / "build");
    fs::create_directories(top / "data/english");
    fs::create_directories(top / "home");
    fs::create_directories(top / "installed");
    for (const char* program :
         {TAVORINE_WORDS_BINARY, TAVORINE_FILL_BINARY, TAVORINE_BINARY, TAVORINE_EXPORT_BINARY}) {
      fs::create_symlink(program, top / "build" / fs::path(program).filename());
    }
    fs::create_symlink(source / "data/english/TAVORINE.DIC", top / "data/english/TAVORINE.DIC");
    fs::create_symlink(source / "data/english/TAVORINE.DIC", top / "installed/TAVORINE.DIC");
    bool explain = false;
    bool exported = false;
    std::string script;
    const fs::path absolute = fs::absolute(top);
    for (size_t k = 0; k < block.size(); ++k) {
      const Documented& documented = *block[k];
      if (documented.wordFileHere) {
        fs::copy_file(source / "data/english/TAVORINE.DIC", top / "TAVORINE.DIC");
      }
      std::string command = documented.code ? documented.command : ":";
      explain = explain || command.find("--explain") != std::string::npos;
      exported = exported || command.find("tavorine-export") != std::string::npos;
      command = std::regex_replace(command, std::regex("/usr(/local)?/share/tavorine/"),
                                   (absolute / "installed/").string());
      script +=
          command + "\necho $? > '" + (absolute / ("code-" + std::to_string(k))).string() + "'\n";
    }
    WriteFile((top / "grid.txt").string(), explain ? kUnfillableGrid : kFillableGrid);
    WriteFile((top / "TAVORINE.GRD").string(), exported ? kKeptCrossword : kFillableGrid);
    std::string scored;
    for (const auto& words : WordsOfFile(SourceFile("data/english/TAVORINE.DIC"))) {
      for (const std::string& word : words) scored += word + ";60\n";
    }
    WriteFile((top / "scored.txt").string(), scored);
    WriteFile((top / "commands.sh").string(), script);
    const std::string line =
        "cd '" + absolute.string() + "' && HOME='" + (absolute / "home").string() + "' PATH='" +
        (absolute / "build").string() + ":'\"$PATH\" sh commands.sh >out 2>err";
    std::system(line.c_str());
    std::vector<int> codes;
    for (size_t k = 0; k < block.size(); ++k) {
      const std::string code = ReadFile((top / ("code-" + std::to_string(k))).string());
      codes.push_back(code.empty() ? -1 : std::stoi(code));
    }
    return codes;
  }
};

TEST_F(EveryDocumentedCommandTest, RunsWithTheOutcomeTheTextClaimsOrIsNamedHere) {
  const std::vector<std::string> commands = DocumentedCommands();
  ASSERT_GE(commands.size(), 30u);
  const auto& table = Expectations();
  std::vector<const Documented*> block;
  int blocks = 0;
  int run = 0;
  for (const std::string& command : commands) {
    if (!command.empty()) {
      const auto found = std::find_if(table.begin(), table.end(),
                                      [&](const Documented& d) { return d.command == command; });
      ASSERT_NE(found, table.end()) << "a documented command that no test runs: " << command;
      EXPECT_TRUE(found->code || *found->elsewhere != '\0') << command;
      block.push_back(&*found);
      continue;
    }
    const bool runHere = std::any_of(block.begin(), block.end(),
                                     [](const Documented* d) { return d->code.has_value(); });
    if (runHere) {
      const fs::path top = "block-" + std::to_string(++blocks);
      const std::vector<int> codes = RunInSandbox(block, top);
      for (size_t k = 0; k < block.size(); ++k) {
        if (!block[k]->code) continue;
        SCOPED_TRACE(block[k]->command);
        ++run;
        EXPECT_EQ(codes[k], *block[k]->code) << ReadFile((top / "err").string());
        for (const char* made : block[k]->made) EXPECT_TRUE(fs::exists(top / made)) << made;
      }
    }
    block.clear();
  }
  EXPECT_TRUE(block.empty());
  EXPECT_GE(run, 14);
}

// The German example of the manual page keeps the nouns: its file fills the
// room it leaves, where the nouns left out gave 657 four-letter words.
TEST_F(EveryDocumentedCommandTest, TheManualsGermanFileFillsItsRoom) {
  const auto& table = Expectations();
  const Documented& german = table.back();
  ASSERT_NE(std::string(german.command).find("ngerman"), std::string::npos);
  ASSERT_TRUE(fs::exists("/usr/share/dict/ngerman")) << "install wngerman (scripts/test does)";
  ASSERT_EQ(RunInSandbox({&german}, "german"), std::vector<int>{0});
  const WordLists lists = WordsOfFile(ReadFile("german/TAVORINE.DIC"));
  EXPECT_EQ(static_cast<int>(lists[4].size()), kCapacity[4] * 80 / 100);
}

// scripts/run answers --help with its usage, before it builds anything.
TEST(ScriptsRunTest, HelpPrintsTheUsage) {
  const std::string command =
      "sh '" + std::string(TAVORINE_SOURCE_DIR) + "/scripts/run' --help > run-help.txt 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::ifstream in("run-help.txt");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "usage: scripts/run [FOLDER]");
  std::remove("run-help.txt");
}

}  // namespace
}  // namespace tav::test
