#pragma once
// Why key 8 found no fill: the slots that no words fill together, drawn on
// the board and named in the message panel until the next key.
#include <string>

#include "solver/board_value.h"

namespace tav {

// Under the message that no filling is possible: looks for the slots in
// conflict on `given` (the board the fill started from) for at most 10 s or
// until a key (taken), paints their squares in the empty-square colour and
// names them, a page at a time when they do not fit on two rows (PgDn, PgUp
// and the arrows turn the pages). Takes the first other key; the caller puts
// the board back.
void ShowWhyNoFill(const BoardValue& given);

// "III 1-9 across", "4 I-V down": a slot as the board's frame labels it.
std::string SlotName(int x, int y, bool down, int length);

}  // namespace tav
