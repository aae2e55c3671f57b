#pragma once
// The creation test of F10 and its report.

namespace tav {

void RunCreationTest();
// squareValue from the candidate set; an empty set raises deadSquare.
void ComputeSquareValue(int x, int y);
bool CandidatesUnchanged();
bool IsGridComplete();
// The report of the present state in the message panel, then the key legend.
void ShowTestReport();

}  // namespace tav
