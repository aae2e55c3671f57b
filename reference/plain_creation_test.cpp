/*
 * Narrows the letters that each white square can still hold, pass after pass, until a pass changes
 * nothing or a square has no letter left. A pass copies the candidates, marks the letters of every
 * word that fits a slot, and keeps the letters marked both across and down. The run reads the slot
 * lengths without computing them, so PlainComputeSlotLengths must come first whenever black
 * squares or fixed letters have changed. The sweep hands the current word and slot to the matchers
 * through file-level variables, so a matcher works only from within the sweep.
 */
#include "reference/plain_creation_test.h"

#include <cstdint>

#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "kit/kit.h"
#include "words/word_store.h"

namespace tav::plain {

namespace {

// Matching scratch shared by the sweep and the matchers.
int16_t wordIndex = 0;
// Coordinates of the eight squares from the current start; entry k - 1 goes with letter k. From a
// start at 9 they run up to 16, but a matcher of length L reads only the first L, which lie inside
// the slot.
uint8_t slotColumns[8];
uint8_t slotRows[8];
int secondSweepLine = 0;  // the column or row of a slot of 9

uint8_t Letter(int length, int k) {
  return static_cast<uint8_t>(wordStore.Word(length, wordIndex)[k - 1]);
}

// Down slots of 2 to 8 squares starting at column x.
template <int L>
void MatchDown(int x) {
  // The whole word is checked before anything is marked, so a word that fails on its last letter
  // leaves no support behind.
  for (int k = 1; k <= L; ++k) {
    if (!grid.candidate[x][slotRows[k - 1]][Letter(L, k)]) return;
  }
  for (int k = 1; k <= L; ++k) grid.downSupport[x][slotRows[k - 1]][Letter(L, k)] = true;
}

// Across slots of 2 to 8 squares starting in row y.
template <int L>
void MatchAcross(int y) {
  for (int k = 1; k <= L; ++k) {
    if (!grid.candidate[slotColumns[k - 1]][y][Letter(L, k)]) return;
  }
  for (int k = 1; k <= L; ++k) grid.acrossSupport[slotColumns[k - 1]][y][Letter(L, k)] = true;
}

// A slot of 9 begins at 1, so k is both the letter's place and the row, and slotRows is not
// needed.
void MatchDown9() {
  const int x = secondSweepLine;
  for (int k = 1; k <= 9; ++k) {
    if (!grid.candidate[x][k][Letter(9, k)]) return;
  }
  for (int k = 1; k <= 9; ++k) grid.downSupport[x][k][Letter(9, k)] = true;
}

void MatchAcross9() {
  const int y = secondSweepLine;
  for (int k = 1; k <= 9; ++k) {
    if (!grid.candidate[k][y][Letter(9, k)]) return;
  }
  for (int k = 1; k <= 9; ++k) grid.acrossSupport[k][y][Letter(9, k)] = true;
}

using Matcher = void (*)(int);
// Indexed by slot length; the sweep asks only for 2 to 8, so the two null entries are not called.
constexpr Matcher kDownMatchers[9] = {nullptr,      nullptr,      MatchDown<2>,
                                      MatchDown<3>, MatchDown<4>, MatchDown<5>,
                                      MatchDown<6>, MatchDown<7>, MatchDown<8>};
constexpr Matcher kAcrossMatchers[9] = {nullptr,        nullptr,        MatchAcross<2>,
                                        MatchAcross<3>, MatchAcross<4>, MatchAcross<5>,
                                        MatchAcross<6>, MatchAcross<7>, MatchAcross<8>};

// Stores each slot's length at its first square and 0 at the others, for one column or row. With a
// black square at 4 alone, square 1 gets 3 and square 5 gets 5.
void ComputeLineLengths(bool down, int fixedAt) {
  bool line[11];
  // The borders count as black, so a slot can start at 1 and the search for its end stops at 9.
  line[0] = true;
  line[10] = true;
  for (int p = 1; p <= 9; ++p) {
    if (down) {
      line[p] = grid.blackSquare[fixedAt][p];
      grid.downLength[fixedAt][p] = 0;
    } else {
      line[p] = grid.blackSquare[p][fixedAt];
      grid.acrossLength[p][fixedAt] = 0;
    }
  }
  for (int p = 1; p <= 9; ++p) {
    if (line[p] || !line[p - 1]) continue;
    int c = p;
    bool allFixed = down ? grid.fixedLetter[fixedAt][p] : grid.fixedLetter[p][fixedAt];
    while (!line[c + 1]) {
      ++c;
      if (!(down ? grid.fixedLetter[fixedAt][c] : grid.fixedLetter[c][fixedAt])) allFixed = false;
    }
    // A slot whose letters are all fixed keeps length 0, so no word is tried in it.
    if (allFixed) continue;
    if (down) {
      grid.downLength[fixedAt][p] = static_cast<uint8_t>(c - p + 1);
    } else {
      grid.acrossLength[p][fixedAt] = static_cast<uint8_t>(c - p + 1);
    }
  }
}

}  // namespace

void PlainComputeSlotLengths() {
  for (int x = 1; x <= 9; ++x) ComputeLineLengths(true, x);
  for (int y = 1; y <= 9; ++y) ComputeLineLengths(false, y);
}

// Matchers only add support, so the support arrays must be cleared before this is called.
void PlainMatchAllSlots() {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (grid.blackSquare[x][y]) continue;
      for (int i = 0; i <= 7; ++i) {
        slotColumns[i] = static_cast<uint8_t>(x + i);
        slotRows[i] = static_cast<uint8_t>(y + i);
      }
      for (int L = 2; L <= 8; ++L) {
        if (grid.downLength[x][y] == L) {
          for (wordIndex = 1; wordIndex <= wordStore.wordCount[L]; ++wordIndex) {
            kDownMatchers[L](x);
          }
        }
        if (grid.acrossLength[x][y] == L) {
          for (wordIndex = 1; wordIndex <= wordStore.wordCount[L]; ++wordIndex) {
            kAcrossMatchers[L](y);
          }
        }
      }
    }
  }
  // Only row 1 can start a down slot of 9 and only column 1 an across one; i is the column for the
  // first and the row for the second.
  for (int i = 1; i <= 9; ++i) {
    secondSweepLine = i;
    if (!grid.blackSquare[i][1] && grid.downLength[i][1] == 9) {
      for (wordIndex = 1; wordIndex <= wordStore.wordCount[9]; ++wordIndex) MatchDown9();
    }
    if (!grid.blackSquare[1][i] && grid.acrossLength[1][i] == 9) {
      for (wordIndex = 1; wordIndex <= wordStore.wordCount[9]; ++wordIndex) MatchAcross9();
    }
  }
}

void PlainComputeSquareValue(int x, int y) {
  int count = 0;
  int lastFound = 0;
  for (int L = 'A'; L <= 'Z'; ++L) {
    if (grid.candidate[x][y][L]) {
      ++count;
      lastFound = L;
    }
  }
  // One value holds two things: the letter's code when a single letter is left, otherwise the
  // count. Only E left gives 69, three letters give 3; counts stop at 26, below 'A' at 65, so the
  // two cannot be confused.
  if (count == 1) {
    grid.squareValue[x][y] = static_cast<uint8_t>(lastFound);
  } else {
    grid.squareValue[x][y] = static_cast<uint8_t>(count);
    // Set here but not cleared; the run clears it before its first pass.
    if (count == 0) grid.deadSquare = true;
  }
}

bool PlainCandidatesUnchanged() {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      if (grid.blackSquare[x][y]) continue;
      for (int L = 'A'; L <= 'Z'; ++L) {
        if (grid.candidate[x][y][L] != grid.previousCandidate[x][y][L]) return false;
      }
    }
  }
  return true;
}

void PlainRunCreationTest() {
  for (int x = 1; x <= 9; ++x) {
    for (int y = 1; y <= 9; ++y) {
      // No word fits through a square without candidates, so squares emptied by an earlier run are
      // reset first.
      if (grid.squareValue[x][y] == 0) ReinitialiseSquare(x, y);
    }
  }
  grid.deadSquare = false;
  for (;;) {
    while (Con().KeyWaiting()) GetKey();
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (grid.blackSquare[x][y]) continue;
        for (int L = 'A'; L <= 'Z'; ++L) {
          grid.previousCandidate[x][y][L] = grid.candidate[x][y][L];
          grid.acrossSupport[x][y][L] = false;
          grid.downSupport[x][y][L] = false;
        }
        // A slot of one square has no word to match, so every letter is supported and the crossing
        // slot alone decides.
        if (grid.downLength[x][y] == 1) {
          for (int L = 'A'; L <= 'Z'; ++L) grid.downSupport[x][y][L] = true;
        }
        if (grid.acrossLength[x][y] == 1) {
          for (int L = 'A'; L <= 'Z'; ++L) grid.acrossSupport[x][y][L] = true;
        }
      }
    }
    PlainMatchAllSlots();
    for (int x = 1; x <= 9; ++x) {
      for (int y = 1; y <= 9; ++y) {
        if (grid.blackSquare[x][y]) continue;
        if (grid.fixedLetter[x][y]) {
          // A fixed square keeps its candidates without any support, which it may lack when its
          // slot was skipped as all fixed.
          grid.candidate[x][y] = grid.previousCandidate[x][y];
        } else {
          for (int L = 'A'; L <= 'Z'; ++L) {
            // Across support for A and E with down support for E and O leaves only E.
            grid.candidate[x][y][L] = grid.acrossSupport[x][y][L] && grid.downSupport[x][y][L];
          }
        }
        PlainComputeSquareValue(x, y);
        DrawSquare(x, y);
      }
    }
    grid.gridInProgress = true;
    // Tested after the full sweep, so every square is recomputed and drawn even when one is dead.
    if (grid.deadSquare) break;
    if (PlainCandidatesUnchanged()) break;
  }
  ShowTestReportUntilKey();
}

}  // namespace tav::plain
