#pragma once
// Across Lite .puz files read back as the format's public description gives
// them, every checksum checked, written apart from the program's writer; and
// the crossword values the tests write.
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "grid/crossword_entries.h"

namespace tav::test {

struct PuzFile {
  std::string error;  // the first thing wrong, empty when the file is right
  std::string version;
  int width = 0;
  int height = 0;
  std::string solution;                         // row by row, '.' black
  std::string player;                           // row by row, '.' black, '-' empty
  std::string title, author, copyright, notes;  // in UTF-8
  std::vector<std::string> clues;               // in the file's order, in UTF-8
  // Each clue by the column, row (from 1) and 'A' or 'D' of its entry, as the
  // description assigns the clues to the numbered squares.
  std::map<std::tuple<int, int, char>, std::string> byEntry;
};
PuzFile ReadPuz(const std::string& bytes);

// A crossword of `width` x `height` with about one square in five black,
// every white square a letter, a random title, author, copyright and notes
// (some empty), and a clue for most entries (some empty, one as long as the
// editor allows), drawn from `characters` (UTF-8, one character a string).
Crossword RandomCrossword(std::mt19937& random, int width, int height,
                          const std::vector<std::string>& characters);

}  // namespace tav::test
