/*
 * Saves the word store, reporting to no one.
 */
#include <string_view>

#include "words/word_file.h"

namespace tav {

void WriteWordFileQuietly() {
  // A stale lastWord can end the file early.
  WriteWordsTo([](std::string_view) {});
}

}  // namespace tav
