#pragma once
// A word file of every word over small alphabets: for each length, all the
// words its letters make, so that the editor can start a grid and a fill
// goes as the chosen alphabets allow; `extra` words go in beside them.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tav::test {

inline std::string EveryWordFile(const std::vector<std::pair<int, std::string>>& alphabets,
                                 std::vector<std::string> extra = {}) {
  std::vector<std::string> words = std::move(extra);
  for (const auto& [length, letters] : alphabets) {
    std::vector<std::string> level = {""};
    for (int k = 0; k < length; ++k) {
      std::vector<std::string> next;
      for (const std::string& w : level) {
        for (const char c : letters) next.push_back(w + c);
      }
      level = next;
    }
    words.insert(words.end(), level.begin(), level.end());
  }
  std::sort(words.begin(), words.end());
  std::string file;
  for (const std::string& w : words) file += w + "*";
  return file;
}

}  // namespace tav::test
