#pragma once
// tavorine-fill --explain: the slots in conflict of a grid with no fill,
// one line each on standard error, and a last line saying whether the set
// is minimal.
#include <functional>
#include <iosfwd>

#include "solver/board_value.h"

namespace tav {

// Looks for the slots in conflict on `board` for at most `seconds` (0 for no
// limit), or until `stop` says so, and writes them to `err`.
void WriteWhyNoFill(const BoardValue& board, const WordsByLength& words, bool allowRepeats,
                    double seconds, const std::function<bool()>& stop, std::ostream& err);

}  // namespace tav
