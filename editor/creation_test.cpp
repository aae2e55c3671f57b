#include "editor/creation_test.h"

#include <string>

#include "console/cp437.h"
#include "editor/board_display.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "kit/kit.h"
#include "solver/letter_mask.h"
#include "solver/slot_sweep.h"
#include "solver/slots.h"

namespace tav {

namespace {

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

void DropWaitingKeys() {
  while (Con().KeyWaiting()) GetKey();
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

// The grid's sets, values and drawing after a pass.
void StorePass(const NarrowingState& state) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const int at = SquareAt(x, y);
      StoreMask(state.across[at], grid.acrossSupport[x][y]);
      StoreMask(state.down[at], grid.downSupport[x][y]);
      if (grid.blackSquare[x][y]) continue;
      StoreMask(state.candidate[at], grid.candidate[x][y]);
      StoreMask(state.previous[at], grid.previousCandidate[x][y]);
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
  con.MoveTo(29, 23);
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
  bool dead = false;
  do {
    if (keys == KeysDuringPasses::Dropped) DropWaitingKeys();
    dead = NarrowingPass(board, words, GridSlotCache(), state);
    StorePass(state);
  } while (!dead && !WhiteSetsUnchanged(board, state));
  return !dead;
}

void RunCreationTest() {
  RunCreationPasses();
  ShowTestReport();
  WaitUntilKeyWaiting();
  FillBox(3, 21, 49, 24, secondColour, true);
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
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const int value = grid.squareValue[x][y];
      if (!grid.blackSquare[x][y] && (value < 'A' || value > 'Z')) return false;
    }
  }
  return true;
}

void ShowTestReport() {
  FillBox(3, 21, 49, 24, secondColour, false);
  if (grid.deadSquare) {
    WriteAt(8, 22, "Impossibility : empty squares : ... !");
    WriteAt(8, 23, "You have to (re-)modify some squares.");
    // An empty square as the board shows it.
    Con().SetTextColour(settings.ink[emptySquareColour]);
    Con().MoveTo(40, 22);
    WriteCharacters(kFullBlock, 3);
  } else if (IsGridComplete()) {
    WriteAt(8, 22, "It's over. Copy out your grid");
    WriteAt(8, 23, "before giving it up!");
  } else {
    WriteAt(8, 22, "To go on, remove at least one letter");
    WriteAt(8, 23, "from such a square:  !..!..!..!..!..");
    WriteShadingSamples();
  }
  RestoreStartAttr();
  DrawKeyLegend();
}

}  // namespace tav
