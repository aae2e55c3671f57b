#pragma once
// The benchmark prints one figure a line as "name: value unit". Each file
// registers its measurements with a static BenchRegistrar.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace tav::bench {

void Figure(const std::string& name, double value, const std::string& unit);

struct BenchRegistrar {
  BenchRegistrar(const char* name, std::function<void()> run);
};

// Median of the samples, in microseconds.
double MedianMicroseconds(std::vector<std::chrono::nanoseconds> samples);

}  // namespace tav::bench
