// Fills that prefer better words: the fill search on the layouts that the
// editor proposes for the clock seeds 1 to 20, once without scores and once
// with each word scored by its SCOWL level (100 - level, from the scowl
// package's lists), with two lists: the bundled word file, and every word of
// SCOWL's english and american words lists up to level 80 (a scored list as
// tavorine-fill reads it, without the word file's capacities). Prints, for
// each, done, filled and the median time, and the mean over the fills of
// their lowest and mean word scores. TAVORINE_BENCH_LIMIT sets the seconds
// per layout (30).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench.h"
#include "bench/fill_boards.h"
#include "grid/black_squares.h"
#include "grid_board/grid_board.h"
#include "solver/fill_search.h"
#include "tools/fill_formats.h"
#include "tools/fill_scores.h"
#include "tools/word_list_builder.h"

namespace tav::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kScowl = "/usr/share/dict/scowl";

constexpr int kWidestLevel = 80;

// Every word of SCOWL's english and american words lists, by its commonest level.
std::unordered_map<std::string, uint8_t> ScowlScores() {
  std::vector<ListWords> parts;
  for (const auto& entry : std::filesystem::directory_iterator(kScowl)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("english-words.") && !name.starts_with("american-words.")) continue;
    const int level = std::atoi(name.substr(name.find('.') + 1).c_str());
    parts.push_back(
        ScoredByLevel(ParseWordList(ReadBytes(entry.path()), name, BuildOptions{}), level));
  }
  std::unordered_map<std::string, uint8_t> scores;
  for (const Offer& offer : MergeRanked(parts).offers) {
    scores.emplace(offer.word.Text(), static_cast<uint8_t>(offer.score));
  }
  return scores;
}

void FillLayouts(const char* name, const OwnedWordIndex& index,
                 const std::unordered_map<std::string, uint8_t>& scoreOf) {
  const WordsByLength words = WordsOf(index);
  const double timeLimit = ProposedLayoutLimit();
  int done = 0;
  int filled = 0;
  double lowest = 0;
  double mean = 0;
  std::vector<double> seconds;
  for (int seed = 1; seed <= kProposedLayouts; ++seed) {
    const Clock::time_point start = Clock::now();
    FillOptions options;
    options.stop = [&](const FillProgress&) {
      return std::chrono::duration<double>(Clock::now() - start).count() >= timeLimit;
    };
    const FillResult result =
        FindFill(EmptyBoard(ProposedLayout(static_cast<uint32_t>(seed))), words, options);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (result.outcome != FillOutcome::Stopped) ++done;
    if (result.outcome != FillOutcome::Filled) continue;
    ++filled;
    const FillScores scores = ScoreFill(result.letters, scoreOf);
    lowest += scores.lowest;
    mean += scores.mean;
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf("word scores, %s: done %d of %d, filled %d, median %.3f s, max %.3f s\n", name, done,
              kProposedLayouts, filled, (seconds[9] + seconds[10]) / 2, seconds.back());
  if (filled > 0) {
    std::printf("word scores, %s: lowest word score %.1f, mean word score %.1f\n", name,
                lowest / filled, mean / filled);
  }
  std::fflush(stdout);
}

// The lists without and with their scores.
void CompareOn(const std::string& name, const WordLists& lists,
               const std::unordered_map<std::string, uint8_t>& scoreOf) {
  std::array<std::vector<uint8_t>, kLongestFillWord + 1> scores;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    for (const std::string& word : lists[length]) {
      const auto found = scoreOf.find(word);
      scores[length].push_back(found == scoreOf.end() ? kUnscoredScore : found->second);
    }
  }
  FillLayouts((name + ", without scores").c_str(), OwnedWordIndex(lists), scoreOf);
  FillLayouts((name + ", preferring higher scores").c_str(), OwnedWordIndex(lists, scores),
              scoreOf);
}

void ScoreBench() {
  if (!std::filesystem::is_directory(kScowl)) {
    std::printf("word scores: skipped, no %s (install scowl)\n", kScowl);
    return;
  }
  const std::unordered_map<std::string, uint8_t> scoreOf = ScowlScores();
  CompareOn("bundled file", WordsOfFile(ReadBytes(kBundledWordFile)), scoreOf);
  WordLists widest;
  for (const auto& [word, score] : scoreOf) {
    if (score >= ScoreOfLevel(kWidestLevel)) widest[word.size()].push_back(word);
  }
  for (auto& list : widest) std::sort(list.begin(), list.end());
  CompareOn("SCOWL to level 80", widest, scoreOf);
}

const BenchRegistrar kScores("word scores", ScoreBench);

}  // namespace
}  // namespace tav::bench
