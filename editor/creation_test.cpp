#include "editor/creation_test.h"

#include <string>
#include <string_view>

#include "console/cp437.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_model.h"
#include "kit/kit.h"
#include "solver/letter_mask.h"
#include "solver/slot_sweep.h"
#include "solver/slots.h"

namespace tav {

namespace {

// Report lines whose "..." and "!..!..!..!..!.." are overdrawn with the
// squares they speak of.
constexpr std::string_view kEmptySquares = "Impossibility : empty squares : ... !";
constexpr std::string_view kShadedSquares = "from such a square:  !..!..!..!..!..";

void SetSquareValue(int x, int y, LetterMask candidates) {
  const int count = LetterCount(candidates);
  if (count == 1) {
    grid.squareValue[x][y] = static_cast<uint8_t>('A' + std::countr_zero(candidates));
  } else {
    grid.squareValue[x][y] = static_cast<uint8_t>(count);
    if (count == 0) grid.deadSquare = true;
  }
}

void ReinitialiseEmptySquares() {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (grid.squareValue[x][y] == 0) ReinitialiseSquare(x, y);
    }
  }
}

NarrowingState LoadState(const BoardValue& board) {
  NarrowingState state;
  state.candidate = board.letters;
  // A black square's supports are never cleared, only added to by a slot
  // that runs over it.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!grid.blackSquare[x][y]) continue;
      state.across[SquareAt(x, y)] = MaskOf(grid.acrossSupport[x][y]);
      state.down[SquareAt(x, y)] = MaskOf(grid.downSupport[x][y]);
    }
  }
  return state;
}

// The grid's sets, values and drawing after a pass. After the first pass of
// a test, `stored` is the state the grid was last given: only the sets that
// differ from it are stored, and only the squares whose set changed are drawn
// again, which leaves the grid and the screen as storing and drawing them all.
void StorePass(const NarrowingState& state, const NarrowingState* stored) {
  const auto changed = [&](const BoardMasks NarrowingState::*masks, int at) {
    return stored == nullptr || (stored->*masks)[at] != (state.*masks)[at];
  };
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const int at = SquareAt(x, y);
      if (changed(&NarrowingState::across, at)) {
        StoreMask(state.across[at], grid.acrossSupport[x][y]);
      }
      if (changed(&NarrowingState::down, at)) StoreMask(state.down[at], grid.downSupport[x][y]);
      if (grid.blackSquare[x][y]) continue;
      if (changed(&NarrowingState::previous, at)) {
        StoreMask(state.previous[at], grid.previousCandidate[x][y]);
      }
      if (!changed(&NarrowingState::candidate, at)) continue;
      StoreMask(state.candidate[at], grid.candidate[x][y]);
      SetSquareValue(x, y, state.candidate[at]);
      DrawSquare(x, y);
    }
  }
  grid.gridInProgress = true;
}

void WriteCharacters(uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) Con().WriteChar(ch);
}

// The five shadings of squares with several letters, over "!..!..!..!..!..".
void WriteShadingSamples() {
  Console& con = Con();
  con.MoveTo(MessageColumn(static_cast<int>(kShadedSquares.find('!'))), MessageRow(2));
  con.SetTextColour(settings.ink[manyLettersColour]);
  WriteCharacters(kFullBlock, 3);
  con.SetBackground(settings.paper[middleLettersColour]);
  WriteCharacters(kLightShade, 3);
  con.SetTextColour(settings.ink[middleLettersColour]);
  WriteCharacters(kFullBlock, 3);
  con.SetBackground(settings.paper[fewLettersColour]);
  WriteCharacters(kLightShade, 3);
  con.SetTextColour(settings.ink[fewLettersColour]);
  WriteCharacters(kFullBlock, 3);
}

}  // namespace

bool RunCreationPasses(KeysDuringPasses keys) {
  ReinitialiseEmptySquares();
  grid.deadSquare = false;
  const BoardValue board = GridBoard();
  const WordsByLength words = StoredWords();
  NarrowingState state = LoadState(board);
  NarrowingState stored;
  bool first = true;
  bool dead = false;
  do {
    if (keys == KeysDuringPasses::Dropped) DropWaitingKeys();
    dead = NarrowingPass(board, words, GridSlotCache(), state);
    StorePass(state, first ? nullptr : &stored);
    stored = state;
    first = false;
  } while (!dead && !WhiteSetsUnchanged(board, state));
  return !dead;
}

void RunCreationTest() {
  RunCreationPasses();
  ShowTestReport();
  WaitUntilKeyWaiting();
  ClearMessagePanel();
}

void ComputeSquareValue(int x, int y) {
  SetSquareValue(x, y, MaskOf(grid.candidate[x][y]));
}

bool CandidatesUnchanged() {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (grid.blackSquare[x][y]) continue;
      for (int letter = 'A'; letter <= 'Z'; ++letter) {
        if (grid.candidate[x][y][letter] != grid.previousCandidate[x][y][letter]) return false;
      }
    }
  }
  return true;
}

bool IsGridComplete() {
  return GridComplete(grid);
}

void ShowTestReport() {
  OpenMessagePanel();
  if (grid.deadSquare) {
    WriteMessageLine(1, kEmptySquares);
    WriteMessageLine(2, "You have to (re-)modify some squares.");
    // An empty square as the board shows it.
    Con().SetTextColour(settings.ink[emptySquareColour]);
    Con().MoveTo(MessageColumn(static_cast<int>(kEmptySquares.find("..."))), MessageRow(1));
    WriteCharacters(kFullBlock, 3);
  } else if (IsGridComplete()) {
    WriteMessageLine(1, "It's over. Copy out your grid");
    WriteMessageLine(2, "before giving it up!");
  } else {
    WriteMessageLine(1, "To go on, remove at least one letter");
    WriteMessageLine(2, kShadedSquares);
    WriteShadingSamples();
  }
  RestoreStartAttr();
  DrawKeyLegend();
}

}  // namespace tav
