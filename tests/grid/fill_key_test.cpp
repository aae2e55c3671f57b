// Key 8 of the grid editor on the in-memory console: the search stopped by a
// key and by its time limit, and a grid with no fill, each leaving the board
// as the creation test left it, with its message until the next key.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "grid/grid.h"
#include "grid/grid_test_support.h"
#include "kit/kit.h"
#include "tools/fill_formats.h"
#include "words/word_store.h"

namespace tav::grid_test {
namespace {

// The clock moves a tenth of a second at every look.
class HurriedConsole : public MemoryConsole {
 public:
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
    std::ifstream file(TAVORINE_SOURCE_DIR "/data/english/TAVORINE.DIC", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const WordLists lists = WordsOfFile(bytes);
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
  SetBoard(kOpenBoard);
  BoardPicture tested;
  const Script script = {
      [&] { console->Type("8"); },
      [&] {
        // The search looks for keys: one comes.
        EXPECT_EQ(console->TextAt(8, 22, 42), "Filling the grid ... press any key to stop");
        EXPECT_EQ(console->TextAt(8, 23, 5), "0.0 s");
        tested = GridPicture();
        console->Type("x");
      },
      [&] {
        EXPECT_EQ(console->TextAt(8, 22, 35), "No filling found: stopped after 0 s");
        EXPECT_EQ(GridPicture(), tested);
        EXPECT_TRUE(KeyLegendShown(*console));
        console->PressExtended(kScanRight);
      },
      [&] {
        EXPECT_EQ(console->TextAt(8, 22, 35), std::string(35, ' ')) << "the message went";
        EXPECT_EQ(grid.cursorX, 2) << "the key was the next command";
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit, script));
}

TEST_F(FillKeyTest, TheSearchStopsAfterSixtySeconds) {
  console = std::make_unique<HurriedConsole>();
  UseConsole(*console);
  kit.startAttr = console->StartAttr();
  BundledWords();
  SetBoard(kOpenBoard);
  const Script script = {
      [&] { console->Type("8"); },
      [&] {
        EXPECT_EQ(console->TextAt(8, 22, 36), "No filling found: stopped after 60 s");
        EXPECT_GE(console->Clock(), MemoryConsole::Ms(60000));
        EXPECT_LT(console->Clock(), MemoryConsole::Ms(62000));
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit, script));
}

TEST_F(FillKeyTest, NoFillGivesTheWarningAndLeavesTheBoard) {
  // Every slot can only be ABA: a fill needs a word twice.
  wordStore = WordStore{};
  wordStore.lists[3].Set(1, "ABA");
  wordStore.wordCount[3] = 1;
  SetBoard({"...######",  //
            ".#.######",  //
            "...######",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########",  //
            "#########"});
  const Script script = {
      [&] { console->Type("8"); },
      [&] {
        EXPECT_EQ(console->TextAt(8, 22, 34), "No filling of the grid is possible");
        EXPECT_EQ(console->TextAt(8, 23, 16), "with these words");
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
      },
  };
  EXPECT_FALSE(RunEditor(EditorForm::DeclinedExit, script));
}

}  // namespace
}  // namespace tav::grid_test
