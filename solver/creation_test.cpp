#include "solver/creation_test.h"

namespace tav {

// Placeholders until the solver lands.
void RunCreationTest() {}
void ComputeSquareValue(int, int) {}
bool CandidatesUnchanged() { return true; }
bool IsGridComplete() { return true; }
void ShowTestReport() {}

}  // namespace tav
