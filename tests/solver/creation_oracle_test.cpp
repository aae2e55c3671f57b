// The creation test against the plain loops, pass by pass, on random boards
// and word stores: both start from the same grid and keys, and must leave the
// same grid after every pass, the same screen and the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/memory_console.h"
#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "grid_board/grid_board.h"
#include "kit/kit.h"
#include "reference/plain_creation_test.h"
#include "support/solver_fixture.h"
#include "words/word_store.h"

namespace tav::solver_test {
namespace {

// Keeps the grid as it is each time the program looks for a waiting key,
// which the test does at the start of every pass.
class WatchingConsole : public MemoryConsole {
 public:
  using MemoryConsole::MemoryConsole;
  bool KeyWaiting() override {
    seen.push_back(grid);
    return MemoryConsole::KeyWaiting();
  }
  std::vector<Grid> seen;
};

// The first difference between two grids, or "".
std::string GridDifference(const Grid& a, const Grid& b) {
  std::ostringstream out;
  auto sets = [&](const char* name, const BoardArray<LetterSet>& p,
                  const BoardArray<LetterSet>& q) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (p[x][y] != q[x][y]) out << name << " at " << x << "," << y << "; ";
      }
    }
  };
  auto bytes = [&](const char* name, const auto& p, const auto& q) {
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (p[x][y] != q[x][y]) {
          out << name << " at " << x << "," << y << ": " << int{p[x][y]} << " vs " << int{q[x][y]}
              << "; ";
        }
      }
    }
  };
  sets("candidate", a.candidate, b.candidate);
  sets("previousCandidate", a.previousCandidate, b.previousCandidate);
  sets("acrossSupport", a.acrossSupport, b.acrossSupport);
  sets("downSupport", a.downSupport, b.downSupport);
  bytes("squareValue", a.squareValue, b.squareValue);
  bytes("blackSquare", a.blackSquare, b.blackSquare);
  bytes("fixedLetter", a.fixedLetter, b.fixedLetter);
  bytes("acrossLength", a.acrossLength, b.acrossLength);
  bytes("downLength", a.downLength, b.downLength);
  if (a.deadSquare != b.deadSquare) out << "deadSquare; ";
  if (a.gridInProgress != b.gridInProgress) out << "gridInProgress; ";
  if (a.cursorX != b.cursorX || a.cursorY != b.cursorY || a.downwards != b.downwards) {
    out << "cursor; ";
  }
  return out.str().substr(0, 400);
}

struct Outcome {
  std::vector<Grid> seen;
  Grid grid;
  std::vector<Cell> screen;
  uint8_t lastKey = 0;
  uint8_t lastScan = 0;
  size_t keysLeft = 0;
};

// Runs one creation test from `start`, with keys waiting before it and a key
// pressed when the report waits; `after` is the console in use afterwards.
Outcome RunFrom(const Grid& start, void (*creationTest)(), const std::string& keysBefore,
                Console& after) {
  grid = start;
  kit = ScreenKit{};
  WatchingConsole console;
  kit.startAttr = console.StartAttr();
  UseConsole(console);
  console.Type(keysBefore);
  console.PressExtended(kScanF10);
  console.onIdle = [&] {
    console.Press('q');
    console.onIdle = nullptr;
  };
  creationTest();
  Outcome outcome;
  outcome.seen = std::move(console.seen);
  outcome.grid = grid;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenColumns; ++col)
      outcome.screen.push_back(console.CellAt(col, row));
  }
  outcome.lastKey = kit.lastKey;
  outcome.lastScan = kit.lastScan;
  outcome.keysLeft = console.KeysQueued();
  UseConsole(after);
  return outcome;
}

class Scenarios {
 public:
  explicit Scenarios(unsigned seed) : random_(seed) {}

  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }
  char AnyLetter() { return static_cast<char>('A' + Below(26)); }
  // Mostly a letter that the words use.
  char LikelyLetter() {
    return Chance(85) ? alphabet_[Below(static_cast<int>(alphabet_.size()))] : AnyLetter();
  }

  // A small alphabet makes words cross often; some lengths have no words.
  void FillWords() {
    std::string& alphabet = alphabet_;
    alphabet.clear();
    const int size = 2 + Below(4);
    while (static_cast<int>(alphabet.size()) < size) {
      const char c = Chance(70) ? static_cast<char>('A' + Below(8)) : AnyLetter();
      if (alphabet.find(c) == std::string::npos) alphabet += c;
    }
    wordStore = WordStore{};
    const int missing = Chance(25) ? 2 + Below(8) : 0;  // a length without words
    for (int length = 2; length <= 9; ++length) {
      if (length == missing) continue;
      // Dense enough in the possible words for crossings to fit often.
      double possible = 1;
      for (int k = 0; k < length; ++k) possible *= size;
      const int wanted =
          static_cast<int>(std::min(possible * (15 + Below(80)) / 100, Chance(20) ? 300.0 : 120.0));
      std::vector<std::string> words;
      for (int i = 0; i < wanted; ++i) {
        std::string w;
        for (int k = 0; k < length; ++k) w += alphabet[Below(size)];
        words.push_back(w);
      }
      std::sort(words.begin(), words.end());
      words.erase(std::unique(words.begin(), words.end()), words.end());
      for (const std::string& w : words) {
        wordStore.lists[length].Set(++wordStore.wordCount[length], w);
      }
    }
  }

  void RandomLetters(int x, int y) {
    std::string letters;
    for (char c = 'A'; c <= 'Z'; ++c) {
      if (Chance(alphabet_.find(c) != std::string::npos ? 75 : 30)) letters += c;
    }
    SetCandidates(x, y, letters);
  }

  void LayOut() {
    grid = Grid{};
    grid.cursorX = static_cast<uint8_t>(1 + Below(9));
    grid.cursorY = static_cast<uint8_t>(1 + Below(9));
    grid.downwards = Chance(50);
    const int kind = Below(10);
    std::vector<int> rows = {2, 3, 4, 5, 6, 7, 8};
    std::shuffle(rows.begin(), rows.end(), random_);
    const int blackPercent = kind == 4 ? 100 : kind == 5 ? 0 : Below(45);
    // From a bare layout to a board with many squares already narrowed.
    const int edits = Below(3);
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        const bool proposed = x >= 2 && x <= 8 && rows[x - 2] == y;
        grid.blackSquare[x][y] = kind <= 3 ? proposed || Chance(3) : Chance(blackPercent);
        FreshSquare(x, y);
        // Leftovers a black square may carry from when it was white.
        if (grid.blackSquare[x][y]) {
          for (char c = 'A'; c <= 'Z'; ++c) {
            grid.candidate[x][y][c] = Chance(50);
            grid.acrossSupport[x][y][c] = Chance(20);
            grid.downSupport[x][y][c] = Chance(20);
          }
          grid.squareValue[x][y] = static_cast<uint8_t>(Chance(20) ? 0 : Below(27));
          continue;
        }
        const int what = edits == 0 ? 100 : Below(100) * 2 / edits;
        if (what < 5) {
          SetCandidates(x, y, std::string(1, LikelyLetter()));
        } else if (what < 15) {
          RandomLetters(x, y);
        } else if (what < 17) {
          SetCandidates(x, y, "");
        }
        if (Chance(4 * edits) && grid.squareValue[x][y] != 0) grid.fixedLetter[x][y] = true;
        for (char c = 'A'; c <= 'Z'; ++c) {
          grid.acrossSupport[x][y][c] = Chance(10);
          grid.previousCandidate[x][y][c] = Chance(50);
        }
      }
    }
    for (int n = Below(3) * edits; n > 0; --n) SaveWord(1 + Below(9), 1 + Below(9), Chance(50));
    ComputeSlotLengths();
    // Now and then a square changed after the lengths were recorded: a slot
    // then runs over a black square, or a white square lies in none.
    if (Chance(10)) {
      const int x = 1 + Below(9);
      const int y = 1 + Below(9);
      grid.blackSquare[x][y] = !grid.blackSquare[x][y];
    }
  }

  // The slot through (x, y) becomes a saved word, of the words' letters or not.
  void SaveWord(int x, int y, bool down) {
    if (grid.blackSquare[x][y]) return;
    const int dx = down ? 0 : 1;
    const int dy = down ? 1 : 0;
    while (x - dx >= 1 && y - dy >= 1 && !grid.blackSquare[x - dx][y - dy]) x -= dx, y -= dy;
    for (; x <= 9 && y <= 9 && !grid.blackSquare[x][y]; x += dx, y += dy) {
      SetCandidates(x, y, std::string(1, LikelyLetter()));
      grid.fixedLetter[x][y] = true;
    }
  }

  // Edits between two tests, as the editor makes them.
  void Edit() {
    for (int n = Below(6); n > 0; --n) {
      const int x = 1 + Below(9);
      const int y = 1 + Below(9);
      switch (Below(4)) {
        case 0:
          if (!grid.blackSquare[x][y]) SetCandidates(x, y, std::string(1, LikelyLetter()));
          break;
        case 1:
          ReinitialiseSquare(x, y);
          break;
        case 2:
          grid.blackSquare[x][y] = !grid.blackSquare[x][y];
          if (!grid.blackSquare[x][y]) ReinitialiseSquare(x, y);
          ComputeSlotLengths();
          break;
        default:
          if (!grid.blackSquare[x][y] && grid.squareValue[x][y] > 'Z') {
            grid.candidate[x][y][static_cast<uint8_t>(LikelyLetter())] = false;
            ComputeSquareValue(x, y);
          }
      }
    }
  }

  std::string Keys() {
    std::string keys;
    for (int n = Below(3); n > 0; --n) keys += static_cast<char>('0' + Below(10));
    return keys;
  }

 private:
  std::mt19937 random_;
  std::string alphabet_ = "AB";  // the letters of the words
};

class CreationOracleTest : public SolverTest {};

TEST_F(CreationOracleTest, SamePassesAsThePlainLoops) {
  Scenarios scenarios(2024);
  for (int scenario = 0; scenario < 250; ++scenario) {
    if (scenario % 5 == 0) scenarios.FillWords();
    scenarios.LayOut();
    for (int test = 0; test < 3; ++test) {
      const Grid start = grid;
      const std::string keys = scenarios.Keys();
      const Outcome plainRun = RunFrom(start, plain::PlainRunCreationTest, keys, *console);
      const Outcome run = RunFrom(start, RunCreationTest, keys, *console);
      const std::string where =
          "scenario " + std::to_string(scenario) + ", test " + std::to_string(test);
      ASSERT_EQ(run.seen.size(), plainRun.seen.size()) << where;
      for (size_t i = 0; i < run.seen.size(); ++i) {
        ASSERT_EQ(GridDifference(run.seen[i], plainRun.seen[i]), "") << where << ", look " << i;
      }
      ASSERT_EQ(GridDifference(run.grid, plainRun.grid), "") << where;
      ASSERT_TRUE(run.screen == plainRun.screen) << where;
      ASSERT_EQ(run.lastKey, plainRun.lastKey) << where;
      ASSERT_EQ(run.lastScan, plainRun.lastScan) << where;
      ASSERT_EQ(run.keysLeft, plainRun.keysLeft) << where;
      grid = run.grid;
      scenarios.Edit();
      if (scenarios.Chance(10)) scenarios.FillWords();
    }
  }
}

}  // namespace
}  // namespace tav::solver_test
