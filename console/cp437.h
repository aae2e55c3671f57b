#pragma once
// Code page 437, the character set of the screen, and its Unicode equivalents.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The Unicode code point that shows code page 437 character ch.
char32_t Cp437ToUnicode(uint8_t ch);
// The code page 437 character for a code point, if the code page has it.
std::optional<uint8_t> UnicodeToCp437(char32_t cp);
// A code page 437 text as UTF-8 (for dumps, messages and tests).
std::string Cp437ToUtf8(std::string_view cp437);
void AppendUtf8(std::string& out, char32_t cp);

// Characters the screens use by name.
inline constexpr uint8_t kFullBlock = 219;
inline constexpr uint8_t kLightShade = 176;
inline constexpr uint8_t kThinVertical = 179;
inline constexpr uint8_t kThinHorizontal = 196;
inline constexpr uint8_t kDegree = 248;
inline constexpr uint8_t kSmallAe = 145;
inline constexpr uint8_t kCapitalAe = 146;

}  // namespace tav
