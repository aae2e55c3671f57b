/*
 * Checks the listing of stored words that fit the slot at the cursor, on a small board and an
 * in-memory console. List hooks the console's idle callback: when the listing waits with no key
 * queued, Shown reads the word off the screen and the test's answer queues the next keys. The
 * tests then compare the words seen with the stored ones, along with the bell count, the last key
 * and the colours left behind.
 */
#include "editor/word_suggestions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/memory_console.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "support/solver_fixture.h"

namespace tav::solver_test {
namespace {

class WordSuggestionsTest : public SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    LayOut();
  }

  // Kept apart from SetUp so that the refusal test can lay the same board again for each of its
  // cases.
  void LayOut() {
    // Row I: a slot of three, a black square, a slot of five; column 1 runs down.
    LayBoard({"..T#.....",  //
              ".########",  //
              ".########",  //
              "#########",  //
              "#########",  //
              "#########",  //
              "#########",  //
              "#########",  //
              "#########"});
    SetWords({"BAT", "CAT", "COT", "DOG", "CUT", "TAB", "ATE", "ABC"});
    SetCandidates(2, 1, "AOU");
    grid.cursorX = 2;
    grid.cursorY = 1;
    // With the bell on and the flash off, a refusal shows up as a count in BellCount.
    settings.warningBell() = 1;
    settings.warningFlash() = 0;
  }

  // The letters shown in squares (x, y) .. (x + n - 1, y), or down from (x, y).
  std::string Shown(int x, int y, int n, bool down) const {
    std::string letters;
    for (int k = 0; k < n; ++k) {
      const int sx = down ? x : x + k;
      const int sy = down ? y + k : y;
      const Cell middle = console->CellAt(SquareColumn(sx) + 1, SquareRow(sy));
      letters += static_cast<char>(middle.ch);
      // The blanks on both sides and the colour are checked at every read, so a word drawn one
      // cell off fails here.
      EXPECT_TRUE(CellsAre(*console, SquareColumn(sx), SquareRow(sy),
                           std::string{' ', letters.back(), ' '}, PairAttr(possibleWordsColour)));
    }
    return letters;
  }

  // Runs the listing; at each word shown, `answer` gives the keys to press
  // (from the word seen). Returns the words seen.
  std::vector<std::string> List(int x, int y, int n, bool down,
                                const std::function<void(const std::string&)>& answer) {
    std::vector<std::string> seen;
    console->onIdle = [&] {
      seen.push_back(Shown(x, y, n, down));
      answer(seen.back());
    };
    ShowWordSuggestions();
    // The handler holds references to `seen` and `answer`, which end with this call, so it must
    // not stay on the console.
    console->onIdle = nullptr;
    return seen;
  }
};

TEST_F(WordSuggestionsTest, ShowsEachFittingWordInTheSlotUntilTheListEnds) {
  const Grid before = grid;
  const auto seen = List(1, 1, 3, false, [&](const std::string&) { console->Press(kReturn); });
  EXPECT_EQ(seen, (std::vector<std::string>{"BAT", "CAT", "COT", "CUT"}));
  EXPECT_EQ(kit.lastKey, '3');
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
  EXPECT_EQ(console->BellCount(), 0);
  // The words are drawn on the screen only; the letters allowed in the squares must come through
  // unchanged.
  EXPECT_TRUE(grid.candidate == before.candidate && grid.squareValue == before.squareValue);
  // The prompt, with its two key labels, across both panels.
  EXPECT_TRUE(CellsAre(*console, 8, 22, " Press the ", PairAttr(secondColour)));
  // The five pieces join without a gap: 8 + 11 characters gives 19, then 27, 45 and 48. Changing
  // one text moves all those after it.
  EXPECT_TRUE(CellsAre(*console, 19, 22, " Return ", PairAttr(keyColour)));
  EXPECT_TRUE(CellsAre(*console, 27, 22, " key to go on, or ", PairAttr(secondColour)));
  EXPECT_TRUE(CellsAre(*console, 45, 22, " 9 ", PairAttr(keyColour)));
  EXPECT_TRUE(CellsAre(*console, 48, 22, " to come back to the menu ", PairAttr(secondColour)));
  EXPECT_TRUE(BlanksAre(*console, 3, 21, 47, settings.paper[secondColour]));
  EXPECT_TRUE(BlanksAre(*console, 50, 5, 29, settings.paper[secondColour]));
}

TEST_F(WordSuggestionsTest, NineOrEscEndsTheListingAndIsNotCarriedOut) {
  for (const uint8_t key : {uint8_t{'9'}, kEscape}) {
    // Cleared for each key, or the '3' left by the first pass would satisfy the check in the
    // second.
    kit.lastKey = 0;
    const auto seen = List(1, 1, 3, false, [&](const std::string&) { console->Press(key); });
    EXPECT_EQ(seen, std::vector<std::string>{"BAT"}) << int{key};
    EXPECT_EQ(kit.lastKey, '3');
    EXPECT_EQ(console->KeysQueued(), 0u);
  }
}

TEST_F(WordSuggestionsTest, OtherKeysLeaveTheWordShown) {
  bool othersSent = false;
  const auto seen = List(1, 1, 3, false, [&](const std::string& word) {
    if (!othersSent) {
      othersSent = true;
      console->Type("xA3\n");
      console->PressExtended(kScanF10);
      console->PressExtended(kScanUp);
      console->PressExtended(kScanRight);
    } else {
      console->Press(word == "BAT" ? kReturn : '9');
    }
  });
  // The whole batch of other keys is used up before the next idle call, so BAT is seen just once
  // more. Return then brings CAT, and 9 ends the run.
  EXPECT_EQ(seen, (std::vector<std::string>{"BAT", "BAT", "CAT"}));
}

TEST_F(WordSuggestionsTest, DownSlotAndSlotWithAllLettersShown) {
  grid.downwards = true;
  grid.cursorX = 1;
  grid.cursorY = 3;
  SetCandidates(1, 2, "A");
  auto seen = List(1, 1, 3, true, [&](const std::string&) { console->Press(kReturn); });
  EXPECT_EQ(seen, (std::vector<std::string>{"BAT", "CAT", "TAB"}));
  // The slot now reads T, A, E with no choice left, so the listing has one possible word to look
  // for.
  SetCandidates(1, 1, "T");
  SetCandidates(1, 3, "E");
  seen = List(1, 1, 3, true, [&](const std::string&) { console->Press(kReturn); });
  EXPECT_EQ(seen, std::vector<std::string>{}) << "TAE is not stored";
  EXPECT_EQ(kit.lastKey, '3');
}

TEST_F(WordSuggestionsTest, NoWordOfTheLengthShowsNothing) {
  // Column 6 lies in the slot of five, columns 5 to 9, while the stored words all have three
  // letters. Finding nothing is not a refusal, so the bell stays silent.
  grid.cursorX = 6;
  const auto seen = List(5, 1, 5, false, [&](const std::string&) { console->Press(kReturn); });
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(kit.lastKey, '3');
  EXPECT_EQ(console->BellCount(), 0);
}

TEST_F(WordSuggestionsTest, SingleSquareOrEmptySquareSlotIsRefused) {
  struct Case {
    const char* name;
    int x, y;
    bool down;
    const char* emptied;  // candidates to clear at (1, 2), if any
  };
  for (const Case& c : {Case{"single square across", 1, 2, false, nullptr},
                        Case{"single square down", 2, 1, true, nullptr},
                        Case{"a square with no letter", 1, 1, true, ""}}) {
    // A new console starts the bell count afresh, and LayOut brings back the candidates an earlier
    // case may have cleared.
    UseNewConsole(Attr::Default());
    LayOut();
    grid.cursorX = static_cast<uint8_t>(c.x);
    grid.cursorY = static_cast<uint8_t>(c.y);
    grid.downwards = c.down;
    if (c.emptied != nullptr) SetCandidates(1, 2, c.emptied);
    // The answer should not run at all here: a refused slot never waits for a key, so `seen` stays
    // empty.
    const auto seen = List(1, 1, 1, c.down, [&](const std::string&) { console->Press(kReturn); });
    EXPECT_TRUE(seen.empty()) << c.name;
    EXPECT_EQ(console->BellCount(), 1) << c.name;
    EXPECT_EQ(kit.lastKey, '3') << c.name;
    EXPECT_EQ(console->CurrentAttr(), kit.startAttr) << c.name;
    EXPECT_TRUE(CellsAre(*console, 19, 22, " Return ", PairAttr(keyColour))) << c.name;
  }
}

}  // namespace
}  // namespace tav::solver_test
