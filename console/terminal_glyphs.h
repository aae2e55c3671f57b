#pragma once
// Code page 437 on a terminal whose locale cannot show the character itself:
// the line-drawing character of the terminal that comes closest.
#include <cstdint>
#include <optional>

namespace tav {

// The VT100 line-drawing letter ('x' vertical line, 'q' horizontal line,
// 'a' checkerboard, ...) that stands for code page 437 character ch, if any.
std::optional<char> LineDrawingFallback(uint8_t ch);

}  // namespace tav
