// The defaults of the scenario file's records: what a newly made record holds and what the
// resets restore. Kept apart from the reader so the scenario compiler builds with it alone.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "world/scenario_file.h"

namespace {

// Puts the header, section, town, encounter, spawn and preset records into their default state.
// Apart from reset_town_record, each reset clears the whole struct first and then writes the
// fields whose default is not 0, so a new non-zero default belongs after the memset. A section
// reset also resets its encounters, and a town reset both levels. init_town_record clears the
// town, fills its placements and ends with reset_town_record, so both share one set of town
// values.
template <size_t N>
void set_text(char (&field)[N], const char* text) {
  // Clearing the field first also supplies the terminator, since at most N - 1 bytes are copied.
  // "mac1" in the 5-byte tag copies min(4, 4) = 4 bytes and byte 4 stays 0.
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

}  // namespace

// ---- Defaults -------------------------------------------------------------------------------

void reset_scen_header(scen_data& header) {
  std::memset(&header, 0, sizeof header);
  set_text(header.format_tag, "mac1");
  set_text(header.scenario_name, "Scenario Name");
  header.word_106 = 1;
}

void reset_encounter_record(encounter_record& rec) {
  std::memset(&rec, 0, sizeof rec);
  // An unused entry is type -1 with count 1, so the zeros from the memset must be overwritten in
  // all four arrays.
  std::fill(std::begin(rec.main_types), std::end(rec.main_types), int16_t{-1});
  std::fill(std::begin(rec.main_counts), std::end(rec.main_counts), int16_t{1});
  std::fill(std::begin(rec.extra_types), std::end(rec.extra_types), int16_t{-1});
  std::fill(std::begin(rec.extra_counts), std::end(rec.extra_counts), int16_t{1});
  rec.sdf_guard[0] = rec.sdf_guard[1] = -1;
  rec.placed_group_mark = -1;
  rec.loc = {-1, -1};
}

void reset_outdoor_section(outdoor_section_record& s) {
  std::memset(&s, 0, sizeof s);
  // window_section takes a negative section_x as an empty slot; the 0 left by the memset would be
  // a real map column.
  s.section_x = s.section_y = -1;
  set_text(s.name, kEmptyZoneName);
  set_text(s.script_name, kNoZoneScript);
  std::fill(std::begin(s.height), std::end(s.height), uint8_t{5});
  std::fill(std::begin(s.special_codes), std::end(s.special_codes), int16_t{-1});
  s.wall_terrain_style[1] = 5;
  s.cliff_style = -1;
  // Starts 1, 2 where the list in reset_town_level starts 2, 1; the other six entries agree, so
  // the two lists are not interchangeable.
  constexpr int16_t kStyles[8] = {1, 2, 25, 23, 24, 26, 27, 0};
  std::copy(std::begin(kStyles), std::end(kStyles), s.wall_styles);
  std::fill(std::begin(s.town_entrance_towns), std::end(s.town_entrance_towns), int16_t{-1});
  std::fill(std::begin(s.sign_locs), std::end(s.sign_locs), location{-1, -1});
  for (auto& e : s.encounters) reset_encounter_record(e);
  std::fill(std::begin(s.discovery_places), std::end(s.discovery_places), int16_t{-1});
  // Here x alone marks an unused place and y stays 0, unlike the (-1, -1) of a town level.
  std::fill(std::begin(s.text_locs), std::end(s.text_locs), location{-1, 0});
  std::fill(std::begin(s.named_place_locs), std::end(s.named_place_locs), location{-1, 0});
  // The wall bits and floor of each square follow the low byte of its terrain word, which the
  // defaults leave at 0.
  for (int i = 0; i < kSectionSize * kSectionSize; ++i) {
    // Must run after terrain has its defaults: 0 gives 0 in both layers, while a default of 261
    // would give 261 & 0xFF = 5.
    s.wall_bits[i] = s.floor[i] = static_cast<uint8_t>(s.terrain[i] & 0xFF);
  }
}

void reset_town_level(town_level& l, int16_t which) {
  std::memset(&l, 0, sizeof l);
  std::fill(std::begin(l.height), std::end(l.height), uint8_t{5});
  // Codes below 300 name hard-coded specials, so a cleared 0 would not mean "none".
  std::fill(std::begin(l.special_codes), std::end(l.special_codes), int16_t{-1});
  l.cliff_style = -1;
  constexpr int16_t kStyles[8] = {2, 1, 25, 23, 24, 26, 27, 0};
  std::copy(std::begin(kStyles), std::end(kStyles), l.wall_styles);
  // Every value of which other than 0 gets the dark level.
  l.light_value = which == 0 ? 4 : 0;
  std::fill(std::begin(l.sign_locs), std::end(l.sign_locs), location{-1, -1});
  std::fill(std::begin(l.text_locs), std::end(l.text_locs), location{-1, -1});
  std::fill(std::begin(l.named_place_locs), std::end(l.named_place_locs), location{-1, -1});
}

void reset_spawn_record(creature_spawn_record& s) {
  std::memset(&s, 0, sizeof s);
  s.creature_type = -1;
  // 0 is a valid world id (0..17999), so "unset" has to be negative.
  s.world_id = -1;
  s.extra_items[0] = s.extra_items[1] = -1;
  s.extra_item_chances[0] = s.extra_item_chances[1] = 100;
  s.attitude_code = 1;
  s.personality = -1;
  s.condition_event = -1;
}

void reset_preset_item(preset_item_record& item) {
  std::memset(&item, 0, sizeof item);
  item.item_type = -1;
}

void reset_preset_object(preset_object_record& object) {
  std::memset(&object, 0, sizeof object);
  object.object_type = -1;
  // Tags 0..399 are also bits in the town's object memory, so a cleared tag would stand for bit 0;
  // 61000 lies outside that range.
  object.zone_tag = kOrdinaryObjectTag;
  object.x = object.y = -1;
}

void reset_town_record(town_record& t) {
  t.town_number = -1;
  set_text(t.name, kEmptyZoneName);
  set_text(t.script_name, kNoZoneScript);
  reset_town_level(t.levels[0], 0);
  reset_town_level(t.levels[1], 1);
  // Only the type words change here: the position, script name and other fields of a placement
  // keep their earlier contents behind the -1. init_town_record is the one that resets those too.
  for (auto& p : t.preset_items) p.item_type = -1;
  for (auto& p : t.preset_objects) p.object_type = -1;
  for (auto& s : t.spawns) s.creature_type = -1;
  // The tail, from the respawn chance on.
  t.respawn_chance = 0;
  t.word_129002 = 5;
  t.usable_rect = {4, 4, 40, 40};
  t.rect_129020 = {0, 0, 64, 8};
  t.rect_129036 = {56, 0, 64, 64};
  t.rect_129052 = {0, 56, 64, 64};
  t.arriving_group = -1;
  t.arrival_chance = 0;
  std::fill(std::begin(t.entrances), std::end(t.entrances), location{0, 0});
  std::fill(std::begin(t.exits), std::end(t.exits), location{0, 0});
  t.change_day = -1;
  t.change_day_override = -1;
  t.word_129140 = 0;
  t.light_mode = 0;
  t.intro_text[0] = t.intro_text[1] = 0;
  t.changed_intro_text[0] = t.changed_intro_text[1] = 0;
  t.energy_circuit = 0;
  std::fill(std::begin(t.words_129154), std::end(t.words_129154), int16_t{0});
}

void init_town_record(town_record& t) {
  std::memset(&t, 0, sizeof t);
  // These loops set the non-zero defaults that reset_town_record leaves alone, such as the spawns'
  // item chances of 100 and the objects' tag 61000. The memset has to come before them or it would
  // wipe them.
  for (auto& p : t.preset_items) reset_preset_item(p);
  for (auto& p : t.preset_objects) reset_preset_object(p);
  for (auto& s : t.spawns) reset_spawn_record(s);
  reset_town_record(t);
}
