/*
 * Runs the menu as a loop: each pass redraws the screen, waits for an accepted key, then opens the
 * chosen screen or puts the default settings back. Leaving ends the loop, and only then does this
 * menu write the settings file.
 */
#include "personalisation/personalisation_menu.h"

#include "kit/kit.h"
#include "kit/title.h"
#include "personalisation/grid_colours_screen.h"
#include "personalisation/other_colours_screen.h"
#include "personalisation/recording_option_screen.h"
#include "personalisation/signal_screen.h"
#include "settings/settings.h"

namespace tav {

namespace {

void DrawMenu() {
  StartTitledScreen();
  FillBox(3, 5, 78, 24, secondColour, false);
  WriteAt(22, 8, "Personalize the grid's colours");
  WriteAt(22, 10, "Personalize other colours");
  WriteAt(22, 12, "Personalize the warning and/or call");
  WriteAt(22, 14, "Personalize the recording of words");
  WriteAt(22, 20, "Use again the author's personalization");
  WriteAt(22, 22, "Come back to the main menu");
  KeyLabelAt(16, 8, " 1 ");
  KeyLabelAt(16, 10, " 2 ");
  KeyLabelAt(16, 12, " 3 ");
  KeyLabelAt(16, 14, " 4 ");
  KeyLabelAt(16, 20, " 8 ");
  KeyLabelAt(16, 22, " 9 ");
  RestoreStartAttr();
}

// One of '1', '2', '3', '4', '8', '9'; Escape comes back as '9'.
uint8_t ReadMenuKey() {
  for (;;) {
    GetKey();
    const uint8_t key = kit.lastKey;
    if (key == kEscape) return '9';
    // 5, 6 and 7 are not offered, so they are ignored and the wait goes on.
    if ((key >= '1' && key <= '4') || key == '8' || key == '9') return key;
  }
}

}  // namespace

void PersonalisationMenu() {
  bool leaving = false;
  while (!leaving) {
    // Drawn again on every pass, because a screen opened from here paints over the menu's box.
    DrawMenu();
    switch (ReadMenuKey()) {
      case '1':
        GridColoursScreen();
        break;
      case '2':
        OtherColoursScreen();
        break;
      case '3':
        SignalScreen();
        break;
      case '4':
        RecordingOptionScreen();
        break;
      case '8':
        // Changes the record in memory only; the file follows at SaveSettings below.
        SetDefaultSettings();
        break;
      // Only '9' arrives here, which also stands for Escape.
      default:
        leaving = true;
        break;
    }
  }
  SaveSettings();
  RestoreStartAttr();
}

}  // namespace tav
