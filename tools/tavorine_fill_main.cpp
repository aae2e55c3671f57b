#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/fill_command.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tav::RunFillTool(args, std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
