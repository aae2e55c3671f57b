#pragma once
// The crossword as plain text for reading or mailing: the title, author and
// copyright, the solution's rows ('#' black, '.' a square not known), the
// clues under "Across" and "Down" with their numbers and enumerations, and
// the notes.
#include <string>

#include "grid/crossword_entries.h"

namespace tav {

std::string CrosswordAsText(const Crossword& crossword);

}  // namespace tav
