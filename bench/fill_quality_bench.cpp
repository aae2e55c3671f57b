// The quality of fills with the bundled word file, as a setter judges it
// (bench/fill_judge.h): the layouts that the editor proposes for the clock
// seeds 1 to 20, each filled with the search seeds 1 to 3 within 10 s.
// Measured: the share of slots whose word the judge rejects, the fills with
// no such word, and the fills found in time; also the word file's words per
// length and the words of the file itself that the judge rejects, by rule.
// TAVORINE_BENCH_WORDS names another word file (to compare with an earlier
// one); TAVORINE_BENCH_VERBOSE prints each rejected word.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "bench/bench.h"
#include "bench/fill_boards.h"
#include "bench/fill_judge.h"
#include "grid/black_squares.h"
#include "grid_board/grid_board.h"
#include "solver/fill_search.h"
#include "solver/slot_layout.h"
#include "tools/fill_formats.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSeeds = 3;
constexpr double kSearchLimit = 10;  // seconds

// The words of a fill's slots of two letters or more.
std::vector<std::string> SlotWords(const BoardArray<bool>& black, const FillLetters& letters) {
  std::vector<std::string> words;
  ForEachRun(black, [&](int x, int y, bool down, int length) {
    if (length < kMinWordLength) return;
    std::string word;
    for (int i = 0; i < length; ++i) word += down ? letters[x][y + i] : letters[x + i][y];
    words.push_back(word);
  });
  return words;
}

void FillQualityBench() {
  const char* wordFile = std::getenv("TAVORINE_BENCH_WORDS");
  const bool verbose = std::getenv("TAVORINE_BENCH_VERBOSE") != nullptr;
  const WordLists lists = WordsOfFile(ReadBytes(wordFile != nullptr ? wordFile : kBundledWordFile));
  std::string missing;
  const FillJudge judge(missing);
  if (!missing.empty()) std::printf("fill quality: the judge lacks: %s", missing.c_str());

  std::map<std::string, int> fileRejects;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    std::printf("word file: %d-letter words: %zu\n", length, lists[length].size());
    for (const std::string& word : lists[length]) {
      if (const char* rule = judge.Rejects(word)) {
        ++fileRejects[rule];
        if (verbose) std::printf("  file: %s (%s)\n", word.c_str(), rule);
      }
    }
  }
  for (const char* rule :
       {"offensive", "letter plural", "abbreviation", "foreign fragment", "rare inflection"}) {
    std::printf("word file: words the judge rejects: %s: %d\n", rule, fileRejects[rule]);
  }

  const OwnedWordIndex index(lists);
  const WordsByLength words = WordsOf(index);
  int fills = 0;
  int clean = 0;
  int slots = 0;
  int rejected = 0;
  double slowest = 0;
  std::map<std::string, int> slotRejects;
  for (int layout = 1; layout <= kProposedLayouts; ++layout) {
    const BoardArray<bool> black = ProposedLayout(static_cast<uint32_t>(layout));
    for (int seed = 1; seed <= kSeeds; ++seed) {
      FillOptions options;
      options.seed = static_cast<uint32_t>(seed);
      const Clock::time_point start = Clock::now();
      options.stop = [&](const FillProgress&) {
        return std::chrono::duration<double>(Clock::now() - start).count() >= kSearchLimit;
      };
      const FillResult result = FindFill(EmptyBoard(black), words, options);
      slowest = std::max(slowest, std::chrono::duration<double>(Clock::now() - start).count());
      if (result.outcome != FillOutcome::Filled) continue;
      ++fills;
      int bad = 0;
      for (const std::string& word : SlotWords(black, result.letters)) {
        ++slots;
        if (const char* rule = judge.Rejects(word)) {
          ++bad;
          ++slotRejects[rule];
          if (verbose)
            std::printf("  layout %d seed %d: %s (%s)\n", layout, seed, word.c_str(), rule);
        }
      }
      rejected += bad;
      clean += bad == 0 ? 1 : 0;
    }
  }
  std::printf("fill quality: fills within %.0f s: %d of %d (slowest %.3f s)\n", kSearchLimit, fills,
              kProposedLayouts * kSeeds, slowest);
  std::printf("fill quality: slots rejected: %d of %d (%.1f %%)\n", rejected, slots,
              slots > 0 ? 100.0 * rejected / slots : 0.0);
  for (const auto& [rule, count] : slotRejects) {
    std::printf("fill quality: slots rejected: %s: %d\n", rule.c_str(), count);
  }
  std::printf("fill quality: clean fills: %d of %d\n", clean, fills);
  std::fflush(stdout);
}

const BenchRegistrar kFillQuality("fill quality", FillQualityBench);

}  // namespace
}  // namespace tav::bench
