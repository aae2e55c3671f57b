// The creation test and the word suggestions on a full word file: every
// length at capacity, random words with English letter frequencies. The
// creation test is timed beside the plain loops kept with the solver's tests,
// on the same boards in the same run.
#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "console/memory_console.h"
#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "editor/word_suggestions.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "grid_board/grid_board.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "words/word_store.h"

// The plain loops are a test source, built into the benchmark too.
#include "reference/plain_creation_test.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Letter frequencies of English text, in hundredths of a percent, A to Z.
constexpr std::array<int, 26> kEnglish = {817, 149, 278, 425, 1270, 223, 202, 609, 697,
                                          15,  77,  403, 241, 675,  751, 193, 10,  599,
                                          633, 906, 276, 98,  236,  15,  197, 7};

void FillFullWordStore(std::mt19937& random) {
  std::discrete_distribution<int> letter(kEnglish.begin(), kEnglish.end());
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    std::set<std::string> words;
    while (static_cast<int>(words.size()) < kCapacity[length]) {
      std::string w;
      for (int k = 0; k < length; ++k) w += static_cast<char>('A' + letter(random));
      words.insert(w);
    }
    int i = 0;
    for (const std::string& w : words) wordStore.lists[length].Set(++i, w);
    wordStore.wordCount[length] = static_cast<int16_t>(i);
  }
}

using Layout = BoardArray<bool>;

// Seven black squares, one in each of the columns and rows 2 to 8.
Layout ProposedLayout(std::mt19937& random) {
  std::array<int, 7> rows = {2, 3, 4, 5, 6, 7, 8};
  std::shuffle(rows.begin(), rows.end(), random);
  Layout black{};
  for (int x = 2; x <= 8; ++x) black[x][rows[x - 2]] = true;
  return black;
}

// A new grid on `layout`, no letter typed.
void LayNewGrid(const Layout& layout) {
  grid = Grid{};
  grid.blackSquare = layout;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!layout[x][y]) ReinitialiseSquare(x, y);
    }
  }
  ComputeSlotLengths();
}

// Notes the moment of every look for a waiting key: one at the start of each pass.
class TimingConsole : public MemoryConsole {
 public:
  bool KeyWaiting() override {
    passStarts.push_back(Clock::now());
    return MemoryConsole::KeyWaiting();
  }
  std::vector<Clock::time_point> passStarts;
};

struct Timings {
  std::vector<std::chrono::nanoseconds> tests;
  std::vector<std::chrono::nanoseconds> passes;
  std::vector<std::chrono::nanoseconds> passCounts;  // as counts, for the median
};

void TimeOneTest(TimingConsole& console, const Layout& layout, void (*creationTest)(),
                 Timings& timings) {
  LayNewGrid(layout);
  console.passStarts.clear();
  Clock::time_point reportShown;
  console.onIdle = [&] {
    reportShown = Clock::now();
    console.Press('q');
  };
  const Clock::time_point start = Clock::now();
  creationTest();
  timings.tests.push_back(Clock::now() - start);
  console.ClearKeys();
  const auto& starts = console.passStarts;
  for (size_t i = 0; i < starts.size(); ++i) {
    const Clock::time_point end = i + 1 < starts.size() ? starts[i + 1] : reportShown;
    timings.passes.push_back(end - starts[i]);
  }
  timings.passCounts.push_back(std::chrono::nanoseconds(1000 * starts.size()));
}

void ReportTimings(const std::string& boards, const Timings& fast, const Timings& plainLoops) {
  const double test = MedianMicroseconds(fast.tests);
  const double plainTest = MedianMicroseconds(plainLoops.tests);
  Figure("creation test, " + boards + ", median", test, "us");
  Figure("creation test, " + boards + ", plain loops median", plainTest, "us");
  Figure("creation test, " + boards + ", speed-up", static_cast<int>(plainTest / test), "x");
  Figure("creation pass, " + boards + ", median", MedianMicroseconds(fast.passes), "us");
  Figure("creation pass, " + boards + ", plain loops median", MedianMicroseconds(plainLoops.passes),
         "us");
  Figure("creation test, " + boards + ", passes median", MedianMicroseconds(fast.passCounts),
         "passes");
  Figure("creation test, " + boards + ", plain loops passes median",
         MedianMicroseconds(plainLoops.passCounts), "passes");
}

void CreationTestBench() {
  ResetProgramState();
  std::mt19937 random(1995);
  FillFullWordStore(random);
  std::vector<Layout> layouts;
  for (int i = 0; i < 20; ++i) layouts.push_back(ProposedLayout(random));
  const Layout noBlack{};

  TimingConsole console;
  UseConsole(console);
  kit.startAttr = console.StartAttr();

  // The first test after the word file is read indexes its words.
  Timings first;
  TimeOneTest(console, noBlack, RunCreationTest, first);
  Figure("creation test, first after reading the word file", MedianMicroseconds(first.tests), "us");

  constexpr int kRounds = 25;
  Timings fast;
  Timings plainLoops;
  for (int round = 0; round < kRounds; ++round) {
    for (const Layout& layout : layouts) TimeOneTest(console, layout, RunCreationTest, fast);
  }
  for (const Layout& layout : layouts) {
    TimeOneTest(console, layout, plain::PlainRunCreationTest, plainLoops);
  }
  ReportTimings("empty layouts", fast, plainLoops);

  Timings fastOpen;
  Timings plainOpen;
  for (int round = 0; round < kRounds; ++round) {
    TimeOneTest(console, noBlack, RunCreationTest, fastOpen);
  }
  for (int round = 0; round < 3; ++round) {
    TimeOneTest(console, noBlack, plain::PlainRunCreationTest, plainOpen);
  }
  ReportTimings("no black square", fastOpen, plainOpen);
}

// From key 3 to the first fitting word on the board, on row I of the board
// without black squares: every word fits at once, or only the last one fits.
void WordSuggestionsBench() {
  ResetProgramState();
  std::mt19937 random(1995);
  FillFullWordStore(random);
  MemoryConsole console;
  UseConsole(console);
  kit.startAttr = console.StartAttr();
  const std::string last(wordStore.Word(9, wordStore.wordCount[9]));
  for (const bool lastOnly : {false, true}) {
    std::vector<std::chrono::nanoseconds> samples;
    for (int round = 0; round < 200; ++round) {
      LayNewGrid(Layout{});
      if (lastOnly) {
        for (int x = 1; x <= 9; ++x) {
          for (int letter = 'A'; letter <= 'Z'; ++letter) {
            grid.candidate[x][1][letter] = letter == last[x - 1];
          }
        }
      }
      Clock::time_point shown;
      console.onIdle = [&] {
        shown = Clock::now();
        console.Press('9');
      };
      const Clock::time_point start = Clock::now();
      ShowWordSuggestions();
      samples.push_back(shown - start);
    }
    Figure(lastOnly ? "word suggestions, only the last of 5700 words fits, first word shown"
                    : "word suggestions, first word shown",
           MedianMicroseconds(samples), "us");
  }
}

const BenchRegistrar kCreationTest("creation test", CreationTestBench);
const BenchRegistrar kWordSuggestions("word suggestions", WordSuggestionsBench);

}  // namespace
}  // namespace tav::bench
