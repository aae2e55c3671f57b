/*
 * Puts the global grid and word store straight into the state a solver test needs. A square keeps
 * a flag for each letter beside a value that sums the flags up, and SetCandidates sets both so
 * that they agree. SetUp moves the cursor after the base class has reset the program, as the reset
 * would otherwise come last.
 */
#include "support/solver_fixture.h"

#include <algorithm>
#include <map>
#include <vector>

#include "console/memory_console.h"
#include "editor/board_display.h"
#include "grid/grid_model.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav::solver_test {

void FreshSquare(int x, int y) {
  ReinitialiseSquare(x, y);
}

void SetCandidates(int x, int y, std::string_view letters) {
  for (int letter = 'A'; letter <= 'Z'; ++letter) grid.candidate[x][y][letter] = false;
  for (char c : letters) grid.candidate[x][y][static_cast<uint8_t>(c)] = true;
  // Counts the flags rather than `letters`, so a letter given twice counts once.
  const auto count = static_cast<uint8_t>(std::count_if(
      grid.candidate[x][y].begin() + 'A', grid.candidate[x][y].end(), [](bool b) { return b; }));
  // A single candidate gives its letter code, otherwise the value is the count: "E" gives 69, "AB"
  // gives 2 and no letters give 0.
  grid.squareValue[x][y] = count == 1 ? static_cast<uint8_t>(CandidatesOf(x, y)[0]) : count;
}

std::string CandidatesOf(int x, int y) {
  std::string letters;
  for (int letter = 'A'; letter <= 'Z'; ++letter) {
    if (grid.candidate[x][y][letter]) letters += static_cast<char>(letter);
  }
  return letters;
}

void SetWords(std::initializer_list<std::string_view> words) {
  SetWords(std::vector<std::string>(words.begin(), words.end()));
}

void SetWords(const std::vector<std::string>& words) {
  std::map<int, std::vector<std::string>> byLength;
  for (const std::string& w : words) byLength[static_cast<int>(w.size())].push_back(w);
  wordStore = WordStore{};
  for (auto& [length, list] : byLength) {
    std::sort(list.begin(), list.end());
    for (size_t i = 0; i < list.size(); ++i) {
      // Words are numbered from 1 in sorted order: CAT and ANT make ANT word 1 and CAT word 2 of
      // list 3.
      wordStore.lists[length].Set(static_cast<int>(i + 1), list[i]);
    }
    wordStore.wordCount[length] = static_cast<int16_t>(list.size());
  }
}

void SolverTest::SetUp() {
  ProgramTest::SetUp();
  // Off the squares the tests look at, so that none is drawn bright.
  grid.cursorX = 9;
  grid.cursorY = 9;
}

std::string SolverTest::SquareText(int x, int y) const {
  return console->TextAt(SquareColumn(x), SquareRow(y), 3);
}

}  // namespace tav::solver_test
