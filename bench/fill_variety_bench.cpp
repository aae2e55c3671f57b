// Key 8's N on the layouts that the editor proposes for the clock seeds 1 to
// 20, with the bundled word file: after the first fill, ten N each, every
// search with the options key 8 gives it. Measured: how many squares differ
// between a fill and the one before, as a share of the layout's free
// squares, and the time from N to the next fill (a search that finds none
// counts with its time, and ends that layout's N). Also how many layouts the
// README's example fills: S typed in the first square, then 8.
// TAVORINE_BENCH_VERBOSE prints each layout's figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/fill_boards.h"
#include "editor/fill_key.h"
#include "grid/black_squares.h"
#include "grid_board/grid_board.h"
#include "solver/fill_search.h"
#include "solver/letter_mask.h"
#include "tools/fill_formats.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPressesOfN = 10;
constexpr double kSearchLimit = 10;  // seconds, well beyond the target

int FreeSquares(const BoardArray<bool>& black) {
  int free = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) free += black[x][y] ? 0 : 1;
  }
  return free;
}

int SquaresDiffering(const FillLetters& a, const FillLetters& b) {
  int differing = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) differing += a[x][y] != b[x][y] ? 1 : 0;
  }
  return differing;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Search {
  FillResult result;
  double seconds = 0;
};

Search TimedSearch(const BoardValue& board, const WordsByLength& words,
                   const std::vector<FillLetters>& shown) {
  FillOptions options = FillKeyOptions(board, shown);
  const Clock::time_point start = Clock::now();
  options.stop = [&](const FillProgress&) {
    return std::chrono::duration<double>(Clock::now() - start).count() >= kSearchLimit;
  };
  Search search;
  search.result = FindFill(board, words, options);
  search.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return search;
}

void FillVarietyBench() {
  const OwnedWordIndex index(WordsOfFile(ReadBytes(kBundledWordFile)));
  const WordsByLength words = WordsOf(index);
  const bool verbose = std::getenv("TAVORINE_BENCH_VERBOSE") != nullptr;
  std::vector<double> shares;
  std::vector<double> seconds;
  int layoutsFilled = 0;
  int exampleFilled = 0;
  for (int seed = 1; seed <= kProposedLayouts; ++seed) {
    const BoardArray<bool> black = ProposedLayout(static_cast<uint32_t>(seed));
    const BoardValue board = EmptyBoard(black);
    BoardValue example = board;
    if (!black[1][1]) example.letters[SquareAt(1, 1)] = LetterBit('S');
    if (TimedSearch(example, words, {}).result.outcome == FillOutcome::Filled) ++exampleFilled;
    const int free = FreeSquares(black);
    std::vector<FillLetters> shown;
    const Search first = TimedSearch(board, words, shown);
    if (first.result.outcome != FillOutcome::Filled) continue;
    ++layoutsFilled;
    shown.push_back(first.result.letters);
    for (int n = 0; n < kPressesOfN; ++n) {
      const Search next = TimedSearch(board, words, shown);
      seconds.push_back(next.seconds);
      if (next.result.outcome != FillOutcome::Filled) break;
      const int differing = SquaresDiffering(next.result.letters, shown.back());
      shares.push_back(static_cast<double>(differing) / free);
      shown.push_back(next.result.letters);
      if (verbose) {
        std::printf("  layout %d, N %d: %d of %d squares differ, %.3f s\n", seed, n + 1, differing,
                    free, next.seconds);
      }
    }
  }
  std::printf("fill, N variety: layouts filled: %d of %d\n", layoutsFilled, kProposedLayouts);
  std::printf("fill, N variety: squares differing, median: %.2f of the free squares (%zu N)\n",
              Median(shares), shares.size());
  std::printf("fill, N variety: squares differing, least: %.2f of the free squares\n",
              shares.empty() ? 0 : *std::min_element(shares.begin(), shares.end()));
  std::printf("fill, N time: median: %.3f s\n", Median(seconds));
  std::printf("fill, N time: max: %.3f s\n",
              seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()));
  std::printf("fill, README example (S, then 8): filled: %d of %d\n", exampleFilled,
              kProposedLayouts);
  std::fflush(stdout);
}

const BenchRegistrar kFillVariety("fill variety", FillVarietyBench);

}  // namespace
}  // namespace tav::bench
