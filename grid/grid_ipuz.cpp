#include "grid/grid_ipuz.h"

#include "grid/slot.h"

namespace tav {

GridLetters LettersOfGrid(const Grid& g) {
  GridLetters letters{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      char letter = '#';
      if (!g.blackSquare[x][y]) {
        for (int l = 'A'; l <= 'Z'; ++l) {
          if (g.candidate[x][y][l]) letter = static_cast<char>(l);
        }
      }
      letters[x][y] = letter;
    }
  }
  return letters;
}

std::string IpuzDocument(const GridLetters& letters) {
  BoardShape shape(kBoardSize, kBoardSize);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) shape.SetBlack({x, y}, letters[x][y] == '#');
  }
  const std::vector<int> numbers = SquareNumbers(shape);
  std::string puzzle;
  std::string solution;
  for (int y = 1; y <= kBoardSize; ++y) {
    puzzle += y == 1 ? "    [" : ",\n    [";
    solution += y == 1 ? "    [" : ",\n    [";
    for (int x = 1; x <= kBoardSize; ++x) {
      if (x > 1) {
        puzzle += ", ";
        solution += ", ";
      }
      if (letters[x][y] == '#') {
        puzzle += "\"#\"";
        solution += "\"#\"";
      } else {
        puzzle += std::to_string(numbers[shape.Index({x, y})]);
        solution += std::string("\"") + letters[x][y] + "\"";
      }
    }
    puzzle += "]";
    solution += "]";
  }
  return "{\n"
         "  \"version\": \"http://ipuz.org/v2\",\n"
         "  \"kind\": [\"http://ipuz.org/crossword#1\"],\n"
         "  \"origin\": \"TAVORINE " TAVORINE_VERSION
         "\",\n"
         "  \"dimensions\": {\"width\": 9, \"height\": 9},\n"
         "  \"block\": \"#\",\n"
         "  \"empty\": 0,\n"
         "  \"puzzle\": [\n" +
         puzzle +
         "\n  ],\n"
         "  \"solution\": [\n" +
         solution +
         "\n  ],\n"
         "  \"clues\": {\"Across\": [], \"Down\": []}\n"
         "}\n";
}

}  // namespace tav
