#pragma once
// The settings file of the default personalisation, byte for byte: what a
// first start writes and what a reset gives back.
#include <string>

namespace tav::test {

inline std::string DefaultSettingsBytes() {
  return "031470512036111?>400851240>000";
}

}  // namespace tav::test
