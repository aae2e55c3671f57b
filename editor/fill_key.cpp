#include "editor/fill_key.h"

#include <cstdio>
#include <string>
#include <vector>

#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "solver/fill_search.h"
#include "solver/slots.h"

namespace tav {

namespace {

constexpr long kHundredthsPerDay = 24L * 3600 * 100;
constexpr long kSearchLimit = 60 * 100;  // hundredths
constexpr long kRefreshEvery = 10;       // hundredths

constexpr std::string_view kQuestion = "This filling of the grid ?   ( Y )es / ( N )o";
constexpr int kQuestionColumn = 5;

long Hundredths(const TimeOfDay& t) {
  return ((t.hours * 60L + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

void ClearMessagePanel() {
  FillBox(3, 21, 49, 24, secondColour, true);
}

// A message on rows 22 and 23 of the message panel, then the key legend.
void ShowMessage(std::string_view first, std::string_view second) {
  FillBox(3, 21, 49, 24, secondColour, false);
  WriteAt(8, 22, first);
  if (!second.empty()) WriteAt(8, 23, second);
  RestoreStartAttr();
  DrawKeyLegend();
}

// The message goes with the next key, which stays for the editor.
void ShowUntilKey(std::string_view first, std::string_view second) {
  ShowMessage(first, second);
  WaitUntilKeyWaiting();
  ClearMessagePanel();
}

struct SearchRun {
  FillResult result;
  long seconds = 0;
};

void ShowElapsed(long hundredths) {
  char figure[32];
  std::snprintf(figure, sizeof figure, "%ld.%ld s   ", hundredths / 100, hundredths / 10 % 10);
  SetPair(secondColour);
  WriteAt(8, 23, figure);
  RestoreStartAttr();
}

// The search on the board as the creation test left it, stopped by a key
// (taken) or by the time limit.
SearchRun SearchFill(const std::vector<FillLetters>& shown) {
  FillBox(3, 21, 49, 24, secondColour, false);
  WriteAt(8, 22, "Filling the grid ... press any key to stop");
  RestoreStartAttr();
  ShowElapsed(0);
  const long start = Hundredths(Con().Now());
  long lastShown = 0;
  long elapsed = 0;
  bool keyPressed = false;
  FillOptions options;
  options.exclude = shown;
  options.stop = [&](const FillProgress&) {
    // A look for a key is a read without waiting, small beside a choice.
    const long now = Hundredths(Con().Now());
    elapsed = (now - start + kHundredthsPerDay) % kHundredthsPerDay;
    if (elapsed - lastShown >= kRefreshEvery) {
      ShowElapsed(elapsed);
      lastShown = elapsed;
    }
    keyPressed = Con().KeyWaiting();
    return keyPressed || elapsed >= kSearchLimit;
  };
  SearchRun run;
  run.result = FindFill(GridBoard(), StoredWords(), options);
  if (keyPressed) GetKey();
  run.seconds = elapsed / 100;
  return run;
}

void ShowFill(const FillLetters& letters) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (grid.blackSquare[x][y]) continue;
      const uint8_t letter = static_cast<uint8_t>(letters[x][y]);
      for (int l = 'A'; l <= 'Z'; ++l) grid.candidate[x][y][l] = l == letter;
      grid.squareValue[x][y] = letter;
      DrawSquare(x, y);
    }
  }
}

enum class Answer { Yes, No, Escape };

Answer AskAboutFill() {
  FillBox(3, 21, 49, 24, secondColour, false);
  WriteAt(kQuestionColumn, 22, kQuestion);
  KeyLabelAt(kQuestionColumn + static_cast<int>(kQuestion.find("( Y")) + 1, 22, " Y ");
  KeyLabelAt(kQuestionColumn + static_cast<int>(kQuestion.find("( N")) + 1, 22, " N ");
  RestoreStartAttr();
  DrawKeyLegend();
  for (;;) {
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'Y') return Answer::Yes;
    if (answer == 'N') return Answer::No;
    if (kit.lastKey == kEscape) return Answer::Escape;
  }
}

void PutBack(const Grid& before) {
  grid = before;
  DrawAllSquares();
  ClearMessagePanel();
  DrawKeyLegend();
}

}  // namespace

void FillFreeSquares() {
  const Grid beforeKey = grid;
  ClearEditorPanels();
  if (!RunCreationPasses()) {
    ShowTestReport();
    WaitUntilKeyWaiting();
    ClearMessagePanel();
    return;
  }
  const Grid tested = grid;
  std::vector<FillLetters> shown;
  for (;;) {
    const SearchRun run = SearchFill(shown);
    if (run.result.outcome == FillOutcome::Impossible) {
      WarningSignal();
      ShowUntilKey("No filling of the grid is possible", "with these words");
      return;
    }
    if (run.result.outcome == FillOutcome::Stopped) {
      ShowUntilKey("No filling found: stopped after " + std::to_string(run.seconds) + " s", "");
      return;
    }
    ShowFill(run.result.letters);
    shown.push_back(run.result.letters);
    switch (AskAboutFill()) {
      case Answer::Yes:
        ClearEditorPanels();
        RunCreationTest();
        return;
      case Answer::No:
        grid = tested;
        DrawAllSquares();
        continue;
      case Answer::Escape:
        PutBack(beforeKey);
        return;
    }
  }
}

}  // namespace tav
