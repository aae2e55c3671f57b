#pragma once
// The grid editor of main-menu entry 4.

namespace tav {

enum class EditorForm {
  Normal,        // from the main menu
  DeclinedExit,  // the user answered N to "Giving up the processing grid ?"
};

void RunGridEditor(EditorForm form);

}  // namespace tav
