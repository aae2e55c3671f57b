// tavorine-fill-stats: one fill of a grid file of any size as tavorine-fill
// searches it (its readers, a word file or a scored list, the engine's
// default options, seed 1, no word twice), with the search's figures on
// standard error, for bench/compare-gecode and bench/compare-sizes.
//   tavorine-fill-stats WORDS SECONDS GRID
// Writes the fill as one line a row; exit status as tavorine-fill: 0 filled,
// 1 impossible, 2 bad input, 3 stopped by the limit.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "solver/fill_search.h"
#include "tools/fill_formats.h"
#include "tools/fill_scores.h"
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
  ScoredWords list;
  const WordsKind kind = KindOfWords(bytes);
  const bool scored = kind == WordsKind::kScoredList;
  if (kind != WordsKind::kWordFile) {
    list = ReadScoredWords(bytes, argv[1], std::nullopt);
    if (!list.error.empty()) {
      std::cerr << "tavorine-fill-stats: " << list.error << "\n";
      return 2;
    }
  } else {
    list.words = WordsOfFile(bytes, kLongestFillWord);
  }
  const OwnedWordIndex index =
      scored ? OwnedWordIndex(list.words, list.scores) : OwnedWordIndex(list.words);
  WordsByLength words{};
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    words[length] = &index.Words(length);
  }
  FillOptions options;
  options.stop = [&](const FillProgress&) {
    return limit > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= limit;
  };
  const FillResult result = FindFill(read.fill, words, options);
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
