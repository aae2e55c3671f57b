#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "files/files.h"
#include "tools/fill_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A reader that closes the pipe ends the output as an error of the write,
  // which the command takes quietly.
  std::signal(SIGPIPE, SIG_IGN);
  tav::IgnoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tav::RunFillTool(args, std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1, true);
}
