// The ipuz reader of grid_ipuz.h: one crossword from a JSON document made
// elsewhere, checked square by square and clue by clue.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "grid/grid_ipuz.h"
#include "grid/utf8_text.h"

namespace tav {

namespace {

using Json = nlohmann::json;

// Deeper nesting than this is no crossword; it is refused before the parser
// sees it, so the parser's recursion stays shallow.
constexpr int kDeepestNesting = 64;

// A refusal: the text after "NAME: ".
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The mark is removed before the blanks because it can only stand at the very start of a text;
// blanks ahead of it would leave it in place. Only the quick look of LooksLikeIpuz needs this, as
// the parser skips blanks itself.
std::string_view SkipStart(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                           text.front() == '\n')) {
    text.remove_prefix(1);
  }
  return text;
}

// Counts open brackets in one flat pass, so it needs no recursion of its own. Whether brackets
// match is left to the parser. 64 open at once still pass; the 65th ends the scan.
bool TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string,
      // and in a pair of backslashes the second does not escape the quote that follows.
      if (c == '\\') {
        ++k;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestNesting) return true;
    } else if (c == ']' || c == '}') {
      // A closer without an opener takes the depth below 0. That changes nothing for the parser,
      // which stops at this closer before it reaches what follows.
      --depth;
    }
  }
  return false;
}

std::string WhereIn(std::string_view text, size_t byte) {
  int line = 1;
  int column = 1;
  for (size_t k = 0; k + 1 < byte && k < text.size(); ++k) {
    if (text[k] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string SquareName(Square s) {
  return "square " + std::to_string(s.x) + " " + std::to_string(s.y);
}

// A JSON value as a short text for a report.
std::string Shown(const Json& value) {
  // Dumped as pure ASCII with invalid UTF-8 replaced, so the dump does not throw over bad bytes
  // and the cut cannot split a character. A longer text keeps 21 characters plus three dots, 24 in
  // all.
  std::string text = value.dump(-1, ' ', true, Json::error_handler_t::replace);
  return text.size() > 24 ? text.substr(0, 21) + "..." : text;
}

// Checks and gathers one crossword from a parsed document. Any step that finds something wrong
// throws a Refusal, which ReadIpuzText turns into the reading's error, so a half-read crossword
// never leaves this class.
class IpuzParser {
 public:
  explicit IpuzParser(const Json& document) : document_(document) {}

  // The order matters: the dimensions size the letters and labels, the puzzle sets the blocks the
  // solution is checked against, and the clues need the finished shape for numbering.
  IpuzCrossword Parse() {
    CheckKind();
    ReadDimensions();
    ReadPuzzle();
    ReadSolution();
    ReadTexts();
    ReadClues();
    return crossword_;
  }

 private:
  void CheckKind() {
    if (!document_.is_object()) throw Refusal("not an ipuz document (no JSON object)");
    const auto kind = document_.find("kind");
    if (kind != document_.end() && kind->is_array()) {
      for (const Json& k : *kind) {
        // Compared by its beginning, so a version or variant after it is accepted. One matching
        // entry in the list is enough.
        if (k.is_string() && k.get<std::string>().starts_with("http://ipuz.org/crossword")) return;
      }
    }
    throw Refusal("not an ipuz crossword (its \"kind\" names no crossword)");
  }

  static int Dimension(const Json& dimensions, const char* key) {
    const auto found = dimensions.find(key);
    if (found == dimensions.end() || !found->is_number_integer()) {
      throw Refusal(std::string("the dimensions have no ") + key);
    }
    const long long value = found->get<long long>();
    // A value outside 0 to 1000 becomes 0, which the caller refuses as too small, so the cast to
    // int cannot overflow. A width of 30 is reported as 30, one of 5000 as 0.
    return value < 0 || value > 1000 ? 0 : static_cast<int>(value);
  }

  void ReadDimensions() {
    const auto dimensions = document_.find("dimensions");
    if (dimensions == document_.end() || !dimensions->is_object()) {
      throw Refusal("no dimensions");
    }
    const int width = Dimension(*dimensions, "width");
    const int height = Dimension(*dimensions, "height");
    // Tested before the shape is made and before the two per-square arrays get their size from it.
    if (width < 1 || height < 1 || width > kLargestBoardSide || height > kLargestBoardSide) {
      throw Refusal("a grid of " + std::to_string(width) + " x " + std::to_string(height) +
                    " squares; 1 to 25 each way are taken");
    }
    crossword_.shape = BoardShape(width, height);
    crossword_.letters.assign(static_cast<size_t>(width) * static_cast<size_t>(height), '.');
    labels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    const auto block = document_.find("block");
    // A document may choose its own sign for a block; without a string here the default stays.
    if (block != document_.end() && block->is_string()) block_ = block->get<std::string>();
    const auto empty = document_.find("empty");
    // Kept as JSON rather than text because the empty sign may be a number or a string, and the
    // two never compare equal.
    if (empty != document_.end()) empty_ = *empty;
  }

  // The rows of a board field, each checked for the board's width.
  const Json& Rows(const char* key) {
    // Callers make sure the key exists, since at() throws without it. The whole field is checked
    // here, so EachSquare can index it without looking at sizes again.
    const Json& rows = document_.at(key);
    const BoardShape& shape = crossword_.shape;
    if (!rows.is_array() || rows.size() != static_cast<size_t>(shape.height)) {
      throw Refusal(std::string("the ") + key + " is not " + std::to_string(shape.height) +
                    " rows");
    }
    for (const Json& row : rows) {
      if (!row.is_array() || row.size() != static_cast<size_t>(shape.width)) {
        throw Refusal(std::string("a row of the ") + key + " is not " +
                      std::to_string(shape.width) + " squares");
      }
    }
    return rows;
  }

  // Squares count from 1 and JSON arrays from 0: the square in column 3 of row 2 is rows[1][2].
  // `rows` must have passed Rows.
  template <typename Take>
  void EachSquare(const Json& rows, Take take) {
    for (int y = 1; y <= crossword_.shape.height; ++y) {
      for (int x = 1; x <= crossword_.shape.width; ++x) {
        take(Square{x, y}, rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)]);
      }
    }
  }

  bool IsBlock(const Json& cell) const {
    return cell.is_string() && cell.get<std::string>() == block_;
  }

  void ReadPuzzle() {
    if (!document_.contains("puzzle")) throw Refusal("no puzzle");
    EachSquare(Rows("puzzle"), [&](Square s, const Json& cell) { TakePuzzleCell(s, cell); });
  }

  // A cell is either the label itself or an object that may carry a style, a given letter and,
  // under "cell", the label. Letters given here stay unless the solution has one for the same
  // square.
  void TakePuzzleCell(Square s, const Json& cell) {
    const Json* label = &cell;
    if (cell.is_object()) {
      const auto style = cell.find("style");
      if (style != cell.end() && style->is_object() && style->contains("barred")) {
        throw Refusal("a barred grid (" + SquareName(s) + "); only blocks are taken");
      }
      const auto value = cell.find("value");
      if (value != cell.end() && !value->is_null()) TakeLetter(s, *value, "puzzle");
      const auto inner = cell.find("cell");
      // An object without "cell" is a plain white square with no number. The constant is static so
      // that the pointer to it stays valid after this block.
      static const Json kNoLabel = 0;
      label = inner == cell.end() ? &kNoLabel : &*inner;
    }
    // A null label marks a square outside the grid, which a rectangular board cannot hold.
    if (label->is_null()) throw Refusal(SquareName(s) + " is left out of the grid (null)");
    // The shape and the letters both record a block and must agree, as later steps ask the shape
    // while the crossword's letters carry the '#'.
    if (IsBlock(*label)) {
      crossword_.shape.SetBlack(s, true);
      crossword_.letters[crossword_.shape.Index(s)] = '#';
      return;
    }
    if (label->is_number_integer()) {
      labels_[crossword_.shape.Index(s)] = label->get<int>();
    } else if (label->is_string() && *label != empty_) {
      // Numbers may also come as strings: "12" labels the square 12. At most five digits are
      // taken, which keeps std::stoi in range; any other string leaves the label at 0.
      const std::string text = label->get<std::string>();
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
          text.size() < 6) {
        labels_[crossword_.shape.Index(s)] = std::stoi(text);
      }
    }
  }

  // A letter of the solution or given in the puzzle: one letter A-Z (small
  // letters are read as capitals).
  void TakeLetter(Square s, const Json& value, const char* where) {
    // A styled square wraps its letter in an object. One without a "value" says nothing about the
    // letter, so the square keeps what it has.
    const Json* letter = &value;
    if (value.is_object()) {
      const auto inner = value.find("value");
      if (inner == value.end()) return;
      letter = &*inner;
    }
    // These all mean that no letter is given here, and a letter stored earlier is left in place.
    if (letter->is_null() || IsBlock(*letter) || *letter == empty_) return;
    if (!letter->is_string()) {
      throw Refusal(SquareName(s) + " of the " + where + " holds " + Shown(*letter) +
                    ", not a letter");
    }
    const std::string text = letter->get<std::string>();
    if (text.empty()) return;
    if (Characters(text).size() > 1) {
      throw Refusal("a rebus square (" + SquareName(s) + " of the " + where + " holds " +
                    Shown(*letter) + "); one letter a square is taken");
    }
    char c = text[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // size() counts bytes, so a single character outside ASCII, which takes several in UTF-8, is
    // refused here too.
    if (text.size() != 1 || c < 'A' || c > 'Z') {
      throw Refusal(SquareName(s) + " of the " + where + " holds " + Shown(*letter) +
                    ", not a letter A to Z");
    }
    // This catches a solution letter on a block, which works because the puzzle has been read in
    // full by then.
    if (crossword_.shape.Black(s)) {
      throw Refusal(SquareName(s) + " is a block in the puzzle but holds a letter");
    }
    crossword_.letters[crossword_.shape.Index(s)] = c;
  }

  void ReadSolution() {
    // Without a solution the letters given in the puzzle stand. The key is tested first because
    // operator[] on a constant JSON object must not be asked for a missing one.
    if (!document_.contains("solution") || document_["solution"].is_null()) return;
    EachSquare(Rows("solution"), [&](Square s, const Json& cell) {
      // A block on a white square has to be caught here, since TakeLetter passes over blocks as
      // squares without a letter.
      if (IsBlock(cell) && !crossword_.shape.Black(s)) {
        throw Refusal(SquareName(s) + " is a block in the solution but not in the puzzle");
      }
      TakeLetter(s, cell, "solution");
    });
  }

  // A text that is missing or not a string is simply skipped; it is no reason to refuse the
  // crossword.
  void ReadTexts() {
    const std::pair<const char*, std::string*> fields[] = {
        {"title", &crossword_.text.title},
        {"author", &crossword_.text.author},
        {"copyright", &crossword_.text.copyright},
        {"notes", &crossword_.text.notes}};
    for (const auto& [key, value] : fields) {
      const auto found = document_.find(key);
      if (found != document_.end() && found->is_string())
        *value = CleanText(found->get<std::string>());
    }
  }

  void ReadClues() {
    const auto clues = document_.find("clues");
    if (clues == document_.end() || clues->is_null()) return;
    if (!clues->is_object()) throw Refusal("the clues are not lists by direction");
    // Numbered only now, when all blocks are set; SquareNumbered falls back on this list.
    numbered_ = NumberSlots(crossword_.shape);
    for (const auto& [key, list] : clues->items()) {
      // A key may add a heading after a colon: "Across:Horizontal" counts as "Across". Without a
      // colon the whole key is the name.
      const std::string name = key.substr(0, key.find(':'));
      if (name != "Across" && name != "Down") {
        throw Refusal("clues of direction \"" + CleanText(name) + "\"; Across and Down are taken");
      }
      if (!list.is_array()) throw Refusal("the " + name + " clues are not a list");
      const Direction direction = name == "Down" ? Direction::Down : Direction::Across;
      for (const Json& clue : list) TakeClue(name, direction, clue);
    }
  }

  static std::optional<int> NumberOf(const Json& value) {
    if (value.is_number_integer()) return value.get<int>();
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      if (!text.empty() && text.size() < 6 &&
          text.find_first_not_of("0123456789") == std::string::npos) {
        return std::stoi(text);
      }
    }
    return std::nullopt;
  }

  // Takes a clue as a list of number and text or as an object with "number" and "clue". Any other
  // form, a bare string for instance, leaves the number unset and is refused.
  void TakeClue(const std::string& name, Direction direction, const Json& clue) {
    std::optional<int> number;
    const Json* text = nullptr;
    if (clue.is_array() && !clue.empty()) {
      number = NumberOf(clue[0]);
      if (clue.size() > 1) text = &clue[1];
    } else if (clue.is_object()) {
      const auto found = clue.find("number");
      if (found != clue.end()) number = NumberOf(*found);
      const auto said = clue.find("clue");
      if (said != clue.end()) text = &*said;
    }
    if (!number) throw Refusal("a clue of " + name + " without a number: " + Shown(clue));
    const std::optional<Square> first = SquareNumbered(*number, direction);
    if (!first) {
      throw Refusal(name + " clue " + std::to_string(*number) + " names no square of the grid");
    }
    // Both tests are needed: a clue without text stores nothing at its square, so only `taken_`
    // remembers its number. The direction is part of the key, so 1 Across and 1 Down do not clash.
    if (ClueOf(crossword_.text, *first, direction) || !taken_.emplace(name, *number).second) {
      throw Refusal("two " + name + " clues numbered " + std::to_string(*number));
    }
    if (text && text->is_string())
      SetClue(crossword_.text, *first, direction, text->get<std::string>());
  }

  // The square the puzzle labels with the number, else the square that
  // number starts in the solver's own numbering.
  std::optional<Square> SquareNumbered(int number, Direction direction) const {
    // The puzzle's own labels win, whatever the direction, so the square found may start no entry
    // that way. The numbering is asked only when no label fits, as in a puzzle whose white cells
    // are all 0.
    const BoardShape& shape = crossword_.shape;
    for (int y = 1; y <= shape.height; ++y) {
      for (int x = 1; x <= shape.width; ++x) {
        // Unlabelled squares hold 0, so without the second test a clue numbered 0 would match the
        // first of them.
        if (labels_[shape.Index({x, y})] == number && number != 0) return Square{x, y};
      }
    }
    for (const NumberedSlot& entry : numbered_) {
      if (entry.number == number && entry.slot.direction == direction) return entry.slot.first;
    }
    return std::nullopt;
  }

  // Only a reference, so the document must outlive the parser.
  const Json& document_;
  IpuzCrossword crossword_;
  std::string block_ = "#";
  Json empty_ = 0;
  std::vector<int> labels_;  // per square, row by row: the puzzle's number, or 0
  std::vector<NumberedSlot> numbered_;
  std::set<std::pair<std::string, int>> taken_;
};

}  // namespace

bool LooksLikeIpuz(std::string_view text) {
  text = SkipStart(text);
  return !text.empty() && text.front() == '{';
}

// Cheap checks come first: size, then nesting, then the JSON, then the crossword itself. Each
// failure fills `error` and leaves the crossword as it was constructed.
IpuzReading ReadIpuzText(std::string_view text, const std::string& name) {
  IpuzReading reading;
  if (text.size() > kIpuzLimit) {
    reading.error = name + ": larger than 1 MiB, not a crossword";
    return reading;
  }
  if (TooDeep(text)) {
    reading.error = name + ": nested deeper than any crossword";
    return reading;
  }
  // The parser and WhereIn get the same shortened text, so a reported column does not count the
  // three bytes of the mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Json document;
  try {
    // The parser's own error type must be caught before its base class, or the position would be
    // lost. The base class catches a number too large to hold, such as 1e999.
    document = Json::parse(text);
  } catch (const Json::parse_error& broken) {
    reading.error = name + ": broken JSON at " + WhereIn(text, broken.byte);
    return reading;
  } catch (const Json::exception&) {
    reading.error = name + ": broken JSON (a number out of range)";
    return reading;
  }
  try {
    // Assigned only when Parse returns. JSON errors are caught as well as refusals, because a
    // value of an unexpected type makes the library throw.
    reading.crossword = IpuzParser(document).Parse();
  } catch (const Refusal& refusal) {
    reading.error = name + ": " + refusal.what();
  } catch (const Json::exception& wrong) {
    reading.error = name + ": not a crossword of the ipuz form";
  }
  return reading;
}

}  // namespace tav
