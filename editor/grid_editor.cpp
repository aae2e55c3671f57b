#include "editor/grid_editor.h"

#include <string_view>

#include "editor/black_squares_screen.h"
#include "editor/board_display.h"
#include "editor/clue_sheet.h"
#include "editor/creation_test.h"
#include "editor/editor_commands.h"
#include "editor/editor_panels.h"
#include "editor/fill_key.h"
#include "editor/grid_document.h"
#include "editor/grid_shelf.h"
#include "editor/kept_grid.h"
#include "editor/word_suggestions.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_model.h"
#include "grid/grid_owner.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "kit/title.h"
#include "solver/slots.h"
#include "words/word_store.h"

namespace tav {

namespace {

// Key 7's question, written one column into the first message line and
// running on into the legend panel; the F5 label covers its "....".
constexpr std::string_view kGiveUpQuestion =
    "Confirm the giving up of the processing grid by pressing .... ";
constexpr int kGiveUpColumn = MessageColumn(1);

void ShowWordFileTooSmall() {
  RefusalBox(15, "YOUR FILE TAVORINE.DIC DO NOT HOLD ENOUGH",
             "WORDS (AT LEAST FOR ONE LENGTH): IT'S NOT",
             "POSSIBLE TO USE IT FOR CREATING A GRID !!");
}

void ResumeGrid() {
  DrawBoardFrame();
  ClearEditorPanels();
  DrawAllSquares();
  DrawCursorMarks();
  FillBox(3, 21, 78, 24, secondColour, true);
  ShowTestReport();
}

// A new grid gets a file of its own, named before its first write, never
// one that another grid holds.
void NameNewGrid() {
  gridDocument.fileName = FreeGridFileName(gridDocument.newGridName);
  gridDocument.keptText.clear();
  gridDocument.userSet = false;
}

void StartNewGrid() {
  grid.text = CrosswordText{};  // the clues of a grid given up go with it
  NameNewGrid();
  DrawBoardFrame();
  ClearEditorPanels();
  ProposeBlackSquares();
  grid.cursorX = 1;
  grid.cursorY = 1;
  grid.deadSquare = false;
  DrawKeyLegend();
  DrawCursorMarks();
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!grid.blackSquare[x][y]) ReinitialiseSquare(x, y);
      DrawSquare(x, y);
    }
  }
  ComputeSlotLengths();
  SetPair(secondColour);
  WriteMessageLine(1, "Advice: you can start putting from");
  WriteMessageLine(2, "eight to eleven letters.");
  RestoreStartAttr();
  // The key that dismisses the advice is the first command.
  WaitUntilKeyWaiting();
  ClearMessageLines();
}

// Draws no squares itself; the first pass of `EditingLoop` does that.
void ResumeAfterDeclinedExit() {
  RestoreStartAttr();
  Con().Clear();
  TitleBanner();
  DrawBoardFrame();
  DrawCursorMarks();
  ClearEditorPanels();
  DrawKeyLegend();
}

bool CursorOnBlackSquare() {
  return grid.blackSquare[grid.cursorX][grid.cursorY];
}

// Commands that need a white square under the cursor.
bool NeedsWhiteSquare(uint8_t key) {
  return key == '3' || key == '4' || key == '6' || IsLetter(key);
}

void SwitchDirection() {
  grid.downwards = !grid.downwards;
  DrawCursorMarks();
}

void ToggleBlackSquare() {
  const int x = grid.cursorX;
  const int y = grid.cursorY;
  if (grid.blackSquare[x][y]) {
    grid.blackSquare[x][y] = false;
    ReinitialiseSquare(x, y);
  } else {
    // The letter sets stay as they are; they come back re-initialised.
    grid.blackSquare[x][y] = true;
  }
  // The slots change with either turn of the square, so their lengths are computed again.
  ComputeSlotLengths();
}

// Keeps the letter set and the shown value in step: the set shrinks to the one letter typed. The
// cursor then moves on in the typing direction but stays put at `kBoardSize`. It may land on a
// black square, where `CarryOutCommand` refuses the next letter.
void TypeLetter(uint8_t key) {
  const uint8_t letter = UpperCase(key);
  auto& square = grid.candidate[grid.cursorX][grid.cursorY];
  for (int l = 'A'; l <= 'Z'; ++l) square[l] = false;
  square[letter] = true;
  grid.squareValue[grid.cursorX][grid.cursorY] = letter;
  if (!grid.downwards && grid.cursorX < kBoardSize) {
    ++grid.cursorX;
    DrawCursorMarks();
  }
  if (grid.downwards && grid.cursorY < kBoardSize) {
    ++grid.cursorY;
    DrawCursorMarks();
  }
}

// Has no limits of its own: `EditorKeyAccepted` has already refused an arrow that would leave the
// board.
void MoveCursor(uint8_t scan) {
  switch (scan) {
    case kScanLeft:
      --grid.cursorX;
      break;
    case kScanRight:
      ++grid.cursorX;
      break;
    case kScanUp:
      --grid.cursorY;
      break;
    case kScanDown:
      ++grid.cursorY;
      break;
    default:
      return;
  }
  DrawCursorMarks();
}

// Key 7. True when the user confirms with F5: the grid is given up.
bool GiveUpConfirmed() {
  OpenEditorPanels();
  WarningSignal();
  WriteAt(kGiveUpColumn, MessageRow(1), kGiveUpQuestion);
  KeyLabelAt(kGiveUpColumn + static_cast<int>(kGiveUpQuestion.find("....")), MessageRow(1), " F5 ");
  GetKey();
  RestoreStartAttr();
  if (kit.lastScan == kScanF5) {
    grid.gridInProgress = false;
    gridDocument.userSet = false;
    return true;
  }
  FillBox(MessageColumn(), MessageRow(1),
          kGiveUpColumn + static_cast<int>(kGiveUpQuestion.size()) - 1, MessageRow(1), secondColour,
          true);
  // The question cleared the legend panel; the user gets the legend back at once.
  DrawKeyLegend();
  return false;
}

void ReadEditorKey() {
  do {
    GetKey();
  } while (!EditorKeyAccepted());
}

// Commands that set letters or black squares: a grid they touched is kept
// on the way out even before it is in progress.
bool SetsSquares(uint8_t key) {
  return key == '2' || key == '4' || key == '5' || key == '6' || IsLetter(key);
}

// Carries out the command just read; false when the user leaves the editor.
bool CarryOutCommand() {
  const uint8_t key = kit.lastKey;
  if (CursorOnBlackSquare() && NeedsWhiteSquare(key)) {
    WarningSignal();
    return true;
  }
  if (SetsSquares(key)) gridDocument.userSet = true;
  switch (key) {
    case '1':
      SwitchDirection();
      return true;
    case '2':
      ToggleBlackSquare();
      return true;
    case '3':
      ShowWordSuggestions();
      ClearEditorPanels();
      DrawKeyLegend();
      return true;
    case '4':
      ReinitialiseSlot();
      return true;
    case '5':
      SaveInputWords();
      return true;
    case '6':
      RemoveOneLetter();
      ClearEditorPanels();
      DrawKeyLegend();
      return true;
    case '7':
      return !GiveUpConfirmed();
    case '8':
      FillFreeSquares();
      return true;
    case '9':
      KeepGridOnLeaving();
      return false;
    case 0:
      if (kit.lastScan == kScanF10) {
        ClearEditorPanels();
        RunCreationTest();
      } else if (kit.lastScan == kScanF2) {
        KeepGridOnDisk();
      } else if (kit.lastScan == kScanF3) {
        RunClueSheet();
      } else {
        MoveCursor(kit.lastScan);
      }
      return true;
    default:
      TypeLetter(key);
      return true;
  }
}

void EditingLoop() {
  do {
    // Redrawing before each key lets commands such as `TypeLetter` and `ToggleBlackSquare` change
    // the grid without drawing the square.
    DrawAllSquares();
    ReadEditorKey();
  } while (CarryOutCommand());
}

}  // namespace

bool WordFileTooSmall() {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    // One short length is enough to refuse the file; a count equal to the minimum passes.
    if (wordStore.wordCount[length] < kMinimumWordCount[length]) return true;
  }
  return false;
}

bool EditorKeyAccepted() {
  if (kit.lastKey == kEscape) kit.lastKey = '9';
  const uint8_t key = kit.lastKey;
  const uint8_t scan = kit.lastScan;
  return key == '9' || (key >= '1' && key <= '8') || scan == kScanF10 || scan == kScanF2 ||
         scan == kScanF3 || IsLetter(key) || (scan == kScanLeft && grid.cursorX > 1) ||
         (scan == kScanRight && grid.cursorX < kBoardSize) ||
         (scan == kScanUp && grid.cursorY > 1) || (scan == kScanDown && grid.cursorY < kBoardSize);
}

void RunGridEditor(EditorForm form) {
  if (form == EditorForm::DeclinedExit) {
    ResumeAfterDeclinedExit();
  } else {
    RestoreStartAttr();
    Con().Clear();
    TitleBanner();
    if (WordFileTooSmall()) {
      ShowWordFileTooSmall();
      return;
    }
    // A grid whose keep failed on the way out is taken up again, not dropped
    // for the shelf.
    const bool resumed = grid.gridInProgress || GridNeedsKeeping();
    const ShelfChoice choice = resumed ? ShelfChoice::Continued : RunGridShelf();
    if (choice == ShelfChoice::Back) return;
    if (!resumed && choice != ShelfChoice::Empty) {
      // Away from the shelf, the grid is drawn on the screen as without it.
      RestoreStartAttr();
      Con().Clear();
      TitleBanner();
    }
    if (choice == ShelfChoice::Continued) {
      ResumeGrid();
    } else {
      StartNewGrid();
    }
  }
  EditingLoop();
}

}  // namespace tav
