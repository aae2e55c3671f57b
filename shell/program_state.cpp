/*
 * Puts the global records back to fresh values by assigning over them, so references to the
 * records themselves stay valid.
 */
#include "shell/program_state.h"

#include "editor/grid_document.h"
#include "files/file_holds.h"
#include "files/files.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "maintenance/maintenance_state.h"
#include "settings/settings.h"
#include "solver/slots.h"
#include "solver/store_index.h"
#include "words/word_store.h"

namespace tav {

void ResetProgramState() {
  settings = DefaultSettings();
  wordStore = WordStore{};
  grid = Grid{};
  gridDocument = GridDocument{};
  kit = ScreenKit{};
  maintenance = MaintenanceState{};
  fileFaults = FileFaults{};
  ReleaseAllFiles();
  memoryFiles = MemoryFiles{};
  // The solver's caches are dropped by calls of their own, not by the assignments above.
  ForgetWordIndex();
  ForgetGridSlotCache();
}

}  // namespace tav
