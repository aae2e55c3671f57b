/*
 * Sorts word input into kinds, reads scored lists, and rates a filled board by its words.
 * ReadScoredWords fills two parallel tables by word length, one of words and one of scores, and
 * ScoreOfWord searches them by halves, so their order and matching positions must be kept. Both
 * ScoreFill overloads hand a lookup to ScoresOfWords, which collects the board's words and skips
 * those without a score; ScoreLine prints the result for a list.
 */
#include "tools/fill_scores.h"

#include <algorithm>
#include <cstdio>

#include "grid/slot.h"
#include "tools/word_list_builder.h"

namespace tav {

// The first entry without a whole-number score settles the answer, but '*' is looked for in all
// the bytes. Input without entries or '*' is a kList.
WordsKind KindOfWords(std::string_view bytes) {
  bool scoredLine = false;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    // Otherwise an empty line ending in CR LF would pass for an unscored entry.
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t semicolon = line.rfind(';');
    const std::string_view entry = line.substr(0, semicolon);
    if (entry.find_first_not_of(" \t") == std::string_view::npos) continue;  // holds no word
    // Range is not checked here: `CAT;150` still counts as scored, and ReadScoredWords then
    // reports it as an error.
    if (semicolon == std::string_view::npos || !ParseScore(line.substr(semicolon + 1))) {
      return bytes.find('*') != std::string_view::npos ? WordsKind::kWordFile : WordsKind::kList;
    }
    scoredLine = true;
  }
  if (scoredLine) return WordsKind::kScoredList;
  return bytes.find('*') != std::string_view::npos ? WordsKind::kWordFile : WordsKind::kList;
}

ScoredWords ReadScoredWords(std::string_view bytes, std::string_view name,
                            std::optional<int> minScore) {
  BuildOptions options;
  options.unscored = kUnscoredScore;
  options.percentScores = true;
  // This bounds the index into the per-length tables below.
  options.longestWord = kLongestFillWord;
  // The user's own list: a word written with capitals is a word all the same.
  options.keepCapitalised = true;
  if (minScore) options.minScore = *minScore;
  ListWords list = ParseWordList(bytes, name, options);
  ScoredWords scored;
  scored.error = std::move(list.error);
  scored.overLongest = list.overLongest;
  // On an error the tables stay empty, even when earlier lines were good.
  if (!scored.error.empty()) return scored;
  const auto before = [](const Offer& a, const Offer& b) { return a.word < b.word; };
  // Offers may stand in the list's own order; each length's words take over the order made here,
  // which ScoreOfWord needs.
  if (!std::is_sorted(list.offers.begin(), list.offers.end(), before)) {
    std::sort(list.offers.begin(), list.offers.end(), before);
  }
  for (const Offer& offer : list.offers) {
    std::string word = offer.word.Text();
    const size_t length = word.size();
    scored.words[length].push_back(std::move(word));
    // The score fits: percentScores refuses any outside 0 to 100.
    scored.scores[length].push_back(static_cast<uint8_t>(offer.score));
  }
  return scored;
}

std::optional<uint8_t> ScoreOfWord(const ScoredWords& list, std::string_view word) {
  if (word.size() >= list.words.size()) return std::nullopt;
  const std::vector<std::string>& words = list.words[word.size()];
  const auto found = std::lower_bound(words.begin(), words.end(), word);
  if (found == words.end() || *found != word) return std::nullopt;
  return list.scores[word.size()][static_cast<size_t>(found - words.begin())];
}

namespace {

// The words of a filled board's slots, across then down.
std::vector<std::string> WordsOfFill(const FillLetters& letters) {
  BoardShape shape(letters.width, letters.height);
  for (int x = 1; x <= letters.width; ++x) {
    for (int y = 1; y <= letters.height; ++y) shape.SetBlack({x, y}, letters[x][y] == '#');
  }
  std::vector<std::string> words;
  for (const Slot& slot : FindSlots(shape)) {
    std::string word;
    for (const Square s : slot.Squares()) word += letters[s.x][s.y];
    words.push_back(word);
  }
  return words;
}

// The scores of the fill's words that `scoreOf` gives one.
template <typename ScoreOf>
FillScores ScoresOfWords(const FillLetters& letters, ScoreOf scoreOf) {
  FillScores result;
  long total = 0;
  for (const std::string& word : WordsOfFill(letters)) {
    const std::optional<uint8_t> score = scoreOf(word);
    if (!score) continue;
    // The first scored word replaces the initial 0, which would otherwise stay the lowest. Scores
    // 40, 50 and 75 give lowest 40 and mean 55.
    result.lowest = result.words == 0 ? *score : std::min<int>(result.lowest, *score);
    total += *score;
    ++result.words;
  }
  if (result.words > 0) result.mean = static_cast<double>(total) / result.words;
  return result;
}

}  // namespace

FillScores ScoreFill(const FillLetters& letters,
                     const std::unordered_map<std::string, uint8_t>& scoreOf) {
  return ScoresOfWords(letters, [&](const std::string& word) -> std::optional<uint8_t> {
    const auto found = scoreOf.find(word);
    if (found == scoreOf.end()) return std::nullopt;
    return found->second;
  });
}

FillScores ScoreFill(const FillLetters& letters, const ScoredWords& list) {
  return ScoresOfWords(letters, [&](const std::string& word) { return ScoreOfWord(list, word); });
}

std::string ScoreLine(size_t number, const FillLetters& letters, const ScoredWords& list) {
  const FillScores scores = ScoreFill(letters, list);
  char line[100];
  std::snprintf(line, sizeof line, "fill %zu: lowest word score %d, mean %.1f\n", number,
                scores.lowest, scores.mean);
  return line;
}

}  // namespace tav
