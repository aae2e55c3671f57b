#include "shell/program.h"

#include "shell/kit.h"

namespace tav {

// Placeholder until the start-up and the main menu land.
int RunTavorine(Console& console) {
  UseConsole(console);
  kit.startAttr = console.StartAttr();
  return 0;
}

}  // namespace tav
