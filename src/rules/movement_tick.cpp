// The movement tick and what a step of the party sets off. An animated walk runs in cycles of
// ten movement ticks; at the end of each cycle every walker takes one square, the party's new
// square is examined for the triggers of the place, and input that arrived meanwhile is
// replayed. Before a cycle starts, walkers that would run into each other are stopped.
#include "rules/movement_tick.h"

#include <cstdio>

#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/script_hosts.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/place_tables.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/settings_record.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/zones.h"

// Counts movement ticks and, on the tenth, moves the world by one square. The party steps first
// and its new square is checked for triggers; then outdoor groups or town creatures step, parked
// input is replayed, and conflicts are settled before another cycle may start. g_move_substep and
// g_walk_in_progress tie the tick, the drawing offset and the handling of input together. Specials
// crossed in flight take a separate path: they are queued with their window slot and run one per
// call once no screen is open.
int16_t g_move_substep = 0;
uint8_t g_walk_in_progress = 0;
int16_t g_pending_specials[kPendingSpecials] = {-1, -1, -1, -1, -1, -1, -1, -1};
location g_pending_special_sections[kPendingSpecials] = {};

namespace {

constexpr int16_t kSpecialsToScript = 300;  // codes from here on are script states
constexpr int16_t kSpecialsToTalk = 400;    // in towns codes from here on are conversations
constexpr int32_t kViewKeep = 5;            // squares the mover may stray from the camera
constexpr int32_t kPlaceSightRange = 3;
constexpr int16_t kHiddenCacheTerrain = 222;
constexpr int16_t kTownVisitSound = 36;     // towns with background types 1 and 2
constexpr int16_t kOtherVisitSound = 33;
constexpr int kSectionSigns = 8;
constexpr int kTownSigns = 15;
constexpr int kDiscoveryRects = 4;
constexpr int kTownEntrances = 8;
constexpr int32_t kAscentLimit = 36;  // pixels of height the walk offset follows

bool outdoors() { return g_game_mode == kModeOutdoors; }
bool walking(int16_t slot) { return char_is_moving(g_chars[slot]); }

location square_of(int16_t slot) { return {g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y}; }

// All four edges belong to the rectangle, so a rectangle of one square has left equal to right and
// top equal to bottom.
bool inside(const world_rect& r, int32_t x, int32_t y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Any level number other than 1 falls back to level 0, so the index stays within the two levels
// used here.
const town_level& current_level() { return g_town.levels[g_party.cur_level == 1 ? 1 : 0]; }

// The party's actor: the current actor in combat, else the leader.
int16_t party_actor() { return is_combat() ? g_cur_actor : first_active_pc(); }

// A special code of a town: a hard-coded special, a conversation or a state of the town script.
void run_town_code(int16_t code) {
  // Below 300 the code is a hard-coded special, 300 to 399 a script state and 400 upward a
  // conversation. So 312 runs state 12, and 412 opens conversation 12; outdoors, where there is no
  // conversation range, 412 would run state 12 instead.
  if (code < kSpecialsToScript) {
    g_feedback.run_special(g_party.cur_zone, code);
  } else if (code >= kSpecialsToTalk) {
    g_feedback.begin_talk_mode(g_town.name, -1, -1, static_cast<int16_t>(code - kSpecialsToTalk),
                               1);
  } else {
    run_town_script_state(static_cast<int16_t>(code % 100));
  }
}

// A special code of the outdoor section in window slot (column, row).
void run_section_code(int16_t code, int32_t column, int32_t row) {
  // A window slot may have no section; its code is then dropped without a message.
  const outdoor_section_record* s = window_section(column, row);
  if (s == nullptr) return;
  if (code >= kSpecialsToScript) {
    run_section_script_state(static_cast<int16_t>(column), static_cast<int16_t>(row),
                             static_cast<int16_t>(code % 100));
  } else {
    // Sections are numbered row by row with nine to a row: section x 2, y 1 gives 1 * 9 + 2 = 11.
    g_feedback.run_outdoor_special(code, static_cast<int16_t>(s->section_y * 9 + s->section_x));
  }
}

// The sign texts near the square become the caption "The sign says: ..." ('_' shows as '"').
void read_signs(const location* locs, const char (*texts)[256], int count, location square) {
  for (int i = 0; i < count; ++i) {
    // An x of 0 or less marks an unused sign entry, so a sign cannot stand in column 0.
    if (locs[i].x <= 0) continue;
    // A distance below 2 takes in the sign's own square and its eight neighbours.
    if (chebyshev_dist(locs[i].x, locs[i].y, square.x, square.y) >= 2) continue;
    char caption[kTerrainStringBytes + 16];  // the sign's text and the caption's words
    // The precision of 255 stops the read inside the 256-byte record even if the text fills it,
    // and snprintf ends the caption with a zero, which the loop below relies on.
    std::snprintf(caption, sizeof caption, "The sign says: %.255s", texts[i]);
    for (char* c = caption; *c; ++c)
      if (*c == '_') *c = '"';
    g_feedback.set_terrain_string(3, caption, square.x, square.y);
  }
}

// The town background type of town 0..199, -1 for others.
int16_t town_background_type(int16_t town) {
  return town >= 0 && town < static_cast<int16_t>(kTownBackgroundTypes.size())
             ? kTownBackgroundTypes[static_cast<size_t>(town)]
             : int16_t{-1};
}

// The side of an entrance rectangle the square lies on: 2 south, 0 north, 1 west, 3 east.
int16_t entrance_side(const world_rect& r, location at) {
  // The order of the tests decides the corners: south and north win over west and east. With rows
  // 10 to 14 and columns 20 to 24, square (20, 14) gives 2, not 1. A rectangle one row high gives
  // 2 for every square in it, and a square touching no edge gives 2 as well.
  if (at.y >= r.bottom) return 2;
  if (at.y <= r.top) return 0;
  if (at.x <= r.left) return 1;
  if (at.x >= r.right) return 3;
  return 2;
}

// Walks the whole table of places and passes on those within three squares that can also be seen.
// Entries with x below 1 are unused. Whether a place is already known is not asked here, so
// discover_location is called again at every outdoor step while the place stays in sight.
void discover_nearby_places() {
  const location at = g_party.outdoor_loc;
  for (int16_t n = 0; n < kDiscoverablePlaces; ++n) {
    const discoverable_place& place = g_town_locations[n];
    if (place.x < 1) continue;
    if (chebyshev_dist(place.x, place.y, at.x, at.y) > kPlaceSightRange) continue;
    if (get_tile_visibility(place.x, place.y) < 1) continue;
    discover_location(n);
  }
}

// The triggers of one loaded section at the party's new square; true when one ended the step
// (a town was entered or a special rectangle fired).
bool section_triggers(int32_t column, int32_t row, location square, location old_square) {
  const outdoor_section_record* s = window_section(column, row);
  if (s == nullptr) return false;
  // Discovery and special rectangles are stored relative to their section, so both squares are
  // shifted by the same origin. After a step across a section border old_rel lies outside this
  // section, which simply counts as not inside its rectangles.
  const int32_t ox = s->section_x * kSectionSize, oy = s->section_y * kSectionSize;
  const location rel = {square.x - ox, square.y - oy};
  const location old_rel = {old_square.x - ox, old_square.y - oy};

  for (int i = 0; i < kDiscoveryRects; ++i) {
    const int16_t place = s->discovery_places[i];
    if (place < 0 || !inside(s->discovery_rects[i], rel.x, rel.y)) continue;
    if (place >= kDiscoverablePlaces) {
      add_log_message_num_kind("Error: Discovery area names a place out of range: ", "", "", "",
                               place, ".", kLogRefusal);
      continue;
    }
    discover_location(place);
  }

  // Entrance rectangles are compared with outdoor_loc directly, without taking off the section's
  // origin as the other rectangles need.
  const location at = g_party.outdoor_loc;
  for (int i = 0; i < kTownEntrances; ++i) {
    const int16_t town = s->town_entrance_towns[i];
    if (town < 0 || !inside(s->town_entrance_rects[i], at.x, at.y)) continue;
    // The bound must be checked before town indexes town_visible below.
    if (town >= kPartyTowns) {
      add_log_message_num_kind("Error: Town entrance leads to a town out of range: ", "", "", "",
                               town, ".", kLogRefusal);
      continue;
    }
    // An entrance to a town not yet visible is passed over, and the search goes on with the next
    // entrance.
    if (!g_party.town_visible[town]) continue;
    const int16_t side = entrance_side(s->town_entrance_rects[i], at);
    if (town < kFirstBattleZone) {
      const int16_t type = town_background_type(town);
      g_feedback.play_sound(type == 1 || type == 2 ? kTownVisitSound : kOtherVisitSound, 255);
    }
    enter_town(town, side, 0, nullptr);
    // Once a town is entered the outdoor step is over: returning true keeps the caller from
    // examining the remaining window slots, and this section's signs and specials are skipped.
    return true;
  }

  read_signs(s->sign_locs, s->sign_texts, kSectionSigns, square);

  // This function runs for up to nine sections with the same square; comparing the owner lets just
  // the section that holds the square search the cache.
  if (section_of_loc(square.x, square.y) == s && get_terrain_at(square.x, square.y) == kHiddenCacheTerrain)
    search_hidden_cache(square.x, square.y);

  for (int i = 0; i < kZoneSpecialRects; ++i) {
    const int16_t code = s->special_codes[i];
    if (code < 0) continue;
    const world_rect& r = s->special_rects[i];
    // Fires on entering, not on staying: with columns 5 to 7, a step from 4 to 5 fires and one
    // from 5 to 6 does not. The first rectangle that qualifies ends the step, so overlapping ones
    // after it do not fire.
    if (!inside(r, rel.x, rel.y) || inside(r, old_rel.x, old_rel.y)) continue;
    run_section_code(code, column, row);
    return true;
  }
  return false;
}

// A party member standing outside the town's usable rectangle leaves by that side; true when
// the party left.
bool leave_by_edge() {
  // Only level 0 has edges that lead out of the town.
  if (g_party.cur_level != 0) return false;
  const world_rect& r = g_town.usable_rect;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const location at = square_of(slot);
    if (inside(r, at.x, at.y)) continue;
    // The first member found outside decides the exit for the whole party. The sides are tried in
    // the order top, left, bottom, and what is left over must be the right side, 3.
    int16_t exit = 3;
    if (at.y <= r.top) {
      exit = 0;
    } else if (at.x <= r.left) {
      exit = 1;
    } else if (at.y >= r.bottom) {
      exit = 2;
    }
    leave_town(exit);
    return true;
  }
  return false;
}

// In a battle zone: nobody of the party stands on or below the top row of the usable
// rectangle any more (or the party is on the other level).
bool left_battle_over_top() {
  if (g_party.cur_level != 0) return true;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot) && g_chars[slot].pos.tile_y >= g_town.usable_rect.top)
      return false;
  return true;
}

// A moving group's next square; (-1, -1) for a group that does not move.
location group_next(int16_t g) {
  const outdoor_group_record& group = g_party.outdoor_groups[g];
  // A destination x above 0 is what marks a group as moving; storing -1 there stops it.
  if (group.active <= 0 || group.destination.x <= 0) return {-1, -1};
  return next_group_step(g);
}

void resolve_outdoor_conflicts() {
  location next[kOutdoorGroups];
  // All next squares are worked out before any group is stopped, so every comparison below uses
  // the same picture. An entry of a group stopped later goes stale, which is why each use of next
  // also checks that the group still has a destination.
  for (int16_t g = 0; g < kOutdoorGroups; ++g) next[g] = group_next(g);
  const int16_t leader = first_active_pc();
  for (int16_t g = 0; g < kOutdoorGroups; ++g) {
    outdoor_group_record& group = g_party.outdoor_groups[g];
    if (group.active <= 0 || group.destination.x <= 0) continue;
    const location n = next[g];
    bool stop = false;
    for (int16_t o = 0; o < kOutdoorGroups && !stop; ++o) {
      const outdoor_group_record& other = g_party.outdoor_groups[o];
      if (o == g || other.active <= 0) continue;
      // A standing group blocks its square, and so does one that is about to leave it.
      if (locs_equal(other.pos.tile_x, other.pos.tile_y, n.x, n.y)) stop = true;
      if (other.destination.x > 0 && locs_equal(next[o], n)) stop = true;
    }
    if (leader >= 0) {
      if (locs_equal(square_of(leader), n)) stop = true;
      if (walking(leader) && locs_equal(get_next_path_loc(leader), n)) stop = true;
    }
    // Stopping takes effect at once for the groups after this one. If groups 0 and 1 head for the
    // same square, group 0 stops, and group 1 then sees no rival destination and keeps going.
    if (stop) group.destination.x = -1;
  }
  // Groups have already given way to the leader, so this pass catches what remains: a group
  // standing on a member's next square, or one still heading for the square of a member other than
  // the leader.
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot) || !walking(slot)) continue;
    const location n = get_next_path_loc(slot);
    for (int16_t g = 0; g < kOutdoorGroups; ++g) {
      const outdoor_group_record& group = g_party.outdoor_groups[g];
      if (group.active <= 0) continue;
      const bool on_it = locs_equal(group.pos.tile_x, group.pos.tile_y, n.x, n.y);
      const bool heading = group.destination.x > 0 && locs_equal(next[g], n);
      if (on_it || heading) {
        stop_char_action(slot);
        break;
      }
    }
  }
}

void resolve_town_conflicts() {
  for (int16_t w = 0; w < kCharSlots; ++w) {
    if (!char_slot_present(w) || !walking(w)) continue;
    const location n = get_next_path_loc(w);
    if (n.x < 0) continue;
    const location at = square_of(w);
    // The edge between the two squares is tested again here, before the cycle starts, so a walker
    // facing a blocked edge stops even when nobody else is near.
    bool stop = !can_cross_edge(at.x, at.y, n.x, n.y);
    for (int16_t o = 0; o < kCharSlots && !stop; ++o) {
      if (o == w || !char_slot_present(o)) continue;
      if (w < kFirstCreatureSlot && o < kFirstCreatureSlot) continue;  // the party passes
      // As outdoors, an occupied square blocks even if its occupant is about to walk off. When two
      // walkers want the same free square, the lower slot is judged first and is stopped.
      if (locs_equal(square_of(o), n)) stop = true;
      if (walking(o) && locs_equal(get_next_path_loc(o), n)) stop = true;
    }
    if (stop) stop_char_action(w);
  }
}

// A walker here: outdoors the party or a moving group, in a town a character on the party's
// level; with only_seen, only what the party can see (its own members always).
bool any_walker(bool only_seen) {
  if (outdoors()) {
    if (party_is_moving()) return true;
    for (const outdoor_group_record& group : g_party.outdoor_groups)
      if (group.active > 0 && group.destination.x > 0 &&
          (!only_seen || box_is_visible(0, group.pos.box)))
        return true;
    return false;
  }
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot) || !walking(slot)) continue;
    if (!only_seen || slot < kPartySlots || party_can_see_char(slot)) return true;
  }
  return false;
}

// The queued special entry i: its code, freed.
void run_queued_special(int i) {
  const int16_t code = g_pending_specials[i];
  const location section = g_pending_special_sections[i];
  // The entry is freed after its values are copied and before the code runs, so a special that
  // queues others can use the slot and this one is not run twice.
  g_pending_specials[i] = -1;
  if (outdoors()) {
    run_section_code(code, section.x, section.y);
  } else {
    run_town_code(code);
  }
}

void queue_special(int16_t code, int32_t column, int32_t row) {
  // The first free entry is taken, so a full queue drops the special silently and equal codes are
  // not merged. The queue is not strictly in order: once entry 0 has run, a new special goes there
  // and runs before those waiting in entries 1 and up.
  for (int i = 0; i < kPendingSpecials; ++i) {
    if (g_pending_specials[i] >= 0) continue;
    g_pending_specials[i] = code;
    g_pending_special_sections[i] = {column, row};
    return;
  }
}

}  // namespace

// ---- The tick ------------------------------------------------------------------------------

bool run_movement_tick() {
  // Calls one to nine just advance the counter. It stands at 10 while the step is taken and
  // returns to 0 afterwards.
  if (++g_move_substep < kWalkSubsteps) return false;
  process_party_position();
  // The mode is asked after the party's step, so if that step entered a town, the town's creatures
  // move now and not the outdoor groups.
  if (outdoors()) {
    move_outdoor_groups();
  } else {
    move_town_chars();
  }
  g_move_substep = 0;
  // The flag must be down before the replay, because input waits as long as it is set.
  g_walk_in_progress = 0;
  g_feedback.replay_parked_input();
  // Replayed input may have given or cancelled a walking order, so the question is asked last.
  if (party_is_moving()) resolve_move_conflicts();
  return true;
}

void move_town_chars() {
  if (outdoors()) return;
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && walking(slot)) walk_char_step(slot);
}

void resolve_move_conflicts() {
  if (is_combat()) {
    const int16_t actor = g_cur_actor;
    // An actor in combat with fewer than 1000 action points loses its turn, and no new cycle
    // starts from this call.
    if (actor >= 0 && actor < kCharSlots && g_chars[actor].action_points < 1000) {
      lose_turn(actor);
      return;
    }
  }
  if (outdoors()) {
    resolve_outdoor_conflicts();
  } else {
    resolve_town_conflicts();
  }
  // Somebody still moves (a rowed boat too): the next cycle starts.
  const bool rowing = g_party.boat_in_use > 0 && g_party.row_target_x > 0;
  // In a town anyone_is_moving looks at characters alone, so a rowed boat has to be asked about
  // separately.
  if (!rowing && !anyone_is_moving()) return;
  g_feedback.forget_parked_input();
  g_move_substep = 0;
  g_walk_in_progress = 1;
}

// ---- The party's step and its triggers -----------------------------------------------------

bool process_party_position() {
  const int16_t mover = party_actor();
  // In combat the current actor may be a creature; then the party takes no step and none of the
  // checks below run, the end of a battle included.
  if (mover < 0 || mover >= kPartySlots || !char_slot_present(mover)) return false;
  const location old_square = square_of(mover);

  bool moved = false;
  if (g_party.boat_in_use > 0) {
    moved = step_boat();
  } else {
    location before[kPartySlots];
    // Squares are remembered so that a move is judged by its result: a walker that was told to
    // step but stayed put does not count as moved.
    for (int16_t slot = 0; slot < kPartySlots; ++slot) before[slot] = square_of(slot);
    for (int16_t slot = 0; slot < kPartySlots; ++slot)
      if (char_slot_present(slot) && walking(slot)) walk_char_step(slot);
    for (int16_t slot = 0; slot < kPartySlots; ++slot)
      if (!locs_equal(before[slot], square_of(slot))) moved = true;
  }
  const location square = square_of(mover);

  if (moved && !is_combat() && g_settings.keep_party_in_view > 0 &&
      chebyshev_dist(square.x, square.y, g_camera_tile.x, g_camera_tile.y) >= kViewKeep) {
    const world_rect& b = g_chars[mover].pos.box;
    g_feedback.center_view_on((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  }

  if (outdoors()) {
    if (!moved) return false;
    // The window is shifted first because the triggers below look sections up by window slot
    // around the new square.
    shift_outdoor_world_near(square.x, square.y);
    discover_nearby_places();
    for (int32_t column = 0; column < 3; ++column)
      for (int32_t row = 0; row < 3; ++row)
        if (section_triggers(column, row, square, old_square)) return true;
    g_feedback.announce_area_entered();
    return true;
  }

  if (moved && g_party.cur_zone < kFirstBattleZone) {
    // Leaving comes first: after it the town's rectangles and signs no longer concern the party.
    if (leave_by_edge()) return true;
    check_town_special_rects();
    const town_level& level = current_level();
    read_signs(level.sign_locs, level.sign_texts, kTownSigns, square);
  }
  // This is checked whether or not anyone moved in this step.
  if (g_party.cur_zone >= kFirstBattleZone && left_battle_over_top()) {
    request_end_combat(true);
    return true;
  }
  return moved;
}

// ---- Special rectangles --------------------------------------------------------------------

void check_town_special_rects() {
  if (is_modal_screen_open()) return;
  // Clearing the remembered rectangle first lets a special fire again when the party has left it
  // and come back. This and the fields below are also handled in battle zones, which have no
  // special rectangles to check.
  check_left_special_area();
  if (!is_combat() && g_ui_state == kUiNone) update_fields();
  if (outdoors() || in_battle_zone()) return;
  const town_level& level = current_level();
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_ok(slot)) continue;
    const location at = square_of(slot);
    for (int i = 0; i < kZoneSpecialRects; ++i) {
      const int16_t code = level.special_codes[i];
      // The remembered code is only read here. A special whose code is not recorded there fires
      // again at every check, and for each further member standing in its rectangle.
      if (code < 0 || code == g_party.last_special_rect || is_modal_screen_open()) continue;
      if (!inside(level.special_rects[i], at.x, at.y)) continue;
      run_town_code(code);
      if (is_modal_screen_open()) return;
    }
  }
}

void check_left_special_area() {
  const int16_t code = g_party.last_special_rect;
  if (code < 1 || outdoors()) return;
  const town_level& level = current_level();
  for (int i = 0; i < kZoneSpecialRects; ++i) {
    // Several rectangles can share a code; one present member in any of them keeps it remembered.
    // If the level has no rectangle with the code, it is forgotten.
    if (level.special_codes[i] != code) continue;
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      if (!char_slot_present(slot)) continue;
      const location at = square_of(slot);
      if (inside(level.special_rects[i], at.x, at.y)) return;
    }
  }
  g_party.last_special_rect = -1;
}

void queue_crossed_specials(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (outdoors()) {
    for (int32_t column = 0; column < 3; ++column) {
      for (int32_t row = 0; row < 3; ++row) {
        const outdoor_section_record* s = window_section(column, row);
        if (s == nullptr) continue;
        const int32_t ox = s->section_x * kSectionSize * 256, oy = s->section_y * kSectionSize * 256;
        for (int i = 0; i < kZoneSpecialRects; ++i) {
          if (s->special_codes[i] < 0) continue;
          const world_rect& r = s->special_rects[i];
          // World points use 256 units a square, and the extra 256 takes in the last row and
          // column: columns 5 to 7 become 1280 to 2048. The fields go top, left, bottom, right.
          const world_rect w = {oy + r.top * 256, ox + r.left * 256, oy + r.bottom * 256 + 256,
                                ox + r.right * 256 + 256};
          if (segment_crosses_world_rect(x1, y1, x2, y2, w))
            queue_special(s->special_codes[i], column, row);
        }
      }
    }
    return;
  }
  const town_level& level = current_level();
  for (int i = 0; i < kZoneSpecialRects; ++i) {
    if (level.special_codes[i] < 0) continue;
    const world_rect& r = level.special_rects[i];
    const world_rect w = {r.top * 256, r.left * 256, (r.bottom + 1) * 256, (r.right + 1) * 256};
    // The section slot is not used in a town, so zeros are stored.
    if (segment_crosses_world_rect(x1, y1, x2, y2, w)) queue_special(level.special_codes[i], 0, 0);
  }
}

void run_pending_special() {
  if (is_modal_screen_open() || g_ui_state != kUiNone) return;
  for (int i = 0; i < kPendingSpecials; ++i) {
    if (g_pending_specials[i] < 0) continue;
    run_queued_special(i);
    // One special per call: if it opens a screen, the test at the top holds back the rest until
    // that closes. Pending text waits until the queue is empty.
    return;
  }
  pending_text_record& text = g_pending_text;
  if (text.library < 0) return;
  const pending_text_record shown = text;
  // The record is copied and cleared before the text is shown, so text set up meanwhile is not
  // wiped and this one is not shown again.
  text.library = -1;
  if (shown.second < 0) {
    g_feedback.show_special_text(shown.library, shown.string);
  } else {
    g_feedback.show_special_text_pair(shown.library, shown.string, shown.library, shown.second);
  }
}

void resume_party_action() {
  const int16_t actor = party_actor();
  if (actor < 0 || actor >= kCharSlots) return;
  const char_record& c = g_chars[actor];
  const int16_t s = c.action_state;
  if (s == 5 || s == 6 || s == 12) {
    // Targets from 1000 up stand for map objects, so 1012 is object 12. A smaller target gives a
    // negative number and is ignored.
    const int16_t object = static_cast<int16_t>(c.friend_target - 1000);
    if (object >= 0 && object < kMapObjects) use_map_object(actor, object);
  } else if (s == 7 || s == 8 || s == 15 || s == 16) {
    interact_with_char(actor, c.friend_target, s);
  }
}

// ---- Who moves -----------------------------------------------------------------------------

bool party_is_moving() {
  // While a boat is in use its rowing target alone decides; the members' own walking is not looked
  // at.
  if (g_party.boat_in_use > 0) return g_party.row_target_x > 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot) && walking(slot)) return true;
  return false;
}

bool anyone_is_moving() { return any_walker(false); }

bool visible_char_is_moving() { return any_walker(true); }

void visible_move_in_progress() {
  // Applies only with the walk animation switched off and no cycle under way. The party's own walk
  // is left alone below.
  if (g_settings.walk_animation > 0 || g_walk_in_progress) return;
  if (visible_char_is_moving() && !party_is_moving()) resolve_move_conflicts();
}

// ---- Drawing between squares ---------------------------------------------------------------

void interp_walk_offset(screen_rect& rect, int32_t from_x, int32_t from_y, int32_t to_x,
                        int32_t to_y) {
  const int32_t s = g_move_substep;
  const int32_t sx = (to_x > from_x) - (to_x < from_x);
  const int32_t sy = (to_y > from_y) - (to_y < from_y);
  // A full step spans 32 pixels across and 22 down. At sub-step 5 that is 16 and 11: a step along
  // x shifts the rectangle by (16, 11), while one along both axes cancels sideways and shifts it
  // by (0, 22).
  const int32_t h = 32 * s / 10, v = 22 * s / 10;
  int32_t dx = sx * h - sy * h;
  int32_t dy = sx * v + sy * v;
  const int32_t start_x = from_x * 256 + 128, start_y = from_y * 256 + 128;
  const int32_t px = start_x + sx * (256 * s / 10), py = start_y + sy * (256 * s / 10);
  // The height is sampled at the point reached so far, starting from the centre of the square.
  // Higher ground there makes rise negative, which moves the rectangle up.
  const int32_t rise = ground_height_at_pos(start_x, start_y) - ground_height_at_pos(px, py);
  // A difference of 36 or more either way is ignored, so the figure does not jump at a steep drop.
  if (rise > -kAscentLimit && rise < kAscentLimit) dy += rise;
  rect.left = clamp_to_short(rect.left + dx);
  rect.right = clamp_to_short(rect.right + dx);
  rect.top = clamp_to_short(rect.top + dy);
  rect.bottom = clamp_to_short(rect.bottom + dy);
}

KEEP_SESSION_STATE(g_move_substep, g_pending_special_sections, g_pending_specials,
                   g_walk_in_progress);
