#pragma once
// The crossword on paper, drawn with cairo and laid out with pango: page 1
// the title, author and copyright, the numbered empty grid and the clues in
// two columns (Across, Down) with their enumerations, wrapped and running on
// to further pages when they are long, the notes after them; the last page
// the solution. A PDF embeds its fonts (DejaVu, which Debian ships); an SVG
// holds the pages one below the other. Nothing here writes a file.
#include <string>

#include "grid/crossword_entries.h"

namespace tav {

enum class Paper { A4, Letter };
enum class PrintFormat { Pdf, Svg };

// The font family of every text printed.
inline constexpr const char* kPrintFont = "DejaVu Sans";

struct Printing {
  std::string bytes;    // the document, empty when drawing failed
  std::string problem;  // what cairo said when it failed, empty otherwise
};
Printing PrintCrossword(const Crossword& crossword, PrintFormat format, Paper paper);

}  // namespace tav
