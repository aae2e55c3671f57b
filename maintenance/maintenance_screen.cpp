#include "maintenance/maintenance_screen.h"

namespace tav {

// Placeholder until the maintenance screen lands.
void MaintenanceScreen() {}

}  // namespace tav
