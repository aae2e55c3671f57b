#include "personalisation/grid_colours_screen.h"

#include <chrono>
#include <string>

#include "kit/kit.h"
#include "kit/title.h"
#include "settings/settings.h"

namespace tav {

namespace {

constexpr int kAnimationSteps = 7;
constexpr std::chrono::milliseconds kStepTime{300};

// Pair p is asked and shown on row p + 2.
int RowOf(int pair) {
  return pair + 2;
}

// Three full blocks (character 219).
constexpr const char* kBlocks = "\xDB\xDB\xDB";

// A sample in the pending colours of its pair; the text colour is
// brightened when the sample is under the cursor.
void DrawSample(const PendingPair& pending, int row, std::string_view sample, bool brightened) {
  Console& con = Con();
  con.SetBackground(ColourValue(pending.background));
  con.SetTextColour(ColourValue(pending.text) + (brightened ? 8 : 0));
  WriteAt(35, row, sample);
}

void DrawSamplePage(const PendingColours& pending) {
  StartTitledScreen();
  FillBox(3, 20, 78, 24, secondColour, false);
  ValidatePrompt(22);
  const PendingPair& outline = pending[gridOutlineColour];
  Con().SetBackground(ColourValue(outline.background));
  const std::string blanks(76, ' ');
  for (int row = 5; row <= 19; ++row) WriteAt(3, row, blanks);
  Con().SetTextColour(ColourValue(outline.text));
  WriteAt(15, 17, "This choice of colours ?");
  GridLegend();
}

// Walks the cursor down the samples until Return, Escape or 9; other keys
// are swallowed. Returns the key that ended it.
uint8_t AnimateSample(const PendingColours& pending) {
  int step = 0;
  for (;;) {
    step = step == kAnimationSteps ? 1 : step + 1;
    GridPreview(pending, step);
    Con().Delay(kStepTime);
    if (Con().KeyWaiting()) {
      GetKey();
      if (IsValidationKey(kit.lastKey)) return kit.lastKey;
    }
  }
}

}  // namespace

void GridLegend() {
  WriteAt(15, 7, "Only one letter :");
  WriteAt(15, 8, "Black squares   :");
  WriteAt(15, 9, "Great nb of lett:");
  WriteAt(15, 10, "Midd. nb of lett:");
  WriteAt(15, 11, "Small nb of lett:");
  WriteAt(15, 12, "Empty squares   :");
  WriteAt(15, 13, "Possible words  :");
  WriteAt(15, 14, "Grid outline    :");
}

void GridPreview(const PendingColours& pending, int step) {
  DrawSample(pending[oneLetterColour], RowOf(oneLetterColour), " A ", step == 1);
  // A black square under the cursor shows as blocks in its own text colour.
  DrawSample(pending[blackSquareColour], RowOf(blackSquareColour), step == 2 ? kBlocks : "   ",
             false);
  for (int pair = manyLettersColour; pair <= emptySquareColour; ++pair) {
    DrawSample(pending[pair], RowOf(pair), kBlocks, step == pair - 4);
  }
  DrawSample(pending[possibleWordsColour], RowOf(possibleWordsColour), " Z ", false);
  DrawSample(pending[gridOutlineColour], RowOf(gridOutlineColour), "like this", false);
  RestoreStartAttr();
}

void GridColoursScreen() {
  FillBox(3, 5, 78, 24, secondColour, false);
  GridLegend();
  PendingColours pending;
  for (int pair = oneLetterColour; pair <= gridOutlineColour; ++pair) {
    AskColourPair(RowOf(pair), pair, pending[pair]);
  }
  DrawSamplePage(pending);
  if (AnimateSample(pending) == kReturn) {
    StorePendingColours(pending, oneLetterColour, gridOutlineColour);
    TitleBanner();
  }
  RestoreStartAttr();
}

}  // namespace tav
