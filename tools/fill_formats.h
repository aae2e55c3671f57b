#pragma once
// What tavorine-fill reads and writes: the grid file, the word file's words
// without the store's capacities, and fills as text or ipuz.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/crossword.h"
#include "solver/board_value.h"
#include "solver/fill_search.h"

namespace tav {

// The words of a word file by length, each list sorted and without repeats;
// runs of capitals of 2 to `longest` letters are words, as the program reads
// them (with 9); `overLongest`, when given, counts the longer runs skipped.
using WordLists = std::array<std::vector<std::string>, kLongestFillWord + 1>;
WordLists WordsOfFile(std::string_view bytes, int longest = kMaxWordLength,
                      int* overLongest = nullptr);

// The grid file, of any size from 3 x 3 to 25 x 25 (grid/grid_file.h): rows
// of '#' black, '.' free, a letter given; or an ipuz crossword of that size
// (grid/grid_ipuz.h). A 9 x 9 grid is read by the program's own reader, with
// the ';' lines of fixed squares, narrowed letter sets and the crossword's
// text.
struct GridRead {
  FillBoard fill;
  bool nineByNine = false;
  BoardValue board;    // the same board when it is 9 x 9
  CrosswordText text;  // the title, author, copyright, notes and clues
  std::string error;   // "NAME:LINE: what is wrong", empty when the grid is good
};
GridRead ReadGrid(std::string_view text, const std::string& name);

// The rows of '#' and 'A'-'Z'.
std::string FillAsText(const FillLetters& letters);
// One ipuz crossword document: the grid numbered, its black squares, the
// solution, the text and every entry's clue.
std::string FillAsIpuz(const FillLetters& letters, const CrosswordText& text);

}  // namespace tav
