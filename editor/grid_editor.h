#pragma once
// The grid editor of main-menu entry 4.

namespace tav {

enum class EditorForm {
  Normal,        // from the main menu
  DeclinedExit,  // the user answered N to "Giving up the processing grid ?"
};

// Returns when the user leaves the editor; the grid stays for the next visit.
void RunGridEditor(EditorForm form);

// Whether the key just read is one of the editor's commands at this moment;
// turns Esc into '9'.
bool EditorKeyAccepted();
// Whether some word length has fewer words than a grid needs.
bool WordFileTooSmall();

}  // namespace tav
