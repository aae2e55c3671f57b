#include "grid/grid_editor.h"

namespace tav {

// Placeholder until the grid editor lands.
void RunGridEditor(EditorForm) {}

}  // namespace tav
