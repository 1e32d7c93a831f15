// Stand-ins for shell pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include "world/geometry.h"

