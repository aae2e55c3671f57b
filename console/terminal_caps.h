#pragma once
// What the program asks of the terminal's description (terminfo): whether it
// can run there at all, found out before anything is written to the terminal,
// and the clearing at the end where there is no alternate screen.
#include <cstdio>
#include <string>

namespace tav {

// Why standard input and output, with the terminfo type `type` (nullptr:
// $TERM), cannot carry the program; empty when they can.
std::string TerminalRefusal(int inFd, int outFd, const char* type = nullptr);

// For the terminal of the current curses screen: the program's screen would
// stay on it after the end, as it has no alternate screen to leave.
bool KeepsLastScreen();
// Clears that terminal through `out`, leaving the cursor at the top left;
// for after curses has let it go.
void ClearDirectly(FILE* out);

}  // namespace tav
