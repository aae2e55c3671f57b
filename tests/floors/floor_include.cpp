// The one source of the floors' test of the build: compiled with the include
// path of one floor and the header named by TAV_FLOOR_HEADER, it builds only
// when that header's floor is one the floor stands on.
#include TAV_FLOOR_HEADER
