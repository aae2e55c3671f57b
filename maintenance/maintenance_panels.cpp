/*
 * Draws the right-hand areas of the maintenance screen for mode 0, the menu, and the typing modes
 * 1 to 3. The areas are separate boxes, so one can be redrawn without the others. MessagePanel
 * paints over everything around the input box, waits for Return and rebuilds the areas from the
 * mode. The mode, the typed word and the page limits come from the shared maintenance record.
 */
#include <string>

#include "kit/kit.h"
#include "kit/signals.h"
#include "maintenance/maintenance.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav {

namespace {

int InputBoxPair(int mode) {
  return mode == 2 ? warningColour : firstColour;
}

// The page on the screen stops short of the end of the file.
bool FileGoesOnAfterPage() {
  // A page that is not full has kEndMarker in lastShown, which sorts after every word, so the
  // answer is false. It is also false when the 18th word is lastWord itself.
  return WordBefore(maintenance.lastShown, wordStore.lastWord);
}

void MenuEntries() {
  WriteAt(40, 6, "Record  a  word");
  WriteAt(40, 8, "Remove  a  word");
  WriteAt(40, 10, "Display a word and the following");
  WriteAt(34, 12, "Save the file of words :    ....");
  // Labels follow all the plain texts because KeyLabelAt leaves its own pair in force.
  KeyLabelAt(34, 6, " 1 ");
  KeyLabelAt(34, 8, " 2 ");
  KeyLabelAt(34, 10, " 3 ");
  KeyLabelAt(62, 12, " F2 ");
}

}  // namespace

void MaintenanceMenuPanel(int mode) {
  FillBox(31, 5, 78, 13, secondColour, false);
  switch (mode) {
    case 0:
      MenuEntries();
      break;
    case 1:
      WriteAt(42, 11, "YOU ARE RECORDING A WORD");
      break;
    case 2:
      WriteAt(43, 10, "*****  CAUTION !  *****");
      WriteAt(43, 12, "YOU ARE REMOVING A WORD");
      break;
    default:
      WriteAt(36, 11, "Display the file of words from :");
      break;
  }
  RestoreStartAttr();
}

void MaintenanceHelpPanel(int mode) {
  // This strip lies to the right of the input box, which stops at column 75. MessagePanel
  // recolours it, so it is repainted here.
  FillBox(76, 14, 78, 18, secondColour, true);
  FillBox(31, 19, 78, 24, secondColour, false);
  const bool pagingHelp = FileGoesOnAfterPage();
  if (pagingHelp) {
    WriteAt(34, 20, "Display the file of words: you can also");
    WriteAt(34, 21, "use  the ---- key  and the -------- key");
  }
  WriteAt(40, 23, std::string("Come back to the ") + (mode == 0 ? "main menu" : "preceding menu"));
  // Held back until the text of row 23 is written, which would otherwise take the label colours.
  // The labels cover the dashes of row 21: 34 + 9 = 43 and 34 + 27 = 61.
  if (pagingHelp) {
    KeyLabelAt(43, 21, "Down");
    KeyLabelAt(61, 21, "PageDown");
  }
  KeyLabelAt(34, 23, " 9 ");
  RestoreStartAttr();
}

// Leaves the box's pair in force: the typing loop writes the word in it.
void WordInputBox() {
  FillBox(31, 14, 75, 18, InputBoxPair(maintenance.maintenanceMode), false);
  WriteAt(52, 16, maintenance.typedWord);
}

void MessagePanel() {
  const int mode = maintenance.maintenanceMode;
  WarningSignal();
  // The opposite colour of the input box.
  const int pair = mode == 2 ? firstColour : warningColour;
  FillBox(31, 5, 78, 13, pair, false);
  FillBox(31, 19, 78, 24, pair, false);
  FillBox(76, 14, 78, 18, pair, false);
  WriteAt(40, 6, maintenance.messageLines[0]);
  WriteAt(40, 10, maintenance.messageLines[1]);
  WriteAt(52, 8, maintenance.typedWord);
  WriteAt(40, 12, maintenance.messageLines[2]);
  WriteAt(40, 23, "Press the -xxxxxx- key to go on");
  KeyLabelAt(50, 23, " Return ");
  RestoreStartAttr();
  WaitForReturn();
  MaintenanceMenuPanel(mode);
  WordInputBox();
  MaintenanceHelpPanel(mode);
}

}  // namespace tav
