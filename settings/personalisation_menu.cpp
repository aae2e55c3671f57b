#include "settings/personalisation_menu.h"

namespace tav {

// Placeholder until the personalisation screens land.
void PersonalisationMenu() {}

}  // namespace tav
