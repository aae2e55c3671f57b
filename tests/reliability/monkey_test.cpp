// A long run of random keys through every screen of the real program, with
// the store, the grid and the screen checked before every key, and the files
// on disk checked whenever the program ends. Seeded and repeatable; a failure
// names its seed and key. TAVORINE_MONKEY_KEYS and TAVORINE_MONKEY_SEEDS make
// the hand-run long version; TAVORINE_MONKEY_FIRST_SEED (1 by default) runs
// new seeds, TAVORINE_MONKEY_SEEDS of them from that one on.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "console/memory_console.h"
#include "files/files.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "support/program_fixture.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// A set variable always wins over the fallback: text with no leading number, even an empty one,
// reads as 0. With 0 seeds no key is pressed, and the screen count at the end of the test fails.
long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

// A word file that passes the grid's minimum counts, in its written form.
std::string MonkeyWordFile() {
  WordStore store;
  // A fixed seed of its own, so every monkey seed starts from the same word file.
  std::mt19937 random(7);
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    std::set<std::string> words;
    // Up to 40 words of a length can be deleted before its count falls below the minimum.
    const size_t wanted = static_cast<size_t>(kMinimumWordCount[length]) + 40;
    // Ends only once enough different words have been drawn, so the alphabet must allow that many.
    // For length 2, twelve letters give 144 possible words where eight would give only 64.
    while (words.size() < wanted) {
      std::string word;
      for (int i = 0; i < length; ++i)
        word += static_cast<char>('A' + random() % (length == 2 ? 12 : 8));
      words.insert(word);
    }
    int i = 0;
    // The set hands out its words ascending and without duplicates. Positions in a list start at
    // 1, so i ends as the word count.
    for (const auto& w : words) store.lists[length].Set(++i, w);
    store.wordCount[length] = static_cast<int16_t>(i);
  }
  return WrittenForm(store);
}

// Draws keys with weights that keep the program inside its screens most of the time.
class KeyDrawer {
 public:
  explicit KeyDrawer(unsigned seed) : random_(seed) {}

  void PressOne(MemoryConsole& console) {
    // The limits below are cumulative: a branch's weight is its limit less the one before, so
    // Return, from 53 to 60, has 8 chances in 100. A changed weight or an added draw changes the
    // keys that every seed stands for.
    const int roll = static_cast<int>(random_() % 100);
    if (roll < 28) {
      // The roll that chose this branch also chooses the case: the 14 odd values give small
      // letters, the 14 even ones capitals.
      console.Press(static_cast<uint8_t>((roll % 2 ? 'a' : 'A') + random_() % 26));
    } else if (roll < 50) {
      console.Press(static_cast<uint8_t>('0' + random_() % 9));  // 9 is rarer, below
    } else if (roll < 53) {
      console.Press('9');
    } else if (roll < 61) {
      console.Press(13);
    } else if (roll < 63) {
      console.Press(27);
    } else if (roll < 66) {
      console.Press(8);
    } else if (roll < 78) {
      static constexpr uint8_t kArrows[] = {kScanUp, kScanDown, kScanLeft, kScanRight};
      console.PressExtended(kArrows[random_() % 4]);
    } else if (roll < 88) {
      static constexpr uint8_t kCommands[] = {kScanF2,     kScanF5, kScanF10,  kScanPageDown,
                                              kScanPageUp, kScanF1, kScanHome, kScanDelete};
      console.PressExtended(kCommands[random_() % 8]);
    } else if (roll < 92) {
      console.Press(random_() % 2 ? 145 : 146);
    } else {
      // Any byte at all, so that codes no branch above names also reach the program.
      console.Press(static_cast<uint8_t>(random_() % 256));
    }
  }

 private:
  std::mt19937 random_;
};

// Runs the checks before the program takes each key.
class MonkeyConsole : public MemoryConsole {
 public:
  // May throw: the key is then not taken and the exception passes up through the program. Left
  // empty, it checks nothing.
  std::function<void()> beforeKey;
  uint8_t TakeKeyCode() override {
    if (beforeKey) beforeKey();
    return MemoryConsole::TakeKeyCode();
  }
};

// Returns the first fault found in the global wordStore, or an empty string when it is sound.
std::string StoreFault() {
  std::string greatest;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = wordStore.wordCount[length];
    // Must come before the loop, which uses the count to index the list.
    if (count < 0 || count > kCapacity[length]) return "count out of capacity";
    for (int i = 1; i <= count; ++i) {
      const std::string_view word = wordStore.Word(length, i);
      for (char c : word) {
        if (c < 'A' || c > 'Z') return "a stored word holds " + std::to_string(int(c));
      }
      if (i > 1 && !WordBefore(wordStore.Word(length, i - 1), word)) {
        return "list " + std::to_string(length) + " not ascending at " + std::to_string(i);
      }
    }
    // The list has just been found ascending, so its last word stands for all of it. With every
    // list empty, greatest stays empty and lastWord must be empty too.
    if (count > 0 && (greatest.empty() || WordBefore(greatest, wordStore.Word(length, count)))) {
      greatest = std::string(wordStore.Word(length, count));
    }
  }
  if (wordStore.lastWord != greatest) return "lastWord " + wordStore.lastWord + " not " + greatest;
  return "";
}

// Checks that the value shown in each white square agrees with its candidates; the values of black
// squares are not looked at.
std::string GridFault() {
  if (grid.cursorX < 1 || grid.cursorX > 9 || grid.cursorY < 1 || grid.cursorY > 9) {
    return "cursor off the board";
  }
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (grid.blackSquare[x][y]) continue;
      int count = 0;
      int letter = 0;
      for (int l = 'A'; l <= 'Z'; ++l) {
        if (grid.candidate[x][y][l]) ++count, letter = l;
      }
      // One candidate shows as its letter code, otherwise the number of candidates shows: C alone
      // gives 67, three letters give 3, none gives 0. The two cannot be confused, as a count is at
      // most 26 and 'A' is 65.
      const int expected = count == 1 ? letter : count;
      if (grid.squareValue[x][y] != expected) {
        return "square " + std::to_string(x) + "," + std::to_string(y) + " shows " +
               std::to_string(grid.squareValue[x][y]) + " for " + std::to_string(count) +
               " candidates";
      }
    }
  }
  return "";
}

std::string ScreenFault(const MemoryConsole& console) {
  if (console.Screen().DroppedWrites() != 0) return "text written outside the screen";
  for (int row : {1, 25}) {
    for (int col : {1, 2, 79, 80}) {
      if (!(console.CellAt(col, row) == Cell{})) return "a corner was painted";
    }
  }
  return "";
}

// Names of the screens seen, by a text only that screen shows.
void NoteScreens(const MemoryConsole& console, std::set<std::string>& seen) {
  // Each text counts only on its own row, so a screen whose text is moved or reworded goes unseen
  // until its entry here follows.
  static const std::pair<int, const char*> kMarks[] = {{15, "Update the word file"},
                                                       {6, "Record  a  word"},
                                                       {6, "Switch  down / across"},
                                                       {8, "Personalize the grid's colours"},
                                                       {7, "Only one letter :"},
                                                       {8, "First colour   :"},
                                                       {8, "FOR  THE  WARNING  SIGNAL :"},
                                                       {16, "Do you want to use"},
                                                       {22, "Impossibility"},
                                                       {22, "It's over."},
                                                       {22, "To go on, remove"},
                                                       {22, "Press the  Return  key to go on, or"},
                                                       {23, "This display of black squares ?"},
                                                       {22, "Press the letter you want to remove"}};
  for (const auto& [row, text] : kMarks) {
    if (console.RowText(row).find(text) != std::string::npos) seen.insert(text);
  }
}

class MonkeyTest : public ProgramTest {};

TEST_F(MonkeyTest, RandomKeysThroughEveryScreenKeepEverythingConsistent) {
  const long keysPerSeed = EnvNumber("TAVORINE_MONKEY_KEYS", 20000);
  const long seeds = EnvNumber("TAVORINE_MONKEY_SEEDS", 3);
  const long firstSeed = EnvNumber("TAVORINE_MONKEY_FIRST_SEED", 1);
  std::printf("monkey: seeds %ld to %ld (TAVORINE_MONKEY_FIRST_SEED=%ld)\n", firstSeed,
              firstSeed + seeds - 1, firstSeed);
  const std::string wordFile = MonkeyWordFile();
  std::set<std::string> seen;
  long runs = 0;
  long keysTotal = 0;
  for (long seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    WriteFile(kWordFileName, wordFile);
    std::remove(kSettingsFileName);
    // Made once per seed, not per run: a program started again goes on with the next keys instead
    // of repeating those that ended it.
    KeyDrawer drawer(static_cast<unsigned>(seed));
    long keys = 0;
    while (keys < keysPerSeed) {
      // The program runs inside the test process, and its store, grid and settings are globals
      // that outlive a run, so each start needs them reset.
      ResetProgramState();
      MonkeyConsole monkey;
      monkey.keyGap = std::chrono::milliseconds(90);
      std::string fault;
      // Counts the key first, so a failure names the key about to be taken. The checks stop at the
      // first fault, and the exception unwinds RunTavorine to the catch below, where FAIL can
      // leave the test.
      monkey.beforeKey = [&] {
        ++keys;
        if (fault.empty()) fault = StoreFault();
        if (fault.empty()) fault = GridFault();
        if (fault.empty()) fault = ScreenFault(monkey);
        if (keys % 16 == 0) NoteScreens(monkey, seen);
        if (!fault.empty()) {
          throw std::runtime_error("seed " + std::to_string(seed) + ", key " +
                                   std::to_string(keys) + ": " + fault + "\n" + monkey.Dump());
        }
      };
      monkey.onIdle = [&] {
        // Keys count when taken, not when queued, so a run can pass keysPerSeed by the random keys
        // still waiting.
        if (keys < keysPerSeed) {
          for (int i = 0; i < 64; ++i) drawer.PressOne(monkey);
          return;
        }
        // Enough keys: the way out of every screen (leave, answer, validate, go on).
        if (keys > keysPerSeed + 5000) {
          throw std::runtime_error("seed " + std::to_string(seed) +
                                   ": the program cannot be left\n" + monkey.Dump());
        }
        for (uint8_t key :
             {uint8_t{27}, uint8_t{'9'}, uint8_t{13}, uint8_t{'Y'}, uint8_t{'1'}, uint8_t{'0'}})
          monkey.Press(key);
      };
      int exitCode = -1;
      try {
        exitCode = RunTavorine(monkey);
      } catch (const std::runtime_error& e) {
        FAIL() << e.what();
      }
      ++runs;
      ASSERT_EQ(exitCode, 0) << "seed " << seed << ", key " << keys;
      // The globals still hold the state in which the program ended, so this must come before the
      // next reset.
      ASSERT_EQ(ReadFile(kWordFileName), WrittenForm(wordStore))
          << "seed " << seed << ": the word file on disk differs from the store at the end";
      std::string settingsBytes;
      // One character per value, all papers before all inks, counted from 1. Values above 9 run on
      // past the digits: 10 is written as ':'.
      for (int k = 1; k <= kPairCount; ++k)
        settingsBytes += static_cast<char>('0' + settings.paper[k]);
      for (int k = 1; k <= kPairCount; ++k)
        settingsBytes += static_cast<char>('0' + settings.ink[k]);
      ASSERT_EQ(ReadFile(kSettingsFileName), settingsBytes) << "seed " << seed;
      // F2 and leaving the editor keep each grid in a file of its own beside
      // them (TAVORINE.GRD, TAVORINE-2.GRD, ...), with its ipuz when complete.
      static const std::regex kKept(R"(TAVORINE(-[0-9]+)?\.(GRD|ipuz))");
      std::istringstream names(FolderListing());
      std::string others;
      for (std::string name; names >> name;) {
        if (!std::regex_match(name, kKept)) {
          others += name + " ";
        } else if (name.ends_with(".GRD")) {
          // Grid files must also read back without error; an ipuz file is accepted by its name
          // alone.
          EXPECT_EQ(ReadGridFile(name).reading.error, "") << "seed " << seed;
        }
      }
      // Both files must exist with nothing else beside them. The comparison also relies on the
      // order of the listing and on the space added after each name.
      ASSERT_EQ(others, "TAVORINE.DIC TAVORINE.YOU ") << "seed " << seed;
    }
    keysTotal += keys;
  }
  std::string names;
  for (const auto& s : seen) names += "\n  " + s;
  std::printf("monkey: %ld keys, %ld seeds, %ld program runs, %zu screens seen:%s\n", keysTotal,
              seeds, runs, seen.size(), names.c_str());
  // The set gathers over all seeds and runs, and 10 of the 14 texts are enough. A hand run with
  // few keys may fall short here without any other fault.
  EXPECT_GE(seen.size(), 10u) << "the keys should reach most screens";
}

}  // namespace
}  // namespace tav::test
