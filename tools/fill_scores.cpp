#include "tools/fill_scores.h"

#include <algorithm>
#include <cstdio>

#include "board/slot.h"
#include "tools/word_list_builder.h"

namespace tav {

WordsKind KindOfWords(std::string_view bytes) {
  bool scoredLine = false;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    const size_t semicolon = line.rfind(';');
    const std::string_view entry = line.substr(0, semicolon);
    if (entry.find_first_not_of(" \t") == std::string_view::npos) continue;  // holds no word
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
  options.longestWord = kLongestFillWord;
  // The user's own list: a word written with capitals is a word all the same.
  options.keepCapitalised = true;
  if (minScore) options.minScore = *minScore;
  ListWords list = ParseWordList(bytes, name, options);
  ScoredWords scored;
  scored.error = std::move(list.error);
  scored.overLongest = list.overLongest;
  if (!scored.error.empty()) return scored;
  std::sort(list.offers.begin(), list.offers.end(),
            [](const Offer& a, const Offer& b) { return a.word < b.word; });
  for (const Offer& offer : list.offers) {
    const auto score = static_cast<uint8_t>(offer.score);
    std::string word = offer.word.Text();
    scored.words[word.size()].push_back(word);
    scored.scores[word.size()].push_back(score);
    scored.scoreOf.emplace(std::move(word), score);
  }
  return scored;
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

}  // namespace

FillScores ScoreFill(const FillLetters& letters,
                     const std::unordered_map<std::string, uint8_t>& scoreOf) {
  FillScores result;
  long total = 0;
  for (const std::string& word : WordsOfFill(letters)) {
    const auto found = scoreOf.find(word);
    if (found == scoreOf.end()) continue;
    result.lowest = result.words == 0 ? found->second : std::min<int>(result.lowest, found->second);
    total += found->second;
    ++result.words;
  }
  if (result.words > 0) result.mean = static_cast<double>(total) / result.words;
  return result;
}

std::string ScoreLine(size_t number, const FillLetters& letters, const ScoredWords& list) {
  const FillScores scores = ScoreFill(letters, list.scoreOf);
  char line[100];
  std::snprintf(line, sizeof line, "fill %zu: lowest word score %d, mean %.1f\n", number,
                scores.lowest, scores.mean);
  return line;
}

}  // namespace tav
