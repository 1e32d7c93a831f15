// The scenario data file "Q3ScenData.dat" and the live zone records read from it: the header,
// the loaded 3 x 3 window of outdoor sections and the current town (with its pristine copy).
// Each read opens the file, seeks, reads one record whole and closes it; a missing file or a
// short read sets g_quit_flag and shows nothing.
#pragma once

#include <cstdint>
#include <cstdio>

#include "world/scenario_records.h"

inline constexpr int kOutdoorWindowSlots = 9;  // the loaded outdoor window, slot column x 3 + row

extern scen_data g_scen_header;
extern outdoor_section_record g_outdoor_sections[kOutdoorWindowSlots];
extern town_record g_town;           // the live town
extern town_record g_pristine_town;  // a town read in any mode but 0

// The file's name inside the data folder.
inline constexpr const char kScenFileName[] = "Q3ScenData.dat";

// Reads the 172-byte header into g_scen_header.
void read_scen_header();
// Town 200 or more (or below 0): the live town is reset to its defaults and nothing is read.
// Otherwise mode 0 reads town t into the live town; any other mode into the pristine copy, and
// mode 1 then copies the pristine map layers of both levels and its 400 preset objects into
// the live town, which keeps everything else.
void read_scen_town(int16_t mode, int16_t town);
// Reads section (sx, sy) into window slot (column, row); column and row outside 0..2 do
// nothing; a section off the 9 x 10 map resets the slot to an empty one (section x -1).
void read_scen_section(int32_t sx, int32_t sy, int32_t column, int32_t row);
// Mode 1 from the start, 2 from the end, 3 from the current position; other modes nothing.
void seek_scen_file(int16_t mode, std::FILE* file, int64_t offset);

// Ends every text of a record read from the file inside its field (the last byte becomes 0), so
// a damaged file cannot make a name or text run on into the next field.
void end_record_texts(town_record& town);
void end_record_texts(outdoor_section_record& section);

// ---- Defaults ----

void reset_scen_header(scen_data& header);
// Every field of the section to its default: an empty slot.
void reset_outdoor_section(outdoor_section_record& section);
// Every field of one town level to its default (light value 4 on level 0, 0 on level 1).
void reset_town_level(town_level& level, int16_t which);
void reset_spawn_record(creature_spawn_record& spawn);
void reset_encounter_record(encounter_record& rec);
void reset_preset_item(preset_item_record& item);
void reset_preset_object(preset_object_record& object);
// Number, name, script name, both levels, the type word of every preset item, preset object
// and spawn (-1), and the fields after the spawns.
void reset_town_record(town_record& town);
// Every field of the town to its default (what a newly made record holds).
void init_town_record(town_record& town);

// ---- Zone-record helpers ----

// The window slot record of (column, row), or nullptr outside 0..2 or when the slot is empty.
outdoor_section_record* window_section(int32_t column, int32_t row);
// Whether the town slot is an empty one ("New Zone").
bool town_is_empty(const town_record& town);
// The largest cr_base_level among the encounter's main creature types above 0; never below 0.
int16_t group_max_creature_level(const encounter_record& encounter);

// Square index inside a section layer (x, y taken modulo 48) and a town layer (0..63).
constexpr int section_square_index(int32_t x, int32_t y) {
  return (x % kSectionSize) * kSectionSize + (y % kSectionSize);
}
constexpr int town_square_index(int32_t x, int32_t y) { return x * kTownSize + y; }
