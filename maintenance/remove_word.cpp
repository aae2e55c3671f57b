#include "maintenance/maintenance.h"
#include "words/word_changes.h"

namespace tav {

// Takes typedWord out of the store, or says that it was not there.
void RemoveWord() {
  maintenance.success = false;
  if (EraseWord(maintenance.typedWord) != WordChange::kDone) {
    maintenance.messageLines = {"*********  CAUTION !!  *********",
                                "The word  previously  to  remove",
                                "was  not  in  the  file  !!!!!!!"};
    MessagePanel();
    return;
  }
  RefreshPage();
}

}  // namespace tav
