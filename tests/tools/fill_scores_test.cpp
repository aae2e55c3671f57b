// tavorine-fill with a scored list: scores as the order of the search's
// choices, --min-score, the scores of the fill on standard error, and the
// word file read as before.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/program_fixture.h"
#include "support/tool_runs.h"
#include "tools/fill_command.h"

namespace tav::test {
namespace {

constexpr const char* kBlackRows = "#########\n#########\n#########\n#########\n#########\n";
// One slot of three letters, across; no square crosses it.
const std::string kOneSlot =
    std::string("...######\n#########\n#########\n#########\n") + kBlackRows;
// Two slots of three letters, across, that do not meet.
const std::string kTwoSlots =
    std::string("...######\n#########\n...######\n#########\n") + kBlackRows;

class FillScoresTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("one.txt", kOneSlot);
    WriteFile("two.txt", kTwoSlots);
  }
  static ToolRun Fill(const std::vector<std::string>& args) { return RunFill(args); }
  // The word of the one slot, for each of the seeds 1 to 12.
  static std::set<std::string> WordsOverSeeds(const std::vector<std::string>& options) {
    std::set<std::string> words;
    for (int seed = 1; seed <= 12; ++seed) {
      std::vector<std::string> args = options;
      args.insert(args.end(), {"--quiet", "--seed", std::to_string(seed), "one.txt"});
      const ToolRun run = Fill(args);
      EXPECT_EQ(run.code, 0) << run.err;
      words.insert(run.out.substr(0, 3));
    }
    return words;
  }
};

// Without scores, the seed picks either word: with them, the better one wins
// whatever the seed and wherever it stands in the list.
TEST_F(FillScoresTest, APreferredWordWinsOverAnEqualAlternative) {
  WriteFile("plain.dic", "CAT\nDOG\n");
  EXPECT_EQ(WordsOverSeeds({"--words", "plain.dic"}), (std::set<std::string>{"CAT", "DOG"}));
  WriteFile("cat.txt", "cat;90\ndog;10\n");
  EXPECT_EQ(WordsOverSeeds({"--words", "cat.txt"}), std::set<std::string>{"CAT"});
  WriteFile("dog.txt", "cat;10\ndog;90\n");
  EXPECT_EQ(WordsOverSeeds({"--words", "dog.txt"}), std::set<std::string>{"DOG"});
  // Letters fold as tavorine-words folds them.
  WriteFile("folded.txt", "dog;5\nété;60\n");
  EXPECT_EQ(WordsOverSeeds({"--words", "folded.txt"}), std::set<std::string>{"ETE"});
}

// A file is read by what it holds: scored only when every line with a word
// has a score, a word file by its '*', and any other as a list of words in
// small letters, capitals or both.
struct ReadAsCase {
  const char* name;
  const char* bytes;
  std::set<std::string> words;  // those the seeds give
};

class WordsReadByContent : public FillScoresTest,
                           public ::testing::WithParamInterface<ReadAsCase> {};

TEST_P(WordsReadByContent, GivesTheWordsTheFileHolds) {
  WriteFile("words.txt", GetParam().bytes);
  EXPECT_EQ(WordsOverSeeds({"--words", "words.txt"}), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Files, WordsReadByContent,
    ::testing::Values(ReadAsCase{"ScoredEveryLine", "cat;90\ndog;10\n\n", {"CAT"}},
                      ReadAsCase{"ScoredButOneLine", "cat;90\ndog\n", {"CAT", "DOG"}},
                      ReadAsCase{"WordFileWithAScoredLine", "CAT*DOG*\nnote;5\n", {"CAT", "DOG"}},
                      ReadAsCase{"SmallLetters", "cat\ndog\n", {"CAT", "DOG"}},
                      ReadAsCase{"MixedCase", "Cat\nDoG\r\n", {"CAT", "DOG"}},
                      ReadAsCase{"Capitals", "CAT\nDOG\n", {"CAT", "DOG"}}),
    ByName());

// No fill: how many words of each length the slots need were read.
TEST_F(FillScoresTest, NoFillSaysHowManyWordsOfEachNeededLengthWereRead) {
  WriteFile("words.txt", "lion\ntiger\nox\n");
  ToolRun run = Fill({"--words", "words.txt", "one.txt"});
  EXPECT_EQ(run.code, kFillImpossible);
  EXPECT_EQ(run.err,
            "tavorine-fill: no filling of the grid is possible with these words (read 0 words of "
            "3 letters)\n");
  WriteFile("cross.txt", std::string("....#####\n.########\n.########\n.########\n") + kBlackRows);
  WriteFile("words.txt", "cat;50\ndog;50\nlion;50\n");
  run = Fill({"--words", "words.txt", "cross.txt"});
  EXPECT_EQ(run.code, kFillImpossible);
  EXPECT_EQ(run.err,
            "tavorine-fill: no filling of the grid is possible with these words (read 1 word of "
            "4 letters)\n");
}

struct MinScoreCase {
  const char* name;
  const char* list;
  const char* minScore;
  std::set<std::string> words;  // empty: no fill is possible
};

void PrintTo(const MinScoreCase& c, std::ostream* os) {
  *os << c.name;
}

class MinScoreTest : public FillScoresTest, public ::testing::WithParamInterface<MinScoreCase> {};

TEST_P(MinScoreTest, KeepsOnlyTheWordsScoringAtLeastTheMinimum) {
  const MinScoreCase& c = GetParam();
  WriteFile("list", c.list);
  if (c.words.empty()) {
    const ToolRun run = Fill({"--words", "list", "--min-score", c.minScore, "one.txt"});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("holds no word of 2 to 25"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string(" scoring at least ") + c.minScore + "\n"),
              std::string::npos)
        << run.err;
    return;
  }
  EXPECT_EQ(WordsOverSeeds({"--words", "list", "--min-score", c.minScore}), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, MinScoreTest,
    ::testing::Values(
        MinScoreCase{"BelowIsDropped", "cat;90\ndog;90\nemu;59\n", "60", {"CAT", "DOG"}},
        MinScoreCase{"TheMinimumItselfStays", "cat;60\ndog;100\n", "100", {"DOG"}},
        MinScoreCase{"NoScoreIsFifty", "cat\ndog;49\n", "50", {"CAT"}},
        MinScoreCase{"NothingLeft", "cat;10\ndog;20\n", "21", {}},
        MinScoreCase{"AWordFileCountsFifty", "CAT*DOG*", "51", {}},
        MinScoreCase{"AWordFileAtFiftyStays", "CAT*DOG*", "50", {"CAT", "DOG"}}),
    ByName());

TEST_F(FillScoresTest, TheLowestAndMeanScoreOfEachFillGoToStandardErrorUnlessQuiet) {
  WriteFile("list.txt", "cat;90\ndog;45\n");
  const ToolRun run = Fill({"--words", "list.txt", "--count", "2", "two.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err,
            "tavorine-fill: score floor 40: no fill at 50\n"
            "fill 1: lowest word score 45, mean 67.5\n"
            "fill 2: lowest word score 45, mean 67.5\n");
  EXPECT_EQ(Fill({"--quiet", "--words", "list.txt", "two.txt"}).err, "");
  // Without scores nothing is said.
  WriteFile("file.dic", "CAT*DOG*");
  EXPECT_EQ(Fill({"--words", "file.dic", "two.txt"}).err, "");
}

// Quality first: the fill takes only words scoring 50 or more where it can,
// else the next floor down that brings new words, and says which.
struct ScoreFloorCase {
  const char* name;
  const char* list;
  const char* minScore;   // "" for none
  const char* floorLine;  // "" when no fill is possible
  std::set<std::string> words;
};

void PrintTo(const ScoreFloorCase& c, std::ostream* os) {
  *os << c.name;
}

class ScoreFloorTest : public FillScoresTest,
                       public ::testing::WithParamInterface<ScoreFloorCase> {};

TEST_P(ScoreFloorTest, TheHighestFloorWithAFillIsUsedAndSaid) {
  const ScoreFloorCase& c = GetParam();
  WriteFile("list", c.list);
  std::vector<std::string> args = {"--words", "list", "two.txt"};
  if (*c.minScore != 0) args.insert(args.end(), {"--min-score", c.minScore});
  const ToolRun run = Fill(args);
  if (*c.floorLine == 0) {
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "tavorine-fill: no filling of the grid is possible with these words (read 1 word "
              "of 3 letters)\n");
    return;
  }
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), std::string(c.floorLine) + "\n");
  ASSERT_GE(run.out.size(), 23u) << run.out;
  EXPECT_EQ((std::set<std::string>{run.out.substr(0, 3), run.out.substr(20, 3)}), c.words);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScoreFloorTest,
    ::testing::Values(ScoreFloorCase{"FiftyWhereAFillIsThere",
                                     "cat;90\ndog;60\nemu;20\n",
                                     "",
                                     "tavorine-fill: score floor 50",
                                     {"CAT", "DOG"}},
                      ScoreFloorCase{"LoweredToTheNextFloor",
                                     "cat;90\ndog;45\nemu;20\n",
                                     "",
                                     "tavorine-fill: score floor 40: no fill at 50",
                                     {"CAT", "DOG"}},
                      ScoreFloorCase{"FloorsWithoutNewWordsAreSkipped",
                                     "cat;90\nemu;15\n",
                                     "",
                                     "tavorine-fill: score floor 10: no fill at 50",
                                     {"CAT", "EMU"}},
                      ScoreFloorCase{"DownToZero",
                                     "cat;90\nemu;0\n",
                                     "",
                                     "tavorine-fill: score floor 0: no fill at 50",
                                     {"CAT", "EMU"}},
                      ScoreFloorCase{"MinScoreIsTheLowestFloor", "cat;90\nemu;20\n", "30", "", {}},
                      ScoreFloorCase{"MinScoreAboveFiftyIsTheOnlyFloor",
                                     "cat;90\ndog;70\nemu;65\nfig;55\n",
                                     "60",
                                     "tavorine-fill: score floor 60",
                                     {"CAT", "DOG"}}),
    ByName());

TEST_F(FillScoresTest, ABadScoreOrMinimumExitsTwoWithOneLine) {
  struct Case {
    const char* list;
    const char* minScore;
    const char* error;
  };
  for (const Case& c : {
           Case{"cat;90\ndog;101\n", "0", "list:2: the score after ';' is not from 0 to 100"},
           Case{"cat;-1\n", "0", "list:1: the score after ';' is not from 0 to 100"},
           Case{"cat;9\ndog;high\n", "0", "list:2: the score after ';' is not from 0 to 100"},
           Case{"cat;90\n", "101", "--min-score is out of range: 101 (0 to 100)"},
           Case{"cat;90\n", "x", "--min-score needs a whole number (0 to 100)"},
       }) {
    WriteFile("list", c.list);
    const ToolRun run = Fill({"--words", "list", "--min-score", c.minScore, "one.txt"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("tavorine-fill: ") + c.error + "\n");
  }
}

}  // namespace
}  // namespace tav::test
