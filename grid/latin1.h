#pragma once
// Text in ISO 8859-1 (Latin-1), as formats older than Unicode hold it: which
// character of a UTF-8 text Latin-1 lacks, the text's Latin-1 bytes, and the
// text with each character Latin-1 lacks spelled with its closest Latin-1
// letters.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tav {

struct OutsideLatin1 {
  std::string character;  // in UTF-8
  char32_t code = 0;      // U+FFFD for a byte that begins no well-formed character
};
// The first character of the UTF-8 text that Latin-1 lacks, or nothing.
std::optional<OutsideLatin1> FirstOutsideLatin1(std::string_view utf8);
// "U+0151".
std::string CodePointName(char32_t code);

// The Latin-1 bytes of a UTF-8 text. Control characters, which the formats
// use as separators, become '?', and so does a character Latin-1 lacks.
std::string Latin1Bytes(std::string_view utf8);

struct Transliteration {
  std::string text;  // UTF-8 of characters Latin-1 has
  // Each character replaced, in UTF-8, and what stands for it (empty for a
  // character dropped, such as a direction mark), once each in order.
  std::vector<std::pair<std::string, std::string>> replaced;
};
// Each character Latin-1 lacks written with its closest Latin-1 letters: a
// letter without the accent Latin-1 has not ("ő" as "o", "Ł" as "L", "œ" as
// "oe"), a letter and a combining accent as the accented letter Latin-1 has,
// typographic quotes and dashes as plain ones, invisible marks dropped, and
// '?' for a character with no such spelling.
Transliteration TransliterateToLatin1(std::string_view utf8);

}  // namespace tav
