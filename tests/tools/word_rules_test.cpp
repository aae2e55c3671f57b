// The setter's rules of tavorine-words on small SCOWL and WordNet folders
// and an offensive-word list laid out as the real ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "support/tool_runs.h"
#include "tools/words_command.h"

namespace tav::test {
namespace {

// A WordNet data line: a synset of `members` with its gloss.
std::string Synset(const std::string& type, const std::vector<std::string>& members,
                   const std::string& gloss) {
  // WordNet writes the number of members as two hexadecimal digits, so the fixed 0 before the size
  // holds for synsets of one to nine members, as all of these are. The offset and the 03 are the
  // same on every line.
  std::string line = "00000000 03 " + type + " 0" + std::to_string(members.size());
  // Each member is followed by its lex id, here 0. The 000 after the last one says that the synset
  // has no pointers, and the gloss starts after the bar.
  for (const std::string& member : members) line += " " + member + " 0";
  return line + " 000 | " + gloss + "\n";
}

// Lays out both folders and the list for each test. The words come in near pairs, so that a rule
// that goes too far shows as well as one that does nothing: HOPPED has a verb behind it and
// HOSTESSED only a noun, SLUT is on the list and WOP is a slur only by its gloss.
class WordRulesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::filesystem::create_directory("scowl");
    WriteFile("scowl/english-words.10", "kind\nkinder\nus\ncat\ncats\n");
    WriteFile("scowl/english-words.35",
              "squat\nsquattest\nhostess\nhostessed\nhop\nhopped\nox\nwop\nslut\nsluts\n");
    WriteFile("scowl/english-words.50", "yup\nes\n");
    WriteFile("scowl/english-words.70", "cs\nxu\nlm\nai\nsi\nii\n");
    // The spelling is American unless --spelling says otherwise, and a spelling without any list
    // is refused. An empty list is enough to meet that.
    WriteFile("scowl/american-words.10", "");
    WriteFile("scowl/english-upper.35", "C's\nE's\nU's\n");
    // yup is also a word of level 50, so YUP comes in until --drop-abbreviations takes it out.
    // With three letters it is out of reach of the two-letter rule.
    WriteFile("scowl/english-abbreviations.50", "LM\nyup\n");
    std::filesystem::create_directory("wordnet");
    std::string uses;
    // A hundred uses in a gloss set US apart from ES and CS, which no gloss uses, although
    // english-upper has the letter's plural for all three.
    for (int i = 0; i < 100; ++i) uses += "us ";
    WriteFile("wordnet/data.noun",
              "  1 This software and database is being provided\n" +
                  Synset("n", {"hostess"}, "a woman who receives guests") +
                  Synset("n", {"lumen", "lm"}, "a unit of luminous flux") +
                  Synset("n", {"three-toed_sloth", "ai", "Bradypus_tridactylus"}, "a sloth") +
                  Synset("n", {"ti", "te", "si"}, "the seventh note of a major scale") +
                  Synset("n", {"aa"}, "a dry form of lava") + Synset("n", {"os"}, "a mouth") +
                  Synset("n", {"wop"}, "(ethnic slur) offensive term for a person") +
                  Synset("n", {"ox"}, "an adult castrated bull") +
                  Synset("n", {"cat"}, "a small animal; " + uses));
    WriteFile("wordnet/data.verb", Synset("v", {"hop"}, "jump lightly"));
    // squat is an adjective here just as kind is, so SQUATTEST is not left out for want of one.
    // The two differ in level: kind is in 10, squat in 35.
    WriteFile("wordnet/data.adj", Synset("a", {"squat", "stocky"}, "short and thick") +
                                      Synset("a", {"two", "2", "ii"}, "one more than one") +
                                      Synset("a", {"kind"}, "agreeable"));
    WriteFile("wordnet/data.adv", "");
    WriteFile("wordnet/noun.exc", "");
    WriteFile("wordnet/verb.exc", "");
    WriteFile("wordnet/adv.exc", "");
    // WordNet's spelling of the form: no sign that it is in use.
    WriteFile("wordnet/adj.exc", "squattest squat\n");
    // Entries of several words and escaped quotation marks must not upset the reading of the list.
    // SLUTS is not in it and has to be found from SLUT.
    WriteFile("offensive.json", "[\"slut\", \"2 girls 1 cup\", \"blue \\\"waffle\\\"\"]\n");
  }

  // The words of the file made with the folders and `args`.
  std::set<std::string> Words(std::vector<std::string> args) {
    // The test's own arguments come last, so a second --wordnet replaces this one, as the case
    // with nowhere needs. Level 70 brings in cs, xu, lm, ai, si and ii.
    args.insert(args.begin(), {"--scowl", "scowl", "--level", "70", "--wordnet", "wordnet"});
    const ToolRun run = RunWords(args);
    code = run.code;
    report = run.err;
    std::set<std::string> words;
    std::istringstream file(run.out);
    for (std::string word; std::getline(file, word, '*');) words.insert(word);
    return words;
  }

  // Exit code and error text of the latest Words call; the next call overwrites them.
  int code = 0;
  std::string report;
};

// Words that must be in the output and words that must not. A word in neither list is not checked.
struct RuleCase {
  std::vector<std::string> args;
  std::vector<std::string> kept;
  std::vector<std::string> left;
};

TEST_F(WordRulesTest, EachOptionLeavesOutItsWordsAndKeepsTheRest) {
  const std::vector<RuleCase> cases = {
      // No list and no WordNet: nothing to leave out by.
      {{}, {"SLUT", "WOP", "HOSTESSED", "SQUATTEST", "ES", "CS", "LM", "YUP"}, {}},
      // The list's words and their plurals.
      {{"--offensive-list", "offensive.json"}, {"WOP", "CATS"}, {"SLUT", "SLUTS"}},
      {{"--drop-offensive", "--offensive-list=offensive.json"}, {"WOP"}, {"SLUT"}},
      // With WordNet read, its slurs too; -ED and -EST only where WordNet's
      // word takes them and the adjective is common.
      {{"--offensive-list", "offensive.json", "--only-real-inflections"},
       {"HOPPED", "KINDER", "CATS", "SQUAT", "HOSTESS"},
       {"WOP", "SLUT", "HOSTESSED", "SQUATTEST"}},
      {{"--keep-offensive", "--only-real-inflections"}, {"SLUT", "SLUTS", "WOP"}, {"HOSTESSED"}},
      {{"--offensive-list", "offensive.json", "--keep-offensive"}, {"SLUT"}, {}},
      // Letters' plurals, symbols, numerals, second spellings and two
      // letters of no use; US, OX and AI (a synset's name beside another)
      // stay, and AA, which only WordNet has, comes in (OS, beside O's, not).
      {{"--only-real-two-letter-words"},
       {"US", "OX", "YUP", "AI", "AA"},
       {"ES", "CS", "XU", "LM", "SI", "II", "OS"}},
      {{"--drop-abbreviations"}, {"CAT", "US", "XU", "HOSTESSED"}, {"YUP", "LM", "CS", "AA"}},
  };
  for (const RuleCase& rule : cases) {
    SCOPED_TRACE(::testing::PrintToString(rule.args));
    const std::set<std::string> words = Words(rule.args);
    // A run that fails gives no words, and every check for a word left out would then pass, so the
    // test stops here.
    ASSERT_EQ(code, 0) << report;
    for (const std::string& word : rule.kept) EXPECT_EQ(words.count(word), 1u) << word;
    for (const std::string& word : rule.left) EXPECT_EQ(words.count(word), 0u) << word;
  }
}

TEST_F(WordRulesTest, TheReportCountsWhatEachRuleLeftOutByLength) {
  // The counts by length can be traced to the folders: WOP, SLUT and SLUTS are offensive, ES and
  // CS are letters' plurals, and HOSTESSED and SQUATTEST are the two of nine letters.
  Words({"--offensive-list", "offensive.json", "--only-real-inflections",
         "--only-real-two-letter-words"});
  ASSERT_EQ(code, 0) << report;
  EXPECT_NE(report.find("left out: 3 words offensive (--keep-offensive keeps them) "
                        "(by length 3:1 4:1 5:1)\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("left out: 2 words letters' plurals (by length 2:2)\n"), std::string::npos);
  EXPECT_NE(report.find("left out: 2 words inflections not in use (by length 9:2)\n"),
            std::string::npos);
  EXPECT_EQ(report.find("note:"), std::string::npos);
  // Without the list the same rule still finds WOP by its gloss, but the report has to say that
  // nothing else was looked for.
  Words({"--only-real-inflections"});
  EXPECT_NE(report.find("note: no --offensive-list given: only the slurs WordNet marks are "
                        "left out\n"),
            std::string::npos)
      << report;
}

TEST_F(WordRulesTest, RulesWithoutTheirSourcesAreRefused) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--drop-offensive"}, "tavorine-words: --drop-offensive needs --offensive-list FILE\n"},
      {{"--offensive-list"}, "tavorine-words: --offensive-list needs a value (see --help)\n"},
      {{"--only-real-inflections", "--wordnet", "nowhere"},
       "tavorine-words: cannot read nowhere/data.noun: No such file or directory\n"},
  };
  for (const auto& [args, error] : cases) {
    Words(args);
    EXPECT_EQ(code, kWordsToolFailure);
    EXPECT_TRUE(report.ends_with(error)) << report;
  }
  // Words would put --scowl in front, so this case calls the tool directly with a plain list.
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  WriteFile("list.txt", "cat\n");
  EXPECT_EQ(RunWordsTool({"--drop-abbreviations", "list.txt"}, in, out, err), kWordsToolFailure);
  EXPECT_EQ(err.str(),
            "tavorine-words: --drop-abbreviations reads SCOWL's other lists: it goes with "
            "--scowl\n");
  // A well-formed list without entries is refused too, rather than taken as nothing to leave out.
  WriteFile("empty.json", "[]\n");
  Words({"--offensive-list", "empty.json"});
  EXPECT_TRUE(report.ends_with("tavorine-words: empty.json holds no word\n")) << report;
}

}  // namespace
}  // namespace tav::test
