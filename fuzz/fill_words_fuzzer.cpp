// Feeds any bytes to the fill command's word readers: the word file's words
// against a plain scan: the maximal runs of 2 to 9 capitals, by length,
// sorted and without repeats. The kind of file against a plain scan of its
// lines, and a list's words (scored or not): 2 to 9 capitals by length,
// sorted, each once with one score from 0 to 100, or one line naming the
// file when the list is bad.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/fill_formats.h"
#include "tools/fill_scores.h"
#include "tools/word_list_builder.h"

namespace {

bool Capital(char c) {
  return c >= 'A' && c <= 'Z';
}

// Every maximal run of capitals that has a word's length.
std::set<std::string> RunsOf(std::string_view bytes) {
  std::set<std::string> runs;
  size_t at = 0;
  while (at < bytes.size()) {
    if (!Capital(bytes[at])) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < bytes.size() && Capital(bytes[at])) ++at;
    const size_t length = at - start;
    if (length >= tav::kMinWordLength && length <= tav::kMaxWordLength) {
      runs.insert(std::string(bytes.substr(start, length)));
    }
  }
  return runs;
}

// Scored when every line that holds something besides blanks before its
// last ';' ends in a whole number after it; else a word file by its '*'.
tav::WordsKind KindByLines(std::string_view bytes) {
  bool scored = false;
  bool unscored = false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t semicolon = line.rfind(';');
    const std::string_view entry = line.substr(0, semicolon);
    if (std::all_of(entry.begin(), entry.end(), [](char c) { return c == ' ' || c == '\t'; })) {
      continue;
    }
    const bool hasScore =
        semicolon != std::string_view::npos && tav::ParseScore(line.substr(semicolon + 1));
    (hasScore ? scored : unscored) = true;
  }
  if (scored && !unscored) return tav::WordsKind::kScoredList;
  return bytes.find('*') != std::string_view::npos ? tav::WordsKind::kWordFile
                                                   : tav::WordsKind::kList;
}

void CheckList(std::string_view bytes) {
  const tav::ScoredWords list = tav::ReadScoredWords(bytes, "fuzz", std::nullopt);
  if (!list.error.empty()) {
    if (list.error.rfind("fuzz:", 0) != 0) tav::fuzz::Violated("an error names the file");
    if (list.error.find('\n') != std::string::npos) tav::fuzz::Violated("an error is one line");
    return;
  }
  for (size_t length = 0; length < list.words.size(); ++length) {
    const auto& byLength = list.words[length];
    if (list.scores[length].size() != byLength.size()) tav::fuzz::Violated("a score a word");
    if (!std::is_sorted(byLength.begin(), byLength.end()) ||
        std::adjacent_find(byLength.begin(), byLength.end()) != byLength.end()) {
      tav::fuzz::Violated("a list's words sorted without repeats");
    }
    for (size_t i = 0; i < byLength.size(); ++i) {
      const std::string& word = byLength[i];
      if (word.size() != length || length < tav::kMinWordLength ||
          !std::all_of(word.begin(), word.end(), Capital)) {
        tav::fuzz::Violated("a list's word is 2 to 9 capitals of its length");
      }
      if (list.scores[length][i] > 100) tav::fuzz::Violated("a score is 0 to 100");
      if (tav::ScoreOfWord(list, word) != list.scores[length][i]) {
        tav::fuzz::Violated("a word's score is the same both ways");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const tav::WordsKind kind = tav::KindOfWords(bytes);
  if (kind != KindByLines(bytes)) tav::fuzz::Violated("the kind of a file is told by its lines");
  if (kind != tav::WordsKind::kWordFile) CheckList(bytes);
  const tav::WordLists lists = tav::WordsOfFile(bytes);
  std::set<std::string> read;
  for (size_t length = 0; length < lists.size(); ++length) {
    const auto& list = lists[length];
    if (!std::is_sorted(list.begin(), list.end()) ||
        std::adjacent_find(list.begin(), list.end()) != list.end()) {
      tav::fuzz::Violated("each length sorted without repeats");
    }
    for (const std::string& word : list) {
      if (word.size() != length || !std::all_of(word.begin(), word.end(), Capital)) {
        tav::fuzz::Violated("a word is capitals of its list's length");
      }
      read.insert(word);
    }
  }
  if (read != RunsOf(bytes)) tav::fuzz::Violated("the words are the runs of 2 to 9 capitals");
  return 0;
}
