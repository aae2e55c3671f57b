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
  std::string squares;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      shape.SetBlack({x, y}, letters[x][y] == '#');
      squares += letters[x][y];
    }
  }
  return IpuzDocument(shape, squares);
}

std::string IpuzDocument(const BoardShape& shape, const std::string& letters) {
  const std::vector<int> numbers = SquareNumbers(shape);
  std::string puzzle;
  std::string solution;
  for (int y = 1; y <= shape.height; ++y) {
    puzzle += y == 1 ? "    [" : ",\n    [";
    solution += y == 1 ? "    [" : ",\n    [";
    for (int x = 1; x <= shape.width; ++x) {
      if (x > 1) {
        puzzle += ", ";
        solution += ", ";
      }
      const size_t at = shape.Index({x, y});
      if (shape.black[at]) {
        puzzle += "\"#\"";
        solution += "\"#\"";
      } else {
        puzzle += std::to_string(numbers[at]);
        solution += std::string("\"") + letters[at] + "\"";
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
         "  \"dimensions\": {\"width\": " +
         std::to_string(shape.width) + ", \"height\": " + std::to_string(shape.height) +
         "},\n"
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
