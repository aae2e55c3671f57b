/*
 * Reads a .puz file back from its bytes and makes random crosswords for the tests to write.
 * ReadPuz cuts the header, the two boards and the strings in file order, checks the checksums over
 * the raw Latin-1 bytes, and after that turns the texts into UTF-8 and deals the clues out to the
 * entries. A failure before that last stage gives a PuzFile holding nothing but the error, while a
 * wrong number of clues leaves the other fields filled in. RandomCrossword takes its chances from
 * the caller's generator, so the generator's state decides the crossword.
 */
#include "support/puz_reader.h"

#include <cstdint>

namespace tav::test {

namespace {

// The description's checksum: rotate right by one bit, add the byte.
uint16_t RegionSum(const std::string& bytes, size_t from, size_t length, uint16_t sum) {
  // From a sum of 1 and the byte 0x41, the shift gives 0, the lost low bit comes back as 0x8000,
  // and the result is 0x8041. The casts drop any carry beyond 16 bits, and the one to unsigned
  // char keeps bytes from 0x80 on from being added as negative numbers.
  for (size_t k = from; k < from + length; ++k) {
    const bool low = (sum & 1) != 0;
    sum = static_cast<uint16_t>(sum >> 1);
    if (low) sum = static_cast<uint16_t>(sum + 0x8000);
    sum = static_cast<uint16_t>(sum + static_cast<unsigned char>(bytes[k]));
  }
  return sum;
}

uint16_t Sum(const std::string& bytes, uint16_t start = 0) {
  return RegionSum(bytes, 0, bytes.size(), start);
}

uint16_t ShortAt(const std::string& bytes, size_t at) {
  // Low byte first: 0x34 0x12 gives 0x1234. The caller makes sure that `at + 1` lies within the
  // bytes.
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::string Utf8OfLatin1(const std::string& latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      // Latin-1 codes are below 0x100, so two bytes are enough: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

// The texts' checksum: title, author, copyright and notes with their NUL when
// not empty, each clue without.
uint16_t TextSum(const std::vector<std::string>& fields, const std::vector<std::string>& clues,
                 uint16_t sum) {
  const auto withNul = [](const std::string& s, uint16_t start) {
    return s.empty() ? start : Sum(s + '\0', start);
  };
  for (size_t k = 0; k < 3; ++k) sum = withNul(fields[k], sum);
  for (const std::string& clue : clues) sum = Sum(clue, sum);
  return withNul(fields[3], sum);
}

bool White(const PuzFile& puz, int x, int y) {
  // Squares off the board count as black, which lets AssignClues ask for neighbours past the
  // edges.
  return x >= 1 && x <= puz.width && y >= 1 && y <= puz.height &&
         puz.solution[static_cast<size_t>((y - 1) * puz.width + x - 1)] != '.';
}

// The clues handed out in reading order: a square that starts an across run
// of two or more takes the next clue, then, if it starts a down run, the
// next again.
std::string AssignClues(PuzFile& puz) {
  size_t next = 0;
  for (int y = 1; y <= puz.height; ++y) {
    for (int x = 1; x <= puz.width; ++x) {
      if (!White(puz, x, y)) continue;
      const bool across = !White(puz, x - 1, y) && White(puz, x + 1, y);
      const bool down = !White(puz, x, y - 1) && White(puz, x, y + 1);
      for (const auto& [starts, direction] : {std::pair{across, 'A'}, std::pair{down, 'D'}}) {
        if (!starts) continue;
        if (next == puz.clues.size()) return "fewer clues than entries";
        puz.byEntry[{x, y, direction}] = puz.clues[next++];
      }
    }
  }
  // Clues left over are as wrong as too few, since either way the clues and the board do not
  // belong together.
  return next == puz.clues.size() ? "" : "more clues than entries";
}

PuzFile Broken(const std::string& error) {
  PuzFile puz;
  puz.error = error;
  return puz;
}

}  // namespace

PuzFile ReadPuz(const std::string& bytes) {
  PuzFile puz;
  // The header fields below are read by fixed offsets without further checks, so all 0x34 bytes
  // must be there.
  if (bytes.size() < 0x34) return Broken("shorter than the header");
  // The length of 12 takes in the NUL after the eleven letters, which a plain literal would lose.
  if (bytes.substr(2, 12) != std::string("ACROSS&DOWN\0", 12)) return Broken("no file magic");
  puz.version = bytes.substr(0x18, 3);
  puz.width = static_cast<unsigned char>(bytes[0x2C]);
  puz.height = static_cast<unsigned char>(bytes[0x2D]);
  const size_t clueCount = ShortAt(bytes, 0x2E);
  const size_t squares = static_cast<size_t>(puz.width) * static_cast<size_t>(puz.height);
  if (bytes.size() < 0x34 + 2 * squares) return Broken("shorter than the boards");
  puz.solution = bytes.substr(0x34, squares);
  puz.player = bytes.substr(0x34 + squares, squares);
  std::vector<std::string> latin1;
  size_t at = 0x34 + 2 * squares;
  // Three strings come before the clues and one after: with two clues the loop runs six times, and
  // strings 3 and 4 are the clues. There are at least four strings even without clues, which the
  // indices below rely on.
  for (size_t k = 0; k < 3 + clueCount + 1; ++k) {
    const size_t nul = bytes.find('\0', at);
    if (nul == std::string::npos) return Broken("a string without its NUL");
    latin1.push_back(bytes.substr(at, nul - at));
    at = nul + 1;
  }
  if (at != bytes.size()) return Broken("bytes after the notes");
  const std::vector<std::string> fields = {latin1[0], latin1[1], latin1[2], latin1.back()};
  const std::vector<std::string> clues(latin1.begin() + 3, latin1.end() - 1);

  const uint16_t cib = RegionSum(bytes, 0x2C, 8, 0);
  if (ShortAt(bytes, 0x0E) != cib) return Broken("wrong CIB checksum");
  // Works from the inside out: the header sum starts the solution, that sum the player's board,
  // and that one the texts.
  const uint16_t whole = TextSum(fields, clues, Sum(puz.player, Sum(puz.solution, cib)));
  if (ShortAt(bytes, 0x00) != whole) return Broken("wrong file checksum");
  // Here the parts are summed apart, each from 0, unlike the chained sum above.
  const uint16_t parts[] = {cib, Sum(puz.solution), Sum(puz.player), TextSum(fields, clues, 0)};
  const char* mask = "ICHEATED";
  for (size_t k = 0; k < 4; ++k) {
    const auto low = static_cast<unsigned char>(bytes[0x10 + k]);
    const auto high = static_cast<unsigned char>(bytes[0x14 + k]);
    // The low bytes are masked with the first four letters and the high bytes with the last four.
    // For k = 0 and a sum of 0x1234, the file must hold 0x34 ^ 'I' = 0x7D at 0x10 and 0x12 ^ 'A' =
    // 0x53 at 0x14.
    if (low != (static_cast<unsigned char>(mask[k]) ^ (parts[k] & 0xFF)) ||
        high != (static_cast<unsigned char>(mask[k + 4]) ^ (parts[k] >> 8))) {
      return Broken("wrong masked checksum " + std::to_string(k));
    }
  }
  puz.title = Utf8OfLatin1(fields[0]);
  puz.author = Utf8OfLatin1(fields[1]);
  puz.copyright = Utf8OfLatin1(fields[2]);
  puz.notes = Utf8OfLatin1(fields[3]);
  for (const std::string& clue : clues) puz.clues.push_back(Utf8OfLatin1(clue));
  puz.error = AssignClues(puz);
  return puz;
}

Crossword RandomCrossword(std::mt19937& random, int width, int height,
                          const std::vector<std::string>& characters) {
  const auto chance = [&](int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
  };
  // `longest` characters at most, or exactly that many when `full`.
  const auto text = [&](int longest, bool full = false) {
    std::string s;
    const int length = full ? longest : std::uniform_int_distribution<int>(1, longest)(random);
    for (int k = 0; k < length; ++k) {
      s += characters[std::uniform_int_distribution<size_t>(0, characters.size() - 1)(random)];
    }
    // Blanks at either end are dropped when the grid file is read.
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    // The trimming can leave fewer characters than were drawn, down to none when all were blanks.
    return s;
  };
  Crossword crossword;
  crossword.shape = BoardShape(width, height);
  crossword.letters.clear();
  for (int y = 1; y <= height; ++y) {
    for (int x = 1; x <= width; ++x) {
      const bool black = chance(20);
      crossword.shape.SetBlack({x, y}, black);
      crossword.letters += black ? kBlackLetter : static_cast<char>('A' + random() % 26);
    }
  }
  CrosswordText& about = crossword.text;
  for (std::string* field : {&about.title, &about.author, &about.copyright, &about.notes}) {
    if (chance(80)) *field = text(40);
  }
  bool first = true;
  for (const Slot& slot : FindSlots(crossword.shape)) {
    // The first slot skips this draw, so the long clue is tried in every crossword that has a
    // slot.
    if (!first && chance(15)) continue;  // no clue yet
    SetClue(crossword.text, slot.first, slot.direction, first ? text(250, true) : text(60));
    first = false;
  }
  return crossword;
}

}  // namespace tav::test
