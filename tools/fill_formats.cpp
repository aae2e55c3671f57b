#include "tools/fill_formats.h"

#include <algorithm>

#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "solver/letter_mask.h"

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

BoardValue BoardOfGrid(const Grid& grid) {
  BoardValue board;
  board.black = grid.blackSquare;
  board.fixed = grid.fixedLetter;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      board.letters[SquareAt(x, y)] = grid.blackSquare[x][y] ? 0 : MaskOf(grid.candidate[x][y]);
    }
  }
  ComputeLengths(board);
  return board;
}

}  // namespace

GridRead ReadGrid(std::string_view text, const std::string& name) {
  const GridReading reading = ReadGridText(text, name);
  GridRead read;
  read.error = reading.error;
  if (read.error.empty()) read.board = BoardOfGrid(reading.grid);
  read.text = reading.grid.text;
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

std::string FillAsIpuz(const FillLetters& letters, const CrosswordText& text) {
  return IpuzDocument(letters, text);
}

}  // namespace tav
