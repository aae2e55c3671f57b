/*
 * Builds the bytes of a .puz file in memory and names the file beside a grid. PuzDocument first
 * refuses a grid with missing letters, then has the texts checked and converted to Latin-1 with
 * the clues in file order. It lays out header, board and strings, and fills in the checksums last,
 * because they are computed from those finished parts. Latin1Text is a separate step for a caller
 * to take beforehand, when a text holds characters Latin-1 lacks. Nothing is kept between calls.
 */
#include "grid/grid_puz.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "grid/grid_file.h"
#include "grid/latin1.h"

namespace tav {

namespace {

// The length is given because the NUL belongs to the field: 11 characters and the NUL make 12.
// Built from the literal alone, the view would stop before it.
constexpr std::string_view kMagic{"ACROSS&DOWN\0", 12};
constexpr std::string_view kVersion{"1.3\0", 4};
// The four masked checksums are each XORed with these letters: the low bytes
// with the first four, the high bytes with the last four.
constexpr std::string_view kMask = "ICHEATED";
// The board info ends the header: 0x2C + 8 = 0x34, where the solution begins.
constexpr size_t kHeaderSize = 0x34;
constexpr size_t kBoardInfoAt = 0x2C;  // width, height, clue count, bitmask, scrambled tag
constexpr size_t kBoardInfoSize = 8;
// The bitmask a plain puzzle carries.
constexpr uint16_t kPlainPuzzle = 0x0001;

// Low byte first, whatever the machine's own order: 0x0123 is stored as 0x23, 0x01. It overwrites
// in place, so `bytes` must already reach `at` + 1.
void PutShort(std::string& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// The file stores no clue numbers, so the order of `clues` alone ties each clue to its entry.
struct PuzStrings {
  std::string title, author, copyright, notes;  // in Latin-1
  std::vector<std::string> clues;               // in the file's order
};

// The clues in the order the format keeps them: by number, across before
// down on the same number.
std::vector<CrosswordEntry> EntriesInFileOrder(const Crossword& crossword) {
  // With 1 across, 1 down and 2 down, the order is exactly that, whatever order the entries came
  // in.
  std::vector<CrosswordEntry> entries = CrosswordEntries(crossword);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.number != b.number) return a.number < b.number;
    return a.slot.direction == Direction::Across && b.slot.direction == Direction::Down;
  });
  return entries;
}

// "the clue of 12 across holds "ő" (U+0151), which Latin-1 lacks", or nothing.
std::optional<std::string> Latin1Refusal(const std::string& what, const std::string& text) {
  const std::optional<OutsideLatin1> outside = FirstOutsideLatin1(text);
  if (!outside) return std::nullopt;
  return what + " holds \"" + outside->character + "\" (" + CodePointName(outside->code) +
         "), which Latin-1 lacks";
}

std::optional<std::string> FirstIncompleteSquare(const Crossword& crossword) {
  for (int y = 1; y <= crossword.shape.height; ++y) {
    for (int x = 1; x <= crossword.shape.width; ++x) {
      if (LetterAt(crossword, {x, y}) == kUnknownLetter) {
        return "the grid is not complete (column " + std::to_string(x) + ", row " +
               std::to_string(y) + " has no letter), and a .puz solution has no blank";
      }
    }
  }
  return std::nullopt;
}

// The strings section of the file; the first refusal when a text holds a
// character Latin-1 lacks.
std::optional<std::string> Latin1Strings(const Crossword& crossword, PuzStrings& strings) {
  // On a refusal `strings` may be partly filled, and the caller drops it. Each text is checked
  // before it is converted.
  const CrosswordText& text = crossword.text;
  const std::pair<const char*, const std::string*> named[] = {{"the title", &text.title},
                                                              {"the author", &text.author},
                                                              {"the copyright", &text.copyright},
                                                              {"the notes", &text.notes}};
  for (const auto& [what, value] : named) {
    if (auto refusal = Latin1Refusal(what, *value)) return refusal;
  }
  for (const CrosswordEntry& entry : EntriesInFileOrder(crossword)) {
    if (auto refusal = Latin1Refusal("the clue of " + EntryName(entry), entry.clue)) return refusal;
    strings.clues.push_back(Latin1Bytes(entry.clue));
  }
  strings.title = Latin1Bytes(text.title);
  strings.author = Latin1Bytes(text.author);
  strings.copyright = Latin1Bytes(text.copyright);
  strings.notes = Latin1Bytes(text.notes);
  return std::nullopt;
}

// The checksum of the texts: each of title, author, copyright and notes with
// its NUL when it is not empty, each clue without its NUL.
uint16_t TextChecksum(const PuzStrings& strings, uint16_t start) {
  // An empty text must leave the sum untouched: even a NUL, which adds 0, would rotate it. The
  // extra byte taken is the NUL that ends c_str().
  const auto withNul = [](const std::string& s, uint16_t sum) {
    return s.empty() ? sum : PuzChecksum(std::string_view(s.c_str(), s.size() + 1), sum);
  };
  uint16_t sum = withNul(strings.title, start);
  sum = withNul(strings.author, sum);
  sum = withNul(strings.copyright, sum);
  for (const std::string& clue : strings.clues) sum = PuzChecksum(clue, sum);
  return withNul(strings.notes, sum);
}

}  // namespace

CrosswordText Latin1Text(const CrosswordText& text, Latin1Replacements* replaced) {
  CrosswordText latin1 = text;
  const auto convert = [&](std::string& s) {
    Transliteration t = TransliterateToLatin1(s);
    s = std::move(t.text);
    if (replaced == nullptr) return;
    // Pairs are added in order of first appearance, once across all texts. The list is not
    // cleared, so pairs the caller already had there also count as seen.
    for (auto& pair : t.replaced) {
      if (std::find(replaced->begin(), replaced->end(), pair) == replaced->end())
        replaced->push_back(pair);
    }
  };
  for (std::string* s : {&latin1.title, &latin1.author, &latin1.copyright, &latin1.notes}) {
    convert(*s);
  }
  for (Clue& clue : latin1.clues) convert(clue.text);
  return latin1;
}

uint16_t PuzChecksum(std::string_view bytes, uint16_t start) {
  uint16_t sum = start;
  for (const char c : bytes) {
    // Rotates right by one bit, the lowest bit coming round to the top, then adds modulo 65536.
    // From a start of 1, the byte 'A' (0x41) gives 0x8000 + 0x41 = 0x8041.
    sum = static_cast<uint16_t>((sum >> 1) | ((sum & 1) << 15));
    // Without the cast to an unsigned byte, a Latin-1 letter above 0x7F would be subtracted where
    // char is signed.
    sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(c));
  }
  return sum;
}

PuzWriting PuzDocument(const Crossword& crossword) {
  if (auto refusal = FirstIncompleteSquare(crossword)) return {"", *refusal, false};
  PuzStrings strings;
  // The flag is true only here, as this is the refusal that Latin1Text can get round; a missing
  // letter it cannot.
  if (auto refusal = Latin1Strings(crossword, strings)) return {"", *refusal, true};

  std::string solution;
  std::string player;
  // Both boards mark a block with '.', and the player's has '-' for each white square: A, block, B
  // gives "A.B" and "-.-".
  for (const char letter : crossword.letters) {
    solution += letter == kBlackLetter ? '.' : letter;
    player += letter == kBlackLetter ? '.' : '-';
  }
  // Filled with zeros, so header fields not set below stay 0.
  std::string bytes(kHeaderSize, '\0');
  bytes.replace(2, kMagic.size(), kMagic);
  bytes.replace(0x18, kVersion.size(), kVersion);
  bytes[kBoardInfoAt] = static_cast<char>(crossword.shape.width);
  bytes[kBoardInfoAt + 1] = static_cast<char>(crossword.shape.height);
  PutShort(bytes, kBoardInfoAt + 2, static_cast<uint16_t>(strings.clues.size()));
  PutShort(bytes, kBoardInfoAt + 4, kPlainPuzzle);
  bytes += solution;
  bytes += player;
  for (const std::string* s : {&strings.title, &strings.author, &strings.copyright}) {
    bytes += *s;
    bytes += '\0';
  }
  for (const std::string& clue : strings.clues) {
    bytes += clue;
    bytes += '\0';
  }
  bytes += strings.notes;
  bytes += '\0';

  // Read back from the header, so size, clue count and bitmask must be in place by now.
  const uint16_t board = PuzChecksum(std::string_view(bytes).substr(kBoardInfoAt, kBoardInfoSize));
  const uint16_t ofSolution = PuzChecksum(solution);
  const uint16_t ofPlayer = PuzChecksum(player);
  const uint16_t ofText = TextChecksum(strings, 0);
  PutShort(bytes, 0x0E, board);
  // One running sum: each part starts from the sum of the part before, board, solution, player's
  // grid, then texts. The sums of the single parts above start from 0 instead.
  PutShort(bytes, 0x00, TextChecksum(strings, PuzChecksum(player, PuzChecksum(solution, board))));
  const uint16_t masked[] = {board, ofSolution, ofPlayer, ofText};
  // Low bytes go to 0x10-0x13, high bytes to 0x14-0x17. A solution sum of 0x1234 (k = 1) puts 'C'
  // ^ 0x34 = 0x77 at 0x11 and 'T' ^ 0x12 = 0x46 at 0x15.
  for (size_t k = 0; k < 4; ++k) {
    bytes[0x10 + k] = static_cast<char>(kMask[k] ^ (masked[k] & 0xFF));
    bytes[0x14 + k] = static_cast<char>(kMask[k + 4] ^ (masked[k] >> 8));
  }
  return {bytes, "", false};
}

std::string PuzFileName(const std::string& gridFileName) {
  // Derived from the ipuz name so both files share one stem. The cut relies on that name ending in
  // ".ipuz".
  const std::string ipuz = IpuzFileName(gridFileName);
  return ipuz.substr(0, ipuz.size() - std::string_view(".ipuz").size()) + ".puz";
}

}  // namespace tav
