/*
 * Runs the typing loop in which a word is built up key by key and then recorded, removed or used
 * as the start of the display, according to the maintenance mode. The word lives in the shared
 * maintenance record, and the success flag there tells whether it can be cleared.
 */
#include <string>

#include "kit/kit.h"
#include "kit/signals.h"
#include "maintenance/maintenance.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav {

namespace {

void AppendLetters(std::string_view letters) {
  std::string& word = maintenance.typedWord;
  // Letters go in together or not at all: with one place left, AE is refused rather than cut to A.
  if (word.size() + letters.size() > static_cast<size_t>(kMaxWordLength)) {
    WarningSignal();
    return;
  }
  word += letters;
}

void DeleteLastLetter() {
  std::string& word = maintenance.typedWord;
  if (word.empty()) {
    WarningSignal();
    return;
  }
  word.pop_back();
}

void ShowTypedWord() {
  SetPair(maintenance.maintenanceMode == 2 ? warningColour : firstColour);
  // The whole field is blanked first, or a deleted letter would stay on the screen.
  WriteAt(52, 16, std::string(kMaxWordLength, ' '));
  WriteAt(52, 16, maintenance.typedWord);
}

// Return: display from the word, record it or remove it.
void CompleteWord() {
  const int mode = maintenance.maintenanceMode;
  const size_t shortest = mode == 3 ? 1 : kMinWordLength;
  if (maintenance.typedWord.size() < shortest) {
    WarningSignal();
    return;
  }
  // Reset first, so that success left over from an earlier word cannot clear this one when it is
  // refused.
  maintenance.success = false;
  if (mode == 3) {
    maintenance.startWord = maintenance.typedWord;
    ShowWordPage();
  } else if (mode == 1) {
    RecordWord();
  } else {
    RemoveWord();
  }
  // The store marked itself changed when the word went in or out.
  if (maintenance.success) maintenance.typedWord.clear();
  WordInputBox();
}

}  // namespace

void EnterWords() {
  const int mode = maintenance.maintenanceMode;
  MaintenanceMenuPanel(mode);
  MaintenanceHelpPanel(mode);
  maintenance.typedWord.clear();
  WordInputBox();
  for (;;) {
    GetMaintenanceKey();
    const uint8_t key = kit.lastKey;
    // Keys that type nothing map to 0, so Return, '9' and the like are tested on the raw code
    // below.
    const uint8_t mapped = maintenance.keyMap[key];
    if (mapped >= 'A' && mapped <= 'Z') AppendLetters(std::string(1, static_cast<char>(mapped)));
    if (mapped == kLigatureMapped) AppendLetters("AE");
    if (key == kBackspace) DeleteLastLetter();
    if (PagingKey()) {
      PageOn();
      WordInputBox();
    }
    ShowTypedWord();
    if (key == kReturn) CompleteWord();
    if (key == kEscape || key == '9') break;
  }
  RestoreStartAttr();
}

}  // namespace tav
