#pragma once
// The creation test of F10 and its report.

namespace tav {

void RunCreationTest();
// The passes of the creation test, the board drawn after each; false when
// they leave a white square without a letter.
bool RunCreationPasses();
// squareValue from the candidate set; an empty set raises deadSquare.
void ComputeSquareValue(int x, int y);
bool CandidatesUnchanged();
bool IsGridComplete();
// The report of the present state in the message panel, then the key legend.
void ShowTestReport();

}  // namespace tav
