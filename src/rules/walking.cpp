// Walking along paths. A walk is a path of squares in the walker's record; each movement tick
// takes one step of it, paying for it in combat, keeping the party within its leash, swapping
// with friends in the way, bringing the followers along in towns and playing the footsteps.
#include "rules/walking.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/move_commands.h"
#include "rules/path_finder.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/who.h"

// Plans walks and carries them out one square per call. The order functions in the lower half pick
// a destination and pass it to set_char_path, directly or through the player's move order; that
// stores the path, its index and a walking state in the character's record. walk_char_step then
// consumes the path, and end_walk turns the walking state into the one due on arrival. The state
// thus carries the purpose of the walk from order to arrival. After any change of position the
// blockage and the walk maps must be refreshed, which walk_char_step and place_char_at_loc do
// themselves.
int16_t g_footstep_count = 0;

namespace {

constexpr int16_t kStepCost = 1000;
constexpr int16_t kSlowingCost = 3000;
constexpr int16_t kSparkleKind = 1055;
constexpr int32_t kAbsent = -100;  // a party square that is not remembered

bool valid_slot(int16_t ch) { return ch >= 0 && ch < kCharSlots; }
bool is_party(int16_t ch) { return ch >= 0 && ch < kPartySlots; }
bool outdoors() { return g_game_mode == kModeOutdoors; }

location box_centre(const world_rect& b) {
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

// Moves the character's box corner to (x x 256 + 64, y x 256 + 64).
void move_onto_square(char_record& ch, int32_t x, int32_t y) {
  // The shift is a difference from the present corner, so the whole position record moves
  // together. Square 10 puts the corner at 2624, a quarter of a square inside.
  shift_pos_record(ch.pos, x * 256 + 64 - ch.pos.x, y * 256 + 64 - ch.pos.y);
}

void mark_grown_dirty(const world_rect& b) {
  // The margin is one full square on each side; the arguments run top, left, bottom, right.
  mark_blockage_dirty(b.top - 256, b.left - 256, b.bottom + 256, b.right + 256);
}

// The fields and beams of the square act on the character standing there.
void apply_square_effects(int16_t ch) {
  const char_record& rec = g_chars[ch];
  apply_field_effects(0, rec.pos.tile_x, rec.pos.tile_y);
  g_feedback.apply_beam_damage(ch);
}

// The walk kind a path keeps: the state it ends in after arrival.
int16_t walk_kind(int16_t state) {
  // Groups the walking and arrival states of one purpose, so a character that already arrived and
  // sets out again keeps it: state 11 gives kind 3, and arrival_state(3) gives 11 again. Idle
  // falls under the default and becomes a plain walk.
  switch (state) {
    case 3: case 4: case 11: return 3;
    case 5: case 6: case 12: return 5;
    case 7: case 8: case 15: case 16: return 7;
    default: return 1;
  }
}

// A walker that was the approach of an attack or ability gives it up.
void stop_walker(int16_t ch) {
  stop_char_action(ch);
  g_abil_in_use = 0;
  reset_abil_engine();
}

bool party_side(const char_record& ch) {
  // Unlike the side test in chars_are_enemies, a charmed party member still counts as the party's
  // here. The result only picks the wording of the slowing text.
  return ch.attitude < 4 || (ch.attitude > 9 && ch.statuses[kStatusCharmed] > 0);
}

// The path point at the walker's index, (-1, -1) when there is none.
location path_point(const char_record& ch) {
  // set_char_path fills unused points with (-1, -1), so x below 0 marks the end of a short path as
  // well as a bad index.
  if (ch.path_index < 0 || ch.path_index >= kCharPathPoints) return {-1, -1};
  return ch.path[ch.path_index];
}

// A party member in combat may not walk more than the leash from any other present member.
bool beyond_leash(int16_t ch, location point) {
  for (int16_t other = 0; other < kPartySlots; ++other) {
    if (other == ch || !char_slot_present(other)) continue;
    const char_record& o = g_chars[other];
    // The point tested is the square about to be entered, and the farthest member decides, since
    // one member beyond the leash is enough.
    if (chebyshev_dist(point.x, point.y, o.pos.tile_x, o.pos.tile_y) > kPartyLeash) return true;
  }
  return false;
}

// The creature stops walking in combat, having arrived where it can fight.
bool creature_should_stop(int16_t ch) {
  // Called after the step and any slowing have been paid for, so the points compared are those
  // really left. An enemy alongside stops a creature with fewer than 4000, which is one step plus
  // the slowing cost.
  const char_record& c = g_chars[ch];
  const bool enemy_near = count_adjacent_enemies(c.pos.tile_x, c.pos.tile_y, ch) > 0;
  if (enemy_near && c.action_points < 4000) return true;
  // ai_choose_target can refuse by a roll on aggression, so this stop is not certain even with an
  // enemy within 6 squares.
  if (c.action_points <= 1000 && c.strategy % 10 > 0 && ai_choose_target(ch, 6, 1, 0, nullptr) >= 0)
    return true;
  // With a last strategy digit of 0 the creature walks on past neighbours only if its chosen foe
  // is itself adjacent; a foe that is gone or farther off ends the walk.
  if (enemy_near && c.strategy % 10 == 0) {
    const int16_t foe = c.foe_target;
    if (!char_slot_present(foe)) return true;
    const char_record& f = g_chars[foe];
    if (chebyshev_dist(f.pos.tile_x, f.pos.tile_y, c.pos.tile_x, c.pos.tile_y) > 1) return true;
  }
  return false;
}

// The followers of a leader that stepped in a town take the squares the members before them
// left, one by one; a follower whose square is taken stays where it is.
void bring_followers(int16_t leader, const location (&old_squares)[kPartySlots]) {
  // With leader 0, follower 1 takes old square 0, follower 2 old square 1 and so on. Squares of
  // absent members or outside the zone are skipped by next_entry.
  int16_t entry = leader;
  const auto next_entry = [&old_squares](int16_t from) {
    for (int16_t e = from; e < kPartySlots; ++e)
      if (old_squares[e].x != kAbsent && loc_in_zone_rect(old_squares[e].x, old_squares[e].y))
        return e;
    return static_cast<int16_t>(kPartySlots);
  };
  entry = next_entry(entry);
  const char_record& lead = g_chars[leader];
  for (int16_t follower = static_cast<int16_t>(leader + 1); follower < kPartySlots; ++follower) {
    if (entry >= kPartySlots) return;
    if (!char_slot_present(follower)) continue;
    const location square = old_squares[entry];
    // The entry does not advance here, so the next follower tries the same square. After the
    // leader swapped places with a follower, that square is occupied and the others stay put.
    if (find_char_at_loc(square.x, square.y) >= 0) continue;
    char_record& f = g_chars[follower];
    // The flag is raised only for this rebuild, made while the follower still stands on the square
    // it is leaving; place_char_at_loc rebuilds just around the new one.
    f.unplaced = 1;
    rebuild_walk_maps_around_char(follower);
    f.unplaced = 0;
    place_char_at_loc(follower, 0, square.x, square.y, lead.pos.tile_x, lead.pos.tile_y);
    entry = next_entry(static_cast<int16_t>(entry + 1));
  }
}

// The state a walk of the kind ends in: attacking, using the object, acting on the creature.
int16_t arrival_state(int16_t kind) {
  switch (kind) {
    case 3: return 11;
    case 5: return 12;
    case 7: return 16;
    default: return kActionIdle;
  }
}

// The walk is over: the state after arrival (outdoors only the use of an object carries on), no
// path, no destination marker.
void end_walk(int16_t ch) {
  char_record& c = g_chars[ch];
  c.path_index = -1;
  // The kind must be read before the state is overwritten. State 5 ends in 12 even outdoors, while
  // state 3 becomes 11 in a town or combat and idle outdoors.
  const int16_t kind = walk_kind(c.action_state);
  c.action_state = kind == 5 || !outdoors() ? arrival_state(kind) : kActionIdle;
  g_feedback.free_char_spot_effects(ch);
}

// Undoes a trial walk: the state as it was (a walking one becomes idle), no path, idle.
void undo_trial_walk(char_record& c, int16_t old_state) {
  c.action_state = old_state;
  // The old state may itself have been a walking one, but its path was overwritten by the trial,
  // so it cannot resume.
  if (char_is_moving(c)) c.action_state = kActionIdle;
  c.path_index = -1;
  reset_anim(c.anim);
}

int32_t box_width(const char_record& c) { return c.pos.box.right - c.pos.box.left; }

}  // namespace

bool loc_is_clear(int32_t x, int32_t y) { return !tile_is_blocked(1, x, y); }

// Covers the 3 by 3 squares around the present position. Called after a single step, it therefore
// takes in the adjoining square that was left.
void rebuild_walk_maps_around_char(int16_t ch) {
  if (!valid_slot(ch)) return;
  const char_record& c = g_chars[ch];
  const int32_t x = c.pos.tile_x, y = c.pos.tile_y;
  if (outdoors()) {
    rebuild_outdoor_walk_maps(x - 1, y - 1, x + 1, y + 1);
  } else {
    // The town form clears the range with its far ends excluded.
    rebuild_town_walk_maps(x - 1, y - 1, x + 2, y + 2);
  }
}

bool set_char_path(int16_t ch, int32_t x, int32_t y) {
  if (!valid_slot(ch)) return false;
  char_record& c = g_chars[ch];
  // Taken from the state the character is in now, so an order that approaches a target must set
  // its state before asking for the path.
  const int16_t kind = walk_kind(c.action_state);
  if (c.creature_type < 0 || c.health < 0 || (outdoors() && !is_party(ch))) return false;
  if (c.walk_speed <= 0) return false;
  if (is_combat() && (c.quick_action != 0 || c.statuses[kStatusImmobile] > 0)) return false;
  const int32_t own_x = c.pos.tile_x, own_y = c.pos.tile_y;
  // Standing on the destination already also gives false, so callers cannot read false as blocked.
  if (own_x == x && own_y == y) return false;
  if (!loc_in_bounds(x, y)) return false;
  if (!is_party(ch) && !loc_in_zone_rect(x, y)) return false;

  // The refusals above leave a current walk untouched. From here the old path is gone, and if
  // find_path fails the index stays -1, so the next walk_char_step ends the walk.
  c.move_target = {-1, -1};
  for (location& p : c.path) p = {-1, -1};
  c.path_index = -1;
  if (!find_path(own_x, own_y, x, y)) return false;
  c.move_target = {x, y};
  c.path_index = 0;
  // A path longer than the record holds is cut off, and the walk then ends at its last stored
  // point.
  for (int16_t i = 0; i < g_path_len && i < kCharPathPoints; ++i) c.path[i] = g_path[i];
  // A path may begin with the square the walker stands on; starting at index 1 avoids spending a
  // step on it.
  if (c.path[0].x == own_x && c.path[0].y == own_y) c.path_index = 1;
  c.action_state = kind;
  // Faces the destination for now; each step turns the walker along its own direction.
  c.facing = facing_of_direction(get_direction_index(own_x, own_y, x, y));
  return true;
}

location get_next_path_loc(int16_t ch) {
  if (!valid_slot(ch)) return {-1, -1};
  const char_record& c = g_chars[ch];
  // In a town, members behind the first active one do not follow a path of their own here: the
  // answer is the square of the nearest present member in a lower slot.
  if (g_game_mode == kModeTown && is_party(ch) && ch != first_active_pc()) {
    for (int16_t before = static_cast<int16_t>(ch - 1); before >= 0; --before) {
      if (!char_slot_present(before)) continue;
      return {g_chars[before].pos.tile_x, g_chars[before].pos.tile_y};
    }
    return {-1, -1};
  }
  if (char_is_moving(c)) return path_point(c);
  return {-1, -1};
}

void walk_char_step(int16_t ch) {
  if (!valid_slot(ch)) return;
  char_record& c = g_chars[ch];
  const bool combat = is_combat();
  // Charged before anything is tried, so the comparisons of action points further down see the
  // cost of this step already taken.
  if (combat) spend_action_points(c, kStepCost);

  bool ended = false;
  bool made = false;
  const world_rect old_box = c.pos.box;
  // Kept from before the move: the slowing cost, the dirty marking and the new facing all need
  // where the walker came from.
  const location old_square = {c.pos.tile_x, c.pos.tile_y};
  // The party's squares before the step, for the followers of a town leader; the creatures'
  // steps (most of them) need none.
  const bool may_lead = g_game_mode == kModeTown && is_party(ch);
  location party_squares[kPartySlots];
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    party_squares[slot] = may_lead && char_slot_present(slot)
                              ? location{g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y}
                              : location{kAbsent, kAbsent};
  }

  // No point left at the index: the state is cleared first, so end_walk finds a plain walk and no
  // attack or use follows.
  if (path_point(c).x < 0) {
    c.action_state = 0;
    ended = true;
  } else if (char_is_moving(c)) {
    const location point = path_point(c);
    if (combat && is_party(ch) && beyond_leash(ch, point)) {
      add_log_message("Movement: Can't move more than 30 spaces from rest of party.", kLogRefusal);
      c.action_state = 0;
      c.path_index = -1;
      return;
    }
    const location next = get_next_path_loc(ch);
    face_char_toward(c, next.x * 256 + 128, next.y * 256 + 128);
    // A creature beside an enemy stays unless it can pay the slowing cost and have points over.
    // Starting with 4000 it has 3000 after the step charge and is held; with 5000 it goes. Terror
    // lifts the rule, so a frightened creature can break away.
    const bool held_back = combat && !is_party(ch) &&
                           count_adjacent_enemies(old_square.x, old_square.y, ch) > 0 &&
                           c.action_points <= kSlowingCost && c.statuses[kStatusTerrified] == 0;
    if (held_back) {
      stop_char_action(ch);
    } else {
      // Outdoors the square is not tested again here; in a town or combat someone may have moved
      // onto it since the path was found.
      if (outdoors() || loc_is_clear(point.x, point.y)) {
        move_onto_square(c, next.x, next.y);
        c.facing = facing_of_direction(
            get_direction_index(old_square.x, old_square.y, next.x, next.y));
        if (outdoors()) {
          g_party.outdoor_loc = next;
          g_party.outdoor_facing = c.facing;
        }
        apply_square_effects(ch);
        leave_field_trail(ch);
        made = true;
      } else {
        int16_t blocker = -1;
        find_char_in_box(tile_rect(point.x * 256, point.y * 256), &blocker);
        // Only party members swap, and only with another party slot or a summoned creature of
        // attitude 9 or less. A square blocked by something other than a character leaves blocker
        // at -1 and ends the walk.
        const bool friend_in_way =
            is_party(ch) && valid_slot(blocker) &&
            (is_party(blocker) ||
             (g_chars[blocker].attitude <= 9 && g_chars[blocker].summon_timer >= 1));
        if (friend_in_way) {
          swap_char_places(blocker, ch);
          made = true;
        } else {
          ended = true;
        }
        // Runs after a swap for the new square, and also when the walker was stopped, for the
        // square it still stands on.
        apply_square_effects(ch);
      }
      if (made) {
        ++c.path_index;
        // Ending in the same call as the last step lets the arrival state take hold at once
        // instead of a tick later.
        if (path_point(c).x < 0) ended = true;
        // Everyone is heard in combat, outdoors only the first active member, and in a town only
        // the party.
        if ((outdoors() && ch == first_active_pc()) || combat ||
            (g_game_mode == kModeTown && is_party(ch)))
          play_footstep_sound(ch);
      }
      if (made && combat) {
        // It is leaving an enemy's side that costs extra, so the old square is tested, not the new
        // one.
        if (count_adjacent_enemies(old_square.x, old_square.y, ch) > 0) {
          spend_action_points(c, kSlowingCost);
          g_feedback.add_floating_text(ch, party_side(c) ? "Enemy slows you!" : "Slowed!", 2);
        }
        bool stop = false;
        if (c.statuses[kStatusEnsnared] > 0) {
          g_feedback.add_floating_text(ch, "Ensnared!", 2);
          // set_char_path refuses anyone with quick_action set in combat, so the ensnared
          // character cannot simply set off again.
          c.quick_action = 1;
          stop = true;
        }
        if (!is_party(ch) && creature_should_stop(ch)) stop = true;
        if (stop) stop_walker(ch);
        // Checked after stop_walker, so it meets only those still walking without the points for
        // another step. A walker that has just arrived is still in its walking state here, so it
        // is idled too and end_walk then starts no attack.
        if (char_is_moving(c) && c.action_points < 1000) lose_turn(ch);
      }
    }
  }

  // Both the box left and the box now held are marked before the single update. After a swap these
  // are also the two places of the other character.
  mark_grown_dirty(old_box);
  mark_grown_dirty(c.pos.box);
  update_dirty_blockage();
  rebuild_walk_maps_around_char(ch);

  // Waits until the leader's own move is settled in the maps, since followers look for free
  // squares. The last slot has nobody behind it.
  if (made && g_game_mode == kModeTown && ch == first_active_pc() && ch != kPartySlots - 1)
    bring_followers(ch, party_squares);
  // Comes last because it replaces the walking state that the checks above rely on.
  if (ended) end_walk(ch);
}

void play_footstep_sound(int16_t walker) {
  if (!valid_slot(walker)) return;
  // Parity picks one of two sounds, so steps alternate. Wrapping at 10000, an even number, keeps
  // the alternation: 9999 is odd and the next value 0 is even.
  g_footstep_count = static_cast<int16_t>((g_footstep_count + 1) % 10000);
  const int16_t p = static_cast<int16_t>(g_footstep_count % 2);
  const int16_t listener = is_combat() ? g_cur_actor : first_active_pc();
  if (!valid_slot(listener)) return;
  // The surface is read at the listener's square, while the sound itself is placed at the
  // walker's.
  const int32_t x = g_chars[listener].pos.tile_x, y = g_chars[listener].pos.tile_y;
  const int16_t* wall_styles = nullptr;
  if (outdoors()) {
    const outdoor_section_record* s = section_of_loc(x, y);
    if (s == nullptr) return;
    wall_styles = s->wall_styles;
  } else {
    wall_styles = g_town.levels[g_party.cur_level == 1 ? 1 : 0].wall_styles;
  }
  int16_t wall_kind = -1;
  const int16_t bits = get_wall_bits_at(x, y);
  // The first set bit in this order wins, and the bit number also indexes the style table of the
  // section or level.
  for (int16_t bit : {6, 5, 2, 1, 0}) {
    if (bits & (1 << bit)) {
      wall_kind = wall_styles[bit];
      break;
    }
  }
  const int16_t floor = get_floor_at(x, y), terrain = get_terrain_at(x, y);
  int16_t sound = 320;
  // The order of the cases settles conflicts: floor 11 with terrain 263 gives 324. Each number
  // starts a pair, so 324 plays as 324 or 325.
  if (wall_kind == 18 || floor == 11 || floor == 12 || floor == 15 || floor == 16 || floor == 17) {
    sound = 324;
  } else if (terrain == 263 || terrain == 264 || wall_kind == 17 || wall_kind == 22) {
    sound = 322;
  } else if (wall_kind == 2 || wall_kind == 4) {
    sound = 326;
  }
  const char_record& w = g_chars[walker];
  g_feedback.pc_heard_sound(static_cast<int16_t>(sound + p), w.pos.tile_x, w.pos.tile_y);
}

void place_char_at_loc(int16_t ch, int16_t sparkles, int32_t x, int32_t y, int32_t face_x,
                       int32_t face_y) {
  if (!valid_slot(ch)) return;
  char_record& c = g_chars[ch];
  c.pos.level = g_party.cur_level;
  // The direction is taken before the move, as seen from the square being left.
  face_char_toward(c, face_x * 256 + 128, face_y * 256 + 128);
  const world_rect old_box = c.pos.box;
  move_onto_square(c, x, y);
  mark_grown_dirty(old_box);
  mark_grown_dirty(c.pos.box);
  update_dirty_blockage();
  rebuild_walk_maps_around_char(ch);
  // Only the value 12 has an effect; other values place the character without particles.
  if (sparkles == 12) g_feedback.spawn_char_particles(12, ch, kSparkleKind, 1, 0, 9);
  apply_square_effects(ch);
}

void swap_char_places(int16_t blocker, int16_t mover) {
  if (!char_slot_ok(blocker) || !valid_slot(mover)) return;
  char_record& b = g_chars[blocker];
  char_record& m = g_chars[mover];
  const location mover_at = {m.pos.x, m.pos.y};
  const location blocker_at = {b.pos.x, b.pos.y};
  // Parking the mover at square (64, 64) first means the two never hold the same place while
  // positions are exchanged. Maps are not refreshed here, so the caller has to do it.
  shift_pos_record(m.pos, 16384 - m.pos.x, 16384 - m.pos.y);  // out of the way
  shift_pos_record(b.pos, mover_at.x - b.pos.x, mover_at.y - b.pos.y);
  shift_pos_record(m.pos, blocker_at.x - m.pos.x, blocker_at.y - m.pos.y);
}

// ---- Walking orders --------------------------------------------------------------------------

bool wander_char(int16_t ch) {
  if (!valid_slot(ch)) return false;
  const char_record& c = g_chars[ch];
  if (char_doing_action(c)) return true;
  for (int16_t i = 0; i < 3; ++i) {
    // The spread narrows with each try: the roll adds to 4, then 3, then 2. A character already
    // doing something counts as success without a new path.
    const int16_t push = static_cast<int16_t>(get_ran(1, 0, 2) + 4 - i);
    location spot{};
    if (!random_clear_spot_near(3, push, box_width(c), spot, c.pos.tile_x, c.pos.tile_y, 0, 0))
      continue;
    if (set_char_path(ch, spot.x, spot.y)) return true;
  }
  return false;
}

bool move_char_near_loc(int16_t ch, int16_t radius, int32_t x, int32_t y) {
  if (!valid_slot(ch)) return false;
  const char_record& c = g_chars[ch];
  // A walker of kind 7 may be sent on afresh, as its target can have moved; other actions in
  // progress are left alone and reported as success.
  if (char_doing_action(c) && walk_kind(c.action_state) != 7) return true;
  for (int i = 0; i < 3; ++i) {
    location spot{};
    if (!random_clear_spot_near(4, radius, box_width(c), spot, x, y, c.pos.tile_x, c.pos.tile_y))
      continue;
    if (set_char_path(ch, spot.x, spot.y)) return true;
  }
  return false;
}

bool move_next_to_target(int16_t target, int16_t mover, int16_t report) {
  if (!valid_slot(mover) || !who_exists(target)) return false;
  const location t = get_who_loc(target);
  const world_rect target_box = get_who_world_rect(target);
  const char_record& m = g_chars[mover];
  // Straight neighbours come first, then diagonals, then the target's own square. Ties keep the
  // earlier candidate, so a straight approach is preferred at equal distance.
  const location candidates[9] = {{t.x, t.y - 1},     {t.x - 1, t.y},     {t.x, t.y + 1},
                                  {t.x + 1, t.y},     {t.x - 1, t.y - 1}, {t.x - 1, t.y + 1},
                                  {t.x + 1, t.y + 1}, {t.x + 1, t.y - 1}, {t.x, t.y}};
  bool qualifies[9];
  for (int i = 0; i < 9; ++i) {
    const location& q = candidates[i];
    // Besides being free and open towards the target's square, the candidate must lie within half
    // a square of its real box, which matters for targets that do not fill their square.
    qualifies[i] = loc_is_clear(q.x, q.y) && can_cross_edge(q.x, q.y, t.x, t.y) &&
                   world_rect_gap(tile_rect(q.x * 256, q.y * 256), target_box) <= 128;
  }
  const location own = {m.pos.tile_x, m.pos.tile_y};
  const location centre = box_centre(m.pos.box);
  int chosen = -1;
  int32_t best = 0;
  // Each pass relaxes the demand: first squares in a straight open line, then squares already
  // seen, then any. A later pass runs only if the one before chose nothing.
  for (int pass = 1; pass <= 3 && chosen < 0; ++pass) {
    best = INT32_MAX;
    for (int i = 0; i < 9; ++i) {
      if (!qualifies[i]) continue;
      const location& q = candidates[i];
      const int32_t d = euclid_dist(own.x, own.y, q.x, q.y);
      if (pass == 1 && line_is_blocked(0, 0, 0, centre.x, centre.y, q.x * 256 + 128,
                                       q.y * 256 + 128))
        continue;
      if (pass == 2 && get_tile_seen(q.x, q.y) <= 0) continue;
      if (d >= best) continue;
      chosen = i;
      // The last pass keeps the Chebyshev distance as its bar, not the straight one.
      best = pass == 3 ? chebyshev_dist(own.x, own.y, q.x, q.y) : d;
    }
  }
  if (chosen < 0) return false;
  const location q = candidates[chosen];
  // Faces the target as from the chosen square; a path that succeeds replaces this with the
  // direction of the walk.
  g_chars[mover].facing = facing_of_direction(get_direction_index(q.x, q.y, t.x, t.y));
  if (!is_party(mover)) return set_char_path(mover, q.x, q.y);
  order_move_to(report, q.x, q.y);
  // The player's order returns nothing used here, so success is read from whether the member is
  // now walking.
  return char_is_moving(g_chars[mover]);
}

bool move_within_range_of(int16_t target, int16_t mover, int16_t avoid, int16_t most_steps,
                          int16_t range) {
  if (!valid_slot(mover)) return false;
  if (!outdoors() && get_who_level(target) != g_party.cur_level) return false;
  char_record& m = g_chars[mover];
  const location t = get_who_loc(target);
  if (chebyshev_dist(m.pos.tile_x, m.pos.tile_y, t.x, t.y) < 2) return false;
  if (m.quick_action != 0 || m.statuses[kStatusImmobile] > 0) return false;
  const int16_t d = range < 1 ? int16_t{1} : range;
  // Shortens diagonal offsets so they lie about as far off as straight ones: a range of 5 gives 3
  // squares each way.
  int16_t diagonal = static_cast<int16_t>(d / std::sqrt(2.0));
  if (diagonal < 1) diagonal = 1;

  location best = {-1, -1};
  int32_t best_steps = 0, best_dist = 0;
  // Straight directions are even and come first, so they win when steps and distance are equal.
  for (int16_t dir : {0, 2, 4, 6, 1, 3, 5, 7}) {
    const location q = offset_loc_by_dir(dir, dir % 2 ? diagonal : d, t.x, t.y);
    if (!loc_is_clear(q.x, q.y)) continue;
    if (line_is_blocked(0, 0, 0, q.x * 256 + 128, q.y * 256 + 128, t.x * 256 + 128,
                        t.y * 256 + 128))
      continue;
    const int16_t old_state = m.action_state;
    // Each candidate is tried by really storing a path in the mover's record, measured there and
    // then undone; the winner is planned once more at the end.
    if (set_char_path(mover, q.x, q.y)) {
      int32_t steps = 0, last = 0;
      for (int i = 1; i < kCharPathPoints; ++i) {
        if (m.path[i].x >= 1) {
          ++steps;
          last = i;
        }
      }
      bool near_enemy = false;
      // Only an avoid of 0 asks for this check. The final square is left out, so a path may end
      // beside an enemy but not pass one.
      for (int i = 1; i < last && avoid == 0 && steps > 1; ++i) {
        if (m.path[i].x >= 1 && count_adjacent_enemies(m.path[i].x, m.path[i].y, mover) > 0)
          near_enemy = true;
      }
      const int32_t dist = fast_dist(m.pos.tile_x, m.pos.tile_y, q.x, q.y);
      if (steps <= most_steps && !near_enemy &&
          (best.x < 0 || steps < best_steps || (steps == best_steps && dist < best_dist))) {
        best = q;
        best_steps = steps;
        best_dist = dist;
      }
    }
    // The state has to be put back before the next trial, because set_char_path derives the kind
    // of walk from it.
    undo_trial_walk(m, old_state);
  }
  if (best.x < 1) return false;
  return set_char_path(mover, best.x, best.y);
}

bool move_to_distance_from(int16_t distance, int16_t mover, int16_t target,
                           int16_t no_fallback) {
  if (!valid_slot(mover) || !who_exists(target)) return false;
  const char_record& m = g_chars[mover];
  const location mc = box_centre(m.pos.box);
  const location tc = box_centre(get_who_world_rect(target));
  // With both centres on one point there is no line to measure along.
  if (tc.x == mc.x && tc.y == mc.y) return false;
  for (int16_t k = distance; k >= 1; --k) {
    const int32_t along = 256 * k;
    // The sideways shift is a quarter of the distance but at least one square: k = 8 gives 2
    // squares, k = 6 gives 1. A roll picks the side.
    int32_t side = 256 * (k / 4 > 1 ? k / 4 : 1);
    if (get_ran(1, 0, 1) == 0) side = -side;
    const location first = offset_point_along_line(along, 0, tc.x, tc.y, mc.x, mc.y);
    const location second = offset_point_along_line(along, side, tc.x, tc.y, mc.x, mc.y);
    for (const location& p : {first, second}) {
      if (!pos_in_area_rect(p.x, p.y)) continue;
      const int32_t sx = p.x / 256, sy = p.y / 256;
      // The spot must be reachable by sight from the mover, which rules out squares behind walls
      // even if a long path exists.
      if (line_is_blocked(0, 0, 0, mc.x, mc.y, sx * 256 + 128, sy * 256 + 128)) continue;
      if (tile_is_blocked(1, sx, sy)) continue;
      if (set_char_path(mover, sx, sy)) return true;
    }
  }
  if (no_fallback) return false;
  for (int i = 0; i < 5; ++i) {
    location spot{};
    if (!random_clear_spot_near(2, 4, box_width(m), spot, m.pos.tile_x, m.pos.tile_y, 0, 0))
      continue;
    if (set_char_path(mover, spot.x, spot.y)) return true;
  }
  return false;
}

bool flee_from_nearest_enemy(int16_t ch) {
  if (!valid_slot(ch)) return false;
  int32_t distance = 0;
  const int16_t enemy = nearest_foe_in_reach(ch, &distance);
  if (enemy >= 0 && distance < 8 * 256) {
    // Tries 6 squares, then 3, both without the random fallback, since that could lead anywhere.
    // Random wandering is left for a foe within 3 squares.
    if (!move_to_distance_from(6, ch, enemy, 1) && !move_to_distance_from(3, ch, enemy, 1) &&
        distance <= 3 * 256)
      wander_char(ch);
  }
  char_record& c = g_chars[ch];
  // Judged by the outcome: a path that was set leaves a walking state, so still being idle means
  // nothing worked. An idle character with no foe in reach arrives here too.
  if (c.action_state == 0 && c.anim.type == kAnimIdle) {
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "%.20s is paralyzed with fear.", c.name);
    add_log_message(line, kLogOrdinary);
    lose_turn(ch);
    return false;
  }
  return true;
}

KEEP_SESSION_STATE(g_footstep_count);
