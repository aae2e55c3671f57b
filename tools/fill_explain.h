#pragma once
// tavorine-fill --explain: the slots in conflict of a grid with no fill,
// one line each on standard error, and a last line saying whether the set
// is minimal.
#include <functional>
#include <string>

#include "solver/board_value.h"

namespace tav {

// Looks for the slots in conflict on `board` for at most `seconds` (0 for no
// limit), or until `stop` says so: their lines, each ending in a newline.
std::string WhyNoFillLines(const FillBoard& board, const WordsByLength& words, bool allowRepeats,
                           double seconds, const std::function<bool()>& stop);

}  // namespace tav
