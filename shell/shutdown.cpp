/*
 * Decides whether the program may end: Shutdown asks about a grid in progress, writes changed
 * words and clears the screen, or goes back to the editor.
 */
#include "shell/shutdown.h"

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

// True when the user gives the grid up.
bool GiveUpGrid() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WarningSignal();
  WriteAt(15, 15, "Giving up the processing grid ?   (   )o  / (   )es");
  KeyLabelAt(50, 15, " N ");
  KeyLabelAt(60, 15, " Y ");
  RestoreStartAttr();
  for (;;) {
    GetKey();
    // Folded to upper case so that n and y answer too; other keys just wait again.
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
    // On N, control goes to the editor before the word file is written here; changed words wait
    // for a later exit.
    if (grid.gridInProgress && !GiveUpGrid()) {
      RunGridEditor(EditorForm::DeclinedExit);
      return false;
    }
    if (wordStore.wordFileChanged) WriteWordFile();
  }
  ClearForExit();
  return true;
}

void ClearForExit() {
  RestoreStartAttr();
  Con().Clear();
}

}  // namespace tav
