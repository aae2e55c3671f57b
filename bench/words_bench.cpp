// The memory tavorine-words takes for a large list, against the list's size:
// a fresh process reads a list of 40 MB of words and writes the word file.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "bench/bench.h"
#include "tools/words_command.h"

namespace tav::bench {
namespace {

constexpr const char* kChildVariable = "TAVORINE_BENCH_WORDS_CHILD";
constexpr const char* kName = "word tool memory";
constexpr const char* kListName = "large-list.txt";
constexpr const char* kPeakFile = "words-peak-kib";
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
  std::ifstream status("/proc/self/status");
  std::string line;
  long peak = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  std::ofstream(kPeakFile) << peak << '\n';
  std::_Exit(code == 0 && peak > 0 ? 0 : 1);
}

void MeasureWordToolMemory() {
  if (std::getenv(kChildVariable) != nullptr) RunToolOnce();
  const long bytes = WriteLargeList();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv(kChildVariable, "1", 1);
    ::execl("/proc/self/exe", "tavorine-bench", kName, static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the word tool did not run to its end\n");
    std::exit(1);
  }
  long peak = 0;
  std::ifstream(kPeakFile) >> peak;
  Figure("tavorine-words peak resident memory, 40 MB list", static_cast<double>(peak), "KiB");
  Figure("tavorine-words peak memory over the list's size",
         static_cast<double>(peak) * 1024 / static_cast<double>(bytes), "x");
}

BenchRegistrar wordToolBench(kName, MeasureWordToolMemory);

}  // namespace
}  // namespace tav::bench
