#include "console/fatal.h"

#include <cstring>
#include <string>

namespace tav {

std::string FatalError::Reason() const {
  return reason.empty() ? std::string(std::strerror(error)) : reason;
}

std::string FatalError::Report() const {
  if (!reason.empty()) return "tavorine: cannot " + action + " " + file + ": " + reason;
  return "tavorine: cannot " + action + " " + file + ": " + std::strerror(error) + " (error " +
         std::to_string(error) + ")";
}

}  // namespace tav
