// Stand-ins for shell pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include "platform/platform.h"
#include "shell/camera.h"
#include "shell/creature_draw.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/instance_list.h"
#include "shell/map_clicks.h"
#include "shell/missiles.h"
#include "shell/particles.h"
#include "shell/startup.h"
#include "shell/world_draw.h"
#include "world/char_record.h"
#include "world/geometry.h"

// ---- shell/map_clicks.h ----

// Missing: picking the creature or object under a point; nothing is found.
int16_t find_target_at_point(int16_t, int16_t) { return -1; }
// Missing: the map-click actions (move, talk, attack, use).
void act_at_map_spot(int16_t, int16_t, int16_t, int32_t, int32_t) {}
int16_t g_char_slot_count = 130;
int16_t g_object_slot_count = 430;
int16_t g_floor_item_slot_count = 600;
int16_t g_effect_slot_count = 500;
// Missing: the recount (update_slot_counts); the reset to the table sizes is complete.
void reset_slot_counts() {
  g_char_slot_count = 130;
  g_object_slot_count = 430;
  g_floor_item_slot_count = 600;
  g_effect_slot_count = 500;
}
// Missing: the slot recount; the counts stay at the table sizes.
void update_slot_counts() {}
// Missing: the active character and the view following it.
void select_active_char(int16_t, int16_t) {}
// Missing: the active character's checks; nothing is reselected.
void revalidate_active_char() {}
// Missing: selecting the leader; the active character stays.
void select_leader_char() {}
// Missing: re-centring the view on a member; the view stays.
void center_view_on_pc(int16_t) {}
// Missing: the pointer tracking; no tile or target is under the pointer.
location g_hover_tile = {-1, -1};
void update_hover_target() {}
// Missing: walking with the keypad; the keys do nothing.
void walk_with_keys() {}
// Missing: the selection of the active character; nobody is selected.
int16_t g_active_char = -1;
// Missing: the lists of visible creatures and objects; every list is empty.
int16_t g_target_letters[kTargetLetters] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                            -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
void build_target_letters(int16_t) {
  for (int16_t& who : g_target_letters) who = -1;
}
// Missing: the rest of the map clicks; the who-number ranges are complete.
int16_t classify_who(int16_t who) {
  if (who >= 0 && who <= 129) return 1;
  if (who >= 1000 && who <= 1429) return 2;
  return 0;
}

// ---- shell/camera.h ----

// Missing: the cutscenes that set it.
uint8_t g_cutscene_mode = 0;

// ---- shell/frame_draw.h ----

// Missing: the cutscenes that set it.
uint8_t g_cutscene_skip = 0;

// ---- shell/frame_loop.h ----

// Missing: the character, map-object, effect, missile and ability-step stamps (their tables
// are not built yet).
void reset_world_timers(uint32_t) {}

// ---- shell/world_draw.h ----

// Missing: the field layer's drawing; no field is drawn.
void draw_square_fields(int16_t, int32_t, int32_t, screen_rect, int16_t, int16_t) {}
// Missing: the spreading field's picture; nothing is drawn.
void draw_spreading_field(int32_t, int32_t) {}
// Missing: the figures of the outdoor wandering groups; nothing is drawn.
void draw_outdoor_group(int16_t) {}

