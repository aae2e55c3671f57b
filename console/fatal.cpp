/*
 * Words the report from the stored error number, so later changes to errno don't matter.
 */
#include "console/fatal.h"

#include <cstring>
#include <string>

namespace tav {

std::string FatalError::Report() const {
  return "tavorine: cannot " + action + " " + file + ": " + std::strerror(error) + " (error " +
         std::to_string(error) + ")";
}

}  // namespace tav
