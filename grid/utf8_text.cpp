/*
 * Decodes UTF-8 strictly, one character at a time: NextCharacter takes the length from the lead
 * byte, then checks the bytes after it and the resulting code. A failure yields just the first
 * byte without a code point, so Characters goes on at the very next byte and its pieces joined
 * give back the input.
 */
#include "grid/utf8_text.h"

#include <cstddef>
#include <cstdint>

namespace tav {

namespace {

size_t SequenceLength(uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

Character NextCharacter(std::string_view text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  const size_t length = SequenceLength(lead);
  if (length == 0 || length > text.size()) return {text.substr(0, 1), std::nullopt};
  // The mask keeps the lead's payload bits: for three bytes it is 0x7F >> 3 = 0x0F, so 0xE2 gives
  // 0x02.
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[k]);
    if ((next & 0xC0) != 0x80) return {text.substr(0, 1), std::nullopt};
    code = (code << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // The bytes 0xE0 0x80 0x80 decode to 0, below the 0x800 that three bytes start at, and are
  // refused.
  if (code < kSmallest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
    return {text.substr(0, 1), std::nullopt};
  }
  return {text.substr(0, length), code};
}

std::vector<Character> Characters(std::string_view text) {
  std::vector<Character> characters;
  while (!text.empty()) {
    characters.push_back(NextCharacter(text));
    text.remove_prefix(characters.back().bytes.size());
  }
  return characters;
}

bool IsControlOrBroken(const Character& c) {
  if (!c.codePoint) return true;
  const char32_t code = *c.codePoint;
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace tav
