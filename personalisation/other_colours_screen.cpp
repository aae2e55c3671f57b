/*
 * Asks the four general colour pairs in turn and stores them together only if the closing step
 * ends with Return. Escape or 9 leaves the settings as they were.
 */
#include "personalisation/other_colours_screen.h"

#include "kit/kit.h"
#include "personalisation/colour_questions.h"
#include "settings/settings.h"

namespace tav {

void OtherColoursScreen() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WriteAt(14, 8, "First colour   :");
  WriteAt(14, 10, "Second colour  :");
  WriteAt(14, 12, "Warning colour :");
  WriteAt(14, 14, "Colour for keys:");
  PendingColours pending;
  for (int pair = firstColour; pair <= keyColour; ++pair) {
    // Pair 1 falls on row 8 and pair 4 on row 14, beside their labels.
    AskColourPair(2 * pair + 6, pair, pending[pair]);
  }
  FillBox(3, 16, 78, 24, secondColour, false);
  ValidatePrompt(23);
  RestoreStartAttr();
  do {
    GetKey();
  } while (!IsValidationKey(kit.lastKey));
  if (kit.lastKey == kReturn) StorePendingColours(pending, firstColour, keyColour);
}

}  // namespace tav
