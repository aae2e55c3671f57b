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
// runs of capitals of 2 to 9 letters are words, as the program reads them.
using WordLists = std::array<std::vector<std::string>, kMaxWordLength + 1>;
WordLists WordsOfFile(std::string_view bytes);

// The grid file, read by the program's own reader (grid/grid_file.h): nine
// lines of nine characters, '#' black, '.' free, a letter given, and the ';'
// lines of fixed squares, narrowed letter sets and the crossword's text; or a
// 9 x 9 ipuz crossword.
struct GridRead {
  BoardValue board;
  CrosswordText text;  // the title, author, copyright, notes and clues
  std::string error;   // "NAME:LINE: what is wrong", empty when the grid is good
};
GridRead ReadGrid(std::string_view text, const std::string& name);

// Nine lines of '#' and 'A'-'Z'.
std::string FillAsText(const FillLetters& letters);
// One ipuz crossword document: the grid numbered, its black squares, the
// solution, the text and every entry's clue.
std::string FillAsIpuz(const FillLetters& letters, const CrosswordText& text);

}  // namespace tav
