/*
 * Draws the title band and the version box, each a FillBox with one text, then goes back to the
 * start attribute.
 */
#include "kit/title.h"

#include "console/console.h"
#include "kit/kit.h"

namespace tav {

void TitleBanner() {
  FillBox(3, 2, 78, 4, gridOutlineColour, false);
  WriteAt(25, 3, "    T  A  V  O  R  I  N  E    ");
  RestoreStartAttr();
}

void StartTitledScreen() {
  // Comes before Clear so that the screen is cleared in the start colours.
  RestoreStartAttr();
  Con().Clear();
  TitleBanner();
}

void VersionBox() {
  FillBox(3, 5, 78, 11, warningColour, false);
  WriteAt(25, 7, "         version  1.0         ");
  RestoreStartAttr();
}

}  // namespace tav
