// Stand-ins for shell pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include "shell/world_draw.h"
#include "world/geometry.h"

// ---- shell/world_draw.h ----

// Missing: the field layer's drawing; no field is drawn.
void draw_square_fields(int16_t, int32_t, int32_t, screen_rect, int16_t, int16_t) {}
// Missing: the spreading field's picture; nothing is drawn.
void draw_spreading_field(int32_t, int32_t) {}
// Missing: the figures of the outdoor wandering groups; nothing is drawn.
void draw_outdoor_group(int16_t) {}
// Missing: the energy beams; no beam piece is drawn.
void draw_energy_beam(int16_t, int16_t) {}

