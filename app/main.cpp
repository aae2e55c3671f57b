// The program: TAVORINE on the terminal it was started from.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/fatal.h"
#include "console/screen_model.h"
#include "console/terminal_caps.h"
#include "console/terminal_console.h"
#include "files/file_holds.h"
#include "files/files.h"
#include "files/folder_lock.h"
#include "shell/command_line.h"
#include "shell/installed_words.h"
#include "shell/program.h"
#include "words/word_store.h"

namespace {

int Fail(const char* message) {
  std::fprintf(stderr, "tavorine: %s\n", message);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  tav::IgnoreFileSizeSignal();
  // Held to the end, taken before any file is read: a second program in this
  // folder would write over the words and the grid of this one. The help and
  // the version are still given beside a running program.
  tav::FolderLock folderLock;
  const std::string lockProblem = folderLock.Take();
  // The command line and the grid file it names, before the terminal.
  tav::StartRequest request;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (const std::optional<int> code = tav::ReadCommandLine(args, std::cout, std::cerr, request)) {
    return *code;
  }
  // Refused before anything is written to the terminal.
  const std::string refusal = tav::TerminalRefusal(STDIN_FILENO, STDOUT_FILENO);
  if (!refusal.empty()) return Fail(refusal.c_str());
  if (!lockProblem.empty()) return Fail(lockProblem.c_str());
  // The files themselves, whatever names lead to them: a program in another
  // folder may use the same grid file, or a link to this word file.
  for (const std::string& file : {std::string(tav::kWordFileName), request.gridFileName}) {
    const std::string holdProblem = tav::HoldFile(file);
    if (!holdProblem.empty()) return Fail(holdProblem.c_str());
  }
  // Caught from the start, so that curses installs no handlers of its own.
  const tav::StopSignals stopSignals;
  try {
    // Leaving this block, by any way, gives the terminal back first.
    int code = 0;
    {
      tav::TerminalConsole console;
      if (!console.LargeEnough()) {
        console.Restore();
        std::fprintf(stderr, "tavorine: the terminal must be at least %d x %d; it is %d x %d\n",
                     tav::kScreenColumns, tav::kLeastTerminalRows, console.Columns(),
                     console.Rows());
        return 1;
      }
      code = tav::RunTavorine(console, request);
    }
    // Said once the terminal is given back, where the user can read it.
    if (const std::string hint = tav::InstalledWordFileHint(); code == 0 && !hint.empty()) {
      std::fprintf(stderr, "%s\n", hint.c_str());
    }
    return code;
  } catch (const tav::HangUp& hangUp) {
    return 128 + hangUp.signal;  // one that came before the program could take it
  } catch (const tav::FatalError& error) {
    std::fprintf(stderr, "%s\n", error.Report().c_str());
    return 1;
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  } catch (const std::exception& error) {
    return Fail(error.what());
  }
}
