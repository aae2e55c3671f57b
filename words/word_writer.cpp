#include <string>

#include "console/files.h"
#include "settings/settings.h"
#include "shell/kit.h"
#include "shell/signals.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

bool CallLastsUntilKey() {
  return settings.callRinging() == 2 || settings.callVisual() == 2;
}

// Writes every word once in merged order, stopping after lastWord; `show`
// is told each word as it goes out.
template <typename Show>
void WriteStore(Show show) {
  SafeWriter file;
  file.Create(kWordFileName);
  const std::string last = wordStore.lastWord;
  VisitInMergedOrder(wordStore, [&](std::string_view word) {
    file.Put(word);
    file.PutByte('*');
    show(word);
    return word != last;
  });
  file.Commit();
  wordStore.wordFileChanged = false;
}

void ShowWordWritten(std::string_view word) {
  std::string shown(word);
  shown.resize(9, ' ');
  WriteAt(56, 15, shown);
}

}  // namespace

void WriteWordFile() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WriteAt(12, 15, "Writing the new word file (TAVORINE.DIC) :");
  WriteStore(ShowWordWritten);
  if (CallLastsUntilKey()) {
    WriteAt(18, 23, "* Press the .------. key to come back to DOS *");
    KeyLabelAt(30, 23, " Return ");
  }
  CallSignal();
  RestoreStartAttr();
  if (!CallLastsUntilKey()) return;
  do {
    GetKey();
  } while (kit.lastKey != kReturn && kit.lastKey != kEscape && kit.lastKey != '9');
}

void WriteWordFileQuietly() {
  WriteStore([](std::string_view) {});
}

}  // namespace tav
