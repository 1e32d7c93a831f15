// The special-encounter dispatcher and the entries to the outdoor specials and the wandering-
// group encounters.
#pragma once

#include <cstdint>

#include "world/scenario_records.h"  // encounter_record

// Once-only texts: one flag byte per text of a town or outdoor text library (31 rows of 100:
// rows 0..21 the town libraries 52..73, rows 22..30 the outdoor libraries 80..88). Codes
// 100 + c and 200 + c share column c.
inline constexpr int16_t kOnceTextRows = 31;
inline constexpr int16_t kOnceTextColumns = 100;
inline constexpr int16_t kFirstTownTextLibrary = 52;
inline constexpr int16_t kFirstOutdoorLibrary = 80;

// The text library of town t's group: 52..55 for towns 0..19 in fours and fives, t / 5 + 52 for
// 20..39, (t - 40) / 10 + 60 from 40 up.
int16_t town_text_library(int16_t town);
// The text library of outdoor section s's region: 80 + s / 10 (ten sections share one).
int16_t outdoor_text_library(int16_t section);
// The once-only flag byte of row 0..30 and column 0..99, in the party record; nullptr (after
// an error line in the log) for any other row or column.
uint8_t* once_text_flag(int16_t row, int16_t column);

// The one entry into the town encounters, with the current town: specials 300 and up do
// nothing; 1..9 are skipped for good once their handler set stuff-done flag (town, n); 100..199
// show a once-only text of the town's group, 200..299 a once-only pair; below 100 the town's
// handler runs. Returns the handler's result, true everywhere else.
bool run_special(int16_t town, int16_t special);
// The hard-coded outdoor spot of code n (below 300) in outdoor section s = y x 9 + x: codes 0..9
// are skipped for good once SDF 200 + s,n is set; 100..199 show a once-only text of the
// section's region, 200..299 a once-only pair; below 100 the section's case runs.
void run_outdoor_special(int16_t code, int16_t section);
// The hard-coded behaviour of wandering group `group` (0..89) with a copy of its encounter
// record. Mode 0 the party meets it: true when the meeting becomes a battle. Mode 1 the battle
// against it was won, mode 2 the party fled: always true. The same encounter number is not met
// again for ten turns. battle_zone, when given, gets the encounter's battle zone offset (town
// 180 + offset) when it has one and is left alone otherwise.
bool run_encounter_special(int16_t group, int16_t* battle_zone, encounter_record encounter,
                           int16_t mode);
