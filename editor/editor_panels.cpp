/*
 * Paints the two panels through one helper, whose flag decides whether the panel colours stay in
 * force for the text that follows.
 */
#include "editor/editor_panels.h"

#include "kit/kit.h"

namespace tav {

namespace {

void Paint(const PanelBox& box, bool restore) {
  FillBox(box.left, box.top, box.right, box.bottom, secondColour, restore);
}

}  // namespace

std::string FittedText(std::string_view text, size_t width) {
  std::string shown;
  // One byte gives one character, so the length is unchanged.
  for (const char c : text) shown += c >= ' ' && c <= '~' ? c : '?';
  if (shown.size() <= width) return shown;
  // Twelve characters at width 10 become "..." and the last seven. A text that needs cutting
  // requires a width of at least 3.
  return "..." + shown.substr(shown.size() - (width - 3));
}

void ClearMessagePanel() {
  Paint(kMessagePanel, true);
}

void OpenMessagePanel() {
  Paint(kMessagePanel, false);
}

void WriteMessageLine(int line, std::string_view text) {
  WriteAt(MessageColumn(), MessageRow(line), text);
}

void ClearMessageLines() {
  FillBox(MessageColumn(), MessageRow(1), kMessagePanel.right, MessageRow(2), secondColour, true);
}

void ShowInMessagePanel(std::string_view first, std::string_view second) {
  OpenMessagePanel();
  WriteMessageLine(1, first);
  if (!second.empty()) WriteMessageLine(2, second);
  RestoreStartAttr();
}

void ClearEditorPanels() {
  Paint(kMessagePanel, true);
  Paint(kLegendPanel, true);
}

void OpenEditorPanels() {
  // The legend panel comes last, as restoring the attribute afterwards would lose its colours.
  Paint(kMessagePanel, true);
  Paint(kLegendPanel, false);
}

}  // namespace tav
