// Feeds any bytes to the ipuz reader. A crossword it takes has the shape and
// letters it says, clean texts and clues in order; written and read again, it
// is the same crossword (but for the clues of no entry, which an ipuz cannot
// hold), written the same way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "grid/crossword.h"
#include "grid/grid_ipuz.h"

namespace {

void CheckCrossword(const tav::IpuzCrossword& c) {
  const tav::BoardShape& shape = c.shape;
  if (shape.width < 1 || shape.height < 1 || shape.width > tav::kLargestBoardSide ||
      shape.height > tav::kLargestBoardSide) {
    tav::fuzz::Violated("the shape is 1 to 25 each way");
  }
  if (c.letters.size() != shape.black.size()) tav::fuzz::Violated("a letter per square");
  for (size_t k = 0; k < c.letters.size(); ++k) {
    const char letter = c.letters[k];
    if ((letter == '#') != static_cast<bool>(shape.black[k])) {
      tav::fuzz::Violated("'#' exactly at the blocks");
    }
    if (letter != '#' && letter != '.' && (letter < 'A' || letter > 'Z')) {
      tav::fuzz::Violated("a square holds a capital or nothing");
    }
  }
  const tav::CrosswordText& text = c.text;
  for (const std::string* field : {&text.title, &text.author, &text.copyright, &text.notes}) {
    if (tav::CleanText(*field) != *field) tav::fuzz::Violated("the texts are clean");
  }
  for (const tav::Clue& clue : text.clues) {
    if (clue.text.empty() || tav::CleanText(clue.text) != clue.text) {
      tav::fuzz::Violated("a clue's text is clean and not empty");
    }
    if (!shape.Inside(clue.first)) tav::fuzz::Violated("a clue's square is on the board");
  }
  if (!std::is_sorted(text.clues.begin(), text.clues.end(), tav::ClueOrder)) {
    tav::fuzz::Violated("the clues are in order");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tav::IpuzReading first = tav::ReadIpuzText(text, "fuzz.ipuz");
  if (!first.error.empty()) {
    tav::fuzz::CheckErrorLine(first.error, "fuzz.ipuz: ");
    return 0;
  }
  CheckCrossword(first.crossword);
  const std::string written = tav::IpuzDocument(first.crossword);
  const tav::IpuzReading second = tav::ReadIpuzText(written, "again.ipuz");
  if (!second.error.empty()) tav::fuzz::Violated("a written crossword reads back: " + second.error);
  tav::CrosswordText expected = first.crossword.text;
  for (const tav::Clue& gone : tav::CluesWithoutEntry(expected, first.crossword.shape)) {
    tav::SetClue(expected, gone.first, gone.direction, "");
  }
  if (second.crossword.shape.width != first.crossword.shape.width ||
      second.crossword.shape.black != first.crossword.shape.black ||
      second.crossword.letters != first.crossword.letters || second.crossword.text != expected) {
    tav::fuzz::Violated("the crossword read back is the same crossword");
  }
  if (tav::IpuzDocument(second.crossword) != written)
    tav::fuzz::Violated("written the same way twice");
  // The editor's grid of a 9 x 9 crossword, or one line why not.
  const tav::GridReading grid = tav::GridOfIpuz(first, "fuzz.ipuz");
  if (grid.error.find('\n') != std::string::npos) tav::fuzz::Violated("an error is one line");
  return 0;
}
