/*
 * Draws the main menu and runs its loop: each round clears the screen, draws the entries, waits
 * for one of four keys and hands control to the screen chosen. When that screen returns, the next
 * round draws the menu afresh; the loop returns once Shutdown gives true.
 */
#include "shell/main_menu.h"

#include "editor/grid_editor.h"
#include "kit/kit.h"
#include "kit/title.h"
#include "maintenance/maintenance_screen.h"
#include "personalisation/personalisation_menu.h"
#include "shell/shutdown.h"

namespace tav {

namespace {

struct MenuEntry {
  int row;
  const char* label;
  const char* text;  // 38 characters, so that the bars have one width
};

// A new entry also needs its key in WaitForMenuKey and a case in RunMainMenu; this table only
// draws.
constexpr MenuEntry kEntries[] = {
    {13, " 2 ", " Personalize TAVORINE for your liking "},
    {15, " 3 ", " Update the word file                 "},
    {17, " 4 ", " Create a crossword puzzle grid       "},
    {20, " 9 ", " Leave TAVORINE and come back to DOS  "},
};

// Every other key, extended keys included, is ignored without a signal.
uint8_t WaitForMenuKey() {
  for (;;) {
    GetKey();
    switch (kit.lastKey) {
      case '2':
      case '3':
      case '4':
      case '9':
        return kit.lastKey;
      default:
        break;
    }
  }
}

}  // namespace

void MainMenuScreen() {
  TitleBanner();
  FillBox(3, 5, 78, 24, warningColour, true);
  SetPair(secondColour);
  for (const MenuEntry& entry : kEntries) WriteAt(26, entry.row, entry.text);
  SetPair(keyColour);
  for (const MenuEntry& entry : kEntries) WriteAt(20, entry.row, entry.label);
  RestoreStartAttr();
}

void RunMainMenu() {
  for (;;) {
    RestoreStartAttr();
    Con().Clear();
    MainMenuScreen();
    switch (WaitForMenuKey()) {
      case '2':
        PersonalisationMenu();
        break;
      case '3':
        MaintenanceScreen();
        break;
      case '4':
        RunGridEditor(EditorForm::Normal);
        break;
      // Reached by '9' alone, as WaitForMenuKey returns no key but the four.
      default:
        if (Shutdown()) return;
        break;
    }
  }
}

}  // namespace tav
