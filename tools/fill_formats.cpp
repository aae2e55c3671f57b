/*
 * Converts between file text and the solver's data. WordsOfFile cuts bytes into word lists by
 * length; ReadGrid picks a reader by format and size and turns its result into masks of allowed
 * letters, where 0 marks a black square. FillAsText and FillAsIpuz go the other way, walking a
 * finished fill row by row.
 */
#include "tools/fill_formats.h"

#include <algorithm>

#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "solver/letter_mask.h"
#include "words/word_file.h"

namespace tav {

// WordsOfFile may ask for runs of up to kLongestFillWord letters, so a smaller WordRuns limit must
// fail the build.
static_assert(WordRuns::kMostLetters >= kLongestFillWord, "a run holds the longest fill word");

WordLists WordsOfFile(std::string_view bytes, int longest, int* overLongest) {
  WordLists lists;
  // The clamp also protects the lists: a word's length is used as an index into an array that ends
  // at kLongestFillWord.
  WordRuns runs(std::clamp(longest, kMinWordLength, kLongestFillWord));
  int tooLong = 0;
  const auto take = [&](WordRuns::End end) {
    if (end == WordRuns::End::kWord) {
      lists[runs.Word().size()].emplace_back(runs.Word());
    } else if (end == WordRuns::End::kTooLong) {
      ++tooLong;
    }
  };
  for (const char c : bytes) take(runs.Take(static_cast<uint8_t>(c)));
  // A word that ends with the last byte has no later byte to close it, so the reader must be told
  // that the input is over.
  take(runs.Finish());
  if (overLongest != nullptr) *overLongest = tooLong;
  for (auto& list : lists) {
    // A list already in order skips the sort. Order alone is not enough, since is_sorted accepts
    // equal neighbours; the second test finds those repeats.
    if (std::is_sorted(list.begin(), list.end()) &&
        std::adjacent_find(list.begin(), list.end()) == list.end()) {
      continue;
    }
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

FillBoard BoardOfRows(const AnySizeGridReading& reading) {
  FillBoard board(reading.shape);
  for (size_t at = 0; at < reading.squares.size(); ++at) {
    const char c = reading.squares[at];
    // Any character other than '#' and '.' is taken as a given letter, so this relies on the
    // reader having refused everything else.
    board.letters[at] = c == '#' ? 0 : c == '.' ? kAllLetters : LetterBit(c);
  }
  return board;
}

// An ipuz crossword of another size than 9 x 9: its blocks and its letters
// given, the other white squares open to every letter, and its text.
GridRead ReadAnySizeIpuz(const IpuzReading& reading, const std::string& name) {
  GridRead read;
  const IpuzCrossword& crossword = reading.crossword;
  const BoardShape& shape = crossword.shape;
  if (shape.width < kSmallestBoardSide || shape.height < kSmallestBoardSide) {
    read.error = name + ": a crossword of " + std::to_string(shape.width) + " x " +
                 std::to_string(shape.height) + " squares; a grid has 3 to 25 each way";
    return read;
  }
  // A grid can be large enough and still have nothing to fill, for example when every square is
  // black.
  if (FindSlots(shape).empty()) {
    read.error = name + ": no entry: no run of two or more white squares across or down";
    return read;
  }
  read.fill = FillBoard(shape);
  for (size_t at = 0; at < shape.black.size(); ++at) {
    const char c = at < crossword.letters.size() ? crossword.letters[at] : '.';
    // The shape decides what is black, whatever the letters say. A white square past the end of
    // `letters` counts as '.', so a short string leaves the rest open.
    read.fill.letters[at] = shape.black[at] ? 0 : c >= 'A' && c <= 'Z' ? LetterBit(c) : kAllLetters;
  }
  read.text = crossword.text;
  return read;
}

}  // namespace

// Ipuz of another size returns early. Ipuz that is 9 x 9 or failed to read goes to ReadGridText,
// which supplies the board or the error. Plain rows are read once for their size, and a second
// time by ReadGridText if they are 9 x 9. Check `error` before anything else in the result:
// `nineByNine` can already be true when that second reading fails.
GridRead ReadGrid(std::string_view text, const std::string& name) {
  if (LooksLikeIpuz(text)) {
    const IpuzReading ipuz = ReadIpuzText(text, name);
    const BoardShape& shape = ipuz.crossword.shape;
    if (ipuz.error.empty() && (shape.width != kBoardSize || shape.height != kBoardSize)) {
      return ReadAnySizeIpuz(ipuz, name);
    }
  }
  GridRead read;
  if (LooksLikeIpuz(text)) {
    // A 9 x 9 crossword, or the reading's error, as the editor reads it.
    const GridReading reading = ReadGridText(text, name);
    read.error = reading.error;
    if (!read.error.empty()) return read;
    read.nineByNine = true;
    read.board = BoardOfGrid(reading.grid);
    read.fill = FillBoardOf(read.board);
    read.text = reading.grid.text;
    return read;
  }
  const AnySizeGridReading rows = ReadAnySizeGridText(text, name);
  read.error = rows.error;
  if (!read.error.empty()) return read;
  read.nineByNine = rows.shape.width == kBoardSize && rows.shape.height == kBoardSize;
  if (!read.nineByNine) {
    read.fill = BoardOfRows(rows);
    return read;
  }
  const GridReading reading = ReadGridText(text, name);
  read.error = reading.error;
  if (!read.error.empty()) return read;
  read.board = BoardOfGrid(reading.grid);
  // Derived from `board` so that both forms describe the same squares, narrowed letter sets
  // included.
  read.fill = FillBoardOf(read.board);
  read.text = reading.grid.text;
  return read;
}

std::string FillAsText(const FillLetters& letters) {
  std::string text;
  for (int y = 1; y <= letters.height; ++y) {
    // Letters are indexed column first and from 1, so x must be the inner loop to give rows of
    // text.
    for (int x = 1; x <= letters.width; ++x) text += letters[x][y];
    text += '\n';
  }
  return text;
}

std::string FillAsIpuz(const FillLetters& letters, const CrosswordText& text) {
  IpuzCrossword crossword{BoardShape(letters.width, letters.height), "", text};
  for (int y = 1; y <= letters.height; ++y) {
    for (int x = 1; x <= letters.width; ++x) {
      crossword.shape.SetBlack({x, y}, letters[x][y] == '#');
      // Black squares add their '#' too, keeping one character per square: at width 5, column 2 of
      // row 3 is character 2 * 5 + 1 = 11, counted from 0.
      crossword.letters += letters[x][y];
    }
  }
  return IpuzDocument(crossword);
}

}  // namespace tav
