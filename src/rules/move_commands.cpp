// The move order, the flight and the combat move preview. Walking itself (set_char_path and the
// steps along the path) lives with the walking code; these only check the target and start it.
#include "rules/move_commands.h"

#include <cmath>
#include <cstdlib>

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/monster_ai.h"
#include "rules/movement_tick.h"
#include "rules/path_finder.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/who.h"

// Each order passes its target through a chain of checks, and only an order that survives them all
// starts a walk, a boat trip or a flight. The combat preview has no planner of its own: it starts
// a real walk on the current actor, copies the resulting path into these globals and then cancels
// the walk. The hovered target and square serve as the key that tells whether the stored preview
// still holds. A length of -1 means there is no path to show, and tile_on_move_preview answers
// from the stored points alone.
location g_move_preview[kMovePreviewPoints];
int16_t g_move_preview_len = -1;
int16_t g_move_preview_target = -1;
location g_move_preview_tile = {-1, -1};

namespace {

constexpr int32_t kMaxMoveReach = 39;  // squares (Chebyshev) a move order may ask for
constexpr int32_t kMaxFlight = 6;      // squares (straight line, truncated)
constexpr int16_t kFlightSound = 190;
constexpr int32_t kPreviewReach = 15;  // who_dist within which targets are planned for

// The central 128 x 128 box of a square.
world_rect central_box(int32_t x, int32_t y) {
  // The rectangle takes y before x. Square (3, 2) gives y 576 to 704 and x 832 to 960, leaving a
  // margin of 64 units on each side.
  return {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
}
int32_t chebyshev(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  int32_t dx = std::abs(x1 - x2);
  int32_t dy = std::abs(y1 - y2);
  return dx > dy ? dx : dy;
}
// Truncation widens the flight limit: an offset of (6, 3) measures 6.7 and counts as 6, while (5,
// 5) measures 7.07 and counts as 7, too far.
int32_t straight_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  double dx = x1 - x2;
  double dy = y1 - y2;
  return static_cast<int32_t>(std::sqrt(dx * dx + dy * dy));
}
bool is_party_slot(int16_t slot) {
  return slot >= 0 && slot <= 7;
}
bool is_walking(const char_record& ch) {
  return ch.path_index >= 0;
}

// A zero report only silences the message; the caller must still return by itself.
void refuse(int16_t report, const char* text) {
  if (report) add_log_message(text, kLogRefusal);
}

// Marks the end of a walk of two squares or more with the destination spot effect.
void mark_destination(int16_t mover, int32_t x, int32_t y) {
  const char_record& ch = g_chars[mover];
  if (chebyshev(ch.pos.tile_x, ch.pos.tile_y, x, y) >= 2)
    g_feedback.set_char_spot_effect(mover, 2, 32, x * 256 + 128, y * 256 + 128);
}

// Takes the present party members out of (out true) or back into the town walk maps, so that
// the mover may walk through its own party.
void set_party_unplaced(bool out) {
  for (int16_t slot = 0; slot <= 7; ++slot) {
    char_record& ch = g_chars[slot];
    if (!char_record_present(ch)) continue;
    ch.unplaced = out ? 1 : 0;
    // The walk map of the member's square is rebuilt after the flag changes, so that the next path
    // search sees the new state.
    rebuild_town_walk_maps(ch.pos.tile_x, ch.pos.tile_y, ch.pos.tile_x, ch.pos.tile_y);
  }
}

// Steps (x, y) one square toward (to_x, to_y) until it arrives; true when a square it steps onto
// (the end included) carries wall terrain 57..64.
bool stepped_line_meets_wall(int32_t x, int32_t y, int32_t to_x, int32_t to_y) {
  // Diagonal steps come first, then straight ones, so direction matters: (0,0) to (3,1) crosses
  // (1,1) and (2,1), while the way back crosses (2,0) and (1,0). The starting square is never
  // tested.
  while (x != to_x || y != to_y) {
    x += (to_x > x) - (to_x < x);
    y += (to_y > y) - (to_y < y);
    int16_t terrain = get_terrain_at(x, y);
    if (terrain >= 57 && terrain <= 64) return true;
  }
  return false;
}

// Plans the preview for the hovered target and square; true when a walk was started.
bool plan_preview(int16_t actor, int16_t who, location square) {
  int16_t kind = g_feedback.classify_who(who);
  if (kind == 1) {
    if (who == actor) return false;
    bool enemy = chars_are_enemies(actor, who);
    if (g_ui_state == kUiNone) {
      // Outside targeting, a friend gets a path only if it is a party member; other friendly
      // creatures get no preview.
      if (!enemy) return is_party_slot(who) && set_char_path(actor, square.x, square.y);
      if (who_dist(who, actor) > kPreviewReach) return false;
      const char_record& ch = g_chars[actor];
      // A nonzero attack_mode picks slot 1, the missile weapon's ability, and zero picks slot 0,
      // the weapon's.
      int16_t ability = ch.abil_slots[ch.attack_mode ? 1 : 0].num;
      return approach_to_use_abil(ability, actor, who);
    }
    // These two checks drop targets on the wrong side; any other targeting state that gets here
    // accepts friend and foe alike.
    if (g_ui_state == kUiTargetFriend && enemy) return false;
    if ((g_ui_state == kUiTargetCreature || g_ui_state == kUiTargetCreatureAlt) && !enemy) return false;
    return approach_to_use_abil(ability_used, actor, who);
  }
  if (kind == 2) {
    if (g_ui_state != kUiNone || who_dist(who, actor) > kPreviewReach) return false;
    return move_next_to_target(who, actor, 0);
  }
  if (g_ui_state != kUiNone || tile_is_blocked(1, square.x, square.y)) return false;
  return set_char_path(actor, square.x, square.y);
}

}  // namespace

void clear_move_preview() {
  // An x of -1 matches no square on the map, so the next update plans afresh.
  g_move_preview_target = -1;
  g_move_preview_len = -1;
  g_move_preview_tile.x = -1;
}

void order_move_to(int16_t report, int32_t x, int32_t y) {
  if (get_tile_seen(x, y) <= 0 || g_teleport_countdown > 0) return;
  if (g_party.boat_in_use > 0) {
    row_boat(x, y);
    return;
  }
  bool outdoors = g_game_mode == kModeOutdoors;
  bool combat = is_combat();
  world_rect box = central_box(x, y);
  int16_t mover = first_active_pc();
  if (!outdoors) {
    int16_t blocker = -1;
    // A party member on the square does not refuse the order, since the later search can take the
    // party out of the walk maps. If no blocker is named, it stays -1 and the order is refused.
    if (!box_is_clear(&blocker, 1, box) && !is_party_slot(blocker)) {
      refuse(report, "Move: That space is currently blocked.");
      return;
    }
    if (combat) mover = g_cur_actor;
  }
  if (mover < 0 || mover >= kCharSlots) return;
  char_record& ch = g_chars[mover];
  int32_t reach = chebyshev(ch.pos.tile_x, ch.pos.tile_y, x, y);
  if (reach > kMaxMoveReach) {
    refuse(report, "Move: You can't try to move that far away.");
    return;
  }
  if (reach == 0) return;

  if (combat) {
    // A controlled character is told even when report is zero; any other actor loses 1000 action
    // points instead, so that it does not keep its turn without being able to move.
    if (ch.statuses[kStatusImmobile] > 0) {
      if (is_player_controlled(g_cur_actor)) {
        add_log_message("This character is cursed with immobility.", kLogRefusal);
      } else {
        spend_action_points(ch, 1000);
      }
      return;
    }
    if (is_party_slot(g_cur_actor) && !is_player_controlled(g_cur_actor)) {
      refuse(report, "Attack: This character is not currently under your control.");
      return;
    }
  }
  if (outdoors && !box_is_clear(nullptr, 1, box)) return;
  if (get_floor_at(x, y) == 255) return;

  if (combat) {
    // Combat first searches with the party in place, and only a failure leads to the second
    // search, which ignores party members as obstacles.
    ch.action_state = 1;
    if (set_char_path(mover, x, y)) {
      mark_destination(mover, x, y);
      return;
    }
  }

  if (!outdoors) set_party_unplaced(true);
  ch.action_state = 1;
  // The result is kept until the party is back in the walk maps, so both outcomes restore them.
  bool found = set_char_path(mover, x, y);
  if (!outdoors) set_party_unplaced(false);

  if (found) {
    mark_destination(mover, x, y);
    if (outdoors) {
      // Outdoors the party walks as one figure: everyone takes the leader's walk.
      for (int16_t slot = mover + 1; slot <= 7; ++slot) {
        char_record& member = g_chars[slot];
        if (!char_record_present(member)) continue;
        member.action_state = 1;
        // The members copy the finished path rather than searching, which keeps their walks
        // identical to the leader's.
        member.move_target = ch.move_target;
        for (int i = 0; i < kCharPathPoints; ++i) member.path[i] = ch.path[i];
        member.path_index = ch.path_index;
      }
    }
    return;
  }
  if (g_game_mode == kModeTown) {
    refuse(report, "Move: Can't get there. Something is blocking your way, or it's too far.");
    ch.action_state = 0;
  } else if (combat && is_party_slot(g_cur_actor) && !is_walking(g_chars[g_cur_actor])) {
    refuse(report, "Move: Can't get there from where you are.");
  }
}

// Every refusal returns before anything changes, so a failed flight leaves the party's place and
// flying status as they were.
void fly_party_to(int32_t x, int32_t y) {
  int32_t px = g_party.outdoor_loc.x;
  int32_t py = g_party.outdoor_loc.y;
  if (straight_dist(px, py, x, y) > kMaxFlight) {
    add_log_message("Flying: That destination is too far away.", kLogRefusal);
    return;
  }
  int32_t from_x = px * 256 + 128, from_y = py * 256 + 128;
  int32_t to_x = x * 256 + 128, to_y = y * 256 + 128;
  if (line_is_blocked(0, 0, 0, from_x, from_y, to_x, to_y)) {
    add_log_message("Flying: You need to be able to see your destination.", kLogRefusal);
    return;
  }
  if (!box_is_clear(nullptr, 1, central_box(x, y))) {
    add_log_message("Flying: That destination is obstructed.", kLogRefusal);
    return;
  }
  int16_t terrain = get_terrain_at(x, y);
  // These two lie within the wall range 57..64, but the wall test needs both lines to meet a wall,
  // so landing on them is refused separately.
  if (terrain == 58 || terrain == 60) {
    add_log_message("Flying: You can't fly into a gateway. It's too low.", kLogRefusal);
    return;
  }
  // A wall blocks only when both stepped lines (they differ on skewed lines) meet one.
  if (stepped_line_meets_wall(x, y, px, py) && stepped_line_meets_wall(px, py, x, y)) {
    add_log_message("Flying: A wall in the way blocks your flight.", kLogRefusal);
    return;
  }
  queue_crossed_specials(from_x, from_y, to_x, to_y);
  place_party_outdoors(x, y, 32);
  add_log_message("The Orb of Brask gives you the gift of flight!", kLogNotice);
  g_feedback.play_sound(kFlightSound, 255);
  // One flight ends the flying status of all eight slots.
  for (int slot = 0; slot <= 7; ++slot) g_chars[slot].statuses[kStatusFlying] = 0;
}

void update_combat_move_preview() {
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
    clear_move_preview();
    return;
  }
  // This return leaves the stored preview as it is, unlike the exits below that clear it.
  if (g_game_mode == kModeTown && g_abil_in_use && g_ui_state != kUiTargetCreature) return;
  int16_t actor = g_cur_actor;
  if (!is_combat() || g_ui_state >= kUiTargetSpace || !char_slot_ok(actor) ||
      !is_player_controlled(actor) || game_is_busy()) {
    clear_move_preview();
    return;
  }
  int px = 0, py = 0;
  kit::get_pointer(px, py);
  location point = screen_to_world(static_cast<int16_t>(px + 3), static_cast<int16_t>(py + 3));
  if (point.x <= 0) {
    clear_move_preview();
    return;
  }
  int16_t who = g_hover_who;
  int16_t kind = g_feedback.classify_who(who);
  // A hovered target supplies its own square, so moving the pointer across its figure does not
  // change the key. Otherwise world x 700 falls in square 2.
  location square =
      (kind == 1 || kind == 2) ? get_who_loc(who) : location{point.x / 256, point.y / 256};
  // A failed plan is remembered too, so it is not searched again on each call. The actor and the
  // targeting state are not part of the key; clear_move_preview forces a new plan.
  if (square.x == g_move_preview_tile.x && square.y == g_move_preview_tile.y &&
      who == g_move_preview_target)
    return;
  if (!loc_in_bounds(square.x, square.y)) return;

  g_move_preview_len = -1;
  g_move_preview_tile = square;
  g_move_preview_target = who;
  char_record& ch = g_chars[actor];
  // Planning works on the live character, so its facing is saved here and put back afterwards.
  int16_t facing = ch.facing;
  if (plan_preview(actor, who, square) && is_walking(ch)) {
    int16_t n = 0;
    // Unused points have a negative x and are skipped, which packs the kept ones from index 0 in
    // their path order.
    for (int i = 0; i < kCharPathPoints; ++i)
      if (ch.path[i].x >= 0) g_move_preview[n++] = ch.path[i];
    g_move_preview_len = n;
  }
  // The preview never moves the actor.
  ch.facing = facing;
  // The planned walk must be cancelled whether or not planning succeeded, or the actor would
  // really set off.
  stop_char_action(actor);
  ch.action_state = 0;
}

bool loc_is_obstructed(int32_t x, int32_t y) {
  // The coordinates enter the box unscaled, so they are world units, 256 to a square, and not
  // square numbers as in central_box.
  return !box_is_clear(nullptr, 0, {y, x, y + 1, x + 1});
}

// Returns 0 off the path, 1 on it and 2 on its last point: with five points, indices 0 to 3 give 1
// and index 4 gives 2. A length of -1 skips the loop.
int16_t tile_on_move_preview(int32_t x, int32_t y) {
  if (!is_combat()) return 0;
  for (int16_t i = 0; i < g_move_preview_len && i < kMovePreviewPoints; ++i) {
    if (g_move_preview[i].x == x && g_move_preview[i].y == y)
      return i == g_move_preview_len - 1 ? 2 : 1;
  }
  return 0;
}

KEEP_SESSION_STATE(g_move_preview, g_move_preview_len, g_move_preview_target, g_move_preview_tile);
