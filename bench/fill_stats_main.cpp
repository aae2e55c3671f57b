// tavorine-fill-stats: one fill of a grid file as tavorine-fill searches it
// (its readers, the engine's default options, seed 1, no word twice), with the
// search's figures on standard error, for bench/compare-gecode.
//   tavorine-fill-stats WORDS SECONDS GRID
// Writes the fill as nine lines; exit status as tavorine-fill: 0 filled,
// 1 impossible, 2 bad input, 3 stopped by the limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "solver/fill_search.h"
#include "tools/fill_formats.h"
#include "tools/tool_files.h"

int main(int argc, char** argv) {
  using namespace tav;
  using Clock = std::chrono::steady_clock;
  if (argc != 4) {
    std::cerr << "usage: tavorine-fill-stats WORDS SECONDS GRID\n";
    return 2;
  }
  const double limit = std::atof(argv[2]);
  std::string bytes;
  if (ToolProblem problem = ReadWholeInput(argv[3], std::cin, bytes)) {
    std::cerr << "tavorine-fill-stats: " << *problem << "\n";
    return 2;
  }
  const GridRead read = ReadGrid(bytes, argv[3]);
  if (!read.error.empty()) {
    std::cerr << "tavorine-fill-stats: " << read.error << "\n";
    return 2;
  }
  if (ToolProblem problem = ReadWholeInput(argv[1], std::cin, bytes)) {
    std::cerr << "tavorine-fill-stats: " << *problem << "\n";
    return 2;
  }
  const Clock::time_point start = Clock::now();
  const OwnedWordIndex index(WordsOfFile(bytes));
  WordsByLength words{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    words[length] = &index.Words(length);
  }
  FillOptions options;
  options.stop = [&](const FillProgress&) {
    return limit > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= limit;
  };
  const FillResult result = FindFill(read.board, words, options);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const char* outcome = result.outcome == FillOutcome::Filled       ? "filled"
                        : result.outcome == FillOutcome::Impossible ? "impossible"
                                                                    : "stopped";
  std::fprintf(stderr,
               "tavorine-fill-stats: %s in %.3f s, %llu failures, %llu nodes, %d restarts, "
               "%d no-good reductions\n",
               outcome, seconds, static_cast<unsigned long long>(result.progress.failures),
               static_cast<unsigned long long>(result.progress.nodes), result.progress.restarts,
               result.progress.nogoodReductions);
  if (result.outcome != FillOutcome::Filled) {
    return result.outcome == FillOutcome::Impossible ? 1 : 3;
  }
  std::cout << FillAsText(result.letters);
  return 0;
}
