/*
 * Turns a complete grid into the text of an ipuz crossword. The grid is first reduced to one
 * character per square, the squares are numbered from those characters alone, and the two nested
 * arrays of the document are then built side by side. Squares are indexed column first, while the
 * document lists them row by row.
 */
#include "grid/grid_ipuz.h"

namespace tav {

namespace {

bool White(const GridLetters& letters, int x, int y) {
  // The range tests come before the array is read, so a square just off the board counts as black.
  return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize && letters[x][y] != '#';
}

// Squares that start a word of two or more across or down are numbered in
// reading order.
BoardArray<int> Numbers(const GridLetters& letters) {
  BoardArray<int> numbers{};
  int next = 0;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (!White(letters, x, y)) continue;
      const bool across = !White(letters, x - 1, y) && White(letters, x + 1, y);
      const bool down = !White(letters, x, y - 1) && White(letters, x, y + 1);
      // A square that starts both ways takes one number. On an all-white board the top row gets 1
      // to 9, and below it only the first square of the second row is numbered, with 10.
      if (across || down) numbers[x][y] = ++next;
    }
  }
  return numbers;
}

}  // namespace

GridLetters LettersOfGrid(const Grid& g) {
  GridLetters letters{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      char letter = '#';
      if (!g.blackSquare[x][y]) {
        for (int l = 'A'; l <= 'Z'; ++l) {
          // The scan runs on to 'Z', so the grid must be complete: a square still holding A and C
          // would give C, and one with no candidate would come out as black.
          if (g.candidate[x][y][l]) letter = static_cast<char>(l);
        }
      }
      letters[x][y] = letter;
    }
  }
  return letters;
}

std::string IpuzDocument(const GridLetters& letters) {
  const BoardArray<int> numbers = Numbers(letters);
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
        // A square that starts no word is written as 0, the value declared under "empty" below.
        puzzle += std::to_string(numbers[x][y]);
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
