#pragma once
// The two panels of the editor screen beside the board: the message panel
// below it and the legend panel to its right, where the key legend and the
// suggested words stand. Each is painted in colour pair 2; what is written in
// them is placed from the panel's top-left corner.
#include <cstddef>
#include <string>
#include <string_view>

namespace tav {

// The cells from (left, top) to (right, bottom), both corners included.
struct PanelBox {
  int left, top, right, bottom;

  // The screen column and row of the panel's column `col` and row `row`.
  constexpr int Column(int col) const { return left + col; }
  constexpr int Row(int row) const { return top + row; }
};

inline constexpr PanelBox kMessagePanel{3, 21, 49, 24};
inline constexpr PanelBox kLegendPanel{50, 5, 78, 24};

// A message holds the panel's rows 1 and 2 (its lines), from its column 5.
inline constexpr int kMessageIndent = 5;
// The screen column `offset` characters into a message line, and the screen
// row of message line 1 or 2.
constexpr int MessageColumn(int offset = 0) {
  return kMessagePanel.Column(kMessageIndent + offset);
}
constexpr int MessageRow(int line) {
  return kMessagePanel.Row(line);
}
// How many characters a message line holds before the panel's edge.
inline constexpr size_t kMessageWidth =
    static_cast<size_t>(kMessagePanel.right) - static_cast<size_t>(MessageColumn()) + 1;

// The text made fit `width` characters: its end is kept, where a file's
// name is told apart. Bytes the screen cannot show as typed become '?'.
std::string FittedText(std::string_view text, size_t width);

// The message panel painted, the attribute back to startAttr.
void ClearMessagePanel();
// The message panel painted, with pair 2 left in force for the text written next.
void OpenMessagePanel();
// Writes `text` on message line 1 or 2 in the attribute in force.
void WriteMessageLine(int line, std::string_view text);
// The message lines painted again, the rest of the panel left as it is.
void ClearMessageLines();
// The panel opened, `first` on line 1 and, unless empty, `second` on line 2;
// the attribute back to startAttr.
void ShowInMessagePanel(std::string_view first, std::string_view second);

// Both panels painted, the attribute back to startAttr.
void ClearEditorPanels();
// The message panel cleared and the legend panel painted with pair 2 left in
// force: for a prompt that runs across both panels.
void OpenEditorPanels();

}  // namespace tav
