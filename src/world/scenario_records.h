// The records of the scenario data file "Q3ScenData.dat": the header, the 90 outdoor sections
// and the 200 town slots, with the place and creature records they hold. All little-endian;
// the structs are laid out so that reading or writing one whole is the file format.
//
// File layout: header at 0; section (x, y), x 0..8, y 0..9, at
// kScenSectionsOffset + (x + 9 y) x sizeof(outdoor_section_record); town t, 0..199, at
// kScenTownsOffset + t x sizeof(town_record).
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"  // location, world_rect

inline constexpr int kScenSectionsX = 9;
inline constexpr int kScenSectionsY = 10;
inline constexpr int kScenSectionCount = kScenSectionsX * kScenSectionsY;
inline constexpr int kScenTownCount = 200;
inline constexpr int kSectionSize = 48;  // squares per side of an outdoor section
inline constexpr int kTownSize = 64;     // squares per side of a town level
inline constexpr int kZoneSpecialRects = 60;

// Script name of a zone without a script.
inline constexpr const char kNoZoneScript[] = "NullZoneSc";
// Name of an empty town slot (no population, no dialogue).
inline constexpr const char kEmptyZoneName[] = "New Zone";

// The file header (nothing reads it after loading).
struct scen_data {
  char format_tag[5];      // "mac1"
  char scenario_name[101];
  int16_t word_106;        // 1
  int16_t word_108;        // 0
  uint8_t reserved_110[2];
  int32_t long_112;        // 0
  int32_t long_116;        // 0
  uint8_t reserved_120[50];
  uint8_t reserved_170[2];
};
static_assert(sizeof(scen_data) == 172);
static_assert(offsetof(scen_data, scenario_name) == 5);
static_assert(offsetof(scen_data, word_106) == 106);
static_assert(offsetof(scen_data, long_112) == 112);
static_assert(offsetof(scen_data, reserved_120) == 120);

// A group of creatures: a random encounter or a placed wandering group of a section. The
// meeting range word stands at offset 34, off its natural alignment, so the record is packed
// to 2-byte alignment; copy that field rather than taking its address.
#pragma pack(push, 2)
struct encounter_record {
  int16_t main_types[4];     // -1 none
  int16_t main_counts[4];    // 1
  int16_t extra_types[3];    // -1 none
  int16_t extra_counts[3];   // 1
  int16_t word_28;           // set to 0 when a group is made from the record
  int16_t sdf_guard[2];      // Stuff Done Flag row, column; -1 none
  int32_t meeting_range;     // above 0: meets the party from any distance
  int16_t placed_group_mark; // 1 or more: a placed group that keeps to its section; -1
  int16_t movement_style;    // 0
  uint8_t reserved_42[2];
  location loc;              // section-relative square; (-1, -1)
};
#pragma pack(pop)
static_assert(sizeof(encounter_record) == 52);
static_assert(offsetof(encounter_record, word_28) == 28);
static_assert(offsetof(encounter_record, sdf_guard) == 30);
static_assert(offsetof(encounter_record, meeting_range) == 34);
static_assert(offsetof(encounter_record, placed_group_mark) == 38);
static_assert(offsetof(encounter_record, movement_style) == 40);
static_assert(offsetof(encounter_record, loc) == 44);

// One outdoor section of 48 x 48 squares; square index = (x % 48) x 48 + (y % 48).
struct outdoor_section_record {
  int32_t section_x;  // 0..8; -1 = the slot is empty
  int32_t section_y;  // 0..9
  char name[30];
  char script_name[20];
  uint8_t wall_bits[kSectionSize * kSectionSize];  // bit n = wall layer n
  uint8_t floor[kSectionSize * kSectionSize];
  uint8_t height[kSectionSize * kSectionSize];     // 5
  int16_t terrain[kSectionSize * kSectionSize];
  uint8_t reserved_11578[2];
  world_rect special_rects[kZoneSpecialRects];  // squares, both ends inclusive, section-relative
  int16_t special_codes[kZoneSpecialRects];     // -1 none
  location nav_points[8];
  int16_t wall_terrain_style[2];   // 0, 5
  int16_t wall_terrain_coloradj[2];
  int16_t cliff_style;             // -1 none
  int16_t ground_style;
  int16_t ground_coloradj;
  int16_t wall_styles[8];          // 1, 2, 25, 23, 24, 26, 27, 0
  int16_t wall_coloradj[8];
  int16_t words_12770[3];
  // Town entrances and signs hold absolute outdoor squares (the party's outdoor square is
  // compared with them as it is); special and discovery rectangles are section-relative.
  world_rect town_entrance_rects[8];  // squares, both ends inclusive
  int16_t town_entrance_towns[8];     // -1 none
  location sign_locs[8];              // x 0 or less = none
  char sign_texts[8][256];
  encounter_record encounters[16];
  location wandering_spots[4];     // section-relative
  world_rect discovery_rects[4];   // squares, both ends inclusive, section-relative
  int16_t discovery_places[4];     // -1 none
  world_rect info_rects[16];
  char info_texts[16][256];
  location text_locs[10];          // x -1 = none
  char loc_texts[10][512];
  location named_place_locs[16];   // x -1 = none
  char named_place_names[16][40];
  uint8_t reserved_26288[40];
};
static_assert(sizeof(outdoor_section_record) == 26328);
static_assert(offsetof(outdoor_section_record, name) == 8);
static_assert(offsetof(outdoor_section_record, script_name) == 38);
static_assert(offsetof(outdoor_section_record, wall_bits) == 58);
static_assert(offsetof(outdoor_section_record, floor) == 2362);
static_assert(offsetof(outdoor_section_record, height) == 4666);
static_assert(offsetof(outdoor_section_record, terrain) == 6970);
static_assert(offsetof(outdoor_section_record, special_rects) == 11580);
static_assert(offsetof(outdoor_section_record, special_codes) == 12540);
static_assert(offsetof(outdoor_section_record, nav_points) == 12660);
static_assert(offsetof(outdoor_section_record, wall_terrain_style) == 12724);
static_assert(offsetof(outdoor_section_record, wall_terrain_coloradj) == 12728);
static_assert(offsetof(outdoor_section_record, cliff_style) == 12732);
static_assert(offsetof(outdoor_section_record, ground_style) == 12734);
static_assert(offsetof(outdoor_section_record, ground_coloradj) == 12736);
static_assert(offsetof(outdoor_section_record, wall_styles) == 12738);
static_assert(offsetof(outdoor_section_record, wall_coloradj) == 12754);
static_assert(offsetof(outdoor_section_record, words_12770) == 12770);
static_assert(offsetof(outdoor_section_record, town_entrance_rects) == 12776);
static_assert(offsetof(outdoor_section_record, town_entrance_towns) == 12904);
static_assert(offsetof(outdoor_section_record, sign_locs) == 12920);
static_assert(offsetof(outdoor_section_record, sign_texts) == 12984);
static_assert(offsetof(outdoor_section_record, encounters) == 15032);
static_assert(offsetof(outdoor_section_record, wandering_spots) == 15864);
static_assert(offsetof(outdoor_section_record, discovery_rects) == 15896);
static_assert(offsetof(outdoor_section_record, discovery_places) == 15960);
static_assert(offsetof(outdoor_section_record, info_rects) == 15968);
static_assert(offsetof(outdoor_section_record, info_texts) == 16224);
static_assert(offsetof(outdoor_section_record, text_locs) == 20320);
static_assert(offsetof(outdoor_section_record, loc_texts) == 20400);
static_assert(offsetof(outdoor_section_record, named_place_locs) == 25520);
static_assert(offsetof(outdoor_section_record, named_place_names) == 25648);
static_assert(offsetof(outdoor_section_record, reserved_26288) == 26288);

// One level of a town, 64 x 64 squares; square index = x x 64 + y.
struct town_level {
  uint8_t wall_bits[kTownSize * kTownSize];
  uint8_t floor[kTownSize * kTownSize];
  uint8_t light[kTownSize * kTownSize];
  uint8_t height[kTownSize * kTownSize];  // 5
  int16_t terrain[kTownSize * kTownSize];
  world_rect special_rects[kZoneSpecialRects];  // squares, both ends inclusive
  // < 300 hard-coded special, 300..399 town script state, 400 and above a conversation; -1 none
  int16_t special_codes[kZoneSpecialRects];
  location nav_points[8];
  int16_t wall_terrain_style[2];
  int16_t wall_terrain_coloradj[2];
  int16_t cliff_style;  // -1 none
  int16_t ground_style;
  int16_t ground_coloradj;
  int16_t wall_styles[8];  // 2, 1, 25, 23, 24, 26, 27, 0
  int16_t wall_coloradj[8];
  int16_t light_value;     // 4 on level 0, 0 (dark) on level 1
  int16_t light_tint[3];   // red, green, blue
  uint8_t reserved_25774[2];
  world_rect info_rects[16];
  char info_texts[16][256];
  location sign_locs[15];  // (-1, -1) none
  char sign_texts[15][256];
  location text_locs[10];  // (-1, -1) none
  char loc_texts[10][512];
  location named_place_locs[16];  // (-1, -1) none
  char named_place_names[16][40];
  uint8_t reserved_40056[20];
};
static_assert(sizeof(town_level) == 40076);
static_assert(offsetof(town_level, floor) == 4096);
static_assert(offsetof(town_level, light) == 8192);
static_assert(offsetof(town_level, height) == 12288);
static_assert(offsetof(town_level, terrain) == 16384);
static_assert(offsetof(town_level, special_rects) == 24576);
static_assert(offsetof(town_level, special_codes) == 25536);
static_assert(offsetof(town_level, nav_points) == 25656);
static_assert(offsetof(town_level, wall_terrain_style) == 25720);
static_assert(offsetof(town_level, wall_terrain_coloradj) == 25724);
static_assert(offsetof(town_level, cliff_style) == 25728);
static_assert(offsetof(town_level, ground_style) == 25730);
static_assert(offsetof(town_level, ground_coloradj) == 25732);
static_assert(offsetof(town_level, wall_styles) == 25734);
static_assert(offsetof(town_level, wall_coloradj) == 25750);
static_assert(offsetof(town_level, light_value) == 25766);
static_assert(offsetof(town_level, light_tint) == 25768);
static_assert(offsetof(town_level, info_rects) == 25776);
static_assert(offsetof(town_level, info_texts) == 26032);
static_assert(offsetof(town_level, sign_locs) == 30128);
static_assert(offsetof(town_level, sign_texts) == 30248);
static_assert(offsetof(town_level, text_locs) == 34088);
static_assert(offsetof(town_level, loc_texts) == 34168);
static_assert(offsetof(town_level, named_place_locs) == 39288);
static_assert(offsetof(town_level, named_place_names) == 39416);
static_assert(offsetof(town_level, reserved_40056) == 40056);

// An item lying in a town from the start.
struct preset_item_record {
  int16_t item_type;  // -1 none
  uint8_t reserved_2[2];
  int32_t x;          // world units
  int32_t y;
  int16_t level;
  uint8_t reserved_14[2];
  int16_t charges;    // 0 = the item definition's charges
  uint16_t item_flags;
};
static_assert(sizeof(preset_item_record) == 20);
static_assert(offsetof(preset_item_record, x) == 4);
static_assert(offsetof(preset_item_record, level) == 12);
static_assert(offsetof(preset_item_record, charges) == 16);
static_assert(offsetof(preset_item_record, item_flags) == 18);

// A map object standing in a town from the start.
struct preset_object_record {
  int16_t object_type;  // -1 none
  uint16_t zone_tag;    // 61000 ordinary; 0..399 also its bit in the town's object memory
  int32_t x;            // world units; -1
  int32_t y;
  int16_t level;
  uint8_t reserved_14[2];
  char script_name[20];  // empty = the object definition's default script
  int16_t memory_cells[10];
  uint8_t starts_destroyed;
  uint8_t reserved_57[23];
};
static_assert(sizeof(preset_object_record) == 80);
static_assert(offsetof(preset_object_record, x) == 4);
static_assert(offsetof(preset_object_record, level) == 12);
static_assert(offsetof(preset_object_record, script_name) == 16);
static_assert(offsetof(preset_object_record, memory_cells) == 36);
static_assert(offsetof(preset_object_record, starts_destroyed) == 56);

inline constexpr uint16_t kOrdinaryObjectTag = 61000;

// A creature placement of a town.
struct creature_spawn_record {
  int16_t creature_type;  // 0 or less: never placed; -1 default
  int16_t world_id;       // 0..17999; -1
  int32_t x;              // world units
  int32_t y;
  int16_t level;
  uint8_t reserved_14[2];
  char script_name[20];   // empty = the creature definition's default script
  int16_t memory_cells[10];
  int16_t extra_items[2];        // -1
  int16_t extra_item_chances[2]; // 100
  int16_t hidden_group;          // 0
  int16_t attitude_code;         // 0..5 -> attitude 1, 2, 3, 4, 10, 11; default 1
  int16_t waiting_group;         // 0
  int16_t respawn_weight;        // 0
  int16_t personality;           // -1
  int16_t facing_code;           // faces (2 x code + 7) mod 8
  int16_t reserve_word;          // non-zero: never respawns nor arrives
  int16_t act_at_distance;
  int16_t appearance_condition;
  int16_t condition_day;
  int16_t condition_event;       // -1 none
  int16_t creature_group;        // 1..59
  uint8_t reserved_88[20];
};
static_assert(sizeof(creature_spawn_record) == 108);
static_assert(offsetof(creature_spawn_record, world_id) == 2);
static_assert(offsetof(creature_spawn_record, x) == 4);
static_assert(offsetof(creature_spawn_record, level) == 12);
static_assert(offsetof(creature_spawn_record, script_name) == 16);
static_assert(offsetof(creature_spawn_record, memory_cells) == 36);
static_assert(offsetof(creature_spawn_record, extra_items) == 56);
static_assert(offsetof(creature_spawn_record, extra_item_chances) == 60);
static_assert(offsetof(creature_spawn_record, hidden_group) == 64);
static_assert(offsetof(creature_spawn_record, attitude_code) == 66);
static_assert(offsetof(creature_spawn_record, waiting_group) == 68);
static_assert(offsetof(creature_spawn_record, respawn_weight) == 70);
static_assert(offsetof(creature_spawn_record, personality) == 72);
static_assert(offsetof(creature_spawn_record, facing_code) == 74);
static_assert(offsetof(creature_spawn_record, reserve_word) == 76);
static_assert(offsetof(creature_spawn_record, act_at_distance) == 78);
static_assert(offsetof(creature_spawn_record, appearance_condition) == 80);
static_assert(offsetof(creature_spawn_record, condition_day) == 82);
static_assert(offsetof(creature_spawn_record, condition_event) == 84);
static_assert(offsetof(creature_spawn_record, creature_group) == 86);
static_assert(offsetof(creature_spawn_record, reserved_88) == 88);

inline constexpr int kTownPresetItems = 300;
inline constexpr int kTownPresetObjects = 400;
inline constexpr int kTownSpawns = 100;

// One town: two levels, its placements and its links to the outdoors.
struct town_record {
  int16_t town_number;  // -1; not checked on reading
  char name[26];        // "New Zone" = an empty town
  char script_name[20]; // "NullZoneSc" = none
  town_level levels[2];
  preset_item_record preset_items[kTownPresetItems];
  preset_object_record preset_objects[kTownPresetObjects];
  creature_spawn_record spawns[kTownSpawns];
  int16_t respawn_chance;  // percent
  int16_t word_129002;     // 5
  world_rect usable_rect;  // level 0, squares, both ends inclusive; outside it = leave town
  world_rect rect_129020;  // 0, 0, 64, 8
  world_rect rect_129036;  // 56, 0, 64, 64
  world_rect rect_129052;  // 0, 56, 64, 64
  int16_t arriving_group;  // -1 none
  int16_t arrival_chance;  // percent
  location entrances[4];   // town squares
  location exits[4];       // outdoor squares
  int16_t change_day;      // negative = never
  int16_t change_day_override;  // negative = none
  int16_t word_129140;
  int16_t light_mode;      // 2 or more: day and night
  int16_t intro_text[2];   // text library (0 or less = none), string
  int16_t changed_intro_text[2];
  int16_t energy_circuit;
  int16_t words_129154[13];
};
static_assert(sizeof(town_record) == 129180);
static_assert(offsetof(town_record, name) == 2);
static_assert(offsetof(town_record, script_name) == 28);
static_assert(offsetof(town_record, levels) == 48);
static_assert(offsetof(town_record, levels) + sizeof(town_level) == 40124);
static_assert(offsetof(town_record, preset_items) == 80200);
static_assert(offsetof(town_record, preset_objects) == 86200);
static_assert(offsetof(town_record, spawns) == 118200);
static_assert(offsetof(town_record, respawn_chance) == 129000);
static_assert(offsetof(town_record, word_129002) == 129002);
static_assert(offsetof(town_record, usable_rect) == 129004);
static_assert(offsetof(town_record, rect_129020) == 129020);
static_assert(offsetof(town_record, rect_129036) == 129036);
static_assert(offsetof(town_record, rect_129052) == 129052);
static_assert(offsetof(town_record, arriving_group) == 129068);
static_assert(offsetof(town_record, arrival_chance) == 129070);
static_assert(offsetof(town_record, entrances) == 129072);
static_assert(offsetof(town_record, exits) == 129104);
static_assert(offsetof(town_record, change_day) == 129136);
static_assert(offsetof(town_record, change_day_override) == 129138);
static_assert(offsetof(town_record, word_129140) == 129140);
static_assert(offsetof(town_record, light_mode) == 129142);
static_assert(offsetof(town_record, intro_text) == 129144);
static_assert(offsetof(town_record, changed_intro_text) == 129148);
static_assert(offsetof(town_record, energy_circuit) == 129152);
static_assert(offsetof(town_record, words_129154) == 129154);

inline constexpr int64_t kScenSectionsOffset = sizeof(scen_data);
inline constexpr int64_t kScenTownsOffset =
    kScenSectionsOffset + int64_t{kScenSectionCount} * int64_t{sizeof(outdoor_section_record)};
inline constexpr int64_t kScenFileSize =
    kScenTownsOffset + int64_t{kScenTownCount} * int64_t{sizeof(town_record)};
static_assert(kScenTownsOffset == 2369692);
static_assert(kScenFileSize == 28205692);

// Where section (x, y) and town t stand in the file.
constexpr int64_t scen_section_offset(int x, int y) {
  return kScenSectionsOffset + int64_t{x + kScenSectionsX * y} * int64_t{sizeof(outdoor_section_record)};
}
constexpr int64_t scen_town_offset(int town) {
  return kScenTownsOffset + int64_t{town} * int64_t{sizeof(town_record)};
}
