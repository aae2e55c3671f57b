/*
 * Turns a finished grid into the text of an ipuz crossword, and a crossword already read from ipuz
 * into an editor grid. On the way out, LettersOfGrid reduces the letter sets to one character a
 * square, CrosswordOfLetters lines these up row by row, and IpuzDocument lays out the JSON. The
 * layout is joined by hand, with a board row or a clue to a line, while nlohmann::json quotes the
 * strings. On the way in, GridOfIpuz passes on a reading's error or fills the grid's squares and
 * text. Grid arrays are indexed [x][y] from 1, but a crossword's letters are one string counted
 * from 0, row after row.
 */
#include "grid/grid_ipuz.h"

#include <nlohmann/json.hpp>

namespace tav {

namespace {

using Json = nlohmann::ordered_json;

// A value on one line, with a blank after each comma and colon as people
// write JSON; the library quotes and escapes every string.
std::string Dumped(const Json& value) {
  // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw.
  if (!value.is_structured()) return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::string text = value.is_object() ? "{" : "[";
  bool first = true;
  for (auto item = value.begin(); item != value.end(); ++item) {
    text += first ? "" : ", ";
    first = false;
    if (value.is_object()) text += Dumped(Json(item.key())) + ": ";
    text += Dumped(*item);
  }
  return text + (value.is_object() ? "}" : "]");
}

// The rows of a board as a JSON array, one row to a line.
std::string RowsOf(const std::vector<Json>& cells, int width) {
  std::string text = "[\n";
  // The width must be above 0 and divide the number of cells. With 81 cells and width 9 the last
  // row starts at 72, and 72 + 9 is not below 81, so it gets no comma.
  for (size_t first = 0; first < cells.size(); first += static_cast<size_t>(width)) {
    Json row = Json::array();
    for (int x = 0; x < width; ++x) row.push_back(cells[first + static_cast<size_t>(x)]);
    text +=
        "    " + Dumped(row) + (first + static_cast<size_t>(width) < cells.size() ? ",\n" : "\n");
  }
  return text + "  ]";
}

std::string CluesOf(const IpuzCrossword& crossword) {
  // Index 0 collects the across entries and 1 the down entries, matching names below.
  std::vector<Json> lists[2];
  for (const NumberedSlot& entry : NumberSlots(crossword.shape)) {
    const Clue* clue = ClueOf(crossword.text, entry.slot.first, entry.slot.direction);
    Json item = Json::object();
    item["number"] = entry.number;
    // An entry without a clue is still listed, with an empty text.
    item["clue"] = clue ? CleanText(clue->text) : "";
    item["enumeration"] = std::to_string(entry.slot.length);
    lists[entry.slot.direction == Direction::Down ? 1 : 0].push_back(std::move(item));
  }
  std::string text = "{\n";
  const char* names[] = {"Across", "Down"};
  for (int d = 0; d < 2; ++d) {
    text += std::string("    \"") + names[d] + "\": [";
    for (size_t k = 0; k < lists[d].size(); ++k) {
      text += (k == 0 ? "\n      " : ",\n      ") + Dumped(lists[d][k]);
    }
    text += lists[d].empty() ? "]" : "\n    ]";
    text += d == 0 ? ",\n" : "\n";
  }
  return text + "  }";
}

}  // namespace

// Meant for a complete grid: a set of several letters yields its last one, and a white square with
// an empty set comes out as '#', which CrosswordOfLetters makes black.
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

IpuzCrossword CrosswordOfLetters(const GridLetters& letters, const CrosswordText& text) {
  IpuzCrossword crossword{BoardShape(kBoardSize, kBoardSize), "", text};
  // Rows are the outer loop because the letters are appended in reading order, the order in which
  // IpuzDocument walks them beside shape.black.
  for (int y = 1; y <= kBoardSize; ++y) {
    for (int x = 1; x <= kBoardSize; ++x) {
      crossword.shape.SetBlack({x, y}, letters[x][y] == '#');
      crossword.letters += letters[x][y];
    }
  }
  return crossword;
}

std::string IpuzDocument(const IpuzCrossword& crossword) {
  const BoardShape& shape = crossword.shape;
  const std::vector<int> numbers = SquareNumbers(shape);
  std::vector<Json> puzzle;
  std::vector<Json> solution;
  for (size_t k = 0; k < shape.black.size(); ++k) {
    // Letters may be shorter than the board; the squares beyond them count as white without a
    // letter and get null in the solution.
    const char letter = k < crossword.letters.size() ? crossword.letters[k] : '.';
    puzzle.push_back(shape.black[k] ? Json("#") : Json(numbers[k]));
    solution.push_back(shape.black[k]                   ? Json("#")
                       : letter >= 'A' && letter <= 'Z' ? Json(std::string(1, letter))
                                                        : Json(nullptr));
  }
  std::string text = "{\n";
  // Each field ends with a comma, so the clues, which close the object, are added without it.
  auto field = [&](const char* key, const std::string& value) {
    text += std::string("  \"") + key + "\": " + value + ",\n";
  };
  field("version", Dumped("http://ipuz.org/v2"));
  field("kind", Dumped(Json::array({"http://ipuz.org/crossword#1"})));
  field("origin", Dumped("TAVORINE " TAVORINE_VERSION));
  const std::pair<const char*, const std::string*> texts[] = {
      {"title", &crossword.text.title},
      {"author", &crossword.text.author},
      {"copyright", &crossword.text.copyright},
      {"notes", &crossword.text.notes}};
  for (const auto& [key, value] : texts) {
    const std::string clean = CleanText(*value);
    if (!clean.empty()) field(key, Dumped(clean));
  }
  Json dimensions = Json::object();
  dimensions["width"] = shape.width;
  dimensions["height"] = shape.height;
  field("dimensions", Dumped(dimensions));
  field("block", Dumped("#"));
  field("empty", "0");
  field("puzzle", RowsOf(puzzle, shape.width));
  field("solution", RowsOf(solution, shape.width));
  text += "  \"clues\": " + CluesOf(crossword) + "\n}\n";
  return text;
}

GridReading GridOfIpuz(const IpuzReading& reading, const std::string& name) {
  GridReading taken;
  const IpuzCrossword& crossword = reading.crossword;
  if (!reading.error.empty()) {
    taken.error = reading.error;
    return taken;
  }
  // This must come before the loop below, which indexes the letters for a full 9 x 9 board.
  if (crossword.shape.width != kBoardSize || crossword.shape.height != kBoardSize) {
    taken.error = name + ": a crossword of " + std::to_string(crossword.shape.width) + " x " +
                  std::to_string(crossword.shape.height) + " squares; the editor takes 9 x 9";
    return taken;
  }
  Grid& g = taken.grid;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const char letter = crossword.letters[crossword.shape.Index({x, y})];
      g.blackSquare[x][y] = crossword.shape.Black({x, y});
      LetterSet& letters = g.candidate[x][y];
      // 'E' leaves only E in the set; '.' or '#' leaves all 26 letters in it.
      for (int l = 'A'; l <= 'Z'; ++l) letters[l] = letter < 'A' || letter > 'Z' || letter == l;
      g.previousCandidate[x][y] = letters;
      // 26 marks a square without a single letter; it cannot clash with a letter, since 'A' to 'Z'
      // are 65 to 90.
      g.squareValue[x][y] = letter >= 'A' && letter <= 'Z' ? static_cast<uint8_t>(letter) : 26;
    }
  }
  g.text = crossword.text;
  return taken;
}

std::string IpuzDocument(const GridLetters& letters, const CrosswordText& text) {
  return IpuzDocument(CrosswordOfLetters(letters, text));
}

}  // namespace tav
