#pragma once
// Personalisation of the general colour pairs 1 to 4.

namespace tav {

void OtherColoursScreen();

}  // namespace tav
