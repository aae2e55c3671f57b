/*
 * Checks how the letters left in the squares narrow down to what the stored words allow, and which
 * of three reports ends the run. A typical test draws a board, sets the words and calls
 * RunAndReport, which queues a step to read the screen and press a key before the run starts.
 * Results are then read from the shared global grid and the in-memory console. The later tests
 * skip the run: they set grid by hand and call the report, square value and comparison functions
 * directly.
 */
#include "editor/creation_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/memory_console.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/case_names.h"
#include "support/key_script.h"
#include "support/solver_fixture.h"

namespace tav::solver_test {
namespace {

// Three characters because a square is drawn three columns wide.
const std::string kBlocks(3, static_cast<char>(kFullBlock));
const std::string kShades(3, static_cast<char>(kLightShade));

// Settings whose pairs all differ, so that every colour written can be told apart.
Settings DistinctColours() {
  Settings s = DefaultSettings();
  // Twice the pair number plus one is odd, so no pair gets equal ink and paper: pair 2 gives paper
  // 2 and ink 7, pair 8 gives paper 0 and ink 1. A check that swaps the two therefore fails.
  for (int pair = 1; pair <= 12; ++pair) {
    s.paper[pair] = static_cast<uint8_t>(pair % 8);
    s.ink[pair] = static_cast<uint8_t>((pair * 3 + 1) % 8);
  }
  return s;
}

// How a run can end: a square has lost all its letters, the white squares are all down to one
// letter, or several letters are still possible somewhere.
enum class Report { kImpossible, kComplete, kNarrow };

class CreationTest : public SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    // Set after the base SetUp, so that nothing done there can replace these colours.
    settings = DistinctColours();
  }

  // Runs the test; while its report waits for a key, `onReport` may look at
  // the screen, then `key` is pressed.
  void RunWithKey(uint8_t key, const std::function<void()>& onReport = {}) {
    // Queued before the run, because RunCreationTest comes back only after its report has had a
    // key; queued afterwards, the step would come too late.
    Then([this, key, onReport] {
      if (onReport) onReport();
      console->Press(key);
    });
    RunCreationTest();
  }
  void Run() { RunWithKey('q'); }

  // The report as its first row tells it, while it is shown.
  Report ReportShown() const {
    // Thirteen characters are enough to tell the three first rows apart. Any other text fails the
    // check below and dumps the screen, and the kNarrow returned then means nothing.
    const std::string row = console->TextAt(8, 22, 13);
    if (row == "Impossibility") return Report::kImpossible;
    if (row == "It's over. Co") return Report::kComplete;
    EXPECT_EQ(row, "To go on, rem") << console->Dump();
    return Report::kNarrow;
  }

  // Runs the test and gives the report it showed.
  Report RunAndReport() {
    Report shown = Report::kNarrow;
    // The step writes to a local by reference, which holds because it runs inside RunWithKey,
    // while this frame is still alive.
    RunWithKey('q', [&] { shown = ReportShown(); });
    return shown;
  }
};

// No three-letter word has X in the middle, so the whole across slot is emptied, the typed square
// included. In these pictures a capital is a typed letter, a small letter a fixed one, a dot a
// free square and # a black one.
TEST_F(CreationTest, LetterNoWordAllowsEmptiesItsSlotUntilTheNextTest) {
  LayBoard({".X.######",  //
            "#########",  //
            "..#######",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"CAT", "COT", "DOG", "AB", "CD"});
  EXPECT_EQ(RunAndReport(), Report::kImpossible);
  for (int x = 1; x <= 3; ++x) {
    EXPECT_EQ(CandidatesOf(x, 1), "") << x;
    EXPECT_EQ(grid.squareValue[x][1], 0);
    EXPECT_TRUE(CellsAre(*console, SquareColumn(x), 9, kBlocks,
                         Attr::Of(settings.ink[emptySquareColour], kit.startAttr.bg)));
  }
  EXPECT_TRUE(grid.deadSquare);
  EXPECT_TRUE(grid.gridInProgress);
  // The pass that found the empty squares was completed for the whole board.
  EXPECT_EQ(CandidatesOf(1, 3), "AC");
  EXPECT_EQ(CandidatesOf(2, 3), "BD");

  // The next test starts those squares afresh: the typed X is gone.
  EXPECT_EQ(RunAndReport(), Report::kNarrow);
  EXPECT_FALSE(grid.deadSquare);
  // With the middle free again CAT, COT and DOG all fit, which gives C or D, A or O, T or G. The
  // middle square's value is the count of its letters, 2.
  EXPECT_EQ(CandidatesOf(1, 1), "CD");
  EXPECT_EQ(CandidatesOf(2, 1), "AO");
  EXPECT_EQ(CandidatesOf(3, 1), "GT");
  EXPECT_EQ(grid.squareValue[2][1], 2);
}

// With no white square there is nothing left to narrow, so the board counts as complete even
// though a word is stored.
TEST_F(CreationTest, AllBlackBoardIsComplete) {
  LayBoard(kAllBlack);
  SetWords({"AB"});
  EXPECT_EQ(RunAndReport(), Report::kComplete);
  EXPECT_TRUE(grid.gridInProgress);
  EXPECT_FALSE(grid.deadSquare);
}

TEST_F(CreationTest, FixedSquaresKeepTheirLettersWhateverTheWords) {
  // CAT across and down, saved, though the word file lacks it.
  LayBoard({"cat######",  //
            "a########",  //
            "t########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"DOG"});
  // A copy of the whole grid, so that a change to the candidates or value of any square shows up,
  // not just one in the three-letter words.
  const Grid before = grid;
  EXPECT_EQ(RunAndReport(), Report::kComplete);
  EXPECT_EQ(grid.candidate, before.candidate);
  EXPECT_EQ(grid.squareValue, before.squareValue);
  EXPECT_EQ(SquareText(2, 1), " A ");
  EXPECT_EQ(console->CellAt(18, 9).attr, PairAttr(oneLetterColour));
}

// The down slots start with the fixed X, Y and Z: XA and XB leave A or B, YC leaves C, ZD leaves
// D. Across, ACD and BCD agree with that, while BCE fails on its last letter. XYZ itself is not in
// the list and still stays.
TEST_F(CreationTest, SlotsCrossingASavedWordMatchItsLetters) {
  LayBoard({"xyz######",  //
            "...######",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"XA", "XB", "YC", "ZD", "QQ", "ACD", "BCD", "BCE", "XYA"});
  EXPECT_EQ(RunAndReport(), Report::kNarrow);
  EXPECT_EQ(CandidatesOf(1, 1), "X");
  EXPECT_EQ(CandidatesOf(1, 2), "AB");
  EXPECT_EQ(CandidatesOf(2, 2), "C");
  EXPECT_EQ(CandidatesOf(3, 2), "D");
  EXPECT_EQ(SquareText(2, 2), " C ");
}

// The slot is four long and only lengths 3 and 2 have words. The free squares lose all their
// letters, but the fixed A in the middle of the slot stays.
TEST_F(CreationTest, LengthWithoutWordsEmptiesItsFreeSquares) {
  LayBoard({"..a.#####",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"ABC", "AB"});
  EXPECT_EQ(RunAndReport(), Report::kImpossible);
  EXPECT_EQ(CandidatesOf(1, 1), "");
  EXPECT_EQ(CandidatesOf(2, 1), "");
  EXPECT_EQ(CandidatesOf(3, 1), "A") << "fixed";
  EXPECT_EQ(CandidatesOf(4, 1), "");
}

// The square belongs to no slot of two or more squares, so no word restricts it. The typed Q is
// not kept either: the square starts afresh with all 26 letters.
TEST_F(CreationTest, ClosedInSquareGetsEveryLetter) {
  LayBoard({"#########",  //
            "#Q#######",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"AB"});
  EXPECT_EQ(RunAndReport(), Report::kNarrow);
  EXPECT_EQ(CandidatesOf(2, 2), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(grid.squareValue[2][2], 26);
}

TEST_F(CreationTest, EverySquareDownToOneLetterIsComplete) {
  LayBoard({"..#######",  //
            "C########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"AB", "BC", "AD"});
  // Down only BC fits, which leaves B to start the across word: BC again.
  EXPECT_EQ(RunAndReport(), Report::kComplete);
  EXPECT_EQ(CandidatesOf(1, 1), "B");
  EXPECT_EQ(CandidatesOf(2, 1), "C");
  // A square down to one letter holds that letter's code, not the count 1.
  EXPECT_EQ(grid.squareValue[1][1], 'B');
}

// A console that has a key pressed each time the test looks for waiting keys
// after drawing something new: a key arrives during every pass.
class BusyKeyboard : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  bool KeyWaiting() override {
    if (pressing && Screen().Generation() != lastSeen) {
      lastSeen = Screen().Generation();
      // Odd presses are a plain 7 and even ones the extended key F10, so both kinds are seen to be
      // dropped.
      if (++pressed % 2 == 0) {
        PressExtended(kScanF10);
      } else {
        Type("7");
      }
    }
    // Asked after the press above, so the run sees the new key at this very look.
    return MemoryConsole::KeyWaiting();
  }
  bool pressing = true;
  int pressed = 0;
  // All ones stands for a generation not seen yet, so the first look already presses a key.
  uint64_t lastSeen = ~uint64_t{0};
};

TEST_F(CreationTest, KeysDuringTheTestAreDroppedAndTheLastOneIsLeft) {
  BusyKeyboard keyboard(kit.startAttr);
  UseConsole(keyboard);
  LayBoard({"..#######",  //
            "B########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  SetWords({"AB", "CD", "AE"});
  keyboard.Type("x");  // waiting before the test
  // Runs once the report waits with no key queued. Pressing stops first, so that later looks add
  // nothing to the single 9.
  keyboard.onIdle = [&] {
    keyboard.pressing = false;
    keyboard.Press('9');
  };
  RunCreationTest();
  // Three passes: (1,1) comes down to A, then (2,1) to B or E, then nothing.
  EXPECT_EQ(keyboard.pressed, 3);
  // Down, only AB ends in the typed B, which fixes A. That rules out CD across and leaves AB and
  // AE, hence B or E in the next square.
  EXPECT_EQ(CandidatesOf(1, 1), "A");
  EXPECT_EQ(CandidatesOf(2, 1), "BE");
  EXPECT_EQ(CandidatesOf(1, 2), "B");
  ASSERT_EQ(keyboard.KeysQueued(), 1u) << "every key but the one after the report dropped";
  // The run waited for the 9 without taking it from the queue, so it is read here to see which key
  // was left.
  GetKey();
  EXPECT_EQ(kit.lastKey, '9');
  // The message panel is cleared once that key has come.
  EXPECT_EQ(keyboard.TextAt(8, 22, 10), "          ");
  EXPECT_EQ(keyboard.CellAt(8, 22).attr.bg, settings.paper[secondColour]);
  // The keyboard is a local of this test, so the fixture's own console has to be back in use
  // before it is destroyed.
  UseConsole(*console);
}

struct ReportCase {
  const char* name;
  bool dead;
  BoardPicture picture;
  Report report;
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ReportCase& c, std::ostream* out) {
  *out << c.name;
}

class ReportTest : public CreationTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(ReportTest, WritesItsCaseInThePanelAndTheKeyLegend) {
  const ReportCase& c = GetParam();
  LayBoard(c.picture);
  // Set by hand because no run comes before the report here. The impossible case has a letter in
  // both its white squares, which shows that this flag outranks completeness.
  grid.deadSquare = c.dead;
  // A colour the report has to replace, so the check on the current attribute cannot pass by
  // chance.
  console->SetAttr(Attr::Of(5, 5));
  ShowTestReport();
  const Attr text = PairAttr(secondColour);
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
  // The panel rows cover columns 3 to 49. Text starts at column 8, which leaves the five blanks
  // checked in row 22.
  EXPECT_TRUE(BlanksAre(*console, 3, 21, 47, text.bg));
  EXPECT_TRUE(BlanksAre(*console, 3, 24, 47, text.bg));
  EXPECT_TRUE(BlanksAre(*console, 3, 22, 5, text.bg));
  EXPECT_TRUE(CellsAre(*console, 51, 6, " 1 ", PairAttr(keyColour))) << "key legend";
  switch (c.report) {
    case Report::kImpossible:
      EXPECT_TRUE(CellsAre(*console, 8, 22, "Impossibility : empty squares : ", text));
      // The text before it is 32 characters long, so from column 8 the blocks fall on columns 40
      // to 42.
      EXPECT_TRUE(
          CellsAre(*console, 40, 22, kBlocks, Attr::Of(settings.ink[emptySquareColour], text.bg)));
      EXPECT_TRUE(CellsAre(*console, 43, 22, " !", text));
      EXPECT_TRUE(CellsAre(*console, 8, 23, "You have to (re-)modify some squares.", text));
      break;
    case Report::kComplete:
      EXPECT_TRUE(CellsAre(*console, 8, 22, "It's over. Copy out your grid", text));
      EXPECT_TRUE(CellsAre(*console, 8, 23, "before giving it up!", text));
      EXPECT_TRUE(BlanksAre(*console, 28, 23, 22, text.bg));
      break;
    case Report::kNarrow: {
      EXPECT_TRUE(CellsAre(*console, 8, 22, "To go on, remove at least one letter", text));
      EXPECT_TRUE(CellsAre(*console, 8, 23, "from such a square:  ", text));
      const int ink7 = settings.ink[manyLettersColour];
      const int ink8 = settings.ink[middleLettersColour];
      const int ink9 = settings.ink[fewLettersColour];
      const int paper8 = settings.paper[middleLettersColour];
      const int paper9 = settings.paper[fewLettersColour];
      EXPECT_TRUE(CellsAre(*console, 29, 23, kBlocks, Attr::Of(ink7, text.bg)));
      // A light shade mixes the ink of one colour with the paper of the next, which makes the step
      // between two solid samples. Five samples of three cells fill columns 29 to 43.
      EXPECT_TRUE(CellsAre(*console, 32, 23, kShades, Attr::Of(ink7, paper8)));
      EXPECT_TRUE(CellsAre(*console, 35, 23, kBlocks, Attr::Of(ink8, paper8)));
      EXPECT_TRUE(CellsAre(*console, 38, 23, kShades, Attr::Of(ink8, paper9)));
      EXPECT_TRUE(CellsAre(*console, 41, 23, kBlocks, Attr::Of(ink9, paper9)));
      EXPECT_TRUE(BlanksAre(*console, 44, 23, 6, text.bg));
      break;
    }
  }
}

const BoardPicture kOneOpenSquare = {"A.#######",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########",  //
                                     "#########"};
const BoardPicture kAllLetters = {"AB#######",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########",  //
                                  "#########"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTest,
    ::testing::Values(ReportCase{"impossible", true, kAllLetters, Report::kImpossible},
                      ReportCase{"complete", false, kAllLetters, Report::kComplete},
                      ReportCase{"noWhiteSquare", false, kAllBlack, Report::kComplete},
                      ReportCase{"narrow", false, kOneOpenSquare, Report::kNarrow}),
    test::ByName());

// No letter gives 0 and raises deadSquare, one letter gives its code, several give their count.
// Counts end at 26 and letter codes start at 65, so the two cannot be confused.
TEST_F(CreationTest, SquareValueFromTheCandidates) {
  struct Case {
    std::string letters;
    int value;
    bool dead;
  };
  const std::vector<Case> cases = {
      {"", 0, true},     {"Q", 'Q', false}, {"A", 'A', false},
      {"Z", 'Z', false}, {"EZ", 2, false},  {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, false},
  };
  for (const Case& c : cases) {
    SetCandidates(4, 6, c.letters);
    // No case expects 99, so a value left unwritten is caught.
    grid.squareValue[4][6] = 99;
    grid.deadSquare = false;
    ComputeSquareValue(4, 6);
    EXPECT_EQ(grid.squareValue[4][6], c.value) << c.letters;
    EXPECT_EQ(grid.deadSquare, c.dead) << c.letters;
  }
  grid.deadSquare = true;
  SetCandidates(4, 6, "AB");
  ComputeSquareValue(4, 6);
  EXPECT_TRUE(grid.deadSquare) << "only raised, never cleared";
}

TEST_F(CreationTest, UnchangedAndCompleteLookOnlyAtWhiteSquares) {
  LayBoard(kAllLetters);
  grid.previousCandidate = grid.candidate;
  EXPECT_TRUE(CandidatesUnchanged());
  EXPECT_TRUE(IsGridComplete());
  // Flipped rather than set, so that it differs from the saved copy whatever a black square holds.
  grid.candidate[5][5]['E'] = !grid.candidate[5][5]['E'];  // black
  grid.squareValue[5][5] = 7;
  EXPECT_TRUE(CandidatesUnchanged());
  EXPECT_TRUE(IsGridComplete());
  // Square (2, 1) now has B and E, so its value becomes 2 to agree with them; one such white
  // square is enough to turn both answers.
  grid.candidate[2][1]['E'] = true;
  grid.squareValue[2][1] = 2;
  EXPECT_FALSE(CandidatesUnchanged());
  EXPECT_FALSE(IsGridComplete());
}

}  // namespace
}  // namespace tav::solver_test
