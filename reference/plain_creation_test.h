#pragma once
// The creation test as plain loops over the grid's boolean arrays: sixteen
// matchers (one per direction and length), every word of every slot's length
// tried in every pass. Slow on purpose and kept beside the fast solver as the
// reference it must agree with, pass by pass; the benchmark times it too.

namespace tav::plain {

void PlainComputeSlotLengths();
void PlainMatchAllSlots();
void PlainComputeSquareValue(int x, int y);
bool PlainCandidatesUnchanged();
// Shows its report with the program's ShowTestReport.
void PlainRunCreationTest();

}  // namespace tav::plain
