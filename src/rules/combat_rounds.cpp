// Combat rounds, turn order and action points. A round gives every present character its
// action points and lines the characters up by speed; the party, unless the player chose
// otherwise, acts in roster order at a speed a little above its mean initiative. Characters far
// from the party or out of its sight mostly sit the round out, so a big town does not stall on
// creatures nobody sees. Each round is one tick of game time for the world around the fight.
#include "rules/combat_rounds.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "rules/ability_engine.h"
#include "rules/combat_start.h"
#include "rules/monster_ai.h"
#include "rules/move_commands.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "script/interpreter.h"
#include "script/script_hosts.h"
#include "world/anim_record.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/combat_state.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/log_lines.h"
#include "world/map_fields.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/settings_record.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/visual_records.h"

int16_t g_turn_order[kTurnOrderLength];
int16_t g_turn_pos = kTurnOrderLength;
int16_t g_cur_actor = -1;
int16_t g_last_actor = -1;
int16_t g_ai_idle_turns = 0;
int16_t g_combat_reserved = 0;
int16_t g_rounds_without_turn = 0;

namespace {

constexpr int16_t kMaxSpeed = 400;
constexpr int16_t kIdleCallsToLoseTurn = 5;
constexpr int16_t kSitOutPoints = 30000;
constexpr int32_t kNearWithoutActAtDistance = 4096;  // world units from the party
constexpr int32_t kFarBlockDistance = 7680;
constexpr int32_t kBlockSquares = 48;
constexpr int16_t kUnseenSitOutChance = 33;  // percent, roll 0..100
constexpr int32_t kObjectScriptReach = 2048;
constexpr int32_t kSnapCatchUpReach = 3072;
constexpr int16_t kSnapCatchUpSteps = 5;
constexpr int32_t kHostileSightReach = 2048;
constexpr int16_t kCentreMargin = 30;  // pixels
constexpr int16_t kSpeechBubble = 1000;

// The order starts empty (the table is plain data, filled here before any round).
[[maybe_unused]] const bool order_cleared = [] {
  std::fill(std::begin(g_turn_order), std::end(g_turn_order), int16_t{-1});
  return true;
}();

static_assert(sizeof(combat_state_record::turn_order) == sizeof g_turn_order);

bool valid_slot(int16_t slot) { return slot >= 0 && slot < kCharSlots; }
// A character slot or -1 (none), as the turn state may name.
bool slot_or_none(int16_t slot) { return slot == -1 || valid_slot(slot); }
bool party_slot(int16_t slot) { return slot >= 0 && slot < kPartySlots; }

bool animating(const char_record& ch) { return ch.anim.type > 0 || ch.action_state > 0; }

// The round's action points drop by 30000 (none left when under one point would remain).
void drop_round_points(char_record& ch) {
  const int32_t left = int32_t{ch.action_points} - kSitOutPoints;
  ch.action_points = left < 1000 ? 0 : static_cast<int16_t>(left);
}

// The character sits this round out: its start-of-turn effects run now and its points drop.
void sit_out_round(int16_t slot) {
  start_char_turn_effects(slot);
  drop_round_points(g_chars[slot]);
}

int32_t block_of(const char_record& ch) {
  return ch.pos.tile_x / kBlockSquares + 9 * (ch.pos.tile_y / kBlockSquares);
}

// Far, unseen or out-of-reach characters that lose their turn at the round start.
bool sits_out(int16_t slot, int16_t leader) {
  const char_record& ch = g_chars[slot];
  const int32_t dist = party_dist(ch.pos.x, ch.pos.y);
  if (ch.act_at_distance == 0 && dist > kNearWithoutActAtDistance) return true;
  if (dist >= kFarBlockDistance && (leader < 0 || block_of(ch) != block_of(g_chars[leader])))
    return true;
  return !party_can_see_char(slot) && get_ran(1, 0, 100) < kUnseenSitOutChance;
}

// The speed a slot acts at this round; -1 for a slot not present.
int16_t turn_speed(int16_t slot, int32_t party_base) {
  if (!char_slot_present(slot)) return -1;
  int32_t speed = char_initiative(g_chars[slot]);
  if (g_settings.turn_order_option == 0 && party_slot(slot)) speed = party_base - slot;
  return static_cast<int16_t>(std::clamp<int32_t>(speed, 0, kMaxSpeed));
}

// Lines up every slot with action points, fastest first, ties in slot order. False (nothing
// built) when no party member is present.
bool build_turn_order() {
  int32_t sum = 0, members = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    sum += char_initiative(g_chars[slot]);
    ++members;
  }
  if (members == 0) return false;
  const int32_t base = std::max<int32_t>(sum / members, 1) + 4;
  int16_t speeds[kCharSlots];
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    speeds[slot] = turn_speed(slot, base);
  int16_t n = 0;
  for (int16_t speed = kMaxSpeed; speed >= 0; --speed)
    for (int16_t slot = 0; slot < kCharSlots; ++slot)
      if (speeds[slot] == speed && g_chars[slot].action_points > 0) g_turn_order[n++] = slot;
  return true;
}

// The world goes on by one tick each round: wandering groups, traps, world events, fields and
// the clock; then the town script and the scripts of the map objects near the party.
void run_round_world_tick() {
  roll_wandering_encounters();
  apply_walk_damage();
  g_feedback.run_world_events();
  update_fields();
  advance_time(1);
  if (!in_battle_zone() && g_town_script != nullptr)
    run_zone_script_state(g_party.town_script_state, *g_town_script);
  if (g_game_mode == kModeOutdoors) return;
  for (int16_t i = 0; i < kMapObjects; ++i) {
    map_object_record& obj = g_map_objects[i];
    if (!object_present(obj) || obj.destroyed != 0 || g_object_scripts[i] == nullptr) continue;
    if (party_dist(obj.pos.x, obj.pos.y) > kObjectScriptReach && obj.act_at_distance == 0)
      continue;
    run_object_script(*g_object_scripts[i]);
    obj.message = -1;
  }
}

// A party member's turn begins: it is marked, selected and the view follows it.
void begin_party_turn(int16_t slot) {
  g_feedback.add_floating_text(slot, "Active", 0);
  g_move_preview_len = -1;
  g_move_preview_target = -1;
  g_move_preview_tile.x = -1;
  g_feedback.select_active_char(first_active_pc(), 0);
  g_feedback.select_active_char(slot, 0);
  g_feedback.clear_terrain_string();
  g_end_turn_armed = g_settings.no_end_turn_warning != 0 ? 1 : 0;
  g_feedback.check_combat_hints();
}

// An effect record that holds the game: in use, not a speech bubble, over a character in use,
// and not one of the texts that only mark something.
bool effect_holds_game(const effect_record& e) {
  if (e.kind < 0 || e.kind == kSpeechBubble) return false;
  if (!valid_slot(e.owner) || !char_record_ok(g_chars[e.owner])) return false;
  return std::strcmp(e.text, "nodelay") != 0 && std::strcmp(e.text, "Active") != 0;
}

bool any_effect_holds_game() {
  for (const effect_record& e : g_effects)
    if (effect_holds_game(e)) return true;
  return false;
}

}  // namespace

void start_combat_round() {
  if (g_end_combat_pending) {
    end_combat(false);
    return;
  }
  for (int16_t slot : g_turn_order) {
    if (!party_slot(slot) || !char_record_ok(g_chars[slot])) continue;
    if (g_chars[slot].action_points > 0) {
      add_log_message("Combat: Some characters still have APs.", kLogOrdinary);
      g_turn_pos = 0;
      return;
    }
  }
  add_log_message("Starting new round.", kLogNotice);
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    g_turn_order[slot] = -1;
    if (!char_slot_present(slot)) continue;
    start_turn_action_points(g_chars[slot]);
    check_flee(slot);
  }
  const int16_t leader = first_active_pc();
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && sits_out(slot, leader)) sit_out_round(slot);
  // Characters on another level of the town only lose their points: no turn of theirs begins,
  // so their statuses and summonings do not run down while the fight goes on elsewhere.
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_record_ok(g_chars[slot]) && !char_slot_present(slot))
      drop_round_points(g_chars[slot]);
  if (!build_turn_order()) return;
  run_round_world_tick();
  g_turn_pos = 0;
}

void next_combat_turn() {
  if (valid_slot(g_cur_actor)) {
    char_record& ch = g_chars[g_cur_actor];
    ch.action_state = 0;
    reset_anim(ch.anim);
    ch.anim.hold = 0;
  }
  g_cur_actor = -1;
  bool round_started = false;
  for (;;) {
    if (g_turn_pos >= kTurnOrderLength || g_turn_pos < 0) {
      if (no_active_pc()) return;
      // The round this call started gave nobody a turn: the next one waits for the next tick.
      if (round_started) return;
      if (g_rounds_without_turn >= kMaxRoundsWithoutTurn) {
        g_rounds_without_turn = 0;
        end_combat(false);
        if (!is_combat()) return;
      }
      ++g_rounds_without_turn;
      round_started = true;
      start_combat_round();
      if (!is_combat()) return;
    } else {
      const int16_t slot = g_turn_order[g_turn_pos++];
      if (char_slot_present(slot) && g_chars[slot].action_points >= 1) {
        g_cur_actor = g_last_actor = slot;
        start_char_turn_effects(slot);
        g_abil_in_use = 0;
        reset_abil_engine();
        if (g_chars[slot].action_points > 0) {
          g_rounds_without_turn = 0;
          g_ai_idle_turns = 0;
          if (party_slot(slot)) center_view_on_pc(slot);
          g_combat_reserved = 0;
          if (!party_slot(slot)) {
            run_char_ai(slot);
            return;
          }
          begin_party_turn(slot);
          return;
        }
      }
    }
    if (no_active_pc() || party_slot(g_cur_actor)) return;
  }
}

void run_combat_frame() {
  if (game_is_busy()) {
    if (g_settings.walk_animation <= 0) {
      if (anyone_is_moving() && !visible_char_is_moving()) move_town_chars();
    } else {
      move_town_chars();
      for (int16_t step = 0; step < kSnapCatchUpSteps; ++step) {
        const int16_t actor = g_cur_actor;
        if (actor < kFirstCreatureSlot || !char_slot_ok(actor)) break;
        const char_record& ch = g_chars[actor];
        if (party_dist(ch.pos.x, ch.pos.y) <= kSnapCatchUpReach || !char_is_moving(ch)) break;
        move_town_chars();
      }
    }
    if (!valid_slot(g_cur_actor)) return;
    const char_record& actor = g_chars[g_cur_actor];
    if (is_player_controlled(g_cur_actor) && actor.action_state != 3 && actor.action_state != 4 &&
        actor.action_state != 11)
      return;
    if (actor.action_points >= 1) run_ai_combat_turn();
    return;
  }
  if (!valid_slot(g_cur_actor) || !char_slot_present(g_cur_actor) ||
      g_chars[g_cur_actor].action_points < 1)
    next_combat_turn();
  if (!is_player_controlled(g_cur_actor)) run_ai_combat_turn();
}

void run_ai_combat_turn() {
  const int16_t actor = g_cur_actor;
  if (!char_slot_present(actor) || game_is_busy()) return;
  if (party_slot(actor))
    run_monster_ai(actor);
  else
    run_char_ai(actor);
  if (g_chars[actor].action_state != 0) return;
  if (++g_ai_idle_turns >= kIdleCallsToLoseTurn) lose_turn(actor);
}

void center_view_on_pc(int16_t slot) {
  if (!party_slot(slot) || !char_slot_ok(slot)) return;
  const char_record& ch = g_chars[slot];
  const screen_rect inner = make_screen_rect(
      g_window_rect.top + kCentreMargin, g_window_rect.left + kCentreMargin,
      g_window_rect.bottom - kCentreMargin, g_window_rect.right - kCentreMargin);
  const screen_rect overlap = intersect_screen_rects(ch.pos.screen_box, inner);
  if (overlap.bottom > overlap.top && overlap.right > overlap.left) return;
  g_feedback.center_view_on(ch.pos.x, ch.pos.y);
}

// ---- Busy tests ----

bool hostile_in_sight() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && is_hostile_to_party(slot) && party_can_see_char(slot) &&
        party_dist_to_who(slot) <= kHostileSightReach)
      return true;
  return false;
}

bool party_is_idle() {
  if (is_combat()) return true;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_present(slot) && animating(g_chars[slot])) return false;
  return true;
}

bool game_is_busy() {
  if (is_modal_screen_open()) return false;
  if (g_game_mode == kModeOutdoors) {
    reset_abil_engine();
    return anything_is_moving();
  }
  return g_abil_running != 0 || anything_is_moving();
}

bool anything_is_moving() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_slot_present(slot) && animating(g_chars[slot])) return true;
  for (const missile_record& m : g_missiles)
    if (m.type >= 0 && m.source >= 0) return true;
  return any_effect_holds_game();
}

bool visible_thing_is_moving() {
  if (is_modal_screen_open()) return false;
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_record_ok(g_chars[slot]) && animating(g_chars[slot]) && party_can_see_char(slot))
      return true;
  for (const missile_record& m : g_missiles)
    if (m.type >= 0) return true;
  return any_effect_holds_game();
}

bool others_still_acting() {
  if (!is_combat()) return false;
  if (char_slot_ok(g_cur_actor) && is_player_controlled(g_cur_actor) && !g_abil_in_use)
    return false;
  add_log_message("Start Action: Not until actions of other characters are finished.",
                  kLogRefusal);
  return true;
}

// ---- The saved turn state ----

void save_combat_state(combat_state_record& out) {
  out.combat_by_player = g_combat_by_player;
  out.turn_pos = g_turn_pos;
  std::copy(std::begin(g_turn_order), std::end(g_turn_order), std::begin(out.turn_order));
  out.last_actor = g_last_actor;
  out.cur_actor = g_cur_actor;
  out.ai_idle_turns = g_ai_idle_turns;
  out.end_combat_pending = g_end_combat_pending;
  out.combat_reserved = g_combat_reserved;
  out.battle_group = g_battle_group;
}

bool combat_state_ok(const combat_state_record& state) {
  if (state.turn_pos < 0 || state.turn_pos > kTurnOrderLength) return false;
  if (!std::all_of(std::begin(state.turn_order), std::end(state.turn_order), slot_or_none))
    return false;
  if (!slot_or_none(state.cur_actor) || !slot_or_none(state.last_actor)) return false;
  return state.battle_group >= -1 && state.battle_group < kOutdoorGroups;
}

void load_combat_state(const combat_state_record& in) {
  g_combat_by_player = static_cast<uint8_t>(in.combat_by_player & 0xFF);
  g_end_combat_pending = static_cast<uint8_t>(in.end_combat_pending & 0xFF);
  g_ai_idle_turns = in.ai_idle_turns;
  g_combat_reserved = in.combat_reserved;
  g_rounds_without_turn = 0;
  if (!combat_state_ok(in)) {
    add_log_message("Load Error: Couldn't load some data. This saved game is damaged. Error 33.",
                    kLogOrdinary);
    std::fill(std::begin(g_turn_order), std::end(g_turn_order), int16_t{-1});
    g_turn_pos = kTurnOrderLength;
    g_cur_actor = g_last_actor = -1;
    g_battle_group = -1;
    return;
  }
  std::copy(std::begin(in.turn_order), std::end(in.turn_order), std::begin(g_turn_order));
  g_turn_pos = in.turn_pos;
  g_cur_actor = in.cur_actor;
  g_last_actor = in.last_actor;
  g_battle_group = in.battle_group;
}

KEEP_SESSION_STATE(g_ai_idle_turns, g_combat_reserved, g_cur_actor, g_last_actor, g_turn_order,
                   g_turn_pos);
