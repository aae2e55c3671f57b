#include "words/word_changes.h"

#include "words/word_store.h"

namespace tav {

WordChange InsertWord(std::string_view word) {
  const int length = static_cast<int>(word.size());
  WordList& list = wordStore.lists[length];
  auto& count = wordStore.wordCount[length];
  if (count == kCapacity[length]) return WordChange::kListFull;
  int place = 1;
  while (place <= count && WordBefore(list.Word(place), word)) ++place;
  if (place <= count && list.Word(place) == word) return WordChange::kAlreadyThere;
  ++count;
  // Marked before the caller shows anything that may wait at a box, so that
  // a hang-up there still saves the word.
  wordStore.wordFileChanged = true;
  if (place == count) {
    list.Set(count, word);
    UpdateLastWord();
  } else {
    list.ShiftUp(place, count - 1);
    list.Set(place, word);
  }
  return WordChange::kDone;
}

WordChange EraseWord(std::string_view word) {
  const int length = static_cast<int>(word.size());
  WordList& list = wordStore.lists[length];
  auto& count = wordStore.wordCount[length];
  int place = 1;
  while (place < count && WordBefore(list.Word(place), word)) ++place;
  if (count == 0 || list.Word(place) != word) return WordChange::kNotThere;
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
  return WordChange::kDone;
}

}  // namespace tav
