#pragma once
// A crossword as an Across Lite file (.puz, version 1.3), the format most
// solving programs and web editors import: the header with its checksums,
// the solution, an empty player's grid, then the title, author, copyright,
// the clues by number (across before down on the same number) and the notes,
// each in Latin-1 and ended by a NUL. Nothing here draws or writes a file.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "grid/crossword_entries.h"

namespace tav {

struct PuzWriting {
  std::string bytes;           // the file, empty when refused
  std::string refusal;         // why there is no file, empty when there is
  bool outsideLatin1 = false;  // refused for a character Latin-1 lacks
};
// Refused, with one line saying why, when a white square has no letter (the
// format's solution has no blank) or when a text holds a character Latin-1
// lacks (see TransliterateToLatin1 for a way round).
PuzWriting PuzDocument(const Crossword& crossword);

// The characters replaced by a transliteration and what stands for each.
using Latin1Replacements = std::vector<std::pair<std::string, std::string>>;
// The text with each character Latin-1 lacks written with its closest
// Latin-1 letters (see TransliterateToLatin1), so that PuzDocument takes it;
// `replaced`, when given, gets each character replaced, once.
CrosswordText Latin1Text(const CrosswordText& text, Latin1Replacements* replaced = nullptr);

// The checksum of the format (a rotate-and-add over the bytes), from `start`.
uint16_t PuzChecksum(std::string_view bytes, uint16_t start = 0);

// The .puz beside a grid file: NAME.puz for NAME.GRD, NAME.txt or NAME, as
// the ipuz is named.
std::string PuzFileName(const std::string& gridFileName);

}  // namespace tav
