/*
 * Builds the text in one string from top to bottom. The entries are worked out once and walked
 * twice, AppendClues picking one direction each time and keeping their order.
 */
#include "tools/export_text.h"

#include <vector>

#include "grid/crossword.h"

namespace tav {

namespace {

void AppendClues(std::string& text, const std::vector<CrosswordEntry>& entries,
                 Direction direction) {
  text += direction == Direction::Across ? "\nAcross\n" : "\nDown\n";
  for (const CrosswordEntry& entry : entries) {
    if (entry.slot.direction != direction) continue;
    text += std::to_string(entry.number) + ". ";
    // An entry without a clue still gets its line: number 4 with 5 letters gives "4. (5)".
    if (!entry.clue.empty()) text += CleanText(entry.clue) + " ";
    text += "(" + std::to_string(entry.slot.length) + ")\n";
  }
}

}  // namespace

std::string CrosswordAsText(const Crossword& crossword) {
  std::string text;
  const CrosswordText& about = crossword.text;
  for (const std::string* line : {&about.title, &about.author, &about.copyright}) {
    if (!line->empty()) text += CleanText(*line) + "\n";
  }
  // The blank line sets the heading lines off from the grid; with none of them, the text starts at
  // the first row.
  if (!text.empty()) text += "\n";
  for (int y = 1; y <= crossword.shape.height; ++y) {
    for (int x = 1; x <= crossword.shape.width; ++x) text += LetterAt(crossword, {x, y});
    text += "\n";
  }
  const std::vector<CrosswordEntry> entries = CrosswordEntries(crossword);
  AppendClues(text, entries, Direction::Across);
  AppendClues(text, entries, Direction::Down);
  if (!about.notes.empty()) text += "\n" + CleanText(about.notes) + "\n";
  return text;
}

}  // namespace tav
