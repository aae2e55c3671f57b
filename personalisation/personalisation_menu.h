#pragma once
// The personalisation menu of main-menu entry 2.

namespace tav {

void PersonalisationMenu();

}  // namespace tav
