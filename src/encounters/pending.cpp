// Stand-ins for the encounter pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include "encounters/documents.h"
#include "encounters/energy_beams.h"
#include "encounters/specials.h"
#include "encounters/stone_circle.h"
#include "encounters/town_handlers.h"
#include "encounters/world_events.h"
#include "shell/settings.h"

// ---- encounters/specials.h ----

// Missing: the outdoor section specials.
void run_outdoor_special(int16_t, int16_t) {}
// Missing: the wandering-group encounter events; every meeting goes ahead as usual.
bool run_encounter_special(encounter_record, int16_t, int16_t, int16_t&) { return true; }

// ---- encounters/town_handlers.h ----

// Missing: the per-town special handlers; none is written.
town_handler find_town_handler(int16_t) { return nullptr; }

// ---- encounters/documents.h ----

// Missing: the book texts.
void read_book(int16_t) {}
// Missing: the five documents.
void read_document(int16_t) {}
// Missing: the map item texts.
void read_north_map() {}
void read_camps_map() {}
void read_crude_map() {}

// ---- encounters/stone_circle.h ----

// Missing: breaking rock formations.
void break_formations(int16_t) {}
// Missing: cleansing dark altars.
void perform_sanctification() {}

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
