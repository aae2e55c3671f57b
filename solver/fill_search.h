#pragma once
// The fill search: words for every slot of a board, each square's letter
// agreeing across and down. After every choice every slot is narrowed to the
// fixed point of the creation test (a square keeps the letters that some
// fitting word puts there, across and down), and a choice that empties a
// square is undone. Works on the board value and the words handed to it,
// draws nothing; the caller stops it and hears of its progress through a
// callback.
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/board_value.h"

namespace tav {

// A filled board: 'A'..'Z' on every white square, '#' on black ones; [x][y].
using FillLetters = BoardArray<char>;

enum class FillOutcome {
  Filled,      // letters hold the fill
  Impossible,  // the search was exhaustive: no fill other than those excluded
  Stopped,     // the callback asked to stop
};

struct FillProgress {
  uint64_t nodes = 0;     // choices tried
  uint64_t failures = 0;  // choices undone
  int restarts = 0;
};

struct FillOptions {
  uint32_t seed = 1;
  // A word may stand in several slots of the grid.
  bool allowRepeats = false;
  // The search starts again from the top after runs of this many failures
  // times the Luby sequence 1 1 2 1 1 2 4 ...; what each run refused is kept.
  uint64_t restartFailures = 256;
  // Fills already given: the search finds another one.
  std::vector<FillLetters> exclude;
  // Called at every choice; returns true to stop the search.
  std::function<bool(const FillProgress&)> stop;
  // A rule the fills must keep beside the words: called at every node with
  // the squares' present sets (a fill when every square of a slot holds one
  // letter); false makes the node a dead end. It must answer the same for
  // the same sets, and false for every fill below a node it refuses.
  std::function<bool(const BoardMasks&)> viable;
};

struct FillResult {
  FillOutcome outcome = FillOutcome::Stopped;
  FillLetters letters{};
  FillProgress progress;
};

// The same board, words and options give the same result. A square whose set
// is a single letter keeps it; a slot whose squares are all fixed is not
// searched (its word counts against repeats when it is a word of the list).
FillResult FindFill(const BoardValue& board, const WordsByLength& words,
                    const FillOptions& options);

// The sets that the creation test's narrowing leaves on `board`, to its
// fixed point; false when it empties some square.
bool NarrowToFixedPoint(const BoardValue& board, const WordsByLength& words, BoardMasks& sets);

}  // namespace tav
