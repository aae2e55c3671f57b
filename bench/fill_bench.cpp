// The fill search on the layouts that the editor proposes for the clock
// seeds 1 to 20, with the bundled word file, each within a time limit. With
// TAVORINE_BENCH_LAYOUTS set to a folder, the layouts are also written there
// as grid files (layout-N.txt), for running other fillers on them.
// TAVORINE_BENCH_FIRST_SEED moves the 20 seeds (e.g. 21 for 21 to 40) and
// TAVORINE_BENCH_WORDS names another word file, to check a change on layouts
// and words it was not tuned on; TAVORINE_BENCH_LIMIT sets the seconds per
// layout (30).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/fill_boards.h"
#include "grid/black_squares.h"
#include "grid_board/grid_board.h"
#include "solver/fill_search.h"
#include "tools/fill_formats.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;
void WriteLayout(const std::string& folder, int seed, const BoardArray<bool>& black) {
  std::ofstream file(folder + "/layout-" + std::to_string(seed) + ".txt");
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) file << (black[x][y] ? '#' : '.');
    file << '\n';
  }
}

void FillBench() {
  const char* wordFile = std::getenv("TAVORINE_BENCH_WORDS");
  const char* firstSeed = std::getenv("TAVORINE_BENCH_FIRST_SEED");
  const int first = firstSeed != nullptr ? std::atoi(firstSeed) : 1;
  const OwnedWordIndex index(
      WordsOfFile(ReadBytes(wordFile != nullptr ? wordFile : kBundledWordFile)));
  const WordsByLength words = WordsOf(index);
  const char* layoutFolder = std::getenv("TAVORINE_BENCH_LAYOUTS");
  const double timeLimit = ProposedLayoutLimit();
  int done = 0;
  int filled = 0;
  uint64_t nodes = 0;
  double searching = 0;
  std::vector<double> seconds;
  for (int seed = first; seed < first + kProposedLayouts && layoutFolder != nullptr; ++seed) {
    WriteLayout(layoutFolder, seed, ProposedLayout(static_cast<uint32_t>(seed)));
  }
  for (int seed = first; seed < first + kProposedLayouts; ++seed) {
    const BoardArray<bool> black = ProposedLayout(static_cast<uint32_t>(seed));
    const Clock::time_point start = Clock::now();
    FillOptions options;
    options.stop = [&](const FillProgress&) {
      return std::chrono::duration<double>(Clock::now() - start).count() >= timeLimit;
    };
    const FillResult result = FindFill(EmptyBoard(black), words, options);
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    seconds.push_back(took);
    searching += took;
    nodes += result.progress.nodes;
    if (result.outcome != FillOutcome::Stopped) ++done;
    if (result.outcome == FillOutcome::Filled) ++filled;
    if (std::getenv("TAVORINE_BENCH_VERBOSE") != nullptr) {
      std::printf("  layout %d: %s in %.3f s, %llu nodes, %d restarts\n", seed,
                  result.outcome == FillOutcome::Filled       ? "filled"
                  : result.outcome == FillOutcome::Impossible ? "impossible"
                                                              : "stopped",
                  took, static_cast<unsigned long long>(result.progress.nodes),
                  result.progress.restarts);
    }
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("fill, proposed layouts, done: %d of %d\n", done, kProposedLayouts);
  std::printf("fill, proposed layouts, filled: %d of %d\n", filled, kProposedLayouts);
  std::printf("fill, proposed layouts, median: %.3f s\n", (seconds[9] + seconds[10]) / 2);
  std::printf("fill, proposed layouts, max: %.3f s\n", seconds.back());
  std::printf("fill, nodes per second: %.0f\n", static_cast<double>(nodes) / searching);
  std::fflush(stdout);
}

const BenchRegistrar kFill("fill", FillBench);

}  // namespace
}  // namespace tav::bench
