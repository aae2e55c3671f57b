#include "console/terminal_glyphs.h"

#include <string_view>

namespace tav {

namespace {

struct Fallback {
  std::string_view cp437;  // the characters drawn alike
  char letter;
};

// Double and mixed lines fall back to the single ones.
constexpr Fallback kFallbacks[] = {
    {"\xB3\xBA", 'x'},              // vertical lines
    {"\xC4\xCD", 'q'},              // horizontal lines
    {"\xDA\xC9\xD5\xD6", 'l'},      // upper left corners
    {"\xBF\xBB\xB8\xB7", 'k'},      // upper right corners
    {"\xC0\xC8\xD4\xD3", 'm'},      // lower left corners
    {"\xD9\xBC\xBE\xBD", 'j'},      // lower right corners
    {"\xC3\xCC\xC6\xC7", 't'},      // tees pointing right
    {"\xB4\xB9\xB5\xB6", 'u'},      // tees pointing left
    {"\xC2\xCB\xD1\xD2", 'w'},      // tees pointing down
    {"\xC1\xCA\xCF\xD0", 'v'},      // tees pointing up
    {"\xC5\xCE\xD7\xD8", 'n'},      // crossings
    {"\xB0\xB1\xB2", 'a'},          // shades
    {"\xDB\xDC\xDD\xDE\xDF", '0'},  // blocks
    {"\xF8", 'f'},                  // degree
    {"\xF1", 'g'},                  // plus-minus
    {"\xF9\xFA\xFE", '~'},          // bullets
    {"\xF3", 'y'},                  // less or equal
    {"\xF2", 'z'},                  // greater or equal
    {"\xE3", '{'},                  // pi
    {"\x9C", '}'},                  // pound sign
    {"\x04", '`'},                  // diamond
    {"\x18", '-'},                  // arrows up, down, right, left
    {"\x19", '.'},
    {"\x1A", '+'},
    {"\x1B", ','},
};

}  // namespace

std::optional<char> LineDrawingFallback(uint8_t ch) {
  for (const auto& f : kFallbacks) {
    if (f.cp437.find(static_cast<char>(ch)) != std::string_view::npos) return f.letter;
  }
  return std::nullopt;
}

}  // namespace tav
