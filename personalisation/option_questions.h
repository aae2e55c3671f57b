#pragma once
// The two questions of the option screens. Each stores its answer in the
// settings the moment its key is pressed.

namespace tav {

// Which byte of a pair an answer goes to.
enum class Side { paper, ink };

// "( Y )es / ( N )o" at column 48 of `row`, after the caller's question;
// stores 1 for yes, 0 for no. Leaves colour pair 4 in force.
void AskYesNo(int row, Side side, int pair);
// Key labels " 1 ", " 2 ", " 3 " at column 16 of `row`, row + 2 and row + 4,
// beside the caller's three lines; stores 0, 1 or 2 into pair 14. Leaves
// colour pair 4 in force.
void AskOneTwoThree(int row, Side side);

}  // namespace tav
