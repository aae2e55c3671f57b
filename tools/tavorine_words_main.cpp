// tavorine-words: makes a TAVORINE.DIC from word lists.
#include <iostream>
#include <string>
#include <vector>

#include "files/files.h"
#include "tools/words_command.h"

int main(int argc, char** argv) {
  // Comes before any use of the streams: after input or output, the effect of this call is
  // implementation-defined.
  std::ios::sync_with_stdio(false);
  tav::IgnoreFileSizeSignal();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tav::RunWordsTool(args, std::cin, std::cout, std::cerr);
}
