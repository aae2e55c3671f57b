#include <string>

#include "maintenance/maintenance.h"
#include "words/word_store.h"

namespace tav {

// Takes typedWord out of the list of its length, if it is there.
void RemoveWord() {
  const std::string& word = maintenance.typedWord;
  const int length = static_cast<int>(word.size());
  WordList& list = wordStore.lists[length];
  auto& count = wordStore.wordCount[length];
  maintenance.success = false;
  int place = 1;
  while (place < count && WordBefore(list.Word(place), word)) ++place;
  if (count == 0 || list.Word(place) != word) {
    maintenance.messageLines = {"*********  CAUTION !!  *********",
                                "The word  previously  to  remove",
                                "was  not  in  the  file  !!!!!!!"};
    MessagePanel();
    return;
  }
  const int formerCount = count;
  --count;
  // Marked now: the page shown next may wait at a box, and a hang-up there
  // must still save the removal.
  wordStore.wordFileChanged = true;
  if (place == formerCount) {
    UpdateLastWord();
  } else {
    list.ShiftDown(place + 1, formerCount);
  }
  RefreshPage();
}

}  // namespace tav
