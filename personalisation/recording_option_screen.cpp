#include "personalisation/recording_option_screen.h"

#include "kit/kit.h"
#include "personalisation/option_questions.h"
#include "settings/settings.h"

namespace tav {

void RecordingOptionScreen() {
  FillBox(3, 8, 78, 23, secondColour, false);
  // Characters 145 and 146 are the small and capital AE ligatures.
  WriteAt(16, 16, "Do you want to use \"\x91\" and \"\x92\" to write \"AE\"?");
  AskYesNo(18, Side::ink, 15);
  RestoreStartAttr();
}

}  // namespace tav
