#include "grid/grid.h"

namespace tav {

Grid grid;

}  // namespace tav
