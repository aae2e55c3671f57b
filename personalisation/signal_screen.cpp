/*
 * Asks how the warning and call signals are given, the sound first and the visual signal second.
 * Sound answers go to the paper byte and visual answers to the ink byte, of pair 13 for the
 * warning and pair 14 for the call. Each answer is stored as its key is pressed, so there is no
 * cancelling.
 */
#include "personalisation/signal_screen.h"

#include "kit/kit.h"
#include "personalisation/option_questions.h"
#include "settings/settings.h"

namespace tav {

namespace {

void AskWarningSignal() {
  WriteAt(16, 8, "FOR  THE  WARNING  SIGNAL :");
  WriteAt(16, 11, "Do you want the \"bip\" to be emitted ?");
  AskYesNo(13, Side::paper, 13);
  FillBox(3, 11, 78, 13, secondColour, false);
  WriteAt(16, 14, "Do you want a visual signal at the screen edge ?");
  AskYesNo(16, Side::ink, 13);
}

void AskCallSignal() {
  FillBox(3, 8, 78, 16, secondColour, false);
  WriteAt(16, 8, "FOR  THE  CALL  RINGING  SIGNAL :");
  WriteAt(22, 11, "No ringing signal");
  WriteAt(22, 13, "The \"bip\" is emitted three times");
  WriteAt(22, 15, "The \"bip\" is emitted until you press any key");
  AskOneTwoThree(11, Side::paper);
  // Starts at row 11 to keep the heading on row 8, which is then partly overwritten.
  FillBox(3, 11, 78, 15, secondColour, false);
  // Turns the heading into "FOR  THE  CALL  VISUAL  SIGNAL : ".
  WriteAt(32, 8, "VISUAL  SIGNAL : ");
  WriteAt(22, 17, "No visual signal (at the screen edge)");
  WriteAt(22, 19, "Three visual signals");
  WriteAt(22, 21, "A blinking signal until you press any key");
  AskOneTwoThree(17, Side::ink);
}

}  // namespace

void SignalScreen() {
  FillBox(3, 5, 78, 24, secondColour, false);
  AskWarningSignal();
  AskCallSignal();
  RestoreStartAttr();
}

}  // namespace tav
