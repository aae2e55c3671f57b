#pragma once
// What tavorine-fill reads and writes: the grid file, the word file's words
// without the store's capacities, and fills as text or ipuz.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "solver/board_value.h"
#include "solver/fill_search.h"

namespace tav {

// The words of a word file by length, each list sorted and without repeats;
// runs of capitals of 2 to 9 letters are words, as the program reads them.
using WordLists = std::array<std::vector<std::string>, kMaxWordLength + 1>;
WordLists WordsOfFile(std::string_view bytes);

// The grid file, read by the program's own reader (grid/grid_file.h): nine
// lines of nine characters, '#' black, '.' free, a letter given, and the ';'
// lines of fixed squares and narrowed letter sets.
struct GridRead {
  BoardValue board;
  std::string error;  // "NAME:LINE: what is wrong", empty when the grid is good
};
GridRead ReadGrid(std::string_view text, const std::string& name);

// Nine lines of '#' and 'A'-'Z'.
std::string FillAsText(const FillLetters& letters);
// One ipuz crossword document: the grid numbered, its black squares, the
// solution and empty clue lists.
std::string FillAsIpuz(const FillLetters& letters);

}  // namespace tav
