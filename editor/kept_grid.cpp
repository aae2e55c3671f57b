#include "editor/kept_grid.h"

#include <cstring>
#include <string>
#include <string_view>

#include "console/fatal.h"
#include "console/files.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/crossword_entries.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "grid/grid_puz.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "kit/title.h"
#include "solver/slots.h"

namespace tav {

namespace {

constexpr std::string_view kQuestion = "Continue the grid kept on disk ?   ( Y )es / ( N )o";
// Where the question of the proposed layout stands: two columns into the
// second message line, running on into the legend panel.
constexpr int kQuestionColumn = MessageColumn(2);
constexpr int kQuestionRow = MessageRow(2);
// The text made fit `width` characters: its end is kept, where a file's
// name is told apart. Bytes the screen cannot show as typed become '?'.
std::string Fitted(std::string_view text, size_t width) {
  std::string shown;
  for (const char c : text) shown += c >= ' ' && c <= '~' ? c : '?';
  if (shown.size() <= width) return shown;
  return "..." + shown.substr(shown.size() - (width - 3));
}

// "PREFIX NAME" on one line of the message panel, the name shortened.
std::string NamedLine(std::string_view prefix, const std::string& name) {
  return std::string(prefix) + Fitted(name, kMessageWidth - prefix.size());
}

// "WHAT (ACTION): REASON", cut at the panel's edge.
std::string FailureLine(std::string_view what, const FatalError& failure) {
  const std::string line =
      std::string(what) + " (" + failure.action + "): " + std::strerror(failure.error);
  return line.substr(0, kMessageWidth);
}

// "and in NAME.ipuz, NAME.puz", or with the name shortened when both do not
// fit: "and in ...END.ipuz, .puz".
std::string BesideLine(const std::string& ipuzName, const std::string& puzName) {
  constexpr std::string_view kPrefix = "and in ";
  const std::string both = ipuzName + ", " + puzName;
  if (kPrefix.size() + both.size() <= kMessageWidth) return std::string(kPrefix) + both;
  constexpr std::string_view kEndings = ".ipuz, .puz";
  const std::string stem = ipuzName.substr(0, ipuzName.size() - std::string_view(".ipuz").size());
  return std::string(kPrefix) + Fitted(stem, kMessageWidth - kPrefix.size() - kEndings.size()) +
         std::string(kEndings);
}

void WriteWhole(const std::string& name, const std::string& bytes) {
  SafeWriter writer;
  writer.Create(name);
  writer.Put(bytes);
  writer.Commit();
}

// The Across Lite file of the complete grid, by the writer tavorine-export
// uses. Its text is Latin-1, so a character Latin-1 lacks is written with its
// closest Latin-1 letters; the ipuz beside it keeps every character.
std::string PuzOfGrid() {
  Crossword crossword = CrosswordOfGrid(grid);
  crossword.text = Latin1Text(crossword.text);
  return PuzDocument(crossword).bytes;
}

// Writes the grid and, when it is complete, its ipuz and .puz beside it; the
// lines that tell the user what happened.
std::pair<std::string, std::string> WriteKeptFiles() {
  const std::string& name = gridDocument.fileName;
  try {
    WriteGridFile(name, grid);
  } catch (const FatalError& failure) {
    WarningSignal();
    return {FailureLine("Not kept", failure), ""};
  }
  gridDocument.keptText = GridText(grid);
  const std::string kept = NamedLine("Grid kept in ", name);
  if (!GridComplete(grid)) return {kept, ""};
  const std::string ipuzName = IpuzFileName(name);
  try {
    WriteWhole(ipuzName, IpuzDocument(LettersOfGrid(grid), grid.text));
  } catch (const FatalError& failure) {
    WarningSignal();
    return {kept, FailureLine("No ipuz", failure)};
  }
  const std::string puzName = PuzFileName(name);
  try {
    WriteWhole(puzName, PuzOfGrid());
  } catch (const FatalError& failure) {
    WarningSignal();
    return {kept, FailureLine("No puz", failure)};
  }
  return {kept, BesideLine(ipuzName, puzName)};
}

bool AnswerIsYes() {
  for (;;) {
    GetKey();
    const uint8_t answer = UpperCase(kit.lastKey);
    if (answer == 'Y') return true;
    if (answer == 'N') return false;
  }
}

void AskToContinue() {
  SetPair(secondColour);
  WriteAt(kQuestionColumn, kQuestionRow, kQuestion);
  KeyLabelAt(kQuestionColumn + static_cast<int>(kQuestion.find("( Y")) + 1, kQuestionRow, " Y ");
  KeyLabelAt(kQuestionColumn + static_cast<int>(kQuestion.find("( N")) + 1, kQuestionRow, " N ");
  RestoreStartAttr();
}

}  // namespace

void KeepGridOnDisk() {
  const auto [first, second] = WriteKeptFiles();
  ShowInMessagePanel(first, second);
  WaitUntilKeyWaiting();
  ClearMessagePanel();
}

bool ContinueKeptGrid() {
  const GridFileReading file = ReadGridFile(gridDocument.fileName);
  if (file.state != GridFileState::Read) return false;
  const Grid before = grid;
  // Shown, not yet taken: a stop now leaves the file alone.
  grid = file.reading.grid;
  grid.gridInProgress = false;
  DrawBoardFrame();
  ClearEditorPanels();
  DrawAllSquares();
  DrawCursorMarks();
  AskToContinue();
  if (!AnswerIsYes()) {
    grid = before;
    // A new grid starts on the screen as it does without the question.
    RestoreStartAttr();
    Con().Clear();
    TitleBanner();
    return false;
  }
  TakeKeptGrid(file.reading.grid);
  return true;
}

void TakeKeptGrid(const Grid& kept) {
  grid = kept;
  grid.gridInProgress = true;
  ComputeSlotLengths();
  gridDocument.keptText = GridText(grid);
}

}  // namespace tav
