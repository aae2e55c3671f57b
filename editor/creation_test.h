#pragma once
// The creation test of F10 and its report.

namespace tav {

void RunCreationTest();
// What the passes do with keys typed while they run: F10 drops them; key 8
// keeps them, for a key typed after 8 stops the fill search that follows.
enum class KeysDuringPasses { Dropped, Kept };
// The passes of the creation test, the board drawn after each; false when
// they leave a white square without a letter.
bool RunCreationPasses(KeysDuringPasses keys = KeysDuringPasses::Dropped);
// squareValue from the candidate set; an empty set raises deadSquare.
void ComputeSquareValue(int x, int y);
// Every white square's candidates are those of the pass before. For the
// tests; the passes themselves stop on the engine's `WhiteSetsUnchanged`.
bool CandidatesUnchanged();
// The grid in use is complete (GridComplete): every white square shows a
// single letter.
bool IsGridComplete();
// The report of the present state in the message panel, then the key legend.
void ShowTestReport();

}  // namespace tav
