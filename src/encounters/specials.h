// The special-encounter dispatcher, outdoor specials, wandering-group encounters and the
// numbered story events.
#pragma once

#include <cstdint>

#include "world/scenario_records.h"  // encounter_record

// Runs hard-coded special 0..299 of a town (once-only numbers are skipped); records its code
// in the party record's last_special_rect.
void run_special(int16_t town, int16_t special);
// Runs the hard-coded special (code below 300) of outdoor section y x 9 + x.
void run_outdoor_special(int16_t code, int16_t section);
// The hard-coded events of a wandering group's encounter. mode 0 the party meets the group (out
// preset to -1; true when the meeting goes ahead as usual), 1 the battle was won, 2 the party fled.
bool run_encounter_special(encounter_record encounter, int16_t group, int16_t mode, int16_t& out);
// Story event 1..184; numbers above 999 award medal number - 1000.
void run_hardcode(int16_t event);
