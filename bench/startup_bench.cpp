// Start-up and writing with a word file at full capacity, and the memory the
// whole program needs for it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/peak_memory.h"
#include "console/memory_console.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "shell/program_state.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 41;
// The child process that measures the peak memory.
constexpr PeakChild kPeakChild = {"peak memory", "TAVORINE_BENCH_PEAK_CHILD", "peak-kib"};

// Thrown from the first key wait: the start-up has reached its prompt.
struct ReachedPrompt {};

// The nth of `count` words of `length` letters, spread evenly over all the
// words of that length so that the lengths interleave in the written file.
std::string SpreadWord(int length, int n, int count) {
  double all = 1;
  for (int i = 0; i < length; ++i) all *= 26;
  auto value = static_cast<long long>(all / count * n);
  std::string word(static_cast<size_t>(length), 'A');
  for (int i = length - 1; i >= 0; --i, value /= 26) word[i] = static_cast<char>('A' + value % 26);
  return word;
}

// Every list full, in the written form of the program.
std::string FullWordFile() {
  WordStore store;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    for (int n = 0; n < kCapacity[length]; ++n) {
      store.lists[length].Set(n + 1, SpreadWord(length, n, kCapacity[length]));
    }
    store.wordCount[length] = static_cast<int16_t>(kCapacity[length]);
  }
  return WrittenForm(store);
}

void WriteBytes(const char* name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

void PrepareFolder() {
  WriteBytes(kWordFileName, FullWordFile());
  // A valid settings file, so that the start-up reads it and writes nothing.
  WriteBytes(kSettingsFileName, "031470512036111?>400851240>000");
}

void FreshRecords() {
  ResetProgramState();
}

int StoredWords() {
  int total = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    total += wordStore.wordCount[length];
  }
  return total;
}

void MeasureStartUpAndWriting() {
  PrepareFolder();
  std::vector<std::chrono::nanoseconds> startUp;
  for (int run = 0; run < kRuns; ++run) {
    FreshRecords();
    MemoryConsole console;
    Clock::time_point reached;
    console.onIdle = [&reached] {
      reached = Clock::now();
      throw ReachedPrompt{};
    };
    const Clock::time_point start = Clock::now();
    try {
      RunTavorine(console);
    } catch (const ReachedPrompt&) {
    }
    startUp.push_back(reached - start);
    if (StoredWords() != kTotalCapacity || console.TextAt(23, 23, 9) != "Press the") {
      std::fprintf(stderr, "start-up did not read the whole file\n");
      std::exit(1);
    }
  }
  Figure("start-up to the reading prompt, full word file, median", MedianMicroseconds(startUp),
         "us");

  // The store just read, written back as at the exit, with its screen and a
  // call signal that does not wait (three bells, free on the in-memory clock).
  MemoryConsole console;
  UseConsole(console);
  std::vector<std::chrono::nanoseconds> writing;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    WriteWordFile();
    writing.push_back(Clock::now() - start);
  }
  Figure("writing the full word file at exit, with its screen, median", MedianMicroseconds(writing),
         "us");
  std::vector<std::chrono::nanoseconds> quiet;
  for (int run = 0; run < kRuns; ++run) {
    const Clock::time_point start = Clock::now();
    WriteWordFileQuietly();
    quiet.push_back(Clock::now() - start);
  }
  Figure("writing the full word file quietly, median", MedianMicroseconds(quiet), "us");
}

// The child: the whole program on the in-memory console, Return at the
// reading prompt and 9 in the main menu.
[[noreturn]] void RunProgramOnce() {
  MemoryConsole console;
  console.Press(kReturn);
  console.Press('9');
  const int code = RunTavorine(console);
  EndPeakChild(kPeakChild, code == 0 && StoredWords() == kTotalCapacity);
}

// A fresh process, so that nothing of this one counts in its peak.
void MeasurePeakMemory() {
  if (IsPeakChild(kPeakChild)) RunProgramOnce();
  PrepareFolder();
  const long peak = PeakOfChild(kPeakChild, "the measured program did not run to its end");
  Figure("peak resident memory of the whole program, full word file", static_cast<double>(peak),
         "KiB");
}

BenchRegistrar startUpBench("start-up and writing", MeasureStartUpAndWriting);
BenchRegistrar peakBench(kPeakChild.bench, MeasurePeakMemory);

}  // namespace
}  // namespace tav::bench
