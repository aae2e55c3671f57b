#include "tools/fill_formats.h"

#include <algorithm>

#include "solver/slots.h"

namespace tav {

WordLists WordsOfFile(std::string_view bytes) {
  WordLists lists;
  std::string run;
  bool tooLong = false;
  auto endRun = [&] {
    const int length = static_cast<int>(run.size());
    if (!tooLong && length >= kMinWordLength && length <= kMaxWordLength) {
      lists[length].push_back(run);
    }
    run.clear();
    tooLong = false;
  };
  for (const char c : bytes) {
    if (c >= 'A' && c <= 'Z') {
      if (run.size() < static_cast<size_t>(kMaxWordLength)) {
        run += c;
      } else {
        tooLong = true;
      }
      continue;
    }
    endRun();
  }
  endRun();
  for (auto& list : lists) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  }
  return lists;
}

namespace {

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string ErrorAt(const std::string& name, int line, const std::string& what) {
  return name + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

GridRead ReadGrid(std::string_view text, const std::string& name) {
  GridRead read;
  BoardValue& board = read.board;
  int row = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = WithoutLineEnd(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == ';') continue;
    if (row == kBoardSize) {
      read.error = ErrorAt(name, lineNumber, "more than 9 rows");
      return read;
    }
    if (line.size() != static_cast<size_t>(kBoardSize)) {
      read.error =
          ErrorAt(name, lineNumber,
                  "a row has 9 squares, this one " + std::to_string(line.size()) + " characters");
      return read;
    }
    ++row;
    for (int x = 1; x <= kBoardSize; ++x) {
      const char c = line[static_cast<size_t>(x - 1)];
      const int at = SquareAt(x, row);
      if (c == '#') {
        board.black[x][row] = true;
      } else if (c == '.') {
        board.letters[at] = kAllLetters;
      } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        board.letters[at] = LetterBit(c >= 'a' ? c - 'a' + 'A' : c);
      } else {
        read.error = ErrorAt(name, lineNumber,
                             std::string("square ") + std::to_string(x) + " is '" + c +
                                 "', not '#', '.' or a letter");
        return read;
      }
    }
  }
  if (row < kBoardSize) {
    read.error = ErrorAt(name, lineNumber, "only " + std::to_string(row) + " of 9 rows");
    return read;
  }
  ComputeLengths(board);
  return read;
}

std::string FillAsText(const FillLetters& letters) {
  std::string text;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) text += letters[x][y];
    text += '\n';
  }
  return text;
}

namespace {

bool White(const FillLetters& letters, int x, int y) {
  return x >= 1 && x <= kBoardSize && y >= 1 && y <= kBoardSize && letters[x][y] != '#';
}

// Squares that start a word of two or more across or down are numbered in
// reading order.
BoardArray<int> Numbers(const FillLetters& letters) {
  BoardArray<int> numbers{};
  int next = 0;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (!White(letters, x, y)) continue;
      const bool across = !White(letters, x - 1, y) && White(letters, x + 1, y);
      const bool down = !White(letters, x, y - 1) && White(letters, x, y + 1);
      if (across || down) numbers[x][y] = ++next;
    }
  }
  return numbers;
}

}  // namespace

std::string FillAsIpuz(const FillLetters& letters) {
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
