#pragma once
// The whole program: start-up, the main menu loop and the shutdown, on the
// given console. Returns the exit code; a fatal failure throws FatalError.
#include "console/console.h"
#include "shell/command_line.h"

namespace tav {

int RunTavorine(Console& console, const StartRequest& request = {});

}  // namespace tav
