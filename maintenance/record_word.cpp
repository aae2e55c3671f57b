/*
 * Tries to insert the typed word and turns the result into either a three-line refusal or an
 * updated word page. The success flag is cleared first and raised only by RefreshPage, so a
 * refusal leaves it false.
 */
#include "maintenance/maintenance.h"
#include "words/word_changes.h"

namespace tav {

namespace {

void RefuseRecording(const char* first, const char* second, const char* third) {
  maintenance.messageLines = {first, second, third};
  MessagePanel();
}

}  // namespace

// Puts typedWord into the store, or says why it cannot.
void RecordWord() {
  maintenance.success = false;
  switch (InsertWord(maintenance.typedWord)) {
    case WordChange::kListFull:
      RefuseRecording("It is not possible to add to the", "file any word with such a length",
                      "because the maximum is reached !");
      return;
    case WordChange::kAlreadyThere:
      RefuseRecording("*********  CAUTION !  *********", "The  word  previously  recorded",
                      "was  already  in  the  file   !");
      return;
    // Neither result needs a message; both leave the switch and go on to RefreshPage.
    case WordChange::kDone:
    case WordChange::kNotThere:
      break;
  }
  RefreshPage();
}

}  // namespace tav
