#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench.h"

namespace tav::bench {

namespace {
// Built on the first call, so a registrar in another file can add to it during static
// initialization, in whatever order the files are initialized.
std::vector<std::pair<std::string, std::function<void()>>>& Registry() {
  static std::vector<std::pair<std::string, std::function<void()>>> registry;
  return registry;
}
}  // namespace

void Figure(const std::string& name, double value, const std::string& unit) {
  // Whole values print without a decimal: 12.0 gives "12", 12.34 gives "12.3".
  if (value == static_cast<double>(static_cast<long long>(value))) {
    std::printf("%s: %lld %s\n", name.c_str(), static_cast<long long>(value), unit.c_str());
  } else {
    std::printf("%s: %.1f %s\n", name.c_str(), value, unit.c_str());
  }
  std::fflush(stdout);
}

BenchRegistrar::BenchRegistrar(const char* name, std::function<void()> run) {
  Registry().emplace_back(name, std::move(run));
}

double MedianMicroseconds(std::vector<std::chrono::nanoseconds> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // An even count takes the upper middle sample: of four, the one at index 2.
  return static_cast<double>(samples[samples.size() / 2].count()) / 1000.0;
}

}  // namespace tav::bench

// Runs every registered measurement; with argv[1], the one of that name, or
// when none has it, those whose name contains it ("fill" is the fill alone,
// not "fill quality" too).
int main(int argc, char** argv) {
  const std::string filter = argc > 1 ? argv[1] : "";
  bool exact = false;
  for (auto& entry : tav::bench::Registry()) exact = exact || entry.first == filter;
  // Measurements work in a scratch folder of their own.
  const auto scratch = std::filesystem::temp_directory_path() / "tavorine-bench";
  std::filesystem::create_directories(scratch);
  std::filesystem::current_path(scratch);
  for (auto& [name, run] : tav::bench::Registry()) {
    if (exact ? name == filter : name.find(filter) != std::string::npos) run();
  }
  return 0;
}
