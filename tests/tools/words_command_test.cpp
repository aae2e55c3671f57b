/*
 * Runs the word-list tool whole, from its arguments and standard input to the word file, the
 * report and the exit code. Tests write their lists to the current folder, call Run and compare
 * the output and report it leaves behind, which the next Run overwrites. Where -o is given they
 * also read the file and list the folder, which shows any file left over. ScowlFolderTest adds a
 * folder of lists by spelling and level. One test compares the result with the builder's own
 * functions, and one calls RunWordsTool itself to hand it a broken stream.
 */
#include "tools/words_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/files.h"
#include "support/program_fixture.h"
#include "support/tool_runs.h"
#include "tools/word_list_builder.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

class WordsCommandTest : public ProgramTest {
 protected:
  // Returns the exit code and keeps the two texts in output and report. `input` is what the tool
  // finds on standard input, which it reads where "-" stands among the lists.
  int Run(const std::vector<std::string>& args, const std::string& input = "") {
    const ToolRun run = RunWords(args, input);
    output = run.out;
    report = run.err;
    return run.code;
  }
  std::string output;
  std::string report;
};

// ab comes from both lists but counts once, under offered as well as kept. Café is dropped for its
// capital while café folds to CAFE. The limit is 90 % of the capacity, 270 of 300, but free is
// counted from the capacity itself: 300 - 2 = 298. Words of all lengths are written in one
// alphabetical order, so ABC stands between AB and AC.
TEST_F(WordsCommandTest, WritesTheWordFileAndTheReport) {
  WriteFile("second.txt", "ab\nzoo;5\nCafé\ncafé\n");
  ASSERT_EQ(Run({"-", "second.txt"}, "ac\nab\nabc\n"), 0);
  EXPECT_EQ(output, "AB*ABC*AC*CAFE*ZOO*");
  EXPECT_EQ(report,
            "length    kept  offered   limit  capacity    free\n"
            "     2       2        2     270       300     298\n"
            "     3       2        2     675       750     748\n"
            "     4       1        1    1620      1800    1799\n"
            "     5       0        0    2970      3300    3300\n"
            "     6       0        0    4590      5100    5100\n"
            "     7       0        0    5670      6300    6300\n"
            "     8       0        0    4590      5100    5100\n"
            "     9       0        0    5130      5700    5700\n"
            " total       5        5   25515     28350   28345\n"
            "dropped: 1 entry mixing capitals and small letters (--keep-capitalised keeps them)\n"
            "warning: 2-letter words: 2, fewer than the 25 a grid needs\n"
            "warning: 3-letter words: 2, fewer than the 50 a grid needs\n"
            "warning: 4-letter words: 1, fewer than the 100 a grid needs\n"
            "warning: 5-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 6-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 7-letter words: 0, fewer than the 200 a grid needs\n"
            "warning: 8-letter words: 0, fewer than the 250 a grid needs\n"
            "warning: 9-letter words: 0, fewer than the 250 a grid needs\n"
            "note: no --offensive-list given: no word is left out as offensive\n");
}

// With a minimum of 50 only Paris (60) and dog (70) are left. Without the options Paris goes for
// its capital and the low scores no longer matter, so cat and the joined ice cream, eight letters
// long, come in.
TEST_F(WordsCommandTest, OptionsReachTheBuilder) {
  WriteFile("list.txt", "ice cream;10\nParis;60\ncat;20\ndog;70\n");
  ASSERT_EQ(Run({"--join", "--keep-capitalised", "--min-score", "50", "list.txt"}), 0);
  EXPECT_EQ(output, "DOG*PARIS*");
  ASSERT_EQ(Run({"--join", "list.txt"}), 0);
  EXPECT_EQ(output, "CAT*DOG*ICECREAM*");
}

TEST_F(WordsCommandTest, OptionsTakeTheirValueAttachedOrApart) {
  WriteFile("list.txt", "cat;10\ndog;70\nemu;60\n");
  // The same run in three forms; the last also shows that an option may follow the lists.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--min-score", "50", "list.txt"},
        std::vector<std::string>{"--min-score=50", "list.txt"},
        std::vector<std::string>{"list.txt", "--min-score=50"}}) {
    ASSERT_EQ(Run(args), 0) << report;
    EXPECT_EQ(output, "DOG*EMU*");
  }
  // A short option takes its value with no sign between them, a long one after '='.
  ASSERT_EQ(Run({"-oOUT.DIC", "--cut=head", "list.txt"}), 0) << report;
  EXPECT_EQ(ReadFile("OUT.DIC"), "CAT*DOG*EMU*");
  // The run before made OUT.DIC, so --force is needed here. emu scores exactly 60 and stays: the
  // minimum is inclusive.
  ASSERT_EQ(Run({"--output=OUT.DIC", "--force", "--min-score=60", "list.txt"}), 0) << report;
  EXPECT_EQ(ReadFile("OUT.DIC"), "DOG*EMU*");
}

TEST_F(WordsCommandTest, DoubleDashEndsTheOptionsAndDashOutputIsStandardOutput) {
  WriteFile("-o", "cat\n");
  WriteFile("--join", "dog\n");
  // After "--" the arguments -o and --join are names of lists, though both are options too. The
  // listing then shows that "-" as output made no file of that name.
  ASSERT_EQ(Run({"-o", "-", "--", "-o", "--join"}), 0) << report;
  EXPECT_EQ(output, "CAT*DOG*");
  EXPECT_EQ(FolderListing(), "--join -o ");
}

TEST_F(WordsCommandTest, HelpShowsTheOutputOptionAndVersionTheVersion) {
  ASSERT_EQ(Run({"--help"}), 0);
  EXPECT_TRUE(output.starts_with("usage: tavorine-words [options] -o TAVORINE.DIC LIST...\n"));
  // The search is for the bare sign, so a placeholder written in angle brackets in the help would
  // fail here too.
  EXPECT_EQ(output.find('>'), std::string::npos) << "no shell redirection";
  EXPECT_NE(output.find("--room PERCENT"), std::string::npos);
  EXPECT_NE(output.find("--lang de"), std::string::npos);
  ASSERT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(output, "tavorine-words 1.0\n");
  EXPECT_EQ(report, "");
}

TEST_F(WordsCommandTest, RoomLimitsEveryLengthAndIsNinetyPercentByDefault) {
  std::string list;
  // All 676 pairs from aa to zz, in order: more than the 300 the two-letter list holds, so every
  // run has to cut.
  for (int i = 0; i < 26 * 26; ++i) {
    list += std::string{static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26)} + "\n";
  }
  ASSERT_EQ(Run({"-"}, list), 0);
  // Each word takes three bytes, two letters and its '*', so the size gives the number of words.
  EXPECT_EQ(output.size(), 270u * 3) << "90 % of the 300 two-letter words";
  ASSERT_EQ(Run({"--room", "100", "-"}, list), 0);
  EXPECT_EQ(output.size(), 300u * 3);
  // 1 % of 300 is 3 words. The even cut takes the middle of each third of the 676: places 112, 338
  // and 563 counted from 0, and 112 = 4 * 26 + 8 is EI.
  ASSERT_EQ(Run({"--room=1", "-"}, list), 0);
  EXPECT_EQ(output, "EI*NA*VR*");  // 3 words, spread over the list
  EXPECT_NE(report.find("     2       3      676       3       300     297\n"), std::string::npos)
      << report;
}

// A folder laid out as SCOWL's: words lists by spelling and level, and the
// lists of other kinds beside them.
class ScowlFolderTest : public WordsCommandTest {
 protected:
  // Each entry can show up wrongly in one way. yak is in two levels and must count for the
  // commoner one; can't and kHz must not come in at all; color and colour tell the spellings
  // apart; zax lies above the default level; the last three lists are of kinds that are not read.
  void SetUp() override {
    WordsCommandTest::SetUp();
    std::filesystem::create_directory("scowl");
    WriteFile("scowl/english-words.10", "yak\nzoo\ncan't\nkHz\n");
    WriteFile("scowl/english-words.35", "bee\ndog\nfox\nhen\nowl\n");
    WriteFile("scowl/american-words.35", "ant\ncow\neel\ngnu\nyak\n");
    WriteFile("scowl/american-words.20", "color\n");
    WriteFile("scowl/british-words.20", "colour\n");
    WriteFile("scowl/english-words.80", "zax\n");
    WriteFile("scowl/english-abbreviations.10", "pct\nhrs\n");
    WriteFile("scowl/english-proper-names.10", "Ann\n");
    WriteFile("scowl/special-roman-numerals.35", "lii\n");
  }
};

// Level 10 first though it comes late in the alphabet; the level that does
// not fit whole is cut evenly over its words of both spellings in word order.
TEST_F(ScowlFolderTest, TakesTheWordsListsCommonestLevelFirstUpToTheLevel) {
  ASSERT_EQ(Run({"--scowl", "scowl", "--level", "35"}), 0) << report;
  EXPECT_EQ(output, "ANT*BEE*COLOR*COW*DOG*EEL*FOX*GNU*HEN*OWL*YAK*ZOO*");
  ASSERT_EQ(Run({"--scowl=scowl", "--spelling=british"}), 0) << report;
  EXPECT_EQ(output, "BEE*COLOUR*DOG*FOX*HEN*OWL*YAK*ZOO*") << "british lists, level 70";
  ASSERT_EQ(Run({"--scowl", "scowl", "--level", "95"}), 0);
  EXPECT_NE(output.find("*ZAX*"), std::string::npos) << output;
  // 7 three-letter words: the two of level 10, then 5 of the 9 others of
  // level 35, spread over them: the 1st, 3rd, 5th, 7th and 9th.
  ASSERT_EQ(Run({"--room", "1", "--scowl", "scowl"}), 0);
  EXPECT_EQ(output, "ANT*COLOR*COW*EEL*GNU*OWL*YAK*ZOO*");
  // --min-score leaves out the levels that score below it (100 - level).
  ASSERT_EQ(Run({"--scowl", "scowl", "--min-score", "80"}), 0);
  EXPECT_EQ(output, "COLOR*YAK*ZOO*");
  // Other lists follow SCOWL's and fill what is left.
  WriteFile("more.txt", "elk\nyak\n");
  // yak is in both sources and is written once.
  ASSERT_EQ(Run({"--scowl", "scowl", "--level", "10", "more.txt"}), 0);
  EXPECT_EQ(output, "ELK*YAK*ZOO*");
}

// The bounds of the level are tried just outside, and far enough inside by the tests above. The
// spelling becomes the start of a file name, so a value with a path in it is refused before any
// list is looked for.
TEST_F(ScowlFolderTest, AMissingFolderOrSpellingOrALevelWithoutScowlIsAnError) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--scowl", "nowhere"}, "cannot read the folder nowhere: No such file or directory"},
      {{"--scowl", "scowl", "--spelling", "canadian"}, "no SCOWL list canadian-words.N in scowl"},
      {{"--scowl", "scowl", "--spelling", "../x"},
       "--spelling needs a name such as american or british"},
      {{"--scowl", "scowl", "--level", "101"}, "--level is out of range: 101 (10 to 95)"},
      {{"--scowl", "scowl", "--level", "5"}, "--level is out of range: 5 (10 to 95)"},
      {{"--level", "35", "list.txt"}, "--level and --spelling go with --scowl"},
      {{"--spelling", "british", "list.txt"}, "--level and --spelling go with --scowl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(c.args), kWordsToolFailure);
    // The whole report is compared, so a failing run may print its one line and nothing else, not
    // even the table.
    EXPECT_EQ(report, "tavorine-words: " + std::string(c.error) + "\n");
    EXPECT_EQ(output, "");
  }
}

TEST_F(WordsCommandTest, GermanSpellingFoldsTheVowelsWithTwoDots) {
  // The Ä is one character and the ü is a u followed by a combining mark; both forms must fold
  // alike. ß becomes SS with or without --lang de, while the dots give an E only with it. German
  // nouns have capitals, hence --keep-capitalised.
  const std::string list = "\u00C4rger\nu\u0308bel\nT\u00F6ne\nStra\u00DFe\n";
  ASSERT_EQ(Run({"--keep-capitalised", "--lang", "de", "-"}, list), 0) << report;
  EXPECT_EQ(output, "AERGER*STRASSE*TOENE*UEBEL*");
  ASSERT_EQ(Run({"--keep-capitalised", "-"}, list), 0) << report;
  EXPECT_EQ(output, "ARGER*STRASSE*TONE*UBEL*");
}

TEST_F(WordsCommandTest, AFailingRunLeavesTheOutputFileAsItWas) {
  WriteFile("TAVORINE.DIC", "DOG*");
  // C3 opens a two-byte character and 28 cannot continue it. The good word on the line before must
  // not reach the output file either, even with --force.
  WriteFile("bad.txt", "cat\n\xC3\x28\n");
  EXPECT_EQ(Run({"--force", "-o", "TAVORINE.DIC", "bad.txt"}), kWordsToolFailure);
  EXPECT_EQ(report, "tavorine-words: bad.txt:2: invalid UTF-8\n");
  EXPECT_EQ(ReadFile("TAVORINE.DIC"), "DOG*");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC bad.txt ");
}

TEST_F(WordsCommandTest, NoWarningForALengthAtItsMinimum) {
  std::string list;
  // aa to ay are 25 words, exactly the minimum for two letters; the warning is for fewer.
  for (int i = 0; i < 25; ++i) list += std::string{'a', static_cast<char>('a' + i)} + "\n";
  ASSERT_EQ(Run({"-"}, list), 0);
  EXPECT_EQ(report.find("2-letter words"), std::string::npos);
  EXPECT_NE(report.find("3-letter words: 0, fewer than the 50"), std::string::npos);
}

// A shell's `<(...)` hands the tool a pipe: it is read like any list.
TEST_F(WordsCommandTest, ListFromAPipeIsRead) {
  ASSERT_EQ(::mkfifo("list.fifo", 0600), 0);
  // Opening a pipe for writing waits until someone opens it for reading, so the writer needs a
  // thread of its own while the tool runs in this one.
  std::thread writer([] {
    std::ofstream fifo("list.fifo");
    fifo << "zoo\ncat\n";
  });
  const int code = Run({"list.fifo"});
  // Joined before the check: a failed ASSERT returns at once, and destroying a thread that is
  // still joinable ends the whole test program.
  writer.join();
  ASSERT_EQ(code, 0) << report;
  EXPECT_EQ(output, "CAT*ZOO*");
}

TEST_F(WordsCommandTest, BadInputOrUsageFailsWithOneLineAndNoOutputFile) {
  WriteFile("good.txt", "cat\n");
  // E9 is é in Latin-1, but in UTF-8 it opens a longer character that "te" does not continue.
  WriteFile("bad.txt", "cat\ndog\nf\xE9te\n");
  WriteFile("scores.txt", "cat;1\ndog;2\nemu;x\n");
  std::filesystem::create_directory("folder");
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"good.txt", "missing.txt"},
       "tavorine-words: cannot read missing.txt: No such file or directory"},
      {{"folder"}, "tavorine-words: cannot read folder: Is a directory"},
      {{"good.txt", "bad.txt"}, "tavorine-words: bad.txt:3: invalid UTF-8"},
      {{"-", "good.txt"}, "tavorine-words: standard input:2: invalid UTF-8"},
      {{"scores.txt"}, "tavorine-words: scores.txt:3: the score after ';' is not an integer"},
      {{"--cut", "middle", "good.txt"}, "tavorine-words: --cut needs even or head"},
      {{"--min-score", "many", "good.txt"}, "tavorine-words: --min-score needs an integer"},
      {{"good.txt", "--min-score"}, "tavorine-words: --min-score needs a value (see --help)"},
      {{"--sort", "good.txt"}, "tavorine-words: unknown option --sort (see --help)"},
      {{"good.txt", "-o"}, "tavorine-words: -o needs a value (see --help)"},
      {{"--room", "0", "good.txt"}, "tavorine-words: --room is out of range: 0 (1 to 100)"},
      {{"--room=101", "good.txt"}, "tavorine-words: --room is out of range: 101 (1 to 100)"},
      {{"--room=9.5", "good.txt"}, "tavorine-words: --room needs a whole number (1 to 100)"},
      {{"--lang", "fr", "good.txt"}, "tavorine-words: --lang knows only de"},
      {{"--force=yes", "good.txt"}, "tavorine-words: --force takes no value (see --help)"},
      {{"-x", "good.txt"}, "tavorine-words: unknown option -x (see --help)"},
      {{}, "tavorine-words: no word list given (see --help)"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"-o", "OUT.DIC"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.error);
    EXPECT_EQ(Run(args, "ab\n\xC3\x28\n"), kWordsToolFailure);
    EXPECT_EQ(report, std::string(c.error) + "\n");
    EXPECT_EQ(output, "");
    EXPECT_EQ(FolderListing(), "bad.txt folder good.txt scores.txt ");
  }
}

TEST_F(WordsCommandTest, ListsThatGiveNoWordWriteNoFile) {
  // One word too short, one too long with eleven letters, and one dropped for its capital.
  WriteFile("none.txt", "a\nelephantine\nParis\n");
  EXPECT_EQ(Run({"-o", "OUT.DIC", "none.txt"}), kWordsToolFailure);
  EXPECT_TRUE(report.starts_with("length    kept")) << "the report tells why";
  EXPECT_TRUE(
      report.ends_with("tavorine-words: the lists give no word of 2 to 9 letters: no word file "
                       "written\n"))
      << report;
  EXPECT_FALSE(std::filesystem::exists("OUT.DIC"));
  // Without -o the refusal must also keep standard output empty.
  EXPECT_EQ(Run({"none.txt"}), kWordsToolFailure);
  EXPECT_EQ(output, "") << "nor on standard output";
}

// A new file needs no --force; an existing one stays byte for byte as it was without it. The last
// listing shows that replacing a file leaves no other file behind.
TEST_F(WordsCommandTest, OutputFileIsNeverReplacedWithoutForce) {
  WriteFile("list.txt", "cat\n");
  ASSERT_EQ(Run({"-o", "NEW.DIC", "list.txt"}), 0);
  EXPECT_EQ(output, "");
  EXPECT_EQ(ReadFile("NEW.DIC"), "CAT*");

  WriteFile("OLD.DIC", "DOG*");
  EXPECT_EQ(Run({"-o", "OLD.DIC", "list.txt"}), kWordsToolFailure);
  EXPECT_EQ(report, "tavorine-words: OLD.DIC exists; --force replaces it\n");
  EXPECT_EQ(ReadFile("OLD.DIC"), "DOG*");

  ASSERT_EQ(Run({"--force", "-o", "OLD.DIC", "list.txt"}), 0);
  EXPECT_EQ(ReadFile("OLD.DIC"), "CAT*");
  EXPECT_EQ(FolderListing(), "NEW.DIC OLD.DIC list.txt ");
}

TEST_F(WordsCommandTest, OutputFileInAnotherFolderIsWrittenThere) {
  std::filesystem::create_directory("data");
  WriteFile("list.txt", "cat\n");
  ASSERT_EQ(Run({"-o", "data/TAVORINE.DIC", "list.txt"}), 0);
  EXPECT_EQ(ReadFile("data/TAVORINE.DIC"), "CAT*");
  // Both folders are listed, so a helper file left in either would show. The test then goes back
  // up, since the paths are relative to the current folder.
  EXPECT_EQ(FolderListing(), "data list.txt ");
  std::filesystem::current_path("data");
  EXPECT_EQ(FolderListing(), "TAVORINE.DIC ");
  std::filesystem::current_path("..");
}

// A list is parsed as it is read, block by block: lines cut by a block's
// end, an error past the first block and a last line without its line
// break come out as from the whole text at once.
TEST_F(WordsCommandTest, AListReadInBlocksGivesWhatTheWholeTextGives) {
  std::string list;
  // n in base 26 with the lowest digit first, filled up with a to three letters: 0 gives aaa, 27
  // gives bba. The words differ from each other but are not in order. The steps of 7 and 11 mix
  // scored and plain lines with both kinds of line break, so that block ends meet varied text.
  for (int n = 0; list.size() < 300'000; ++n) {
    std::string word;
    for (int k = n; word.size() < 3 || k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
    list += word + (n % 7 == 0 ? ";" + std::to_string(n % 90) : "") + (n % 11 == 0 ? "\r\n" : "\n");
  }
  list += "lastword";
  // Parses the text in one piece and selects with the even cut and 90 %, the values the tool uses
  // when no option is given. It returns either the bytes of the word file or the error line, so
  // both outcomes are compared the same way.
  const auto expected = [](const std::string& text) {
    const ListWords words = ParseWordList(text, "list.txt", BuildOptions{});
    if (!words.error.empty()) return "tavorine-words: " + words.error;
    return WrittenForm(BuildStore(SelectWords({words}, CutRule::kEven, 90)));
  };
  WriteFile("list.txt", list);
  ASSERT_EQ(Run({"--force", "-o", "OUT.DIC", "list.txt"}), 0) << report;
  EXPECT_EQ(ReadFile("OUT.DIC"), expected(list));
  // The place may fall inside a line, which only puts that line's beginning before "bad"; the
  // score is no integer in either case. The expected message carries the line number, so the count
  // has to go on across blocks.
  list.insert(200'000, "bad;score\n");
  WriteFile("list.txt", list);
  EXPECT_EQ(Run({"--force", "-o", "OUT.DIC", "list.txt"}), kWordsToolFailure);
  EXPECT_EQ(LastLine(report), expected(list));
}

TEST_F(WordsCommandTest, AFailedWriteIsAnError) {
  WriteFile("list.txt", "cat\n");
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  // A stream in this state refuses all writing without giving a system error, so the message ends
  // without a reason.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(RunWordsTool({"list.txt"}, in, out, err), kWordsToolFailure);
  EXPECT_EQ(LastLine(err.str()),
            "tavorine-words: cannot write standard output");  // no reason known

  // The first write to a file fails as on a full disk. This time the reason is known and shown,
  // and the unfinished file must be gone.
  fileFaults.plan = {{FileOp::Write, 1, ENOSPC}};
  EXPECT_EQ(Run({"-o", "OUT.DIC", "list.txt"}), kWordsToolFailure);
  EXPECT_EQ(LastLine(report), "tavorine-words: cannot write OUT.DIC: No space left on device");
  EXPECT_EQ(FolderListing(), "list.txt ");
}

}  // namespace
}  // namespace tav::test
