#include "maintenance/maintenance_screen.h"

#include "console/console.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "kit/title.h"
#include "maintenance/maintenance.h"
#include "settings/settings.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// A file found unsorted at start can be neither changed nor written.
void RefuseUpdating() {
  StartTitledScreen();
  RefusalBox(18, "YOUR  FILE  OF  WORDS  IS  NOT  SORTED", "AND / OR  THERE  ARE   REPETITIONS  OF",
             "WORDS :  UPDATING  IS  NOT  POSSIBLE !");
}

void ShowMenu() {
  MaintenanceMenuPanel(0);
  FillBox(31, 14, 78, 18, secondColour, true);
  MaintenanceHelpPanel(0);
}

// F2: the file is written over the whole screen, then the same page comes back.
void SaveWordFile() {
  WriteWordFile();
  maintenance.startWord = maintenance.firstShown;
  ShowWordPage();
}

}  // namespace

void MaintenanceScreen() {
  if (!wordStore.wordFileSorted) {
    RefuseUpdating();
    return;
  }
  maintenance = MaintenanceState{};
  FillBox(3, 5, 30, 24, secondColour, true);
  maintenance.startWord = "AA";
  ShowWordPage();
  BuildKeyMap();
  for (;;) {
    ShowMenu();
    maintenance.maintenanceMode = 0;
    GetMaintenanceKey();
    const uint8_t key = kit.lastKey;
    if (key >= '1' && key <= '3') {
      maintenance.maintenanceMode = key - '0';
      EnterWords();
    } else if (PagingKey()) {
      PageOn();
    } else if (key == 0 && kit.lastScan == kScanF2) {
      SaveWordFile();
    } else if (key == kEscape || key == '9') {
      return;
    }
  }
}

}  // namespace tav
