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
#include <tuple>
#include <vector>

#include "solver/board_value.h"

namespace tav {

// A filled board of width x height squares: 'A'..'Z' on every white square,
// '#' on black ones, at [x][y] (from 1); 9 x 9 unless told.
struct FillLetters {
  using Column = std::array<char, kLargestBoardSide + 1>;
  int width = kBoardSize;
  int height = kBoardSize;
  std::array<Column, kLargestBoardSide + 1> squares{};

  Column& operator[](size_t x) { return squares[x]; }
  const Column& operator[](size_t x) const { return squares[x]; }
  friend bool operator==(const FillLetters&, const FillLetters&) = default;
  // Any strict order, for sets of fills.
  friend bool operator<(const FillLetters& a, const FillLetters& b) {
    return std::tie(a.width, a.height, a.squares) < std::tie(b.width, b.height, b.squares);
  }
};

enum class FillOutcome {
  Filled,      // letters hold the fill
  Impossible,  // the search was exhaustive: no fill other than those excluded
  Stopped,     // the callback asked to stop
};

struct FillProgress {
  uint64_t nodes = 0;     // choices tried
  uint64_t failures = 0;  // choices undone
  int restarts = 0;
  int nogoodReductions = 0;  // times the no-good store forgot its least used
};

inline constexpr int kLetterRestartsBySize = -1;

// The restarts before letters when the options leave it to the board. Up to
// 9 x 9 most fills come from words and letters come late; on larger boards
// letters pay sooner, for fills and proofs alike (as the bench's 15 x 15 and
// 21 x 21 layouts measure).
int LetterRestartsFor(const BoardShape& shape);

struct FillOptions {
  uint32_t seed = 1;
  // A word may stand in several slots of the grid.
  bool allowRepeats = false;
  // The search starts again from the top after runs of this many failures
  // times the Luby sequence 1 1 2 1 1 2 4 ...; what each run refused is kept.
  uint64_t restartFailures = 256;
  // After this many restarts without a fill the search branches on a
  // square's letters instead of a slot's words: a long proof that no fill
  // exists then needs fewer failures, its no-goods being over letters. 0:
  // always on words; kLetterRestartsBySize: LetterRestartsFor the board.
  int letterRestarts = kLetterRestartsBySize;
  // The choices the no-goods learnt at restarts may hold, over all; 0 for
  // the store's own limit. Past it the least used are forgotten.
  size_t nogoodChoices = 0;
  // Fills already given: the search finds another one.
  std::vector<FillLetters> exclude;
  // Called at every choice; returns true to stop the search.
  std::function<bool(const FillProgress&)> stop;
  // A rule the fills must keep beside the words: called at every node with
  // the squares' present sets, row by row as BoardShape::Index numbers them
  // (a fill when every square of a slot holds one letter); false makes the
  // node a dead end. It must answer the same for the same sets, and false for
  // every fill below a node it refuses.
  std::function<bool(const std::vector<LetterMask>&)> viable;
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
// The same on a board of any size: every run of two or more white squares
// whose squares are not all fixed is searched.
FillResult FindFill(const FillBoard& board, const WordsByLength& words, const FillOptions& options);

// The sets that the creation test's narrowing leaves on `board`, to its
// fixed point; false when it empties some square. For the tests, which check
// the search's sets against the creation test's.
bool NarrowToFixedPoint(const BoardValue& board, const WordsByLength& words, BoardMasks& sets);

}  // namespace tav
