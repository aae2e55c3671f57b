#include "console/terminal_caps.h"

#include <unistd.h>

#include <cstdlib>

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>

namespace tav {

namespace {

bool HasString(const char* capability) {
  // tigetstr gives (char*)-1 for a name that is not a string capability.
  return capability != nullptr &&
         capability != reinterpret_cast<const char*>(-1) &&  // NOLINT(performance-no-int-to-ptr)
         *capability != '\0';
}

// Where tputs writes.
FILE* directOutput = nullptr;
int PutDirect(int ch) {
  return std::fputc(ch, directOutput);
}

}  // namespace

std::string TerminalRefusal(int inFd, int outFd, const char* type) {
  if (::isatty(inFd) != 1 || ::isatty(outFd) != 1) {
    return "standard input and output must be a terminal";
  }
  const char* name = type != nullptr ? type : std::getenv("TERM");
  if (name == nullptr || *name == '\0') return "TERM is not set: the terminal type is unknown";
  const std::string quoted = "\"" + std::string(name) + "\"";
  // Only the terminal's description is read here; nothing goes to the terminal.
  TERMINAL* previous = cur_term;
  int error = 0;
  if (setupterm(name, outFd, &error) != OK) {
    set_curterm(previous);
    return "the terminal type " + quoted + " is not known here";
  }
  const bool usable = HasString(tigetstr("cup")) && HasString(tigetstr("clear"));
  del_curterm(set_curterm(previous));
  if (!usable)
    return "the terminal type " + quoted + " cannot address the cursor or clear the screen";
  return {};
}

bool KeepsLastScreen() {
  return HasString(tigetstr("clear")) && !HasString(tigetstr("smcup"));
}

void ClearDirectly(FILE* out) {
  directOutput = out;
  tputs(tigetstr("clear"), 1, PutDirect);
  std::fflush(out);
}

}  // namespace tav
