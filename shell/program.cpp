#include "shell/program.h"

#include <ctime>
#include <string>

#include "console/files.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "kit/title.h"
#include "settings/settings.h"
#include "shell/main_menu.h"
#include "shell/shutdown.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// Without its word file the program has nothing to work on: it says so,
// in the user's own colours, and waits for Return alone.
void ReportMissingWordFile(int error) {
  WriteAt(20, 16, "The file TAVORINE.DIC is missing or unreadable !");
  WriteAt(20, 18, "Return code :  " + std::to_string(error));
  WriteAt(20, 20, "Press the [Return] key to come back to DOS .....");
  do {
    GetKey();
  } while (kit.lastKey != kReturn);
}

// A tool's write may be going on now in this folder; one left a minute ago is not.
constexpr long long kToolWriteSeconds = 60;

// A write cut short (SIGKILL, a crash) leaves its temporary file behind.
void RemoveTemporariesLeftBehind() {
  const long long start = static_cast<long long>(std::time(nullptr));
  RemoveLeftTemporaries(kSettingsFileName, start);
  RemoveLeftTemporaries(kWordFileName, start);
  RemoveLeftToolTemporaries(start - kToolWriteSeconds);
}

int RunProgram() {
  RemoveTemporariesLeftBehind();
  Console& con = Con();
  kit.startAttr = con.StartAttr();
  RestoreStartAttr();
  con.Clear();
  LoadSettings();
  TitleBanner();
  VersionBox();

  ByteReader wordFile;
  const int error = wordFile.Open(kWordFileName);
  if (error != 0) {
    ReportMissingWordFile(error);
    ClearForExit();
    return 0;
  }
  ReadWordFile(wordFile);
  wordStore.wordFileChanged = false;
  grid.downwards = false;
  grid.gridInProgress = false;

  RunMainMenu();
  return 0;
}

// The terminal is gone: no question can be asked, but recorded words are
// not lost. An unsorted store is never written.
void SaveWordsOnHangUp() {
  if (wordStore.wordFileChanged && wordStore.wordFileSorted) WriteWordFileQuietly();
}

}  // namespace

int RunTavorine(Console& console) {
  UseConsole(console);
  try {
    return RunProgram();
  } catch (const HangUp& hangUp) {
    SaveWordsOnHangUp();
    return 128 + hangUp.signal;
  }
}

}  // namespace tav
