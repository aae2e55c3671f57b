// Feeds any bytes to the settings loader as TAVORINE.YOU and checks the record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tav::fuzz::UseMemoryFile(tav::kSettingsFileName, data, size);
  tav::settings = tav::Settings{};
  tav::LoadSettings();
  for (int k = 1; k <= tav::kPairCount; ++k) {
    if (tav::settings.paper[k] > tav::kPaperLimits[k - 1] - '0') tav::fuzz::Violated("paper limit");
    if (tav::settings.ink[k] > tav::kInkLimits[k - 1] - '0') tav::fuzz::Violated("ink limit");
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string after = tav::fuzz::MemoryFile(tav::kSettingsFileName);
  std::string expected;
  for (int k = 1; k <= tav::kPairCount; ++k)
    expected += static_cast<char>('0' + tav::settings.paper[k]);
  for (int k = 1; k <= tav::kPairCount; ++k)
    expected += static_cast<char>('0' + tav::settings.ink[k]);
  if (after != expected) tav::fuzz::Violated("the file holds the record");
  // Either the file was taken as it was, or the defaults replaced it.
  if (after != input && !(tav::settings == tav::DefaultSettings())) {
    tav::fuzz::Violated("a rejected file gives the defaults");
  }
  return 0;
}
