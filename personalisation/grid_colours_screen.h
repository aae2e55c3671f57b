#pragma once
// Personalisation of the board's colour pairs 5 to 12, ending on an animated
// sample of the board in the colours chosen.
#include "personalisation/colour_questions.h"

namespace tav {

void GridColoursScreen();
// The labels of the eight board pairs at column 15, rows 7 to 14, in the
// colours in force.
void GridLegend();
// One sample square per board pair at column 35 in the pending colours; the
// sample of `step` (1 to 6) is shown as under the cursor, none at step 7.
void GridPreview(const PendingColours& pending, int step);

}  // namespace tav
