#include "editor/fill_key.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "editor/board_display.h"
#include "editor/creation_test.h"
#include "editor/editor_panels.h"
#include "editor/grid_document.h"
#include "editor/kept_grid.h"
#include "editor/why_no_fill.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "solver/fill_variety.h"
#include "solver/slots.h"

namespace tav {

namespace {

constexpr Hundredths kSearchLimit = std::chrono::seconds(60);
constexpr Hundredths kRefreshEvery(10);

// The question on the two message lines: in one line it would run past the
// message panel into the legend.
constexpr std::string_view kQuestion = "This filling of the grid ?";
constexpr std::string_view kAnswers = "( Y )es / ( N )o";

// A message in the message panel, then the key legend.
void ShowMessage(std::string_view first, std::string_view second) {
  ShowInMessagePanel(first, second);
  DrawKeyLegend();
}

// The message stays until a key, which only dismisses it: a key pressed to
// see the message go must not type a letter or leave the editor. F2 still
// keeps the grid.
void ShowUntilKeyTaken(std::string_view first, std::string_view second) {
  ShowMessage(first, second);
  GetKey();
  ClearMessagePanel();
  KeepGridIfF2Taken();
}

void ShowNoFreeSquare() {
  WarningSignal();
  ShowUntilKeyTaken("The grid has no free square", "");
}

// The creation test found an empty square: its own report, whose key is the
// next command as after F10. Keys typed before the report would dismiss it
// unseen, so they go, as F10 drops the keys typed during its passes.
void ShowCreationTestImpossibility() {
  DropWaitingKeys();
  ShowTestReport();
  WaitUntilKeyWaiting();
  ClearMessagePanel();
}

// The squares that show no letter take their sets from the board shown, so
// that the creation test that follows narrows from what the board shows; an
// empty square is left for the test to re-initialise.
void StartFromShownLetters(const BoardValue& shown) {
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const uint8_t value = grid.squareValue[x][y];
      if (grid.blackSquare[x][y] || value == 0 || (value >= 'A' && value <= 'Z')) continue;
      StoreMask(shown.letters[SquareAt(x, y)], grid.candidate[x][y]);
      ComputeSquareValue(x, y);
    }
  }
}

struct SearchRun {
  FillResult result;
  long seconds = 0;
  bool keyTaken = false;  // a key stopped the search
};

void ShowElapsed(Hundredths elapsed) {
  const long hundredths = elapsed.count();
  char figure[32];
  std::snprintf(figure, sizeof figure, "%ld.%ld s   ", hundredths / 100, hundredths / 10 % 10);
  SetPair(secondColour);
  WriteMessageLine(2, figure);
  RestoreStartAttr();
}

// The search on the board as the creation test left it, stopped by a key
// (taken) or by the time limit. A key already waiting stops it at once.
SearchRun SearchFill(const BoardValue& board, FillOptions options) {
  ShowInMessagePanel("Filling the grid ... press any key to stop", "");
  ShowElapsed(Hundredths(0));
  SearchRun run;
  if (Con().KeyWaiting()) {
    GetKey();
    run.keyTaken = true;
    return run;
  }
  const TimeOfDay start = Con().Now();
  Hundredths lastShown(0);
  Hundredths elapsed(0);
  bool keyPressed = false;
  options.stop = [&](const FillProgress&) {
    // A look for a key is a read without waiting, small beside a choice.
    elapsed = ElapsedSince(start);
    if (elapsed - lastShown >= kRefreshEvery) {
      ShowElapsed(elapsed);
      lastShown = elapsed;
    }
    keyPressed = Con().KeyWaiting();
    return keyPressed || elapsed >= kSearchLimit;
  };
  run.result = FindFill(board, StoredWords(), options);
  if (keyPressed) GetKey();
  run.keyTaken = keyPressed;
  run.seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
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

void PutBack(const Grid& before) {
  grid = before;
  DrawAllSquares();
  ClearMessagePanel();
  DrawKeyLegend();
}

std::string StoppedMessage(const SearchRun& run) {
  const bool byKey =
      std::chrono::seconds(run.seconds) < kSearchLimit;  // the time limit, or else a key
  return (byKey ? "Stopped by a key after " : "No filling found: stopped after ") +
         std::to_string(run.seconds) + " s";
}

// The first search found nothing. Stopped, the board stays as the creation
// test left it; where no fill exists, the slots in conflict are shown and
// the key that dismisses them puts the board back as it was before key 8.
void ShowNoFill(const SearchRun& run, const BoardValue& given, const Grid& beforeKey) {
  if (run.result.outcome == FillOutcome::Impossible) {
    WarningSignal();
    ShowMessage("No filling of the grid is possible", "with these words");
    ShowWhyNoFill(given);
    PutBack(beforeKey);
    KeepGridIfF2Taken();
  } else {
    ShowUntilKeyTaken(StoppedMessage(run), "");
  }
}

// A search after N found nothing: the last fill shown stays on the board and
// its question comes back.
void ShowNoOtherFill(const SearchRun& run) {
  if (run.result.outcome == FillOutcome::Impossible) {
    WarningSignal();
    ShowUntilKeyTaken("No other filling of the grid", "differing in a third of its squares");
  } else {
    ShowUntilKeyTaken(StoppedMessage(run), "");
  }
}

enum class Answer { Yes, No, Escape };

void ShowFillQuestion() {
  OpenMessagePanel();
  WriteMessageLine(1, kQuestion);
  WriteMessageLine(2, kAnswers);
  KeyLabelAt(MessageColumn(static_cast<int>(kAnswers.find("( Y")) + 1), MessageRow(2), " Y ");
  KeyLabelAt(MessageColumn(static_cast<int>(kAnswers.find("( N")) + 1), MessageRow(2), " N ");
  RestoreStartAttr();
  DrawKeyLegend();
}

// F2 keeps the grid as it was before the key, the fill on show not being
// taken yet, and the question comes back.
Answer AskAboutFill() {
  ShowFillQuestion();
  for (;;) {
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'Y') return Answer::Yes;
    if (answer == 'N') return Answer::No;
    if (kit.lastKey == kEscape) return Answer::Escape;
    if (kit.lastKey == 0 && kit.lastScan == kScanF2) {
      KeepGridOnDisk();
      ShowFillQuestion();
    }
  }
}

// Y: the fill's letters stay as typed letters, and the creation test on the
// full grid says so; the key that dismisses its report is the next command,
// as after F10.
void KeepFill() {
  ClearEditorPanels();
  RunCreationPasses();
  ShowTestReport();
  WaitUntilKeyWaiting();
  ClearMessagePanel();
}

}  // namespace

FillOptions FillKeyOptions(const BoardValue& given, const std::vector<FillLetters>& shown) {
  FillOptions options;
  options.seed = static_cast<uint32_t>(shown.size()) + 1;
  options.exclude = shown;
  if (!shown.empty()) options.viable = DiffersFromEach(given, shown);
  return options;
}

namespace {

// Key 8 past its first check: the creation test, then fills shown one by one
// until one is taken or the user goes back to the grid as it was.
void ProposeFills(const Grid& beforeKey) {
  const BoardValue given = ShownBoard();
  ClearEditorPanels();
  DrawKeyLegend();
  StartFromShownLetters(given);
  if (!RunCreationPasses(KeysDuringPasses::Kept)) {
    ShowCreationTestImpossibility();
    return;
  }
  const BoardValue tested = GridBoard();
  std::vector<FillLetters> shown;
  for (;;) {
    const SearchRun run = SearchFill(tested, FillKeyOptions(given, shown));
    // F2 that stopped the search keeps the grid as it was before the key,
    // and says so instead of the stop.
    const bool keptByF2 = run.keyTaken && KeepGridIfF2Taken();
    if (run.result.outcome == FillOutcome::Filled) {
      ShowFill(run.result.letters);
      shown.push_back(run.result.letters);
    } else if (shown.empty()) {
      if (!keptByF2) ShowNoFill(run, given, beforeKey);
      return;
    } else if (!keptByF2) {
      ShowNoOtherFill(run);
    }
    switch (AskAboutFill()) {
      case Answer::Yes:
        gridDocument.beforeProposal.reset();  // the fill is the user's now
        gridDocument.userSet = true;
        KeepFill();
        return;
      case Answer::No:
        continue;
      case Answer::Escape:
        PutBack(beforeKey);
        return;
    }
  }
}

}  // namespace

void FillFreeSquares() {
  if (IsGridComplete()) {  // no free square: every white one shows a letter
    ShowNoFreeSquare();
    return;
  }
  // Until the key is done, a stop from outside keeps the grid as it was, not
  // a fill the user has not taken; a stop unwinds past the reset below.
  const Grid beforeKey = grid;
  gridDocument.beforeProposal = beforeKey;
  ProposeFills(beforeKey);
  gridDocument.beforeProposal.reset();
}

}  // namespace tav
