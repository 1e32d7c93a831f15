// Stand-ins for shell pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include "shell/world_draw.h"
#include "world/geometry.h"

// ---- shell/world_draw.h ----

// Missing: the energy beams; no beam piece is drawn.
void draw_energy_beam(int16_t, int16_t) {}

