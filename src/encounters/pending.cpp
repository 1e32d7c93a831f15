// Stand-ins for the encounter pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "encounters/energy_beams.h"

// ---- encounters/energy_beams.h ----

uint8_t g_energy_beam_maps[2][64 * 64];

// Missing: the beam computation; the maps stay empty.
void update_energy_beams(int16_t, int16_t) {}
// Missing: the beams-valid flag; there is nothing to mark.
void mark_energy_beams_stale() {}
// Missing: beam damage.
void apply_beam_damage(int16_t) {}
