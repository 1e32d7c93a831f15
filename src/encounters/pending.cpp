// Stand-ins for the encounter pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "encounters/documents.h"
#include "encounters/energy_beams.h"
#include "encounters/world_events.h"
#include "shell/settings.h"

// ---- encounters/documents.h ----

// Missing: the book texts.
void read_book(int16_t) {}
// Missing: the five documents.
void read_document(int16_t) {}
// Missing: the map item texts.
void read_north_map() {}
void read_camps_map() {}
void read_crude_map() {}

// ---- encounters/world_events.h ----

// Missing: the per-turn world events other than the medal check.
void run_world_events() { check_medals(); }

// ---- encounters/energy_beams.h ----

uint8_t g_energy_beam_maps[2][64 * 64];

// Missing: the beam computation; the maps stay empty.
void update_energy_beams(int16_t, int16_t) {}
// Missing: the beams-valid flag; there is nothing to mark.
void mark_energy_beams_stale() {}
// Missing: beam damage.
void apply_beam_damage(int16_t) {}
