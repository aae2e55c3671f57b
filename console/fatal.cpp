#include "console/fatal.h"

#include <cstring>
#include <string>

namespace tav {

std::string FatalError::Report() const {
  const std::string report = "tavorine: cannot " + action + " " + file + ": " +
                             std::strerror(error) + " (error " + std::to_string(error) + ")";
  return kept.empty() ? report : report + "; " + kept;
}

}  // namespace tav
