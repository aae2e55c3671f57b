// tavorine-export: hands a crossword on as ipuz, .puz, PDF, SVG or text.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/export_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A reader that closes the pipe makes the write fail, which is reported.
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tav::RunExportTool(args, std::cin, std::cout, std::cerr, ::isatty(STDOUT_FILENO) == 1);
}
