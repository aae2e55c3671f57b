#pragma once
// Recording a word in the store and removing it, each in its place in word
// order. The screen that asked reports the outcome.
#include <string_view>

namespace tav {

enum class WordChange {
  kDone,          // the store holds the change and wordFileChanged is set
  kListFull,      // the list of the word's length has no room left
  kAlreadyThere,  // the word was already recorded
  kNotThere,      // the word to remove was not in the store
};

// Puts `word` (2 to 9 letters) into the list of its length at its place in
// word order. A full list refuses even a word it already holds.
WordChange InsertWord(std::string_view word);
// Takes `word` out of the list of its length, if it is there.
WordChange EraseWord(std::string_view word);

}  // namespace tav
