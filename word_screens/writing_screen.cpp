#include <array>
#include <string_view>

#include "kit/kit.h"
#include "kit/signals.h"
#include "settings/settings.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

bool CallLastsUntilKey() {
  return settings.callRinging() == 2 || settings.callVisual() == 2;
}

// The field of column 56, row 15 where each word is shown as it goes out.
// Blanks after the word cover the letters of a longer word shown before it.
// Words follow one another in word order and often share their first
// letters, so only what differs from the word shown before is written.
class WordField {
 public:
  void Show(std::string_view word) {
    std::array<char, kMaxWordLength> next;
    next.fill(' ');
    word.copy(next.data(), next.size());
    size_t same = 0;
    while (same < next.size() && shown_[same] == next[same]) ++same;
    if (same == next.size()) return;
    WriteAt(56 + static_cast<int>(same), 15,
            std::string_view(next.data() + same, next.size() - same));
    shown_ = next;
  }

 private:
  std::array<char, kMaxWordLength> shown_{};  // no word shown yet: nothing matches
};

}  // namespace

void WriteWordFile() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WriteAt(12, 15, "Writing the new word file (TAVORINE.DIC) :");
  WordField field;
  WriteWordsTo([&field](std::string_view word) { field.Show(word); });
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

}  // namespace tav
