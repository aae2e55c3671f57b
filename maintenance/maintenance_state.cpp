#include "maintenance/maintenance_state.h"

namespace tav {

MaintenanceState maintenance;

}  // namespace tav
