#include <string>

#include "maintenance/maintenance.h"
#include "words/word_store.h"

namespace tav {

namespace {

void RefuseRecording(const char* first, const char* second, const char* third) {
  maintenance.messageLines = {first, second, third};
  MessagePanel();
}

}  // namespace

// Puts typedWord into the list of its length at its place in word order.
void RecordWord() {
  const std::string& word = maintenance.typedWord;
  const int length = static_cast<int>(word.size());
  WordList& list = wordStore.lists[length];
  auto& count = wordStore.wordCount[length];
  maintenance.success = false;
  // A full list refuses even a word it already holds.
  if (count == kCapacity[length]) {
    RefuseRecording("It is not possible to add to the", "file any word with such a length",
                    "because the maximum is reached !");
    return;
  }
  int place = 1;
  while (place <= count && WordBefore(list.Word(place), word)) ++place;
  if (place <= count && list.Word(place) == word) {
    RefuseRecording("*********  CAUTION !  *********", "The  word  previously  recorded",
                    "was  already  in  the  file   !");
    return;
  }
  ++count;
  wordStore.wordFileChanged = true;  // before any box of the page can wait
  if (place == count) {
    list.Set(count, word);
    UpdateLastWord();
  } else {
    list.ShiftUp(place, count - 1);
    list.Set(place, word);
  }
  RefreshPage();
}

}  // namespace tav
