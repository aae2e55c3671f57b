// The shelf of entry 4 on a folder of a thousand grid files: each read with
// the grid reader, its state worked out, the list sorted newest first.
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench.h"
#include "editor/grid_shelf.h"
#include "grid/grid.h"
#include "grid/grid_file.h"

namespace tav::bench {
namespace {

constexpr int kFiles = 1000;
constexpr int kRuns = 11;

void ShelfBench() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "tavorine-shelf-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  Grid g;
  g.blackSquare[4][1] = true;
  const std::string prefix = folder.string() + "/";
  for (int k = 0; k < kFiles; ++k) WriteGridFile(prefix + "G" + std::to_string(k) + ".GRD", g);
  std::vector<std::chrono::nanoseconds> samples;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ShelfEntry> entries = ListShelf(prefix, prefix + kGridFileName);
    samples.push_back(std::chrono::steady_clock::now() - start);
    if (entries.size() != static_cast<size_t>(kFiles)) return;
  }
  Figure("shelf of 1000 grid files listed, median", MedianMicroseconds(samples) / 1000, "ms");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

const BenchRegistrar kShelf("shelf", ShelfBench);

}  // namespace
}  // namespace tav::bench
