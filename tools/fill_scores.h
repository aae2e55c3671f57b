#pragma once
// Word lists for tavorine-fill: one entry a line, `word` or `word;score`
// (0 to 100), letters folded as tavorine-words folds them; and the scores of
// the words of a fill.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "solver/fill_search.h"
#include "words/word_store.h"

namespace tav {

inline constexpr int kUnscoredScore = 50;

// How a file of words is read, told by what it holds: a scored list when
// every line that holds a word ends in ';' and a whole number; else a word
// file when it holds the word file's '*'; else a list of words, one a line,
// without scores.
enum class WordsKind { kWordFile, kList, kScoredList };
WordsKind KindOfWords(std::string_view bytes);

struct ScoredWords {
  std::array<std::vector<std::string>, kLongestFillWord + 1> words;  // per length, sorted
  std::array<std::vector<uint8_t>, kLongestFillWord + 1> scores;     // one per word
  int overLongest = 0;  // entries of more than kLongestFillWord letters, skipped
  std::string error;    // "NAME:LINE: what is wrong", or empty
};

// The score of `word` in the list, or nothing when the list does not hold it.
std::optional<uint8_t> ScoreOfWord(const ScoredWords& list, std::string_view word);

// The words of a list (scored or not: an entry without a score counts
// kUnscoredScore) scoring at least `minScore`, written in small letters or
// capitals or both; a word given twice keeps its best score.
ScoredWords ReadScoredWords(std::string_view bytes, std::string_view name,
                            std::optional<int> minScore);

struct FillScores {
  int words = 0;  // the fill's words that have a score
  int lowest = 0;
  double mean = 0;
};

// The scores of the words (runs of two letters or more, across and down) of
// a fill; a word that the list does not hold (one given in the grid) has none.
FillScores ScoreFill(const FillLetters& letters,
                     const std::unordered_map<std::string, uint8_t>& scoreOf);
FillScores ScoreFill(const FillLetters& letters, const ScoredWords& list);

// "fill N: lowest word score L, mean M.M" and a line break, for fill `number`
// (from 1) of the list's words.
std::string ScoreLine(size_t number, const FillLetters& letters, const ScoredWords& list);

}  // namespace tav
