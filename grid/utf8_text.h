#pragma once
// UTF-8 text taken apart into characters, the one decoding rule of the model's
// files: a byte that starts no good sequence is a character on its own,
// without a code point.
#include <optional>
#include <string_view>
#include <vector>

namespace tav {

// One character of a text: its bytes, and its code point when they are good
// UTF-8.
struct Character {
  std::string_view bytes;
  std::optional<char32_t> codePoint;
};

// The first character of a text that is not empty.
Character NextCharacter(std::string_view text);
std::vector<Character> Characters(std::string_view text);
// A character that is never written as it is to a screen or a file: a C0 or
// C1 control character, or a byte that is not UTF-8.
bool IsControlOrBroken(const Character& c);

}  // namespace tav
