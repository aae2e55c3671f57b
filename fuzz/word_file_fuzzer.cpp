// Feeds any bytes to the word-file reader as TAVORINE.DIC and checks the store.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace {

using tav::wordStore;

// The lists count from 1. A lastWord is expected only for a sorted store, so the two cases are
// checked apart: it must equal the greatest word, or be empty.
void CheckStore() {
  std::string greatest;
  for (int length = tav::kMinWordLength; length <= tav::kMaxWordLength; ++length) {
    const int count = wordStore.wordCount[length];
    if (count < 0 || count > tav::kCapacity[length]) tav::fuzz::Violated("count within capacity");
    for (int i = 1; i <= count; ++i) {
      const std::string_view word = wordStore.Word(length, i);
      for (char c : word) {
        if (c < 'A' || c > 'Z') tav::fuzz::Violated("only capitals stored");
      }
      // The first word of a length has no predecessor, hence i > 1.
      if (wordStore.wordFileSorted && i > 1 &&
          !tav::WordBefore(wordStore.Word(length, i - 1), word)) {
        tav::fuzz::Violated("strictly ascending when reported sorted");
      }
    }
    // Looking at the last word of each length is enough: in a sorted store it is the greatest of
    // its length. With no words at all, greatest stays empty, and so must lastWord.
    if (count > 0 &&
        (greatest.empty() || tav::WordBefore(greatest, wordStore.Word(length, count)))) {
      greatest = std::string(wordStore.Word(length, count));
    }
  }
  if (wordStore.wordFileSorted && wordStore.lastWord != greatest) {
    tav::fuzz::Violated("lastWord is the greatest word");
  }
  if (!wordStore.wordFileSorted && !wordStore.lastWord.empty()) {
    tav::fuzz::Violated("lastWord not computed for an unsorted file");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input must be in memory and the store emptied before the read.
  tav::fuzz::UseMemoryFile(tav::kWordFileName, data, size);
  tav::fuzz::FreshProgramState();
  tav::fuzz::ReadWordFileFromMemory();
  CheckStore();
  // A sorted store is written back in its written form, which reads back the same.
  if (wordStore.wordFileSorted) {
    // Taken before the write, so the expected bytes come from the store as it was read.
    const std::string written = tav::WrittenForm(wordStore);
    tav::WriteWordFileQuietly();
    if (tav::fuzz::MemoryFile(tav::kWordFileName) != written) {
      tav::fuzz::Violated("the writer writes the written form");
    }
  }
  return 0;
}
