#pragma once
// Boards and words as the engine takes them, made from the tests' own
// pictures and lists: nothing here reads a file format of the tools or a
// record of the program.
#include <array>
#include <string>
#include <vector>

#include "solver/board_value.h"
#include "solver/word_index.h"
#include "support/board_picture.h"

namespace tav::test {

// The board value of `picture`: '#' black, '.' every letter, a capital that
// letter alone, a small letter the same letter fixed, '0' no letter left;
// the slot lengths computed from the black and fixed squares.
BoardValue BoardOfPicture(const BoardPicture& picture);

// Words by length (2 to kLongestFillWord), each list sorted.
using WordLists = std::array<std::vector<std::string>, kLongestFillWord + 1>;
// The lists each sorted and without repeats.
WordLists Sorted(WordLists lists);

// Word lists and the engine's index of them, as the search takes them.
struct EngineWords {
  explicit EngineWords(const WordLists& given);
  EngineWords(const EngineWords&) = delete;
  EngineWords& operator=(const EngineWords&) = delete;

  WordLists lists;
  OwnedWordIndex index;
  WordsByLength byLength{};  // points into `index`
};

// The words of the bundled word file, read and indexed once.
const EngineWords& BundledWords();

}  // namespace tav::test
