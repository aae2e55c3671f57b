/*
 * Reads grid files into a Grid, or into a plain grid of any size, and writes a Grid back as text.
 * ReadGridFile loads the bytes and passes them to ReadGridText, which sends ipuz text to the ipuz
 * reader and the rest to GridParser. That parser gathers rows and ';' notes line by line, in
 * whatever order they come, and joins them once all are read. The first failure ends the reading
 * and is the one reported. GridText writes the keys that GridParser takes, so a change to one
 * needs the same change in the other.
 */
#include "grid/grid_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "console/fatal.h"
#include "files/files.h"
#include "grid/crossword.h"
#include "grid/crossword_entries.h"
#include "grid/grid_ipuz.h"
#include "grid/grid_puz.h"
#include "grid/utf8_text.h"

namespace tav {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// CR counts as a blank, so the lines of a CRLF file lose it when their ends are trimmed and a row
// still has 9 characters.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view TrimTrailingBlanks(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  return line;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

// How a character is named in a report: itself when it can be shown,
// else its code point or its byte.
std::string Shown(const Character& c) {
  // Room for either form below: "byte 0xFF" takes 10 bytes with its closing zero, "U+009F" takes
  // 7.
  char text[24];
  if (!c.codePoint) {
    std::snprintf(text, sizeof text, "byte 0x%02X", static_cast<uint8_t>(c.bytes[0]));
    return text;
  }
  const char32_t code = *c.codePoint;
  // Control characters, below 0x20 and from 0x7F to 0x9F, have no visible shape, so they are named
  // by number: a tab is U+0009.
  if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
  }
  return "'" + std::string(c.bytes) + "'";
}

// A square's value: its only letter, else the number of its letters.
uint8_t ValueOf(const LetterSet& letters) {
  int count = 0;
  int last = 0;
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    if (!letters[letter]) continue;
    ++count;
    last = letter;
  }
  // A count is at most 26 and 'A' is 65, so one byte holds both meanings and a value of 'A' or
  // more says that one letter is left. The set {E} gives 69, {A, E} gives 2 and an empty set 0; a
  // count of 1 cannot come out.
  return static_cast<uint8_t>(count == 1 ? last : count);
}

// Takes a whole code point, so an accented letter is not mistaken for a capital by one of its
// bytes.
bool IsCapital(char32_t c) {
  return c >= 'A' && c <= 'Z';
}

bool IsSmall(char32_t c) {
  return c >= 'a' && c <= 'z';
}

// The words of a key line's value, split at blanks.
std::vector<std::string_view> Words(std::string_view text) {
  // The words are views into the caller's text and must not outlive it. A run of blanks makes no
  // empty word: " 4  7" gives "4" and "7".
  std::vector<std::string_view> words;
  for (;;) {
    text = TrimLeadingBlanks(text);
    if (text.empty()) return words;
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// Exactly one digit from 1 to 9, so a value that comes back can index the board as it is. "0",
// "10" and "04" give none.
std::optional<int> Coordinate(std::string_view word) {
  if (word.size() != 1 || word[0] < '1' || word[0] > '9') return std::nullopt;
  return word[0] - '0';
}

// What the ';' lines say, gathered while reading and checked against the
// nine rows at the end.
struct SquareNote {
  int line = 0;  // 0 when there is none
  LetterSet letters{};
};

// A key that is absent leaves the value false, which means across, not in progress and no dead
// square. For fixed squares only the line is used.
struct FlagNote {
  int line = 0;
  bool value = false;
};

// Reads one text and is then spent, since its line count, rows and notes are not reset. It holds
// the name by reference, so the name must outlive the parser.
class GridParser {
 public:
  explicit GridParser(const std::string& name) : name_(name) {}

  GridReading Parse(std::string_view text) {
    if (text.size() > kGridFileLimit) return Refuse(name_ + ": larger than 1 MiB, not a grid");
    // Left in place, the mark would count as a character of the first line: a row would have 10
    // squares, and a ';' line would be taken for a row.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty() && reading_.error.empty()) {
      const size_t end = text.find('\n');
      const std::string_view line = text.substr(0, end);
      // On a last line without a newline, npos + 1 would wrap round to 0 and remove nothing, so
      // the rest of the text is taken instead.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber_;
      TakeLine(TrimTrailingBlanks(line));
    }
    if (reading_.error.empty()) Finish();
    return reading_;
  }

 private:
  // For an error of the whole file, which has no line to name; Fail is the one that adds the line.
  GridReading Refuse(std::string report) {
    reading_.error = std::move(report);
    return reading_;
  }
  // Keeps the first error and ignores later ones. A line of 0 means the line being read; checks
  // made after the last line pass the line of the note at fault instead. The result is false in
  // every case, so a caller can return it directly.
  bool Fail(const std::string& what, int line = 0) {
    if (reading_.error.empty()) {
      reading_.error = name_ + ":" + std::to_string(line == 0 ? lineNumber_ : line) + ": " + what;
    }
    return false;
  }

  void TakeLine(std::string_view line) {
    if (line.empty()) {
      // Blank lines are skipped even between rows. One after the ninth row is remembered only to
      // word the error if a further row comes.
      if (rows_ == kBoardSize) blankAfterGrid_ = true;
      return;
    }
    // Only the end of the line was trimmed, so a line with a blank before its ';' goes on to be
    // read as a row.
    if (line.front() == ';') {
      TakeNote(line.substr(1));
      return;
    }
    TakeRow(line);
  }

  void TakeRow(std::string_view line) {
    if (rows_ == kBoardSize) {
      Fail(blankAfterGrid_ ? "a second grid; a grid file holds one" : "more than 9 rows");
      return;
    }
    const std::vector<Character> squares = Characters(line);
    if (squares.size() != static_cast<size_t>(kBoardSize)) {
      // A file whose lines end in CR alone reads as one long line.
      if (line.find('\r') != std::string_view::npos) {
        Fail("line " + std::to_string(lineNumber_) + " has " + std::to_string(squares.size()) +
             " characters; a row has 9 \u2014 lines end in CR only?");
      } else {
        Fail("a row has 9 squares, this one " + std::to_string(squares.size()) + " characters");
      }
      return;
    }
    // Counted before the squares are looked at, because y starts at 1. A bad square below ends the
    // reading, so a row filled in part is not used.
    const int y = ++rows_;
    for (int x = 1; x <= kBoardSize; ++x) {
      const Character& c = squares[static_cast<size_t>(x - 1)];
      const char32_t code = c.codePoint.value_or(0);
      picture_[x][y] = '?';
      if (c.codePoint && (code == '#' || code == '.' || IsCapital(code))) {
        picture_[x][y] = static_cast<char>(code);
      } else if (c.codePoint && IsSmall(code)) {
        picture_[x][y] = static_cast<char>(code - 'a' + 'A');
      } else {
        Fail("square " + std::to_string(x) + " is " + Shown(c) + ", not '#', '.' or a letter");
        return;
      }
    }
  }

  // A line "; KEY: VALUE" with one of the keys below; any other ';' line is
  // a comment.
  void TakeNote(std::string_view note) {
    note = TrimLeadingBlanks(note);
    const size_t colon = note.find(':');
    if (colon == std::string_view::npos) return;
    // The key must match to the letter: "; cursor : 1 1" has the key "cursor " with a blank and
    // passes as a comment.
    const std::string_view key = note.substr(0, colon);
    // The text keys go first because they need what follows the colon with its inner blanks
    // intact; the other keys take it split into words. Only the first colon divides the line, so a
    // title may hold more of them.
    if (TakeCrosswordNote(key, note.substr(colon + 1))) return;
    const std::vector<std::string_view> value = Words(note.substr(colon + 1));
    if (key == "cursor") {
      TakeCursor(value);
    } else if (key == "direction") {
      TakeChoice(value, "direction", "across", "down", direction_);
    } else if (key == "in progress") {
      TakeChoice(value, "in progress", "no", "yes", inProgress_);
    } else if (key == "dead square") {
      TakeChoice(value, "dead square", "no", "yes", deadSquare_);
    } else if (key == "fixed") {
      TakeFixed(value);
    } else if (key == "candidates") {
      TakeCandidates(value);
    }
  }

  // The lines of the crossword's text; false for any other key.
  bool TakeCrosswordNote(std::string_view key, std::string_view value) {
    CrosswordText& text = reading_.grid.text;
    // The position in this table is also the index into textLines_, so the two must stay in step.
    const std::pair<const char*, std::string*> fields[] = {{"title", &text.title},
                                                           {"author", &text.author},
                                                           {"copyright", &text.copyright},
                                                           {"notes", &text.notes}};
    for (size_t k = 0; k < std::size(fields); ++k) {
      if (key != fields[k].first) continue;
      if (Once(textLines_[k], fields[k].first)) *fields[k].second = CleanText(value);
      return true;
    }
    if (key != "clue") return false;
    TakeClue(value);
    return true;
  }

  // "across|down COLUMN ROW TEXT"; the square need not start an entry.
  void TakeClue(std::string_view value) {
    std::string_view words[3];
    // Only three words are cut off, and what remains in `value` is the clue: " across 1 4 Old
    // sea" leaves " Old  sea", with its inner blanks. A word that is missing stays empty and fails
    // the checks below.
    for (std::string_view& word : words) {
      value = TrimLeadingBlanks(value);
      size_t end = 0;
      while (end < value.size() && !IsBlank(value[end])) ++end;
      word = value.substr(0, end);
      value.remove_prefix(end);
    }
    const std::optional<int> x = Coordinate(words[1]);
    const std::optional<int> y = Coordinate(words[2]);
    if ((words[0] != "across" && words[0] != "down") || !x || !y) {
      Fail("a clue is across or down, its first square (column and row, 1 to 9) and its text");
      return;
    }
    const Direction direction = words[0] == "down" ? Direction::Down : Direction::Across;
    const Square first{*x, *y};
    for (const ClueLine& seen : clueLines_) {
      if (seen.first == first && seen.direction == direction) {
        Fail("a second clue of " + std::string(words[0]) + " " + SquareText(first) +
             "; the first is line " + std::to_string(seen.line));
        return;
      }
    }
    // The lines seen are kept apart from the grid's clues because SetClue would replace an earlier
    // clue without a word, and stores nothing for an empty text. A repeat is thus found even after
    // an empty clue.
    clueLines_.push_back({first, direction, lineNumber_});
    SetClue(reading_.grid.text, first, direction, value);
  }

  static std::string SquareText(Square s) {
    return std::to_string(s.x) + " " + std::to_string(s.y);
  }

  // Records the current line for a key, or fails when the key already has one. Callers run it
  // before they store a value, so a second line cannot overwrite the first.
  bool Once(int& line, const char* key) {
    if (line != 0) {
      return Fail(std::string("a second '") + key + "' line; the first is line " +
                  std::to_string(line));
    }
    line = lineNumber_;
    return true;
  }

  void TakeCursor(const std::vector<std::string_view>& value) {
    if (!Once(cursorLine_, "cursor")) return;
    // The count is tested before the words are touched, since value[0] of an empty list would be
    // out of bounds.
    const std::optional<int> x = value.size() == 2 ? Coordinate(value[0]) : std::nullopt;
    const std::optional<int> y = value.size() == 2 ? Coordinate(value[1]) : std::nullopt;
    if (!x || !y) {
      Fail("the cursor is a column and a row, 1 to 9");
      return;
    }
    reading_.grid.cursorX = static_cast<uint8_t>(*x);
    reading_.grid.cursorY = static_cast<uint8_t>(*y);
  }

  void TakeChoice(const std::vector<std::string_view>& value, const char* key,
                  std::string_view whenFalse, std::string_view whenTrue, FlagNote& flag) {
    if (!Once(flag.line, key)) return;
    if (value.size() == 1 && (value[0] == whenFalse || value[0] == whenTrue)) {
      // The second of the two words is the true one, so "down" sets the flag that becomes
      // Grid::downwards.
      flag.value = value[0] == whenTrue;
      return;
    }
    Fail(std::string("'") + key + "' is " + std::string(whenFalse) + " or " +
         std::string(whenTrue));
  }

  // The square named by the first two words of a value.
  std::optional<std::pair<int, int>> SquareOf(const std::vector<std::string_view>& value,
                                              size_t words, const char* form) {
    // `words` is the exact count, not a minimum: with 3, "4 7 AE" passes, while "4 7 A E" has four
    // words and is refused.
    const std::optional<int> x = value.size() == words ? Coordinate(value[0]) : std::nullopt;
    const std::optional<int> y = value.size() == words ? Coordinate(value[1]) : std::nullopt;
    if (!x || !y) {
      Fail(form);
      return std::nullopt;
    }
    return std::pair{*x, *y};
  }

  void TakeFixed(const std::vector<std::string_view>& value) {
    const auto square = SquareOf(value, 2, "'fixed' names a square: column and row, 1 to 9");
    if (!square) return;
    // Whether the square shows a letter can't be tested yet, as this line may stand above the
    // rows; TakeSquare does it.
    Once(fixed_[square->first][square->second].line, "fixed");
  }

  void TakeCandidates(const std::vector<std::string_view>& value) {
    const auto square =
        SquareOf(value, 3, "'candidates' names a square (column and row, 1 to 9) and its letters");
    if (!square) return;
    SquareNote& note = candidates_[square->first][square->second];
    if (!Once(note.line, "candidates")) return;
    // The letters are still empty here, so "none" means a square with no candidate left. That
    // differs from a square without this line, which gets all 26.
    if (value[2] == "none") return;
    int count = 0;
    for (const char c : value[2]) {
      // The range is tested first, so the set is indexed by capitals only; a letter that is
      // already set is a repeat.
      if (c < 'A' || c > 'Z' || note.letters[static_cast<uint8_t>(c)]) {
        Fail("the candidates are capitals A to Z, each once, or none");
        return;
      }
      note.letters[static_cast<uint8_t>(c)] = true;
      ++count;
    }
    // A single letter belongs in the rows, which is where GridText puts it.
    if (count == 1) Fail("a square of one letter shows it in the grid");
  }

  void Finish() {
    // No line was read, so the text was empty or held the byte order mark alone. A file of blank
    // lines does have lines and gets the row count error below.
    if (lineNumber_ == 0) {
      reading_.error = name_ + ": empty grid file";
      return;
    }
    if (rows_ < kBoardSize) {
      Fail("only " + std::to_string(rows_) + " of 9 rows");
      return;
    }
    Grid& g = reading_.grid;
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        // The error is already set when this fails. Columns form the outer loop, so of several bad
        // notes the first by column is reported, not the one on the lowest line.
        if (!TakeSquare(g, x, y)) return;
      }
    }
    g.downwards = direction_.value;
    g.gridInProgress = inProgress_.value;
    // Taken as the file states it, not worked out from the candidates just read.
    g.deadSquare = deadSquare_.value;
  }

  bool TakeSquare(Grid& g, int x, int y) {
    const std::string where = "square " + std::to_string(x) + " " + std::to_string(y);
    const char shown = picture_[x][y];
    const SquareNote& note = candidates_[x][y];
    if (note.line != 0 && shown != '.') {
      // The note's own line is passed because lineNumber_ now stands at the end of the file.
      return Fail(where + " has candidates but is not '.' in the grid", note.line);
    }
    if (fixed_[x][y].line != 0 && (shown == '#' || shown == '.')) {
      return Fail(where + " is fixed but shows no letter", fixed_[x][y].line);
    }
    // Black squares hold a reset square's sets: they come back re-initialised.
    ResetSquareOf(g, x, y);
    g.blackSquare[x][y] = shown == '#';
    // A black square ends here with the reset sets and the value 26; notes on it were refused
    // above.
    if (shown == '#') return true;
    LetterSet& letters = g.candidate[x][y];
    if (shown != '.') {
      // The reset filled in all 26 letters, so the set is emptied before the shown letter goes in.
      letters = LetterSet{};
      letters[static_cast<uint8_t>(shown)] = true;
    } else if (note.line != 0) {
      // A '.' without a note keeps the 26 letters of the reset, which is why GridText writes no
      // candidates line for a full set.
      letters = note.letters;
    }
    g.previousCandidate[x][y] = letters;
    g.fixedLetter[x][y] = fixed_[x][y].line != 0;
    g.squareValue[x][y] = ValueOf(letters);
    return true;
  }

  // Sets the candidates and supports, the fixed flag and the value, and nothing else. The struck
  // letters and slot lengths keep what the parser's new Grid started with.
  static void ResetSquareOf(Grid& g, int x, int y) {
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
      g.candidate[x][y][letter] = true;
      g.previousCandidate[x][y][letter] = true;
      g.acrossSupport[x][y][letter] = false;
      g.downSupport[x][y][letter] = false;
    }
    g.fixedLetter[x][y] = false;
    g.squareValue[x][y] = 26;
  }

  const std::string& name_;
  GridReading reading_;
  int lineNumber_ = 0;
  int rows_ = 0;
  bool blankAfterGrid_ = false;
  // The rows wait here until the end, since the notes that must agree with them can come before or
  // after.
  BoardArray<char> picture_{};
  BoardArray<SquareNote> candidates_{};
  BoardArray<FlagNote> fixed_{};
  int cursorLine_ = 0;
  int textLines_[4] = {};  // of the title, author, copyright and notes lines
  struct ClueLine {
    Square first;
    Direction direction;
    int line;
  };
  std::vector<ClueLine> clueLines_;
  FlagNote direction_;
  FlagNote inProgress_;
  FlagNote deadSquare_;
};

// The rows of a grid of any size. A row's squares are its characters, so
// that a character of several bytes is named as one in a report.
class AnySizeParser {
 public:
  explicit AnySizeParser(const std::string& name) : name_(name) {}

  AnySizeGridReading Parse(std::string_view text) {
    if (text.size() > kGridFileLimit) {
      reading_.error = name_ + ": larger than 1 MiB, not a grid";
      return reading_;
    }
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty() && reading_.error.empty()) {
      const size_t end = text.find('\n');
      const std::string_view line = TrimTrailingBlanks(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNumber_;
      // The ';' lines are passed over whole, so cursor, clues and the other keys have no effect on
      // a grid of any size.
      if (!line.empty() && line.front() != ';') TakeRow(line);
    }
    if (reading_.error.empty()) Finish();
    return reading_;
  }

 private:
  void Fail(const std::string& what) {
    if (reading_.error.empty()) {
      reading_.error = name_ + ":" + std::to_string(lineNumber_) + ": " + what;
    }
  }

  void TakeRow(std::string_view line) {
    // Tested before the row is counted, so a grid of the full height passes and only the next row
    // fails.
    if (rows_ == kLargestBoardSide) {
      Fail("more than " + std::to_string(kLargestBoardSide) + " rows");
      return;
    }
    const std::vector<Character> squares = Characters(line);
    const int width = static_cast<int>(squares.size());
    if (rows_ == 0 && width > kLargestBoardSide) {
      Fail("a row has at most " + std::to_string(kLargestBoardSide) + " squares, this one " +
           std::to_string(width) + " characters");
      return;
    }
    // The first row sets the width and is the only one held to the limit; the others just have to
    // match it.
    if (rows_ > 0 && width != width_) {
      Fail("a row has " + std::to_string(width_) + " squares, as the first, this one " +
           std::to_string(width) + " characters");
      return;
    }
    width_ = width;
    ++rows_;
    for (int x = 1; x <= width; ++x) {
      const Character& c = squares[static_cast<size_t>(x - 1)];
      const char32_t code = c.codePoint.value_or(0);
      if (c.codePoint && (code == '#' || code == '.' || IsCapital(code))) {
        // The squares of all rows go into one string, row after row: in a grid 5 wide, column 2 of
        // row 3 is at index 11.
        reading_.squares += static_cast<char>(code);
      } else if (c.codePoint && IsSmall(code)) {
        reading_.squares += static_cast<char>(code - 'a' + 'A');
      } else {
        Fail("square " + std::to_string(x) + " is " + Shown(c) + ", not '#', '.' or a letter");
        return;
      }
    }
  }

  void Finish() {
    const std::string sides =
        std::to_string(kSmallestBoardSide) + " to " + std::to_string(kLargestBoardSide);
    // Also catches a file of comments alone, which has lines but 0 rows. The width is tested after
    // this, when there is a row to take it from.
    if (rows_ < kSmallestBoardSide) {
      Fail("only " + std::to_string(rows_) + " rows; a grid has " + sides);
      return;
    }
    if (width_ < kSmallestBoardSide) {
      Fail("a row has " + std::to_string(width_) + " squares; a grid's rows have " + sides);
      return;
    }
    reading_.shape = BoardShape(width_, rows_);
    for (size_t at = 0; at < reading_.squares.size(); ++at) {
      // One index serves both, so this relies on the shape storing its squares row by row, as the
      // string does. The search for slots must wait until the blocks are in.
      reading_.shape.black[at] = reading_.squares[at] == '#';
    }
    if (FindSlots(reading_.shape).empty()) {
      Fail("no entry: no run of two or more white squares across or down");
    }
  }

  const std::string& name_;
  AnySizeGridReading reading_;
  int lineNumber_ = 0;
  int rows_ = 0;
  int width_ = 0;
};

std::string Yes(bool value) {
  return value ? "yes" : "no";
}

std::string LettersOf(const LetterSet& letters) {
  std::string text;
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    if (letters[letter]) text += static_cast<char>(letter);
  }
  // "none" is the word TakeCandidates reads as an empty set.
  return text.empty() ? "none" : text;
}

std::string SquareName(int x, int y) {
  return std::to_string(x) + " " + std::to_string(y);
}

// The nine rows: '#', the only letter, or '.'.
std::string Picture(const Grid& g) {
  std::string text;
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      // The letter comes from the candidates and not from squareValue, so the written rows agree
      // with the candidates lines even if that field is out of date.
      const uint8_t value = ValueOf(g.candidate[x][y]);
      text += g.blackSquare[x][y] ? '#' : value >= 'A' ? static_cast<char>(value) : '.';
    }
    text += '\n';
  }
  return text;
}

// The lines of the crossword's title, author, copyright and notes that have
// text.
std::string TitleLines(const CrosswordText& crossword) {
  std::string text;
  const std::pair<const char*, const std::string*> fields[] = {{"title", &crossword.title},
                                                               {"author", &crossword.author},
                                                               {"copyright", &crossword.copyright},
                                                               {"notes", &crossword.notes}};
  for (const auto& [key, value] : fields) {
    // A line break inside a text would split the note, and its second half would be read as a row;
    // cleaning turns it into '?'. An empty text needs no line, as it reads back empty.
    const std::string clean = CleanText(*value);
    if (!clean.empty()) text += std::string("; ") + key + ": " + clean + "\n";
  }
  return text;
}

std::string ClueLines(const CrosswordText& crossword) {
  // Sorts a copy, so the grid being written is not changed and the clue lines come out in
  // ClueOrder even if the list was not.
  std::vector<Clue> clues = crossword.clues;
  std::stable_sort(clues.begin(), clues.end(), ClueOrder);
  std::string text;
  for (const Clue& clue : clues) {
    const std::string clean = CleanText(clue.text);
    if (clean.empty()) continue;
    text += std::string("; clue: ") + (clue.direction == Direction::Down ? "down " : "across ") +
            SquareName(clue.first.x, clue.first.y) + " " + clean + "\n";
  }
  return text;
}

}  // namespace

GridReading ReadGridText(std::string_view text, const std::string& name) {
  // The choice rests on the text and not on the name, so an ipuz is recognised under any file
  // name.
  if (LooksLikeIpuz(text)) return GridOfIpuz(ReadIpuzText(text, name), name);
  return GridParser(name).Parse(text);
}

AnySizeGridReading ReadAnySizeGridText(std::string_view text, const std::string& name) {
  if (text.empty()) {
    AnySizeGridReading empty;
    empty.error = name + ": empty grid file";
    return empty;
  }
  return AnySizeParser(name).Parse(text);
}

GridFileReading ReadGridFile(const std::string& name) {
  GridFileReading file;
  ByteReader reader;
  const int error = reader.Open(name, static_cast<long>(kGridFileLimit));
  // A missing file is not a refusal: the state keeps its default and the error stays empty, so the
  // caller can tell the two apart.
  if (error == ENOENT) return file;
  // Set before the checks so that each early return below carries it; only a reading without error
  // replaces it at the end.
  file.state = GridFileState::Refused;
  if (error == EISDIR || error == kNotRegularFile) {
    file.reading.error = name + ": not a regular file";
    return file;
  }
  if (error == EFBIG) {
    file.reading.error = name + ": larger than 1 MiB, not a grid";
    return file;
  }
  if (error != 0) {
    file.reading.error = name + ": cannot be read: " + std::strerror(error);
    return file;
  }
  // The sign is tested before the cast, because a negative size would turn into a huge one.
  if (reader.Size() < 0 || static_cast<size_t>(reader.Size()) > kGridFileLimit) {
    file.reading.error = name + ": larger than 1 MiB, not a grid";
    return file;
  }
  try {
    uint8_t byte = 0;
    // A file that grows while it is read stops one byte over the limit.
    while (file.text.size() <= kGridFileLimit && reader.ReadByte(byte)) {
      file.text += static_cast<char>(byte);
    }
    reader.Close();
  } catch (const FatalError& failure) {
    file.reading.error = failure.error == EFBIG
                             ? name + ": larger than 1 MiB, not a grid"
                             : name + ": cannot be read: " + std::strerror(failure.error);
    return file;
  }
  // The bytes stay in file.text even when the grid in them is refused.
  file.reading = ReadGridText(file.text, name);
  if (file.reading.error.empty()) file.state = GridFileState::Read;
  return file;
}

std::string GridText(const Grid& g) {
  std::string text = "; TAVORINE grid\n" + TitleLines(g.text) + Picture(g);
  text += "; cursor: " + SquareName(g.cursorX, g.cursorY) + "\n";
  text += std::string("; direction: ") + (g.downwards ? "down" : "across") + "\n";
  text += "; in progress: " + Yes(g.gridInProgress) + "\n";
  text += "; dead square: " + Yes(g.deadSquare) + "\n";
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      if (g.blackSquare[x][y]) continue;
      const uint8_t value = ValueOf(g.candidate[x][y]);
      // A fixed line is written only beside a single letter, since the reader refuses it on a '.'.
      if (value >= 'A' && g.fixedLetter[x][y]) text += "; fixed: " + SquareName(x, y) + "\n";
      // Leaves the sets the rows cannot tell: 0 letters, written as "none", and 2 to 25. One
      // letter stands in the rows, and 26 is what a bare '.' means.
      if (value < 'A' && value != 26) {
        text += "; candidates: " + SquareName(x, y) + " " + LettersOf(g.candidate[x][y]) + "\n";
      }
    }
  }
  text += ClueLines(g.text);
  return text;
}

void WriteGridFile(const std::string& name, const Grid& g) {
  WriteGridDocument(name, GridText(g));
}

void WriteGridDocument(const std::string& name, std::string_view bytes) {
  SafeWriter file;
  file.Create(name);
  file.Put(bytes);
  file.Commit();
}

BesideDocuments BesideDocumentsOf(const Grid& g) {
  Crossword crossword = CrosswordOfGrid(g);
  // Only the .puz gets the text put through Latin1Text; the ipuz below is given the grid's own.
  // The crossword is a copy, so the grid keeps its text.
  crossword.text = Latin1Text(crossword.text);
  return {IpuzDocument(LettersOfGrid(g), g.text), PuzDocument(crossword).bytes};
}

bool GridComplete(const Grid& g) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      // A square with no candidate left has the value 0 and so counts as incomplete, just like one
      // with several.
      if (!g.blackSquare[x][y] && ValueOf(g.candidate[x][y]) < 'A') return false;
    }
  }
  return true;
}

std::string GridFileNameOfIpuz(const std::string& ipuzFileName) {
  const size_t slash = ipuzFileName.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = ipuzFileName.rfind('.');
  // The dot must lie inside the last part of the path and not open it: "x.ipuz" gives "x.GRD", but
  // "a.b/c" gives "a.b/c.GRD" and "d/.ipuz" gives "d/.ipuz.GRD".
  if (dot != std::string::npos && dot > base) return ipuzFileName.substr(0, dot) + ".GRD";
  return ipuzFileName + ".GRD";
}

std::string IpuzFileName(const std::string& gridFileName) {
  const size_t slash = gridFileName.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = gridFileName.rfind('.');
  if (dot != std::string::npos && dot > base) {
    std::string ending = gridFileName.substr(dot + 1);
    for (char& c : ending) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Only these two endings are replaced, in capitals or small letters: "x.grd" gives "x.ipuz",
    // while "x.old" keeps its ending and gives "x.old.ipuz".
    if (ending == "GRD" || ending == "TXT") return gridFileName.substr(0, dot) + ".ipuz";
  }
  return gridFileName + ".ipuz";
}

}  // namespace tav
