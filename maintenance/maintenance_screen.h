#pragma once
// The word-file maintenance screen of main-menu entry 3.

namespace tav {

void MaintenanceScreen();

}  // namespace tav
