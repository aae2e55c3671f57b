// Key 8 of the grid editor on the in-memory console: the search stopped by a
// key and by its time limit, and a grid with no fill, each leaving the board
// as the creation test left it, with its message until the next key.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "editor/grid_document.h"
#include "editor/grid_test_support.h"
#include "grid/black_squares.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "kit/kit.h"
#include "solver/fill_search.h"
#include "solver/slots.h"
#include "support/board_values.h"
#include "support/case_names.h"
#include "words/word_store.h"

namespace tav::grid_test {
namespace {

using test::kRing;

// The clock moves a tenth of a second at every look.
class HurriedConsole : public MemoryConsole {
 public:
  // Time passes only when it is asked for, so a limit of 60 s is reached after about 600 looks
  // without any real waiting.
  TimeOfDay Now() override {
    SetClock(Clock() + Ms(100));
    return MemoryConsole::Now();
  }
};

class FillKeyTest : public GridEditorTest {
 protected:
  // The bundled word file: a board with no black square is far beyond a
  // few seconds of search.
  static void BundledWords() {
    const test::WordLists& lists = test::BundledWords().lists;
    wordStore = WordStore{};
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      const int count = std::min<int>(static_cast<int>(lists[length].size()), kCapacity[length]);
      for (int i = 0; i < count; ++i) wordStore.lists[length].Set(i + 1, lists[length][i]);
      wordStore.wordCount[length] = static_cast<int16_t>(count);
    }
  }
};

TEST_F(FillKeyTest, AKeyStopsTheSearchAndTheBoardStaysAsTested) {
  BundledWords();
  LayBoard(kOpenBoard);
  BoardPicture tested;
  console->Type("8");
  Then([&] {
    // The search looks for keys: one comes.
    EXPECT_EQ(console->TextAt(8, 22, 42), "Filling the grid ... press any key to stop");
    EXPECT_EQ(console->TextAt(8, 23, 5), "0.0 s");
    tested = GridPicture();
    console->Type("x");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 35), "Stopped by a key after 0 s         ");
    EXPECT_EQ(GridPicture(), tested);
    EXPECT_TRUE(KeyLegendShown(*console));
    console->PressExtended(kScanRight);
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 35), std::string(35, ' ')) << "the message went";
    EXPECT_EQ(grid.cursorX, 1) << "the key only dismissed the message";
    console->PressExtended(kScanRight);
  });
  Then([&] { EXPECT_EQ(grid.cursorX, 2); });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(FillKeyTest, TheLegendStaysDrawnWhileTheSearchRuns) {
  BundledWords();
  LayBoard(kOpenBoard);
  console->Type("8");
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 42), "Filling the grid ... press any key to stop");
    EXPECT_TRUE(KeyLegendShown(*console));
    console->Type("x");
  });
  Then([&] {});
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(FillKeyTest, KeysTypedWithTheEightStopTheSearchAtOnce) {
  BundledWords();
  LayBoard(kOpenBoard);
  BoardPicture tested;
  console->Type("8");
  console->Press(kEsc);
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 35), "Stopped by a key after 0 s         ");
    EXPECT_LT(console->Clock(), MemoryConsole::Ms(1000));
    tested = GridPicture();
    console->Type("q");
  });
  Then([&] {
    EXPECT_EQ(GridPicture(), tested) << "the q was not typed";
    EXPECT_EQ(grid.cursorX, 1);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(FillKeyTest, TheSearchStopsAfterSixtySeconds) {
  UseNewConsole(std::make_unique<HurriedConsole>());
  BundledWords();
  LayBoard(kOpenBoard);
  console->Type("8");
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 36), "No filling found: stopped after 60 s");
    EXPECT_GE(console->Clock(), MemoryConsole::Ms(60000));
    EXPECT_LT(console->Clock(), MemoryConsole::Ms(62000));
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(FillKeyTest, NoFillGivesTheWarningAndShowsTheTestedBoard) {
  // Every slot can only be ABA: a fill needs a word twice.
  wordStore = WordStore{};
  wordStore.lists[3].Set(1, "ABA");
  wordStore.wordCount[3] = 1;
  LayBoard(kRing);
  console->Type("8");
  Then([&] {
    // Under it, the slots in conflict (tests/editor/why_no_fill_test.cpp).
    EXPECT_EQ(console->TextAt(8, 21, 34), "No filling of the grid is possible");
    EXPECT_EQ(console->BellCount(), 1);
    const BoardPicture tested = {"ABA######",  //
                                 "B#B######",  //
                                 "ABA######",  //
                                 "#########",  //
                                 "#########",  //
                                 "#########",  //
                                 "#########",  //
                                 "#########",  //
                                 "#########"};
    EXPECT_EQ(ScreenPicture(*console), tested) << "the creation test's letters";
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// CROSSWORD typed on row I and tested narrows the squares below it; 4 gives
// row I back its 26 letters and the board shows no letter. The sets the
// test left have no fill; the board key 8 fills, what the board shows, has.
// (A search of the bundled words looks for keys more often than the
// in-memory console lets a script wait, so the key's own search is shown on
// a small board below.)
TEST_F(FillKeyTest, AfterCrosswordTestedAndFourTheShownBoardFills) {
  BundledWords();
  // Not every layout shows the fault (on some the sets left still fill), and
  // which ones do follows the word file: the first proposed layout with a
  // white top row whose leftover sets have no fill is the case.
  bool reproduced = false;
  for (int seed = 1; seed <= 80 && !reproduced; ++seed) {
    const BoardArray<bool> black = ProposedLayout(seed);
    BoardPicture layout;
    for (int y = 1; y <= kBoardSize; ++y) {
      for (int x = 1; x <= kBoardSize; ++x) layout[y - 1] += black[x][y] ? '#' : '.';
    }
    if (layout[0] != ".........") continue;
    LayBoard(layout);
    console->Type("CROSSWORD");
    console->PressExtended(kScanF10);
    Then([&] { console->Type("4"); });
    Then([&] {
      int narrowed = 0;
      for (int x = 1; x <= kBoardSize; ++x) {
        for (int y = 1; y <= kBoardSize; ++y) {
          if (grid.blackSquare[x][y]) continue;
          EXPECT_FALSE(grid.squareValue[x][y] >= 'A' && grid.squareValue[x][y] <= 'Z');
          if (grid.squareValue[x][y] < 26) ++narrowed;
        }
      }
      // A bound on the search, not a clock: the same layouts every run.
      FillOptions quick;
      quick.stop = [](const FillProgress& progress) { return progress.nodes > 2'000'000; };
      if (narrowed <= 40 ||
          FindFill(GridBoard(), StoredWords(), quick).outcome != FillOutcome::Impossible) {
        return;
      }
      reproduced = true;
      const BoardValue shown = ShownBoard();
      for (const LetterMask set : shown.letters) EXPECT_TRUE(set == 0 || set == kAllLetters);
      EXPECT_EQ(FindFill(shown, StoredWords(), {}).outcome, FillOutcome::Filled) << "seed " << seed;
    });
    EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
  }
  EXPECT_TRUE(reproduced) << "no proposed layout keeps sets with no fill after CROSSWORD, F10, 4";
}

}  // namespace
}  // namespace tav::grid_test

namespace tav::grid_test {
namespace {

// The words that give the ring two fills, one the other's mirror image
// along the diagonal.
constexpr const char* kRingWords[] = {"ABC", "ADE", "CFG", "EHG"};

// Overwrites the first three squares of the top three rows. The arguments must be three characters
// long, or the row would no longer have nine: "ABC" gives "ABC######".
BoardPicture Ring(const std::string& top, const std::string& middle, const std::string& bottom) {
  BoardPicture picture = kRing;
  picture[0].replace(0, 3, top);
  picture[1].replace(0, 3, middle);
  picture[2].replace(0, 3, bottom);
  return picture;
}

class FillKeyRingTest : public FillKeyTest {
 protected:
  void SetUp() override {
    FillKeyTest::SetUp();
    wordStore = WordStore{};
    for (int i = 0; i < 4; ++i) wordStore.lists[3].Set(i + 1, kRingWords[i]);
    wordStore.wordCount[3] = 4;
    LayBoard(kRing);
  }
  ::testing::AssertionResult AsksAboutTheFill() const {
    if (console->TextAt(8, 22, 26) != "This filling of the grid ?" ||
        console->TextAt(8, 23, 16) != "( Y )es / ( N )o") {
      return ::testing::AssertionFailure() << console->Dump();
    }
    return CellsAre(*console, 9, 23, " Y ", PairAttr(keyColour));
  }
};

TEST_F(FillKeyRingTest, TheQuestionStandsOnTwoLinesAtTheMessageColumn) {
  console->Type("8");
  Then([&] {
    EXPECT_TRUE(AsksAboutTheFill());
    EXPECT_TRUE(CellsAre(*console, 19, 23, " N ", PairAttr(keyColour)));
    for (const int row : {21, 22, 23, 24}) {
      EXPECT_EQ(console->TextAt(3, row, 5), "     ") << row;
      EXPECT_EQ(console->TextAt(34, row, 16), std::string(16, ' ')) << row;
    }
    EXPECT_TRUE(KeyLegendShown(*console));
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

TEST_F(FillKeyRingTest, AfterTheLastFillNoOtherThenItComesBackAndYKeepsIt) {
  const BoardPicture first = Ring("ABC", "D#F", "EHG");
  const BoardPicture second = Ring("ADE", "B#H", "CFG");
  BoardPicture last;
  console->Type("8");
  Then([&] {
    ASSERT_TRUE(AsksAboutTheFill());
    last = GridPicture();
    EXPECT_TRUE(last == first || last == second) << ::testing::PrintToString(last);
    console->Type("n");
  });
  Then([&] {
    ASSERT_TRUE(AsksAboutTheFill());
    EXPECT_NE(GridPicture(), last) << "another fill";
    last = GridPicture();
    console->Type("N");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 28), "No other filling of the grid");
    EXPECT_EQ(console->TextAt(8, 23, 35), "differing in a third of its squares");
    EXPECT_EQ(console->BellCount(), 1);
    EXPECT_EQ(GridPicture(), last) << "the last fill stays";
    EXPECT_TRUE(KeyLegendShown(*console));
    console->Type("z");
  });
  Then([&] {
    EXPECT_TRUE(AsksAboutTheFill()) << "the key only dismissed the message";
    EXPECT_EQ(GridPicture(), last);
    console->Type("y");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 29), "It's over. Copy out your grid");
    console->Type("8");
  });
  Then([&] {
    // The key that dismissed the report is the next command, as after F10.
    EXPECT_EQ(console->TextAt(8, 22, 27), "The grid has no free square");
    EXPECT_EQ(console->BellCount(), 2);
    console->Type("Y");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 27), std::string(27, ' '));
    EXPECT_EQ(GridPicture(), last) << "the Y was not typed";
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// A set left by an earlier test that no fill fits is no constraint: the
// fill starts from the letters the board shows.
TEST_F(FillKeyRingTest, ASetLeftByAnEarlierTestIsNoConstraint) {
  for (int l = 'A'; l <= 'Z'; ++l) grid.candidate[2][1][l] = l == 'X' || l == 'Y';
  grid.squareValue[2][1] = 2;
  console->Type("8");
  Then([&] { EXPECT_TRUE(AsksAboutTheFill()); });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// A letter struck out with key 6 stays out of the fill: D at I 2 leaves the
// one fill with B there.
TEST_F(FillKeyRingTest, ALetterStruckOutByHandStaysOut) {
  console->PressExtended(kScanRight);
  console->Type("6");
  Then([&] { console->Type("D"); });
  Then([&] {
    EXPECT_FALSE(grid.candidate[2][1]['D']);
    console->Type("8");
  });
  Then([&] {
    ASSERT_TRUE(AsksAboutTheFill());
    EXPECT_EQ(GridPicture(), Ring("ABC", "D#F", "EHG"));
    console->Type("n");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 28), "No other filling of the grid");
    console->Type("z");
  });
  Then([&] {
    ASSERT_TRUE(AsksAboutTheFill());
    console->Press(kEsc);
  });
  Then([&] {
    EXPECT_FALSE(grid.candidate[2][1]['D']) << "the board as before the key";
    EXPECT_TRUE(grid.struckLetter[2][1]['D']);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

// A stop from outside while a fill is asked about keeps the grid as it was
// before key 8 (what the hang-up save writes), not the fill not yet taken;
// once the fill is taken, it is the fill that is kept.
TEST_F(FillKeyRingTest, AStopDuringTheQuestionKeepsTheGridAsItWasBeforeTheKey) {
  grid.gridInProgress = true;
  const std::string beforeKey = GridText(grid);
  console->Type("8");
  Then([&] {
    ASSERT_TRUE(AsksAboutTheFill());
    KeepChangedGrid();
    EXPECT_EQ(ReadFile(kGridFileName), beforeKey);
    console->Type("y");
  });
  Then([&] {
    KeepChangedGrid();
    EXPECT_EQ(ReadFile(kGridFileName), GridText(grid));
    EXPECT_NE(GridText(grid), beforeKey);
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

}  // namespace
}  // namespace tav::grid_test

namespace tav::grid_test {
namespace {

// F2 under each message of key 8: the grid is kept at once and F2 says so.
// A fill on show that is not taken is not what is kept: the grid as it was
// before the key is.
enum class Board { Ring, NoFill, Open };
enum class Kept { BeforeKey, Filled };

struct MessageCase {
  const char* name;
  Board board;
  std::vector<const char*> steps;  // the keys typed: the first at once, the others each
                                   // once the editor waits
  const char* message;             // what row 21 or 22 shows before F2
  Kept kept;
};

class F2UnderMessages : public FillKeyTest, public ::testing::WithParamInterface<MessageCase> {
 protected:
  void SetUp() override {
    FillKeyTest::SetUp();
    wordStore = WordStore{};
    switch (GetParam().board) {
      case Board::Ring:
        for (int i = 0; i < 4; ++i) wordStore.lists[3].Set(i + 1, kRingWords[i]);
        wordStore.wordCount[3] = 4;
        LayBoard(kRing);
        break;
      case Board::NoFill:  // every slot can only be ABA: a fill needs a word twice
        wordStore.lists[3].Set(1, "ABA");
        wordStore.wordCount[3] = 1;
        LayBoard(kRing);
        break;
      case Board::Open:
        BundledWords();
        LayBoard(kOpenBoard);
        break;
    }
  }
};

TEST_P(F2UnderMessages, KeepsTheGridAtOnceAndSaysSo) {
  const MessageCase& c = GetParam();
  const std::string beforeKey = GridText(grid);
  console->Type(c.steps.front());
  for (size_t k = 1; k < c.steps.size(); ++k) ThenType(c.steps[k]);
  Then([&] {
    const std::string shown = console->RowText(21) + console->RowText(22);
    ASSERT_NE(shown.find(c.message), std::string::npos) << console->Dump();
    EXPECT_EQ(ReadFile(kGridFileName), "<missing>");
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 25), "Grid kept in TAVORINE.GRD") << console->Dump();
    EXPECT_EQ(ReadFile(kGridFileName), c.kept == Kept::BeforeKey ? beforeKey : GridText(grid));
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, F2UnderMessages,
    ::testing::Values(
        MessageCase{"TheFillQuestion", Board::Ring, {"8"}, "This filling", Kept::BeforeKey},
        MessageCase{
            "NoOtherFill", Board::Ring, {"8", "n", "N"}, "No other filling", Kept::BeforeKey},
        MessageCase{"ItsOverAfterY", Board::Ring, {"8", "y"}, "It's over", Kept::Filled},
        MessageCase{"NoFreeSquare", Board::Ring, {"8", "y", "8"}, "no free square", Kept::Filled},
        MessageCase{
            "TheSlotsInConflict", Board::NoFill, {"8"}, "No filling of the grid", Kept::BeforeKey},
        MessageCase{"SearchStopped", Board::Open, {"8", "x"}, "Stopped by a key", Kept::BeforeKey}),
    test::ByName());

TEST_F(FillKeyTest, F2StopsTheSearchAndKeepsTheGridAsItWasBeforeTheKey) {
  BundledWords();
  LayBoard(kOpenBoard);
  const std::string beforeKey = GridText(grid);
  console->Type("8");
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 20), "Filling the grid ...");
    PressExtended(kScanF2);
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 25), "Grid kept in TAVORINE.GRD");
    EXPECT_EQ(ReadFile(kGridFileName), beforeKey);
    console->Type("x");
  });
  Then([&] {
    EXPECT_EQ(console->TextAt(8, 22, 25), std::string(25, ' ')) << "no stop reported";
    EXPECT_EQ(GridPicture()[0][0], 'X') << "the key after the message is a command";
  });
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit));
}

}  // namespace
}  // namespace tav::grid_test
