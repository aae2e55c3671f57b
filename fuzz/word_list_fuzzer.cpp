// Feeds any bytes to the word tool as a list, with options taken from the
// first byte, and checks what it keeps: folded words of 2 to 9 capitals,
// offered once each, and a selection per length in word order, within its
// limit, that the written word file gives back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tools/fill_formats.h"
#include "tools/word_list_builder.h"
#include "words/word_store.h"

namespace {

using tav::fuzz::Violated;

// Bits 0 to 4 each switch one option. Bit 5 turns the minimum score on and bit 6 only picks its
// value, so a first byte of 32 gives -5, 96 gives 50, and 64 leaves the score alone.
tav::BuildOptions OptionsOf(uint8_t bits) {
  tav::BuildOptions options;
  options.cut = (bits & 1) != 0 ? tav::CutRule::kHead : tav::CutRule::kEven;
  options.language = (bits & 2) != 0 ? tav::Language::kGerman : tav::Language::kAny;
  options.join = (bits & 4) != 0;
  options.keepCapitalised = (bits & 8) != 0;
  options.dropCapitals = (bits & 16) != 0;
  if ((bits & 32) != 0) options.minScore = (bits & 64) != 0 ? 50 : -5;
  return options;
}

bool FoldedWord(const std::string& word) {
  return word.size() >= static_cast<size_t>(tav::kMinWordLength) &&
         word.size() <= static_cast<size_t>(tav::kMaxWordLength) &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A last line without its newline still counts: "a\nb" and "a\nb\n" are both 2 lines, and no bytes
// at all are 0.
size_t LinesOf(std::string_view bytes) {
  const size_t breaks = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  return breaks + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
}

void CheckSelection(const tav::Selection& selection, const std::set<std::string>& offered) {
  const tav::WordLists readBack = tav::WordsOfFile(tav::WrittenForm(tav::BuildStore(selection)));
  for (int length = tav::kMinWordLength; length <= tav::kMaxWordLength; ++length) {
    const std::vector<std::string>& kept = selection.kept[length];
    if (static_cast<int>(kept.size()) > selection.limit[length]) Violated("kept within the limit");
    for (size_t i = 0; i < kept.size(); ++i) {
      if (kept[i].size() != static_cast<size_t>(length)) Violated("kept under its length");
      if (offered.count(kept[i]) == 0) Violated("only offered words are kept");
      if (i > 0 && !tav::WordBefore(kept[i - 1], kept[i])) Violated("kept in word order");
    }
    // The kept words were just checked against WordBefore, while the lists read back are expected
    // in plain ascending order, so a sorted copy is compared.
    std::vector<std::string> sorted = kept;
    std::sort(sorted.begin(), sorted.end());
    if (readBack[length] != sorted) Violated("the word file gives back the selection");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const tav::BuildOptions options = OptionsOf(data[0]);
  // The first byte is spent on the options and is not part of the list; the test for size 0 above
  // must come first, or size - 1 would wrap round.
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const tav::ListWords list = tav::ParseWordList(bytes, "fuzz", options);
  size_t verdicts = 0;
  for (const int count : list.verdicts) verdicts += static_cast<size_t>(count);
  if (verdicts > LinesOf(bytes)) Violated("one verdict a line at most");
  // A list given up with an error may leave lines without a verdict, so for it only the upper
  // bound above holds.
  if (list.error.empty() && verdicts != LinesOf(bytes)) Violated("a verdict for every line");
  std::set<std::string> offered;
  for (const tav::Offer& offer : list.offers) {
    if (!FoldedWord(offer.word.Text())) Violated("a folded word is 2 to 9 capitals");
    if (!offered.insert(offer.word.Text()).second) Violated("each word offered once");
  }
  if (!list.error.empty()) return 0;
  // A small room makes the cuts happen with lists a fuzzer can grow.
  const int room = 1 + data[0] % 3;
  CheckSelection(tav::SelectWords({list}, options.cut, room), offered);
  // The same list twice, with more room: whatever becomes of the repeats, the kept words must
  // still come from the one set of offers.
  CheckSelection(tav::SelectWords({list, list}, options.cut, 100), offered);
  return 0;
}
