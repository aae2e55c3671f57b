#include "editor/kept_grid.h"

#include <cstring>
#include <string>
#include <string_view>

#include "console/fatal.h"
#include "console/files.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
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
  const std::string line = std::string(what) + " (" + failure.action + "): " + failure.Reason();
  return line.substr(0, kMessageWidth);
}

// Writes the grid and, when it is complete, its ipuz; the lines that tell
// the user what happened.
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
    SafeWriter ipuz;
    ipuz.Create(ipuzName);
    ipuz.Put(IpuzDocument(LettersOfGrid(grid), grid.text));
    ipuz.Commit();
  } catch (const FatalError& failure) {
    WarningSignal();
    return {kept, FailureLine("No ipuz", failure)};
  }
  return {kept, NamedLine("and as ipuz in ", ipuzName)};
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
