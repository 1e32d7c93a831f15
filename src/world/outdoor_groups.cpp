// The outdoor wandering groups: making and removing them, choosing where they go, their steps,
// the roll for new wandering encounters (and its town counterpart, waiting reinforcements), and
// the hidden caches.
#include "world/outdoor_groups.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/hidden_cache_tables.h"
#include "world/inventory.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/town_setup.h"
#include "world/utilities.h"

namespace {

// Runs the outdoor groups stored in g_party.outdoor_groups, from creation in a free slot to
// removal once they leave the loaded window. update_outdoor_group gives a group a destination, and
// move_outdoor_groups then takes one step toward it, marking and rebuilding blockage as it goes. A
// destination of -1 means the group has nowhere to go; a blocked group falls back to that and can
// be given a new one at its next update. New encounters are rolled by step count, and hidden
// caches are tracked by one stored flag for each outdoor section.
constexpr int16_t kGroupFacingAtStart = 3;
constexpr int32_t kGroupBox = 128;
constexpr int32_t kStillReach = 20;   // squares: a group farther from the party stays put
constexpr int32_t kHomeLeash = 8;     // squares a leashed group may stray from home
constexpr int16_t kLeashedStyles = 10;
constexpr int16_t kStyleChase = 0;
constexpr int16_t kStyleStand = 1;
constexpr int16_t kStyleWander = 2;
constexpr int16_t kStyleWanderOnGround = 3;
constexpr int16_t kDestinationTries = 50;
constexpr int16_t kMaxRandomGroups = 15;
constexpr int16_t kEncounterChance = 7;
constexpr int16_t kWaitingGroups = 100;
constexpr int16_t kTerrainCliff = 58;
constexpr int16_t kTerrainCliff2 = 60;
constexpr int16_t kNatureLore = 26;
constexpr int16_t kCacheSound = 37;
constexpr int16_t kCacheCaptionRadius = 2;
constexpr int16_t kCacheFlagRow = 290;

// Gives nullptr both for a bad number and for an inactive slot, so callers need just this one
// check.
outdoor_group_record* group_at(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return nullptr;
  outdoor_group_record& g = g_party.outdoor_groups[group];
  return g.active > 0 ? &g : nullptr;
}

bool has_destination(const outdoor_group_record& g) { return g.destination.x > 0; }

// The ones digit selects the behaviour and a value of 10 or more adds the leash: 12 is style 2,
// wandering, kept near home.
int16_t style_of(const outdoor_group_record& g) { return g.encounter.movement_style; }

bool is_placed_group(const outdoor_group_record& g) { return g.encounter.placed_group_mark >= 1; }

// Sections count row by row, so column 2 of row 1 is kScenSectionsX + 2. The squares must not be
// negative.
int32_t section_number(int32_t x, int32_t y) { return y / kSectionSize * kScenSectionsX + x / kSectionSize; }

void stop_group(outdoor_group_record& g) { g.destination = {-1, -1}; }

bool remove_if_unloaded(int16_t group) {
  if (!unload_group_outside_window(group)) return false;
  add_log_message("Error: Tried to move encounter from unloaded section.", kLogRefusal);
  return true;
}

void rebuild_box(const world_rect& b, int32_t grow) {
  mark_blockage_dirty(b.top - grow, b.left - grow, b.bottom + grow, b.right + grow);
}

// The cache of the section holding outdoor square (x, y): its section number, -1 off the map.
int32_t cache_of(int32_t x, int32_t y) {
  // The test must come before the division, which would round x = -1 to column 0 and give a real
  // section.
  if (x < 0 || x >= kOutdoorWidth || y < 0 || y >= kOutdoorHeight) return -1;
  return section_number(x, y);
}

void roll_outdoor_encounter() {
  int16_t random_groups = 0;
  for (const outdoor_group_record& g : g_party.outdoor_groups)
    random_groups += g.active > 0 && g.encounter.placed_group_mark < 1;
  if (random_groups > kMaxRandomGroups) return;
  if (get_ran(1, 0, 100) >= kEncounterChance) return;
  const outdoor_section_record* section =
      section_of_loc(g_party.outdoor_loc.x, g_party.outdoor_loc.y);
  if (section == nullptr) return;
  const int16_t spot_index = get_ran(1, 0, 3);
  const location spot = section->wandering_spots[spot_index];
  // The spot and the encounter are drawn separately, so any of the section's four encounters can
  // appear at any of its four spots.
  const encounter_record& encounter = section->encounters[get_ran(1, 0, 3)];
  if (!square_in_section(spot)) {
    report_off_map("Section", section_number(g_party.outdoor_loc.x, g_party.outdoor_loc.y),
                   "wandering spot", spot_index);
    return;
  }
  // Wandering spots are stored relative to their section, hence the section test above and the
  // offset here.
  const int32_t x = section->section_x * kSectionSize + spot.x;
  const int32_t y = section->section_y * kSectionSize + spot.y;
  // Nothing appears on a square in view. The roll is simply lost, with no second spot tried.
  if (get_tile_visibility(x, y) != 0) return;
  bool has_creature = false;
  // An encounter without a positive main type is an unused entry and makes no group.
  for (int16_t type : encounter.main_types) has_creature |= type > 0;
  if (has_creature) create_outdoor_group(encounter, x, y);
}

// Reinforcements waiting in a town arrive, unseen, by the town's arrival chance.
void roll_town_arrivals() {
  if (in_battle_zone()) return;
  const int32_t test_x = g_town.usable_rect.top / 256;
  const int32_t test_y = g_town.usable_rect.left / 256;
  for (int16_t wait = 1; wait < kWaitingGroups; ++wait) {
    const creature_spawn_record* first = nullptr;
    for (const creature_spawn_record& s : g_town.spawns) {
      if (s.creature_type >= 0 && s.waiting_group == wait && s.reserve_word == 0 &&
          s.level == g_party.cur_level && s.respawn_weight > 0) {
        first = &s;
        break;
      }
    }
    if (first == nullptr) continue;
    if (get_ran(1, 1, 100) > g_town.arrival_chance || get_tile_visibility(test_x, test_y) != 0)
      continue;
    for (const creature_spawn_record& s : g_town.spawns)
      if (s.creature_type >= 0 && s.reserve_word == 0 && s.waiting_group == g_town.arriving_group)
        spawn_creature(s.world_id, -1);
  }
}

}  // namespace

// ---- Making and removing groups ----------------------------------------------------------------

void create_outdoor_group(const encounter_record& encounter, int32_t x, int32_t y) {
  if (!square_on_outdoor_map(x, y)) return;
  for (outdoor_group_record& group : g_party.outdoor_groups) {
    // Takes the first inactive slot; when none is free the loop ends and no group is made, without
    // a message.
    if (group.active > 0) continue;
    group.active = 1;
    // An offset of 64 with a box of 128 leaves 64 units on each side of the 256-unit square. For x
    // = 10 the position is 2624.
    init_pos_record(group.pos, x * 256 + 64, y * 256 + 64, kGroupBox, kGroupBox, 64, 44);
    group.pos.direction = kGroupFacingAtStart;
    group.encounter = encounter;
    group.encounter.word_28 = 0;
    group.home = {x, y};
    group.destination = {-1, -1};
    group.last_step = {-1, -1};
    return;
  }
}

void create_outdoor_group_near(const encounter_record& encounter, int32_t x, int32_t y) {
  location at = {x, y};
  // The wanted square is used when it is open; otherwise the neighbours are tried in direction
  // order 0 to 7 and the first open one is taken.
  if (tile_is_blocked(1, x, y)) {
    for (int16_t d = 0; d < 8; ++d) {
      at = step_in_direction(d, x, y);
      if (!tile_is_blocked(1, at.x, at.y)) break;
    }
  }
  create_outdoor_group(encounter, at.x, at.y);
}

void remove_outdoor_group(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return;
  outdoor_group_record& g = g_party.outdoor_groups[group];
  // Cleared before the box is marked, so a rebuild no longer finds an active group. The position
  // stays in the record, and the rebuild itself is left to a later update_dirty_blockage.
  g.active = 0;
  rebuild_box(g.pos.box, 0);
}

bool unload_group_outside_window(int16_t group) {
  if (group < 0 || group >= kOutdoorGroups) return false;
  // The active flag is not looked at, so an inactive slot outside the window also gives true. The
  // callers here pass through group_at first.
  const outdoor_group_record& g = g_party.outdoor_groups[group];
  const int32_t left = g_party.outdoor_origin.x * kSectionSize;
  const int32_t top = g_party.outdoor_origin.y * kSectionSize;
  auto outside = [left, top](int32_t x, int32_t y) {
    return x < left || x >= left + 3 * kSectionSize || y < top || y >= top + 3 * kSectionSize;
  };
  // A home outside the window is enough to remove the group, even while it stands on a loaded
  // square.
  if (!outside(g.pos.tile_x, g.pos.tile_y) && !outside(g.home.x, g.home.y)) return false;
  remove_outdoor_group(group);
  return true;
}

// ---- Where groups go ---------------------------------------------------------------------------

void update_outdoor_group(int16_t group) {
  outdoor_group_record* g = group_at(group);
  if (g == nullptr || remove_if_unloaded(group)) return;
  const location party = g_party.outdoor_loc;
  // The distance counts per axis: 19 squares away on both axes still moves, 20 on either one does
  // not.
  if (std::abs(g->pos.tile_x - party.x) >= kStillReach ||
      std::abs(g->pos.tile_y - party.y) >= kStillReach)
    return;
  const int16_t style = style_of(*g);
  if (!has_destination(*g)) {
    switch (style % 10) {
      // This is the party's square at this moment. It is not refreshed while the destination
      // stands, so the group heads for where the party was.
      case kStyleChase: g->destination = party; break;
      // Returning here also skips the leash below, so a standing group with no destination is not
      // sent home.
      case kStyleStand: return;
      case kStyleWander:
        if (get_ran(1, 0, 100) < 50) pick_group_destination(group, false);
        break;
      case kStyleWanderOnGround:
        if (get_ran(1, 0, 100) < 75) pick_group_destination(group, true);
        break;
      default: break;
    }
  }
  if (style >= kLeashedStyles) {
    const double dx = g->pos.tile_x - g->home.x, dy = g->pos.tile_y - g->home.y;
    // The leash overrides whatever was chosen above. The distance is cut to whole squares: 6 and 6
    // away gives 8.48, so 8, and turns the group home; 5 and 6 gives 7.81, so 7, and does not.
    if (static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)) >= kHomeLeash) g->destination = g->home;
  }
}

void pick_group_destination(int16_t group, bool suitable_ground) {
  outdoor_group_record* g = group_at(group);
  if (g == nullptr || has_destination(*g)) return;
  const int32_t x = g->pos.tile_x, y = g->pos.tile_y;
  for (int16_t t = 0; t < kDestinationTries; ++t) {
    // Falls by one every five tries, from 7 at the start to -2 for the last five. If all 50 fail,
    // the group keeps no destination.
    const int16_t push = static_cast<int16_t>(7 - t / 5);
    location spot{};
    if (!random_clear_spot_near(3, push, 128, spot, x, y, x, y)) continue;
    if (suitable_ground && !tile_suits_bound_group(spot.x, spot.y)) continue;
    g->destination = spot;
    return;
  }
}

// ---- Steps -------------------------------------------------------------------------------------

bool group_step_blocked(int32_t x, int32_t y, int16_t group) {
  if (tile_is_blocked(1, x, y)) return true;
  const int16_t terrain = get_terrain_at(x, y);
  // Cliffs stop groups even where the blockage test lets the square through.
  if (terrain == kTerrainCliff || terrain == kTerrainCliff2) return true;
  const outdoor_group_record* g = group_at(group);
  // An unknown group skips the ground rule and gives false, while group_step_refused treats it as
  // refused.
  return g != nullptr && style_of(*g) % 10 == kStyleWanderOnGround && !tile_suits_bound_group(x, y);
}

bool group_step_refused(int32_t x, int32_t y, int16_t group) {
  const outdoor_group_record* g = group_at(group);
  if (g == nullptr) return true;
  if (group_step_blocked(x, y, group)) return true;
  if (!can_cross_edge(g->pos.tile_x, g->pos.tile_y, x, y)) return true;
  // A placed group may not leave its section, even for a step toward its destination.
  return is_placed_group(*g) && section_number(x, y) != section_number(g->pos.tile_x, g->pos.tile_y);
}

location next_group_step(int16_t group) {
  outdoor_group_record* g = group_at(group);
  if (g == nullptr) return {-1, -1};
  if (!has_destination(*g)) return g->destination;
  const int32_t x = g->pos.tile_x, y = g->pos.tile_y;
  // The sign of the distance on each axis. From (10, 10) to (14, 7) it is 1 and -1, so the tries
  // are (11, 9), then (10, 9), then (11, 10). Straight down to (10, 15) they are (10, 11), (9, 11)
  // and (11, 11).
  const int32_t dx = (g->destination.x > x) - (g->destination.x < x);
  const int32_t dy = (g->destination.y > y) - (g->destination.y < y);
  location tries[3];
  int count = 0;
  tries[count++] = {x + dx, y + dy};
  if (dx != 0 && dy != 0) {
    tries[count++] = {x, y + dy};
    tries[count++] = {x + dx, y};
  } else if (dy != 0) {
    tries[count++] = {x - 1, y + dy};
    tries[count++] = {x + 1, y + dy};
  } else if (dx != 0) {
    tries[count++] = {x + dx, y - 1};
    tries[count++] = {x + dx, y + 1};
  }
  for (int i = 0; i < count; ++i)
    if (!group_step_refused(tries[i].x, tries[i].y, group)) return tries[i];
  // With every try refused the destination is dropped, so the next update can choose another
  // instead of pushing at the same obstacle.
  stop_group(*g);
  return {-1, -1};
}

void move_outdoor_groups() {
  for (int16_t group = 0; group < kOutdoorGroups; ++group) {
    outdoor_group_record* g = group_at(group);
    if (g == nullptr || !has_destination(*g) || remove_if_unloaded(group)) continue;
    const location next = next_group_step(group);
    if (next.x < 0) continue;
    if (is_placed_group(*g) &&
        section_number(next.x, next.y) != section_number(g->pos.tile_x, g->pos.tile_y))
      continue;
    if (group_step_blocked(next.x, next.y, group) ||
        !can_cross_edge(g->pos.tile_x, g->pos.tile_y, next.x, next.y)) {
      stop_group(*g);
      continue;
    }
    g->last_step = next;
    const int32_t from_x = g->pos.tile_x * 256 + 128, from_y = g->pos.tile_y * 256 + 128;
    // Measured between square centres and before the shift, while the position still holds the old
    // square.
    g->pos.direction =
        facing_of_direction(get_direction_index(from_x, from_y, next.x * 256 + 128, next.y * 256 + 128));
    // A copy and not a reference, because shift_pos_record changes g->pos.box. The old area is
    // marked one square wider on each side.
    const world_rect old_box = g->pos.box;
    shift_pos_record(g->pos, (next.x - g->pos.tile_x) * 256, (next.y - g->pos.tile_y) * 256);
    rebuild_box(old_box, 256);
    rebuild_box(g->pos.box, 0);
    // Updated inside the loop so that groups later in the order see this one on its new square.
    update_dirty_blockage();
  }
}

// ---- New encounters ----------------------------------------------------------------------------

void roll_wandering_encounters() {
  // Rolls only on steps whose count divides by 10.
  if (g_party.step_count % 10 != 0) return;
  if (g_game_mode == kModeOutdoors)
    roll_outdoor_encounter();
  else if (g_game_mode == kModeTown || is_combat())
    roll_town_arrivals();
}

// ---- Hidden caches -----------------------------------------------------------------------------

bool hidden_cache_taken(int32_t x, int32_t y) {
  const int32_t s = cache_of(x, y);
  if (s < 0) return false;
  // Each section has one flag, spread over rows from 290 on: section 0 is column 0 of row 290, and
  // section kSdfCols starts row 291. search_hidden_cache must store with the same formula.
  return get_sdf(static_cast<int16_t>(kCacheFlagRow + s / kSdfCols),
                 static_cast<int16_t>(s % kSdfCols)) != 0;
}

void search_hidden_cache(int32_t x, int32_t y) {
  const int32_t s = cache_of(x, y);
  if (s < 0 || hidden_cache_taken(x, y)) return;
  // The tables are indexed by section number and need an entry for each. Too little lore leaves
  // the flag unset, so the party can come back and try again.
  if (party_stat_total(kNatureLore) < kCacheLoreNeeded[s]) {
    g_feedback.set_terrain_string(
        kCacheCaptionRadius,
        "You suspect that there is something hidden here, but you don't have "
        "enough Nature Lore to discover it.",
        x, y);
    return;
  }
  const int16_t item = kCacheItems[s];
  g_feedback.play_sound(kCacheSound, 255);
  char caption[128];
  std::snprintf(caption, sizeof caption, "You detect and dig up a hidden cache. You find: %s.",
                item >= 0 && item < kNumItemDefs ? g_item_defs[item].name : "");
  g_feedback.set_terrain_string(kCacheCaptionRadius, caption, x, y);
  reward_give(item);
  // Setting the flag is what makes the early return above hold, so the cache pays out once.
  store_sdf(static_cast<int16_t>(kCacheFlagRow + s / kSdfCols), static_cast<int16_t>(s % kSdfCols), 1);
}
