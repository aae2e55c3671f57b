#include "shell/program.h"

#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "console/fatal.h"
#include "editor/grid_document.h"
#include "editor/kept_grid.h"
#include "files/files.h"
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
  RemoveLeftTemporaries(gridDocument.fileName, start);
  RemoveLeftToolTemporaries(start - kToolWriteSeconds);
}

int RunProgram(const StartRequest& request) {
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
  if (request.grid) TakeKeptGrid(*request.grid, request.gridFileName, request.gridText);

  RunMainMenu();
  return 0;
}

// The terminal is gone: no question can be asked, but recorded words and
// the grid are not lost. An unsorted store is never written.
void SaveOnHangUp() {
  KeepGridThenWords([] {
    if (wordStore.wordFileSorted) WriteWordFileQuietly();
  });
}

// A failure ends the program: the grid is written if it can be, and the
// report says where it is, or that it could not be kept.
void KeepGridDespite(FatalError& failure) {
  if (failure.file == gridDocument.fileName) return;  // the grid's own write failed
  try {
    KeepChangedGrid();
  } catch (const FatalError& gridFailure) {
    failure.kept = "the grid is not kept: cannot " + gridFailure.action + " " + gridFailure.file +
                   ": " + std::strerror(gridFailure.error);
    return;
  }
  const bool worthKeeping = GridToKeep().gridInProgress || gridDocument.userSet;
  const std::optional<std::string> file = FileHoldingGrid();
  if (worthKeeping && file) failure.kept = "the grid is kept in " + *file;
}

}  // namespace

int RunTavorine(Console& console, const StartRequest& request) {
  UseConsole(console);
  gridDocument.fileName = request.gridFileName;
  gridDocument.newGridName = request.gridFileName;
  try {
    try {
      return RunProgram(request);
    } catch (const HangUp& hangUp) {
      SaveOnHangUp();
      return 128 + hangUp.signal;
    }
  } catch (FatalError& failure) {
    KeepGridDespite(failure);
    throw;
  }
}

}  // namespace tav
