/*
 * Ends the session or hands it back to the grid editor. A refusal to give up the grid returns
 * before this code writes anything; otherwise the grid is saved, then the words, and the screen is
 * cleared last.
 */
#include "shell/shutdown.h"

#include <optional>
#include <string>

#include "console/fatal.h"
#include "editor/editor_panels.h"
#include "editor/grid_document.h"
#include "editor/grid_editor.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "kit/title.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// The most of a file's name the line under the question shows.
constexpr size_t kShownNameWidth = 40;

// True when the user gives the grid up.
bool GiveUpGrid() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WarningSignal();
  WriteAt(15, 15, "Giving up the processing grid ?   (   )o  / (   )es");
  // Giving up loses nothing kept on disk.
  if (const std::optional<std::string> file = FileHoldingGrid()) {
    WriteAt(15, 17, "The grid is kept in " + FittedText(*file, kShownNameWidth));
  }
  KeyLabelAt(50, 15, " N ");
  KeyLabelAt(60, 15, " Y ");
  RestoreStartAttr();
  for (;;) {
    // Keys other than N and Y, in either case, are ignored and the wait goes on.
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'N') return false;
    if (answer == 'Y') return true;
  }
}

}  // namespace

bool Shutdown() {
  if (wordStore.wordFileChanged || grid.gridInProgress) {
    RestoreStartAttr();
    Con().Clear();
    TitleBanner();
    // When only the word file has changed, no question is asked and control falls through to the
    // writing below.
    if (grid.gridInProgress && !GiveUpGrid()) {
      RunGridEditor(EditorForm::DeclinedExit);
      return false;
    }
  }
  KeepGridThenWords(WriteWordFile);
  ClearForExit();
  return true;
}

void KeepGridThenWords(const std::function<void()>& writeWords) {
  std::optional<FatalError> gridFailure;
  try {
    KeepChangedGrid();
  } catch (const FatalError& failure) {
    // Held until the words have had their turn, so a failed grid write does not cost the user the
    // changed word file.
    gridFailure = failure;
  }
  if (wordStore.wordFileChanged) writeWords();
  if (gridFailure) throw *gridFailure;
}

void ClearForExit() {
  RestoreStartAttr();
  Con().Clear();
}

}  // namespace tav
