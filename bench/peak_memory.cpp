/*
 * Measures memory by running this program a second time. PeakOfChild forks and execs it with a
 * variable set, by which the new run knows its part; EndPeakChild writes the figure, which the
 * parent reads only after exit status 0.
 */
#include "bench/peak_memory.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace tav::bench {

bool IsPeakChild(const PeakChild& child) {
  return std::getenv(child.variable) != nullptr;
}

void EndPeakChild(const PeakChild& child, bool ran) {
  std::ifstream status("/proc/self/status");
  std::string line;
  long peak = 0;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
  }
  // The temporary stream closes with this statement, so the figure is written before _Exit, which
  // runs no destructors.
  std::ofstream(child.peakFile) << peak << '\n';
  std::_Exit(ran && peak > 0 ? 0 : 1);
}

long PeakOfChild(const PeakChild& child, const char* failure) {
  const pid_t process = ::fork();
  if (process == 0) {
    ::setenv(child.variable, "1", 1);
    ::execl("/proc/self/exe", "tavorine-bench", child.bench, static_cast<char*>(nullptr));
    // Reached only when the exec fails; the nonzero status makes the parent print `failure`.
    std::_Exit(127);
  }
  int status = 0;
  if (process < 0 || ::waitpid(process, &status, 0) != process || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s\n", failure);
    std::exit(1);
  }
  long peak = 0;
  std::ifstream(child.peakFile) >> peak;
  return peak;
}

}  // namespace tav::bench
