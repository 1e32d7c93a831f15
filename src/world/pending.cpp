// Stand-ins for world-model pieces (and a few neighbours' pieces) not written yet. Each does the
// least harmless thing; the tables live here until the global tables are written.
#include "world/blockage.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/inventory.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/pending_calls.h"
#include "world/placement.h"
#include "world/sight.h"

#include <cstdio>

#include "ui/message_log.h"

char_record g_chars[kCharSlots];
map_object_record g_map_objects[kMapObjects];

// --- Map geometry ----------------------------------------------------------------------------

// Missing: the isometric projection with heights and the view scroll; the origin for now.
location world_to_screen(int32_t, int32_t, int32_t, int32_t) { return {0, 0}; }
// Missing: the projection of the four corners.
screen_rect world_rect_to_screen_rect(const world_rect&) { return {0, 0, 0, 0}; }
// Missing: the height layers of the loaded zone.
int16_t get_height_at(int32_t, int32_t) { return 0; }
// Missing: the floor layers of the loaded zone.
int16_t get_floor_at(int32_t, int32_t) { return 0; }
// Missing: the water test; no square floats a boat.
bool tile_is_bare_wall(int32_t, int32_t) { return false; }
// Missing: the distance to the party; nobody is near.
int16_t party_dist(int32_t, int32_t) { return 30000; }

// --- Characters and map objects --------------------------------------------------------------

// Missing: the full presence rules (unconscious members, creatures outdoors).
bool char_record_ok(const char_record& ch) { return ch.creature_type >= 0; }
// Missing: the level test in towns.
bool char_record_present(const char_record& ch) { return ch.creature_type >= 0; }
// Missing: the area rules of boats and vehicles.
bool object_ok(const map_object_record& obj) { return obj.object_type >= 0; }
// Missing: the town and level rules.
bool object_present(const map_object_record& obj) { return obj.object_type >= 0; }

// --- Party queries, placement, sight, inventory, calendar ------------------------------------

// Missing: experience and level-ups.
void award_party_xp(int16_t, int16_t, int16_t) {}
// Missing: the party's levels.
int16_t mean_party_level() { return 0; }
// Missing: statuses; nobody flies.
int16_t sum_flying_status() { return 0; }
// Missing: the presence tests of the party slots; slot 0 leads when it is in use.
int16_t first_active_pc() { return g_chars[0].creature_type >= 0 ? 0 : -1; }
// Missing: the obstacle index; nothing blocks.
bool box_is_clear(int16_t* blocker, int16_t, const world_rect&) {
  if (blocker) *blocker = -1;
  return true;
}
// Missing: party placement in towns; there is never room.
bool place_party(int16_t, int16_t, int32_t, int32_t) { return false; }
// Missing: placing the party's figures; only the outdoor square is recorded.
void place_party_outdoors(int32_t x, int32_t y, int16_t direction) {
  g_party.outdoor_loc = {x, y};
  g_party.outdoor_facing = direction;
}
// Missing: the seen-square maps; nothing has been seen.
int16_t get_tile_seen(int32_t, int32_t) { return 0; }
// Missing: food in packs; there is none.
bool party_take_food() { return false; }
// Missing: the calendar's date and holiday line; the day number alone is announced.
void announce_new_day() {
  char line[90];
  std::snprintf(line, sizeof line, "A new day dawns: (Day %u)",
                static_cast<unsigned>(g_party.game_time / kTicksPerDay + 1));
  add_log_message(line, kLogNotice);
}

// --- Scenario records ------------------------------------------------------------------------

void reset_encounter_record(encounter_record& rec);
// Missing: the scenario file's reset (kept here until it lands): the record's defaults.
void reset_encounter_record(encounter_record& rec) {
  rec = encounter_record{};
  for (int16_t& t : rec.main_types) t = -1;
  for (int16_t& c : rec.main_counts) c = 1;
  for (int16_t& t : rec.extra_types) t = -1;
  for (int16_t& c : rec.extra_counts) c = 1;
  rec.sdf_guard[0] = -1;
  rec.sdf_guard[1] = -1;
  rec.placed_group_mark = -1;
  rec.loc = {-1, -1};
}

// --- Other subsystems ------------------------------------------------------------------------

// Missing: text libraries; every string is empty.
void get_text_string(int16_t, int16_t, char* out) { out[0] = 0; }
// Missing: the sound layer; silent.
void play_sound(int16_t, int16_t) {}
bool sound_is_playing(int16_t) { return false; }
// Missing: attached particles; none is added.
int16_t add_char_particle(int16_t, int16_t, int16_t, int16_t, int16_t) { return -1; }
void set_char_particle_look(int16_t, int16_t, int16_t) {}
// Missing: walking; only the position record moves to the square's box corner.
void place_char_at_loc(int16_t ch, int16_t, int32_t x, int32_t y, int32_t, int32_t) {
  if (ch < 0 || ch >= kCharSlots) return;
  pos_record& pos = g_chars[ch].pos;
  pos.x = x * 256 + 64;
  pos.y = y * 256 + 64;
  pos.tile_x = x;
  pos.tile_y = y;
}

// ==== Stand-ins needed by the frame loop, the window slots and the mode tests =================
// (declared in shell/pending.h until the world's own headers carry them; added by the shell)
#include "shell/pending.h"
#include "world/scenario_records.h"

// Missing: the loaded town (scenario data file); an empty record until towns load.
town_record g_town{};
// Missing: the party queries; the party counts as present.
bool no_active_pc() { return false; }
// Missing: the screen-to-map projection; no tile lies under any point.
location screen_to_world(int16_t, int16_t) { return {-1, -1}; }
// ==== end of the shell's stand-ins ============================================================
