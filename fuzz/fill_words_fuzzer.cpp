// Feeds any bytes to the fill command's word reader and checks its lists
// against a plain scan: the maximal runs of 2 to 9 capitals, by length,
// sorted and without repeats.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "tools/fill_formats.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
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
