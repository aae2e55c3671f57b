/*
 * Turns a failure into its one-line report, preferring the plain-words reason and otherwise asking
 * the system for the error number's text, with the number added in Report.
 */
#include "console/fatal.h"

#include <cstring>
#include <string>

namespace tav {

std::string FatalError::Reason() const {
  return reason.empty() ? std::string(std::strerror(error)) : reason;
}

std::string FatalError::Report() const {
  const std::string cause =
      reason.empty() ? std::string(std::strerror(error)) + " (error " + std::to_string(error) + ")"
                     : reason;
  const std::string report = "tavorine: cannot " + action + " " + file + ": " + cause;
  return kept.empty() ? report : report + "; " + kept;
}

}  // namespace tav
