// Why no fill, on impossible layouts: the layouts that the editor proposes
// for the clock seeds 1 to 40, each with letters typed at the start of row I
// as a setter would, kept when the fill search proves that no fill exists
// (within a few seconds). The conflict set of each is found with the
// editor's time limit; the figures are the median time and the set sizes
// beside the slot counts. TAVORINE_BENCH_VERBOSE prints each layout.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "bench/fill_boards.h"
#include "grid/black_squares.h"
#include "grid_board/grid_board.h"
#include "solver/explain.h"
#include "solver/fill_search.h"
#include "tools/fill_formats.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSeeds = 40;
constexpr double kProofLimit = 5;     // seconds for the fill search to prove "no fill"
constexpr double kExplainLimit = 10;  // as in the editor
// Typed at the start of row I, the first that leaves the layout impossible.
constexpr std::array<const char*, 6> kTyped = {"STAR", "QUIZ", "JAZZ", "OXEN", "EXPO", "ZULU"};

double Since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The layout with `typed` from the first white square of row I onwards, as
// far as the run goes; false when the run is shorter than the word.
bool TypedBoard(const BoardArray<bool>& black, const std::string& typed, BoardValue& board) {
  // Typed letters are not fixed: the slot lengths stay those of the empty board.
  board = EmptyBoard(black);
  int x = 1;
  while (x <= kBoardSize && black[x][1]) ++x;
  for (const char letter : typed) {
    if (x > kBoardSize || black[x][1]) return false;
    board.letters[SquareAt(x++, 1)] = LetterBit(letter);
  }
  return true;
}

bool Impossible(const BoardValue& board, const WordsByLength& words) {
  const Clock::time_point start = Clock::now();
  FillOptions options;
  options.stop = [&](const FillProgress&) { return Since(start) >= kProofLimit; };
  return FindFill(board, words, options).outcome == FillOutcome::Impossible;
}

void ExplainBench() {
  const OwnedWordIndex index(WordsOfFile(ReadBytes(kBundledWordFile)));
  const WordsByLength words = WordsOf(index);
  const bool verbose = std::getenv("TAVORINE_BENCH_VERBOSE") != nullptr;
  std::vector<double> seconds;
  std::vector<int> sizes;
  int minimal = 0;
  int slotCount = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const BoardArray<bool> black = ProposedLayout(static_cast<uint32_t>(seed));
    BoardValue board;
    const char* typed = nullptr;
    for (const char* word : kTyped) {
      if (TypedBoard(black, word, board) && Impossible(board, words)) {
        typed = word;
        break;
      }
    }
    if (typed == nullptr) continue;
    const Clock::time_point start = Clock::now();
    ExplainOptions options;
    options.stop = [&] { return Since(start) >= kExplainLimit; };
    const Explanation found = ExplainNoFill(board, words, options);
    seconds.push_back(Since(start));
    sizes.push_back(static_cast<int>(found.slots.size()));
    slotCount += static_cast<int>(BoardSlots(board).size());
    if (found.minimal) ++minimal;
    if (verbose) {
      std::printf("  layout %d, %s typed: %zu of %zu slots%s, %d tests, %.3f s%s%s\n", seed, typed,
                  found.slots.size(), BoardSlots(board).size(),
                  found.minimal ? ", minimal" : ", may not be minimal", found.tests, seconds.back(),
                  found.repeatedWord.empty() ? "" : ", needs twice ", found.repeatedWord.c_str());
    }
  }
  if (seconds.empty()) return;
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> sortedSizes = sizes;
  std::sort(sortedSizes.begin(), sortedSizes.end());
  const size_t n = sorted.size();
  std::printf("explain, impossible layouts: %zu\n", n);
  std::printf("explain, impossible layouts: median time: %.3f s\n",
              n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2);
  std::printf("explain, impossible layouts: max time: %.3f s\n", sorted.back());
  std::printf("explain, impossible layouts: minimal: %d of %zu\n", minimal, n);
  std::printf("explain, impossible layouts: set size median: %d of %.1f slots on average\n",
              sortedSizes[n / 2], static_cast<double>(slotCount) / static_cast<double>(n));
  std::printf("explain, impossible layouts: set size max: %d\n", sortedSizes.back());
  std::fflush(stdout);
}

const BenchRegistrar kExplain("explain", ExplainBench);

}  // namespace
}  // namespace tav::bench
