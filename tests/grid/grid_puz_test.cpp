// The Across Lite file: random crosswords written and read back by a reader
// made from the format's public description (every checksum checked) and
// by an independent parser; the refusals; the Latin-1 spellings.
#include "grid/grid_puz.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grid/latin1.h"
#include "support/ipuz_reader.h"
#include "support/puz_reader.h"

namespace tav::test {
namespace {

const std::vector<std::string> kLatin1Characters = {
    "a", "b", "e", "s", "T", "Z", " ", " ", " ", "\"", "\\", "'", "?", ",", "(",
    "é", "à", "ü", "ß", "Æ", "©", "½", "¿", "ñ", "0",  "9",  "-", "/", "{", "~"};

char DirectionLetter(Direction direction) {
  return direction == Direction::Across ? 'A' : 'D';
}

// The file read back holds the crossword: its solution, an empty player's
// grid, its texts, and each entry's clue (empty where none was written).
void ExpectSameCrossword(const PuzFile& puz, const Crossword& crossword) {
  ASSERT_EQ(puz.error, "");
  EXPECT_EQ(puz.version, "1.3");
  EXPECT_EQ(puz.width, crossword.shape.width);
  EXPECT_EQ(puz.height, crossword.shape.height);
  std::string solution = crossword.letters;
  std::string player = crossword.letters;
  for (size_t k = 0; k < solution.size(); ++k) {
    if (solution[k] == kBlackLetter)
      solution[k] = player[k] = '.';
    else
      player[k] = '-';
  }
  EXPECT_EQ(puz.solution, solution);
  EXPECT_EQ(puz.player, player);
  EXPECT_EQ(puz.title, crossword.text.title);
  EXPECT_EQ(puz.author, crossword.text.author);
  EXPECT_EQ(puz.copyright, crossword.text.copyright);
  EXPECT_EQ(puz.notes, crossword.text.notes);
  const std::vector<Slot> slots = FindSlots(crossword.shape);
  ASSERT_EQ(puz.byEntry.size(), slots.size());
  for (const Slot& slot : slots) {
    std::string written;
    for (const Clue& clue : crossword.text.clues) {
      if (clue.first == slot.first && clue.direction == slot.direction) written = clue.text;
    }
    EXPECT_EQ(puz.byEntry.at({slot.first.x, slot.first.y, DirectionLetter(slot.direction)}),
              written);
  }
}

TEST(PuzTest, RandomCrosswordsReadBackWithEveryChecksumRight) {
  std::mt19937 random(29);
  for (int round = 0; round < 200; ++round) {
    const int width = round % 4 == 0 ? 9 : 3 + static_cast<int>(random() % 23);
    const int height = round % 4 == 0 ? 9 : 3 + static_cast<int>(random() % 23);
    Crossword crossword = RandomCrossword(random, width, height, kLatin1Characters);
    // A clue whose square starts no entry is not the file's.
    crossword.text.clues.push_back({{1, 1}, Direction::Across, "lost"});
    if (!crossword.shape.Black({1, 1}) && !crossword.shape.Black({2, 1})) {
      crossword.text.clues.pop_back();
    }
    SCOPED_TRACE("round " + std::to_string(round));
    const PuzWriting puz = PuzDocument(crossword);
    ASSERT_EQ(puz.refusal, "");
    ExpectSameCrossword(ReadPuz(puz.bytes), crossword);
  }
}

TEST(PuzTest, EveryChecksumCatchesAChangedByte) {
  std::mt19937 random(3);
  const Crossword crossword = RandomCrossword(random, 9, 9, kLatin1Characters);
  const std::string bytes = PuzDocument(crossword).bytes;
  ASSERT_EQ(ReadPuz(bytes).error, "");
  // The header's checksums, a board byte, a letter of the solution and one
  // of the clues.
  for (const size_t at : {size_t{0x00}, size_t{0x0E}, size_t{0x11}, size_t{0x16}, size_t{0x2E},
                          size_t{0x34}, bytes.size() - 3}) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_NE(ReadPuz(changed).error, "") << "byte " << at;
  }
}

// The parser hands the clues out all across first, then down, where the
// format keeps them by number: its clue order is not checked, only that it
// reads the same grid, texts, numbers and clue strings.
TEST(PuzTest, TheIndependentParserReadsTheSameGridTextsAndClues) {
  if (!IpuzParserInstalled()) GTEST_SKIP() << "scripts/need-ipuz-parser has not run";
  std::mt19937 random(11);
  for (int round = 0; round < 5; ++round) {
    const Crossword crossword = RandomCrossword(random, 9, 9, kLatin1Characters);
    // Of this process alone: suites of other builds may run at the same time.
    const std::string file = ::testing::TempDir() + "/round-" + std::to_string(::getpid()) + ".puz";
    std::ofstream(file, std::ios::binary) << PuzDocument(crossword).bytes;
    std::string expected = crossword.text.title + "\n" + crossword.text.author + "\n";
    for (int y = 1; y <= 9; ++y) {
      for (int x = 1; x <= 9; ++x) expected += LetterAt(crossword, {x, y});
      expected += "\n";
    }
    std::multiset<std::string> clues;
    for (const CrosswordEntry& entry : CrosswordEntries(crossword)) {
      expected += std::string(1, DirectionLetter(entry.slot.direction)) + " " +
                  std::to_string(entry.number) + "\n";
      clues.insert(entry.clue);
    }
    // The parser's lines "A N CLUE": the numbers kept in order, the clues apart.
    std::istringstream lines(ReadPuzBack(file));
    std::string read;
    std::multiset<std::string> readClues;
    int line = 0;
    for (std::string text; std::getline(lines, text); ++line) {
      if (line < 11) {
        read += text + "\n";
        continue;
      }
      const size_t space = text.find(' ', 2);
      read += text.substr(0, space) + "\n";
      readClues.insert(space == std::string::npos ? "" : text.substr(space + 1));
    }
    EXPECT_EQ(read, expected) << "round " << round;
    EXPECT_EQ(readClues, clues) << "round " << round;
    std::filesystem::remove(file);
  }
}

struct Refusal {
  const char* what;
  Crossword crossword;
  std::string refusal;
};

Crossword SmallCrossword() {
  Crossword crossword;
  crossword.shape = BoardShape(3, 2);
  crossword.shape.SetBlack({3, 2}, true);
  crossword.letters = "CATAT#";
  crossword.text.clues = {{{1, 1}, Direction::Across, "Pet"}, {{2, 1}, Direction::Down, "At"}};
  return crossword;
}

TEST(PuzTest, IncompleteGridsAndCharactersOutsideLatin1AreRefusedByName) {
  std::vector<Refusal> cases;
  Crossword incomplete = SmallCrossword();
  incomplete.letters[4] = kUnknownLetter;
  cases.push_back({"a square without its letter", incomplete,
                   "the grid is not complete (column 2, row 2 has no letter), and a .puz "
                   "solution has no blank"});
  Crossword clue = SmallCrossword();
  clue.text.clues[1].text = "Près d'Győr";
  cases.push_back({"a clue", clue, "the clue of 2 down holds \"ő\" (U+0151), which Latin-1 lacks"});
  Crossword title = SmallCrossword();
  title.text.title = "Cats \xE2\x80\x94 and more";
  cases.push_back(
      {"the title", title, "the title holds \"\xE2\x80\x94\" (U+2014), which Latin-1 lacks"});
  Crossword author = SmallCrossword();
  author.text.author = "\xD7\x93\xD7\x9F";  // Hebrew, written right to left
  cases.push_back(
      {"the author", author, "the author holds \"\xD7\x93\" (U+05D3), which Latin-1 lacks"});
  for (const Refusal& c : cases) {
    const PuzWriting puz = PuzDocument(c.crossword);
    EXPECT_EQ(puz.refusal, c.refusal) << c.what;
    EXPECT_EQ(puz.bytes, "") << c.what;
    EXPECT_EQ(puz.outsideLatin1, c.crossword.letters == SmallCrossword().letters) << c.what;
  }
  EXPECT_EQ(PuzDocument(SmallCrossword()).refusal, "");
}

TEST(PuzTest, ControlCharactersAreNoSeparators) {
  Crossword crossword = SmallCrossword();
  crossword.text.clues[0].text = std::string("a\0b\tc", 5);
  const PuzFile puz = ReadPuz(PuzDocument(crossword).bytes);
  ASSERT_EQ(puz.error, "");
  EXPECT_EQ(puz.byEntry.at({1, 1, 'A'}), "a?b?c");
}

struct Spelling {
  const char* utf8;
  const char* latin1;  // in UTF-8
  std::vector<std::pair<std::string, std::string>> replaced;
};

class TransliterationTest : public ::testing::TestWithParam<Spelling> {};

TEST_P(TransliterationTest, GivesTheClosestLatin1Letters) {
  const Transliteration t = TransliterateToLatin1(GetParam().utf8);
  EXPECT_EQ(t.text, GetParam().latin1);
  EXPECT_EQ(t.replaced, GetParam().replaced);
  EXPECT_FALSE(FirstOutsideLatin1(t.text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, TransliterationTest,
    ::testing::Values(
        Spelling{"Café à Zürich", "Café à Zürich", {}},
        Spelling{"Győr, Łódź", "Gyor, Lódz", {{"ő", "o"}, {"Ł", "L"}, {"ź", "z"}}},
        Spelling{"œuvre, Œuvre", "oeuvre, OEuvre", {{"œ", "oe"}, {"Œ", "OE"}}},
        Spelling{"\xE2\x80\x9CSo\xE2\x80\x9D \xE2\x80\x94 it\xE2\x80\x99s\xE2\x80\xA6",
                 "\"So\" - it's...",
                 {{"\xE2\x80\x9C", "\""},
                  {"\xE2\x80\x9D", "\""},
                  {"\xE2\x80\x94", "-"},
                  {"\xE2\x80\x99", "'"},
                  {"\xE2\x80\xA6", "..."}}},
        // A letter and a combining accent make the accented letter when
        // Latin-1 has it; otherwise the accent goes.
        Spelling{"Cafe\xCC\x81 n\xCC\x83", "Café ñ", {{"e\xCC\x81", "é"}, {"n\xCC\x83", "ñ"}}},
        Spelling{"q\xCC\x81", "q", {{"\xCC\x81", ""}}},
        // Direction marks go; a script without Latin letters is '?'.
        Spelling{"\xE2\x80\x8F"
                 "abc",
                 "abc",
                 {{"\xE2\x80\x8F", ""}}},
        Spelling{"\xD7\x93\xD7\x93", "??", {{"\xD7\x93", "?"}}},
        Spelling{"\xFF", "?", {{"\xFF", "?"}}}));

TEST(PuzTest, ATransliteratedTextIsWrittenNamingEachCharacterOnce) {
  Crossword crossword = SmallCrossword();
  crossword.text.title = "Győr";
  crossword.text.clues[0].text = "Near Győr \xE2\x80\x94 Łódź";
  Latin1Replacements replaced;
  crossword.text = Latin1Text(crossword.text, &replaced);
  EXPECT_EQ(replaced,
            (Latin1Replacements{{"ő", "o"}, {"\xE2\x80\x94", "-"}, {"Ł", "L"}, {"ź", "z"}}));
  const PuzFile puz = ReadPuz(PuzDocument(crossword).bytes);
  ASSERT_EQ(puz.error, "");
  EXPECT_EQ(puz.title, "Gyor");
  EXPECT_EQ(puz.byEntry.at({1, 1, 'A'}), "Near Gyor - Lódz");
}

TEST(PuzTest, TheFileBesideAGridFileIsNamedAsItsIpuz) {
  EXPECT_EQ(PuzFileName("TAVORINE.GRD"), "TAVORINE.puz");
  EXPECT_EQ(PuzFileName("grids/mine.txt"), "grids/mine.puz");
  EXPECT_EQ(PuzFileName("a.b/grid"), "a.b/grid.puz");
}

}  // namespace
}  // namespace tav::test
