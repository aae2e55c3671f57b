// The memory tavorine-words takes for a large list, against the list's size:
// a fresh process reads a list of 40 MB of words and writes the word file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench/bench.h"
#include "bench/peak_memory.h"
#include "tools/words_command.h"

namespace tav::bench {
namespace {

constexpr PeakChild kPeakChild = {"word tool memory", "TAVORINE_BENCH_WORDS_CHILD",
                                  "words-peak-kib"};
constexpr const char* kListName = "large-list.txt";
constexpr long kListBytes = 40L << 20;

// Words of 2 to 12 small letters, one a line, most of them different.
long WriteLargeList() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(2, 12);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string list;
  list.reserve(static_cast<size_t>(kListBytes) + 16);
  while (static_cast<long>(list.size()) < kListBytes) {
    for (int n = length(random); n > 0; --n) list += static_cast<char>(letter(random));
    list += '\n';
  }
  std::ofstream(kListName, std::ios::binary) << list;
  return static_cast<long>(list.size());
}

// The child: the whole tool, then its own peak (VmHWM starts again at the exec).
[[noreturn]] void RunToolOnce() {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunWordsTool({"--force", "-o", "large.DIC", kListName}, in, out, err);
  EndPeakChild(kPeakChild, code == 0);
}

void MeasureWordToolMemory() {
  if (IsPeakChild(kPeakChild)) RunToolOnce();
  const long bytes = WriteLargeList();
  const long peak = PeakOfChild(kPeakChild, "the word tool did not run to its end");
  Figure("tavorine-words peak resident memory, 40 MB list", static_cast<double>(peak), "KiB");
  Figure("tavorine-words peak memory over the list's size",
         static_cast<double>(peak) * 1024 / static_cast<double>(bytes), "x");
}

BenchRegistrar wordToolBench(kPeakChild.bench, MeasureWordToolMemory);

}  // namespace
}  // namespace tav::bench
