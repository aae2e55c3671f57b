#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "console/memory_console.h"
#include "files/files.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::fuzz {

void UseMemoryFile(const std::string& name, const uint8_t* data, size_t size) {
  memoryFiles = MemoryFiles{};
  memoryFiles.inUse = true;
  memoryFiles.files[name].assign(reinterpret_cast<const char*>(data), size);
}

std::string MemoryFile(const std::string& name) {
  const auto found = memoryFiles.files.find(name);
  return found == memoryFiles.files.end() ? "<missing>" : found->second;
}

void FreshProgramState() {
  // Made once: the screen and the lists of a run are taken afresh by the
  // code under test, and building them for every input would halve the rate.
  static MemoryConsole console;
  static const WordStore emptyStore;
  UseConsole(console);
  console.ClearKeys();
  kit = ScreenKit{};
  kit.startAttr = console.StartAttr();
  settings = DefaultSettings();
  // No call signal: its delays and flashes are not what is fuzzed here.
  settings.callRinging() = 0;
  settings.callVisual() = 0;
  wordStore.wordCount = emptyStore.wordCount;
  wordStore.lastWord.clear();
  wordStore.wordFileSorted = true;
  wordStore.wordFileChanged = false;
  console.Press(13);
}

void ReadWordFileFromMemory() {
  ByteReader file;
  if (file.Open(kWordFileName) != 0) Violated("the word file opens");
  ReadWordFile(file);
}

void Violated(const std::string& invariant) {
  std::fprintf(stderr, "invariant violated: %s\n", invariant.c_str());
  std::abort();
}

}  // namespace tav::fuzz
