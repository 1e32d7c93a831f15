// Monster decisions and ability actions. A creature's decision step closes in or keeps its
// distance, picks an ability by chance among those whose when-to-use rule fits, retargets by
// its threat memory and starts the attack; the attack itself walks into range, turns and plays
// the attack or casting pose whose launch frame fires the ability.
#include "rules/monster_ai.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "rules/ability_engine.h"
#include "rules/ability_launch.h"
#include "rules/char_placement.h"
#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/damage.h"
#include "rules/move_commands.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "rules/walking.h"
#include "script/definitions.h"
#include "world/anim_record.h"
#include "world/blockage.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/visual_records.h"
#include "world/who.h"
#include "world/zones.h"

namespace {

constexpr int16_t kPoseAttack = 3;
constexpr int16_t kPoseCast = 7;
constexpr int16_t kMaxDecisions = 30;
// Used as a cost it uses up the turn; approach_to_use_abil also passes it as a step count that
// stands for no limit.
constexpr int16_t kEndTurn = 30000;
constexpr int16_t kChoicePasses = 30;
constexpr int32_t kCombatStartReach = 2560;  // world units from the party
constexpr int32_t kOffscreenCost = 9000;
constexpr int32_t kRecallX = 68, kRecallY = 405;  // Fort Landing on the outdoor map

bool slot_in_range(int16_t c) { return c >= 0 && c < kCharSlots; }
bool is_creature_slot(int16_t c) { return c >= kFirstCreatureSlot && c < kCharSlots; }

const ability_def* ability_of(int16_t a) {
  return a >= 0 && a < kNumAbilityDefs ? &g_ability_defs[a] : nullptr;
}

// The attack class of the ability in the slot; -2 for an empty slot.
int16_t slot_class(int16_t slot, int16_t c) {
  const ability_def* def = ability_of(get_abil_slot_ability(slot, c));
  return def ? ability_attack_class(*def) : int16_t{-2};
}

// The range test lets callers pass a target of -1 and simply get false.
bool sees(int16_t c, int16_t t) { return slot_in_range(t) && can_see_char(g_chars[c], t); }

int16_t tile_dist(int16_t a, int16_t b) { return who_tile_dist(a, b); }

int16_t height_diff(int16_t a, int16_t b) { return static_cast<int16_t>(std::abs(who_height_diff(a, b))); }

void spend(int16_t c, int16_t amount) { spend_action_points(g_chars[c], amount); }

void set_target(int16_t c, int16_t t) { g_chars[c].foe_target = t; }

// The character's level in the ability's linked skill (1 when the skill is no statistic).
int16_t linked_level(const ability_def& def, const char_record& ch) {
  const int16_t s = def.skill_ability_linked_to;
  if (s < 0 || s >= kCharStats) return 1;
  return clamp_to_short(ch.stats_acquired[s] + ch.stats_innate[s]);
}

location centre_of(const world_rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A clear spot near square (x, y) for a creature of the given width; false when none.
bool spot_near(int32_t x, int32_t y, int32_t width, location& spot) {
  return random_clear_spot_near(20, 5, width, spot, x, y, 0, 0);
}

// The when-to-use rule of the ability: its score (the roll must come out at most that), or -1
// when refused outright; 1000 for usable at once without a roll.
constexpr int16_t kNoRoll = 1000;
// Besides the score, several rules leave their choice in friend_target, which run_monster_ai later
// uses for abilities that do no damage. Rules without a place of their own leave point as the
// caller set it.
int16_t when_use_score(const ability_def& def, int16_t c, location& point) {
  char_record& ch = g_chars[c];
  const int16_t t = ch.foe_target;
  const int16_t range = ability_range_at_level(def, linked_level(def, ch));
  auto status = [](int16_t who, int16_t s) { return get_char_status(who, s); };
  switch (def.when_use) {
    case 0:
      return kNoRoll;
    case 1:
      if (ch.health > ch.max_health / 2) return -1;
      ch.friend_target = c;
      point = {ch.pos.x, ch.pos.y};
      return 100;
    case 2: {
      int16_t score = 0;
      ch.friend_target = -1;
      for (int16_t o = 0; o < kCharSlots; ++o) {
        if (!char_slot_present(o) || chars_are_enemies(c, o)) continue;
        const char_record& other = g_chars[o];
        if (who_dist(c, o) > range || !sees(c, o)) continue;
        // Only friends below two thirds of their health count: with a maximum of 30, 19 counts and
        // 20 does not. Each adds 25 to the score, so three hurt friends give 75.
        if (other.health * 3 >= other.max_health * 2) continue;
        score = static_cast<int16_t>(score + 25);
        // The first hurt friend is taken, and later ones may replace it by a roll, so the help
        // does not always go to the lowest slot.
        if (ch.friend_target < 0 || get_ran(1, 0, 100) < 40) {
          ch.friend_target = o;
          point = {other.pos.x, other.pos.y};
        }
      }
      return score;
    }
    case 3: {
      int16_t score = 0;
      for (int16_t o = 0; o < kCharSlots; ++o)
        if (char_slot_present(o) && chars_are_enemies(c, o) && who_dist(c, o) < def.range &&
            sees(c, o))
          score = static_cast<int16_t>(score + 35);
      // One enemy in reach would score 35 and is lifted to 50; two give 70 and three 105, which
      // always passes the roll.
      return score > 0 && score < 50 ? int16_t{50} : score;
    }
    case 4: {
      const int16_t score =
          static_cast<int16_t>(25 * count_adjacent_enemies(ch.pos.tile_x, ch.pos.tile_y, c));
      if (score <= 0) return score;
      const int32_t width = ch.pos.box.right - ch.pos.box.left;
      location spot;
      if (!spot_near(ch.pos.tile_x, ch.pos.tile_y, width, spot)) return -1;
      // A spot beside enemies would gain nothing, so one more random spot is tried before the rule
      // refuses. The spot is in squares and is turned into the world position of the square's
      // centre: square 10 becomes 2688.
      if (count_adjacent_enemies(spot.x, spot.y, c) > 0 &&
          (!spot_near(ch.pos.tile_x, ch.pos.tile_y, width, spot) ||
           count_adjacent_enemies(spot.x, spot.y, c) > 0))
        return -1;
      point = {spot.x * 256 + 128, spot.y * 256 + 128};
      return score;
    }
    case 5:
      for (int16_t o = 0; o < kCharSlots; ++o) {
        if (!char_slot_present(o) || g_chars[o].summoner != c) continue;
        const char_record& pet = g_chars[o];
        // The first own summon below half health and within range makes the ability usable without
        // a roll.
        if (pet.health * 2 >= pet.max_health || who_dist(c, o) > def.range) continue;
        point = {pet.pos.x, pet.pos.y};
        return kNoRoll;
      }
      return 100;
    case 6: {
      if (who_dist(c, t) < 3) return -1;
      const location at = get_who_loc(t);
      // One open square next to the target is enough; a target boxed in on all eight sides is
      // refused.
      for (int16_t dx = -1; dx <= 1; ++dx)
        for (int16_t dy = -1; dy <= 1; ++dy)
          if ((dx != 0 || dy != 0) && !tile_is_blocked(1, at.x + dx, at.y + dy)) return 100;
      return -1;
    }
    case 7:
      for (int16_t o = 0; o < kCharSlots; ++o) {
        if (!char_slot_present(o) || who_dist(c, o) > range || !sees(c, o)) continue;
        // The coin toss comes before the choice, and a later character that passes replaces an
        // earlier one, so the pick varies from call to call.
        if (get_ran(1, 0, 100) >= 50 || chars_are_enemies(c, o)) continue;
        if (status(o, 2) == 0 || status(o, 3) > 0) {
          ch.friend_target = o;
          point = {g_chars[o].pos.x, g_chars[o].pos.y};
        }
      }
      return 100;
    case 8:
      return chars_are_enemies(c, t) && status(t, kStatusCharmed) <= 0 ? int16_t{50} : int16_t{-1};
    case 9:
      return -1;
    case 10:
      if (status(c, 7) <= 0 && status(c, 8) <= 0 && status(c, 30) <= 0 && status(c, 31) <= 0)
        return -1;
      // Any of the four statuses allows the ability, but status 8 makes it more likely, 80 against
      // 50.
      return status(c, 8) > 0 ? int16_t{80} : int16_t{50};
    case 11:
      return status(c, 0) <= 0 ? int16_t{50} : int16_t{-1};
    case 12:
      return 100;
    case 13:
      return status(c, 2) <= 0 ? int16_t{75} : int16_t{-1};
    case 14:
      return status(c, 24) <= 0 ? int16_t{100} : int16_t{-1};
    case 15:
      // A creature with a summon still present does not call another, and a charmed one calls
      // none.
      return find_summon_of(c) < 0 && status(c, kStatusCharmed) <= 0 ? int16_t{100} : int16_t{-1};
    case 16:
      return status(t, kStatusTerrified) > 0 ? int16_t{-1} : int16_t{50};
    case 17:
      return status(c, 4) <= 0 ? int16_t{50} : int16_t{-1};
    case 18:
      return who_dist(c, t) < range ? int16_t{70} : int16_t{-1};
    default:
      return 100;
  }
}

// One pass over the slots 19 down to 1 of the ability choice; accept tells which attack classes
// may be taken. The chosen slot or -1; point receives the chosen ability's aim point.
template <typename Accept>
int16_t choice_pass(int16_t c, Accept accept, location& point) {
  char_record& ch = g_chars[c];
  for (int16_t slot = kCharAbilSlots - 1; slot >= 1; --slot) {
    const ability_def* def = ability_of(get_abil_slot_ability(slot, c));
    // Each filled slot gets only about one chance in twenty per pass. Without this roll the
    // highest usable slot would win nearly every time; the caller repeats the pass up to 30 times
    // to make up for it.
    if (def == nullptr || get_ran(1, 0, 100) >= 5) continue;
    // The special ability used last must pass a second roll, about one in five, so a creature
    // seldom repeats itself.
    if (slot == ch.ai_choice && get_ran(1, 0, 100) >= 20) continue;
    if (!accept(ability_attack_class(*def))) continue;
    location p;
    if (!ai_ability_usable(*def, c, p)) continue;
    if (get_char_status(c, kStatusFatigued) > 0 && def->fatigue != 0) continue;
    // The aim point is handed over only with the accepted slot, so a slot rejected just above
    // leaves no stale point behind.
    point = p;
    return slot;
  }
  return -1;
}

// The movement phase of a combat decision; true when the decision step is over.
bool reposition(int16_t c, int16_t& t, bool has_ranged, bool surrounded) {
  char_record& ch = g_chars[c];
  if (!sees(c, t)) {
    // With enemies adjacent, an unseen target is given up only if a threat stands right beside the
    // creature; otherwise threats up to 10 squares away will do.
    if (top_threat_in_range(c, surrounded ? 1 : 10) >= 0) {
      t = top_threat_in_range(c, 10);
      set_target(c, t);
    }
    if (!sees(c, t)) {
      // An unseen target is walked toward. If there is no way, the target is dropped and the turn
      // ended, so the next decision starts with a fresh choice.
      if (!move_next_to_target(t, c, 0)) {
        set_target(c, -1);
        spend(c, kEndTurn);
      }
      return true;
    }
  }
  const int16_t style = static_cast<int16_t>(ch.strategy % 10);
  if (style == 1 || style == 2) {
    // The last digit of strategy sets the distance to keep: style 1 wants 4 squares, style 2 wants
    // 8.
    const int32_t want = 4 * style;
    const int32_t d = who_dist(c, t);
    // For style 2 at distance 3 this gives 8 - 3 - 2 = 3 squares of retreat, and 0 when enemies
    // are adjacent. Zero or less means it stays put.
    int32_t step = want - d - 2 - (surrounded ? 3 : 0);
    if (get_ran(1, 0, 100) < 20) step = 0;
    if (d < want && step > 0 && has_ranged && (!surrounded || ch.action_points >= 4000)) {
      const int16_t away = static_cast<int16_t>(step);
      // Tries the full retreat, then half of it, then a single square, and takes the first that
      // can be walked.
      if (!move_to_distance_from(away, c, t, 1) &&
          !move_to_distance_from(static_cast<int16_t>(away / 2), c, t, 1))
        move_to_distance_from(1, c, t, 1);
    }
    // Styles 1 and 2 end here and never reach the closing-in code below; if no step was started,
    // the creature goes on to choose an ability.
    return char_is_moving(ch);
  }
  // Other styles, and style 0 creatures with a ranged ability, fight from where they stand. Only
  // what is left walks up to its target below.
  if (style != 0 || has_ranged) return false;
  if (!surrounded) {
    // Looks only as far as the creature can walk with 1000 points left over, the least
    // continue_attack accepts in combat: 5000 points reach 4 squares.
    const int16_t n = top_threat_in_range(c, static_cast<int16_t>(ch.action_points / 1000 - 1));
    if (n != t && who_on_current_level(n) && move_next_to_target(n, c, 0)) {
      set_target(c, n);
      t = n;
      return true;
    }
    if (tile_dist(c, t) <= 1) return false;
    if (move_next_to_target(t, c, 0)) {
      if (get_ran(1, 0, 100) < 30) spend(c, 1000);
      return true;
    }
    int16_t distance = 0;
    // The target can't be reached, so another is chosen. If that one can't be reached either, the
    // turn ends instead of the same search running again.
    t = ai_choose_target(c, 2048, 1, 0, &distance);
    set_target(c, t);
    if (t < 0) {
      spend(c, kEndTurn);
      return true;
    }
    if (tile_dist(c, t) > 1) {
      if (!move_next_to_target(t, c, 0)) spend(c, kEndTurn);
      return true;
    }
    return false;
  }
  const int16_t n = top_threat_in_range(c, 2);
  // With enemies adjacent the creature leaves them only for its top threat within 2 squares, and
  // only with 4000 points in hand.
  if (n != t && n >= 0 && tile_dist(c, n) > 1 && ch.action_points >= 4000 &&
      move_next_to_target(n, c, 0)) {
    set_target(c, n);
    t = n;
    return true;
  }
  return false;
}

// The heavier-threat retargeting by the chosen ability's class; false when the creature ends
// its turn instead.
bool retarget(int16_t c, int16_t& t, int16_t cls) {
  if (cls == 0) {
    for (int16_t o = 0; o < kCharSlots; ++o) {
      if (!char_slot_present(o) || o == c || !chars_are_enemies(c, o)) continue;
      if (tile_dist(c, o) > 1 || height_diff(c, o) > 1) continue;
      // A target out of reach loses to any adjacent enemy; after that only a higher threat
      // replaces the pick, so the loop ends on the adjacent enemy with the most threat.
      if (get_threat(c, o) > get_threat(c, t) || tile_dist(c, t) > 1) t = o;
    }
  } else if (cls == 1 || cls == 3) {
    for (int16_t o = 0; o < kCharSlots; ++o) {
      if (!char_slot_present(o) || o == c || !chars_are_enemies(c, o)) continue;
      if (tile_dist(c, o) > 7 || !sees(c, o)) continue;
      // The same idea for ranged classes, with 7 squares and a clear view in place of adjacency.
      if (get_threat(c, o) > get_threat(c, t) || tile_dist(c, t) >= 7 || !sees(c, t)) t = o;
    }
    set_target(c, t);
    if (!sees(c, t)) {
      spend(c, kEndTurn);
      return false;
    }
  }
  set_target(c, t);
  return true;
}

void play_loud(int16_t sound) {
  g_feedback.play_sound(sound, 255);
}

// Energy paid for the ability by the user itself (never below 0).
void pay_energy(char_record& user, const ability_def& def) {
  user.energy = static_cast<int16_t>(std::max<int32_t>(0, user.energy - def.energy_cost));
}

item_record* pack_item(char_record& user, int16_t p) {
  // Null stands for "not used from an item": a negative slot, one past the pack and an empty one
  // all give it.
  if (p < 0 || p >= kCharItemSlots || user.items[p].item_type < 0) return nullptr;
  return &user.items[p];
}

// The hard-coded item abilities; true when the use ends with them.
bool hard_coded_use(int16_t u, int16_t p, int16_t a) {
  // A false result sends use_abil on to its general path, so a case that has finished the whole
  // use must return true.
  char_record& user = g_chars[u];
  item_record* item = pack_item(user, p);
  const int16_t type = item ? item->item_type : int16_t{-1};
  switch (a) {
    case 2:
      play_loud(223);
      // Item types 500 to 529 are books 0 to 29, so type 512 opens book 12.
      if (type >= 500 && type < 530) {
        g_feedback.read_book(static_cast<int16_t>(type - 500));
      } else {
        add_log_message("Error: Book out of range.", kLogRefusal);
      }
      return true;
    case 3: {
      static constexpr int16_t kDocuments[][2] = {{544, 1}, {547, 2}, {548, 3}, {549, 0}};
      for (const auto& d : kDocuments)
        if (type == d[0]) {
          play_loud(223);
          g_feedback.read_document(d[1]);
          return true;
        }
      if (type == 545 || type == 581) {
        play_loud(223);
        if (type == 545)
          g_feedback.read_camps_map();
        else
          g_feedback.read_crude_map();
        return true;
      }
      return false;
    }
    case 4:
      play_loud(223);
      g_feedback.read_north_map();
      return true;
    case 117: {
      play_loud(52);
      const ability_def& def = g_ability_defs[a];
      // Used from a pack slot above 0, the ability costs a charge of the item; otherwise the user
      // pays with energy. The strength below follows the same split: a fixed 2 from an item, else
      // the user's statistic 34.
      if (p > 0 && item) use_item_charge(*item);
      else pay_energy(user, def);
      g_feedback.break_formations(
          p > 0 ? int16_t{2} : clamp_to_short(user.stats_acquired[34] + user.stats_innate[34]));
      return g_game_mode == kModeTown;
    }
    case 169:
      play_loud(106);
      if (p < 1) pay_energy(user, g_ability_defs[a]);
      g_feedback.perform_sanctification();
      if (g_game_mode == kModeTown) {
        if (p >= 0 && item) use_item_charge(*item);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void use_recall_crystal() {
  if (g_game_mode != kModeOutdoors) {
    add_log_message("Use Recall Crystal: Can only be used outdoors.", kLogRefusal);
    return;
  }
  // The refusals are tested in order and the first that fits gives the message. Only a party
  // outdoors, with y above 95, x below 337 and not already at the destination, is moved.
  const int32_t x = g_party.outdoor_loc.x, y = g_party.outdoor_loc.y;
  if (y <= 95) {
    add_log_message("Use Recall Crystal: It sparkles and smokes. Nothing happens. You are too",
                    kLogRefusal);
    add_log_message("  far away from Fort Landing for it to work.", kLogRefusal);
  } else if (x >= 337) {
    add_log_message("Use Recall Crystal: It sparkles and smokes. Nothing happens. It does not",
                    kLogRefusal);
    add_log_message("  function underground.", kLogRefusal);
  } else if (x == kRecallX && y == kRecallY) {
    add_log_message("Use Recall Crystal: The orb senses that you are already at Fort Landing.",
                    kLogRefusal);
    add_log_message("  Instead of moving you, it delivers to your hand a painful shock.",
                    kLogRefusal);
    add_log_message("  The orb seems to feel that nobody likes a smartass.", kLogRefusal);
  } else {
    g_feedback.play_sound(197, 255);
    add_log_message("Use Recall Crystal: You feel a strange, nauseating sensation. When",
                    kLogNotice);
    add_log_message(" your senses return to normal, you realize that you've moved.", kLogNotice);
    // The map sections around the destination are loaded before the party is put there.
    load_outdoor_sections(kRecallX, kRecallY);
    move_party_outdoors(kRecallX, kRecallY, static_cast<int16_t>(g_party.outdoor_facing / 16));
  }
}

// Logs the ability's name followed by the prompt (cut to one log line).
void prompt(const ability_def& def, const char* text) {
  char line[kLogLineBytes];
  // The name is held to 23 characters so that a long one does not crowd out the instruction after
  // it.
  std::snprintf(line, sizeof line, "%.23s%s", def.name, text);
  add_log_message(line, kLogOrdinary);
}

// The aim point of missile i in try n, or false when the try fails.
bool aim_missile(int16_t pattern, int16_t i, int16_t n, int32_t spread, const char_record& u,
                 int32_t tx, int32_t ty, location& aim) {
  const location from = centre_of(u.pos.box);
  // The distance shrinks with every failed try, so later tries land closer in and are more likely
  // to be clear: a spread of 1024 gives 1024 at try 0, 512 at try 10 and 51 at try 19.
  const int32_t d = (20 - n) * spread / 20;
  switch (pattern) {
    case 0:
      // The first missile goes exactly at the target with no test of the line; the rest scatter up
      // to 100 units either way and need a clear line.
      if (i == 0) {
        aim = {tx, ty};
        return true;
      }
      aim = {tx + get_ran(1, 0, 200) - 100, ty + get_ran(1, 0, 200) - 100};
      return !line_is_blocked(0, 0, 0, from.x, from.y, aim.x, aim.y);
    case 2: {
      const int32_t w = get_ran(1, 0, 20) - 10, v = get_ran(1, 0, 20) - 10;
      aim = {tx, ty};
      // A random direction is scaled to length d around the target. With (3, 4) and d at 1024 the
      // offset is (614, 819). Ruling out (0, 0) keeps the length at 1 or more, so the division
      // can't be by zero.
      if ((w != 0 || v != 0) && d != 0) {
        const int32_t length = static_cast<int32_t>(std::sqrt(static_cast<double>(w * w + v * v)));
        aim = {tx + w * d / length, ty + v * d / length};
      }
      return !line_is_blocked(0, 0, 0, from.x, from.y, aim.x, aim.y);
    }
    case 1:
    case 3: {
      const int32_t rx = u.pos.x + get_ran(1, 0, 200) - 100;
      const int32_t ry = u.pos.y + get_ran(1, 0, 200) - 100;
      const int32_t dx = rx - u.pos.x, dy = ry - u.pos.y;
      const int32_t length =
          static_cast<int32_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
      aim = {u.pos.x, u.pos.y};
      if (length != 0 && d != 0) aim = {u.pos.x + dx * d / length, u.pos.y + dy * d / length};
      // A cone from the user: the random direction counts only within 22.5 degrees of the target
      // for pattern 1 and 9 degrees for pattern 3. Most directions miss it, which is why the
      // caller allows 20 tries.
      const double limit = pattern == 1 ? std::numbers::pi / 8 : std::numbers::pi / 20;
      return angle_between_segments(aim.x, aim.y, u.pos.x, u.pos.y, tx, ty) <= limit;
    }
    default:
      return false;
  }
}

}  // namespace

// ---- Slots ----

int16_t get_abil_slot_ability(int16_t slot, int16_t ch) {
  // A slot past the end is logged as a mistake, while negative slots and characters out of range
  // quietly count as empty.
  if (slot >= kCharAbilSlots) {
    add_log_message("Abil slot out of range.", kLogRefusal);
    return -1;
  }
  if (slot < 0 || ch < 0 || ch >= kCharSlots) return -1;
  const char_record& c = g_chars[ch];
  // For party members, slots 0 and 1 are whatever the wielded weapon and missile weapon grant, so
  // changing gear changes them. Creatures, and all slots from 2 up, use the record's own list.
  if (ch >= kPartySlots || slot >= 2) return c.abil_slots[slot].num;
  const item_record& item = c.items[slot == 0 ? kWeaponSlot : kMissileSlot];
  if (item.item_type < 0) return -1;
  return item_ability(item);
}

// ---- Decisions ----

void check_flee(int16_t c) {
  if (!is_creature_slot(c) || !char_slot_used(c)) return;
  char_record& ch = g_chars[c];
  if (ch.foe_target < 0 || in_battle_zone() || ch.walk_speed < 1) return;
  const int16_t species = get_char_species(ch);
  // Species 7 to 13 never flee, not even with a courage of 0.
  if (species >= 7 && species <= 13) return;
  const int32_t h = ch.health, m = ch.max_health;
  const int16_t courage = ch.courage;
  bool flee = false;
  // With a maximum of 80, health 20 to 39 needs two rolls to go against the creature, and below 20
  // only the courage roll counts.
  if (h < m / 2 && h >= m / 4) {
    flee = get_ran(1, 0, 100) < 30 && courage < get_ran(1, 0, 100);
  } else if (h < m / 4) {
    flee = courage < get_ran(1, 0, 100);
  }
  // No courage at all means flight at any health, even unhurt.
  if (courage == 0) flee = true;
  if (!flee) return;
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "%.19s flees in terror!", ch.name);
  add_log_message(line, kLogOrdinary);
  give_char_status(c, kStatusTerrified, 2, 0, 1);
  // A creature that fled once is harder to scare again: 40 becomes 70, and 80 stops at 100. A
  // courage of 0 is left alone, so it keeps fleeing.
  if (courage >= 1) ch.courage = std::min<int16_t>(static_cast<int16_t>(courage + 30), 100);
}

bool ai_ability_usable(const ability_def& def, int16_t c, location& point) {
  point = {-1, -1};
  if (!slot_in_range(c)) return false;
  // With its foe adjacent a creature does not pick a missile ability.
  if (def.abil_type == kAbilTypeMissile && tile_dist(c, g_chars[c].foe_target) <= 1 &&
      who_exists(g_chars[c].foe_target))
    return false;
  location found = {-1, -1};
  const int16_t score = when_use_score(def, c, found);
  if (score < 0) return false;
  // The score is the chance in percent, near enough: 50 passes about half the time, and 100 or
  // more passes always. Refusal and the no-roll value are dealt with first.
  if (score != kNoRoll && get_ran(1, 0, 100) > score) return false;
  point = found;
  return true;
}

void run_monster_ai(int16_t c) {
  if (!slot_in_range(c)) return;
  // The ability globals serve one user at a time. Outdoors they are simply cleared, while
  // elsewhere a creature must wait until the running ability is done.
  if (g_game_mode == kModeOutdoors) {
    g_abil_in_use = 0;
    reset_abil_engine();
  } else if (g_abil_in_use) {
    return;
  }
  char_record& ch = g_chars[c];
  if (!char_record_present(ch) || g_party.boat_in_use > 0) return;
  if (get_char_status(c, kStatusTerrified) > 0) {
    flee_from_nearest_enemy(c);
    return;
  }
  const bool combat = is_combat();
  if (combat) {
    // Steps that cost no action points could repeat without end, so the thirtieth decision closes
    // the turn.
    if (++ch.ai_calls >= kMaxDecisions) {
      spend(c, kEndTurn);
      return;
    }
  } else {
    ch.ai_calls = 0;
  }
  int16_t t = ch.foe_target;
  if (!who_exists(t)) {
    int16_t distance = 0;
    t = ai_choose_target(c, 2048, 1, 0, &distance);
    set_target(c, t);
    if (t < 0) return;
  }
  // Two creatures fighting where the party can't see them are settled by one roll, without
  // walking, animation or combat mode.
  if (is_creature_slot(c) && is_creature_slot(t) && who_on_current_level(t) &&
      get_tile_visibility(ch.pos.tile_x, ch.pos.tile_y) < 2 &&
      get_tile_visibility(g_chars[t].pos.tile_x, g_chars[t].pos.tile_y) < 2) {
    g_chars[t].act_at_distance = 1;
    resolve_offscreen_attack(t, c);
    return;
  }
  if (!combat) {
    // Outside combat, a creature in view and within 10 squares of the party only switches combat
    // on; its attack has to wait for a later decision.
    if (get_tile_visibility(ch.pos.tile_x, ch.pos.tile_y) >= 2 &&
        party_dist(ch.pos.x, ch.pos.y) <= kCombatStartReach) {
      start_combat(false);
      return;
    }
    if (g_game_mode == kModeTown) {
      // In town it keeps walking to its target until combat starts. With no way there it forgets
      // the target, so another can be chosen next time.
      if (!move_next_to_target(t, c, 0)) {
        set_target(c, -1);
        reset_char_action(ch);
      }
      return;
    }
  }

  bool has_ranged = false;
  for (int16_t slot = kCharAbilSlots - 1; slot >= 1 && !has_ranged; --slot) {
    const int16_t cls = slot_class(slot, c);
    has_ranged = cls == 1 || cls == 3;
  }
  const bool surrounded = count_adjacent_enemies(ch.pos.tile_x, ch.pos.tile_y, c) > 0;
  // Moving needs 2000 points, enough for a step and still 1000 for the attack. Below that the
  // creature acts from where it stands.
  if (ch.quick_action == 0 && ch.action_points >= 2000 &&
      reposition(c, t, has_ranged, surrounded))
    return;

  int16_t chosen = -1;
  location point = {-1, -1};
  // With a ranged ability at hand, up to 30 passes look for anything but class 0 first. Only if
  // they find nothing do the next passes admit class 0, and these leave out classes 1 and 3.
  for (int16_t pass = 0; has_ranged && pass < kChoicePasses && chosen < 0; ++pass)
    chosen = choice_pass(c, [](int16_t cls) { return cls != 0; }, point);
  for (int16_t pass = 0; pass < kChoicePasses && chosen < 0; ++pass)
    chosen = choice_pass(c, [](int16_t cls) { return cls != 1 && cls != 3; }, point);
  // A forced ability overrides the choice if its slot is filled. start_abil_action clears it, so
  // it works once.
  if (ch.forced_abil >= 0 && ch.forced_abil < kCharAbilSlots &&
      get_abil_slot_ability(ch.forced_abil, c) >= 0)
    chosen = ch.forced_abil;
  // Party members run by this code use slot 0 only. A creature without a pick uses slot 1 against
  // a target that is not adjacent, if that slot is filled, and slot 0 otherwise.
  if (c < kPartySlots) {
    chosen = 0;
  } else if (chosen < 0) {
    chosen = get_abil_slot_ability(1, c) >= 0 && tile_dist(c, t) > 1 ? int16_t{1} : int16_t{0};
  }

  const int16_t ability = get_abil_slot_ability(chosen, c);
  const ability_def* def = ability_of(ability);
  const int16_t cls = def ? ability_attack_class(*def) : int16_t{-2};
  if (!retarget(c, t, cls)) return;
  // Nothing to attack with, or an adjacent target more than one height step away: the points are
  // spent so that the creature does not come to the same decision for free.
  if (def == nullptr || (cls == 0 && tile_dist(c, t) <= 1 && height_diff(c, t) > 1)) {
    spend(c, 2000);
    return;
  }
  // The engine is reset before the user, slot and target are set; the other order would put them
  // at risk of being wiped.
  reset_abil_engine();
  g_abil_in_use = 1;
  set_abil_user(c);
  g_abil_slot_used = chosen;
  ability_used = ability;
  // A negative damage type marks an ability for friends, which goes to the friend_target left by
  // when_use_score; the others go to the foe.
  if (ability_damage_type(*def) < 0) {
    if (char_slot_present(ch.friend_target)) set_abil_target_char(ch.friend_target);
  } else if (char_slot_present(t)) {
    set_abil_target_char(t);
  }
  if (point.x > 0) set_abil_target_loc(point.x, point.y);
  if (is_creature_slot(t)) anger_char_at(t, g_cur_actor);
  // Remembers a special slot so that choice_pass holds it back next time. A plain attack forgets
  // it about half the time, which frees the slot again.
  if (chosen >= 2) {
    ch.ai_choice = chosen;
  } else if (get_ran(1, 0, 100) < 50) {
    ch.ai_choice = -1;
  }
  continue_attack(c);
  add_threat(t, c, 10);
}

// ---- Attacks ----

void continue_attack(int16_t c) {
  if (!slot_in_range(c)) return;
  char_record& ch = g_chars[c];
  // In combat an attack needs 1000 points; with fewer the turn is lost before any walking starts.
  if (is_combat() && ch.action_points < 1000) {
    lose_turn(c);
    return;
  }
  if (ability_used <= 0) {
    add_log_message("continue_attack no abil defined", kLogRefusal);
    return;
  }
  const ability_def* def = ability_of(ability_used);
  if (def == nullptr) return;
  const int16_t t = ch.foe_target;
  // Class 0 needs the target adjacent; others need it in range and in view. A forced ability goes
  // ahead without either.
  const bool in_range = ability_attack_class(*def) == 0
                            ? who_dist(c, t) < 2
                            : who_dist(c, t) <= abil_range() && sees(c, t);
  if (in_range || ch.forced_abil >= 0) {
    stop_char_action(c);
    ch.action_state = kActionIdle;
    start_abil_action(c);
    return;
  }
  // A walk already under way is left to finish; planning it again here would restart it.
  if (char_is_moving(ch)) return;
  ch.action_state = kActionAttacking;
  if (approach_to_use_abil(ability_used, c, t)) return;
  if (is_player_controlled(c)) g_feedback.add_floating_text(c, "Can't reach target.", 1);
  // No way to the target: the ability and the target are both given up, and a creature also pays
  // 1000 points, so repeated failures use up its turn.
  g_abil_in_use = 0;
  reset_abil_engine();
  ch.foe_target = -1;
  reset_char_action(ch);
  if (!is_player_controlled(c)) spend(c, 1000);
}

bool approach_to_use_abil(int16_t a, int16_t c, int16_t t) {
  const ability_def* def = ability_of(a);
  if (def == nullptr || !slot_in_range(c)) return false;
  char_record& ch = g_chars[c];
  const int16_t range = def->range;
  const int16_t d = tile_dist(c, t);
  // False also means "already close enough", not only "no path", so callers must test the range
  // first, as continue_attack does.
  if (ability_attack_class(*def) == 0 ? d < 2 : range >= d) return false;
  const int16_t steps = static_cast<int16_t>(ch.action_points / 1000 - 1);
  // Starts at the ability's full range and works inward, so the user stops as far from its target
  // as the ability allows. One step's worth of points is kept back for the attack.
  for (int16_t n = range; n >= 1; --n)
    if (move_within_range_of(t, c, 0, steps, n)) return true;
  // With no step limit, first keeping off the squares next to enemies, then not minding them.
  for (int16_t avoid = 0; avoid <= 1; ++avoid)
    for (int16_t n = range; n >= 1; n = static_cast<int16_t>(n - 2))
      if (move_within_range_of(t, c, avoid, kEndTurn, n)) return true;
  ch.action_state = kActionIdle;
  return false;
}

void start_abil_action(int16_t c) {
  if (!slot_in_range(c) || g_chars[c].creature_type < 0) return;
  char_record& ch = g_chars[c];
  clear_move_preview();
  ch.forced_abil = -1;
  ch.action_state = kActionIdle;
  const ability_def* def = ability_of(ability_used);
  if (def == nullptr) {
    g_abil_in_use = 0;
    reset_abil_engine();
    return;
  }
  const int16_t type = def->abil_type;
  const bool weapon = type == kAbilTypeMelee || type == kAbilTypeClose;
  // Melee and close attacks can't cross more than one step of height. The world position is
  // divided by 256 to get the square; the failed blow still costs 2000 points.
  if (weapon && g_abil_target_loc.x >= 0 &&
      std::abs(get_height_at(ch.pos.tile_x, ch.pos.tile_y) -
               get_height_at(g_abil_target_loc.x / 256, g_abil_target_loc.y / 256)) > 1) {
    g_abil_in_use = 0;
    reset_abil_engine();
    spend(c, 2000);
    return;
  }
  const int16_t tmp_num = get_char_graphic(ch);
  const template_def* tmp =
      tmp_num >= 0 && tmp_num < kNumTemplateDefs ? &g_template_defs[tmp_num] : nullptr;
  int16_t pose = kPoseAttack;
  // Types from 10 up use the casting pose if the sprite has frames for it, and fall back to the
  // attack pose.
  if (type >= 10 && tmp && tmp->num_icons[kPoseCast] > 0) pose = kPoseCast;
  const int16_t frames = tmp ? tmp->num_icons[pose] : int16_t{0};
  const bool with_item = g_abil_item.item_type >= 0;
  // An item has no ability slot of its own, so it borrows the timing of slot 0, as does a slot
  // number outside the list.
  int16_t timing_slot = with_item ? int16_t{0} : g_abil_slot_used;
  if (timing_slot < 0 || timing_slot >= kCharAbilSlots) timing_slot = 0;
  const creature_abil_slot& timing = ch.abil_slots[timing_slot];

  play_abil_start();
  const bool hostile_kind = (type >= 0 && type <= 5) || type == kAbilTypeNearbyFoes;
  if (!with_item) face_char_toward(ch, g_abil_target_loc.x, g_abil_target_loc.y);
  // Friendly abilities from items take effect at once; there is no pose to wait for.
  if (with_item && !hostile_kind) {
    launch_abil();
    return;
  }
  const bool animated =
      hostile_kind || type == 10 || type == 11 || (type >= 21 && type <= 24);
  if (!animated) return;
  // A hostile ability used outside combat only starts combat and is not fired.
  if (hostile_kind && !is_combat()) {
    start_combat(false);
    return;
  }
  start_anim(ch.anim, kAnimAction, frames, pose, timing.anim_in_reverse, timing.time_per_step);
}

void use_abil(int16_t u, int16_t p, int16_t s, int16_t a) {
  if (a < 0 || !slot_in_range(u)) return;
  char_record& user = g_chars[u];
  // With a missile weapon whose ability is 41, abilities 50 and 51 are swapped for 49 and 55
  // before anything else looks at the number.
  if ((a == 50 || a == 51) && user.items[kMissileSlot].item_type >= 0 &&
      item_ability(user.items[kMissileSlot]) == 41)
    a = a == 50 ? int16_t{49} : int16_t{55};
  if (hard_coded_use(u, p, a)) return;
  if (a == 5) {
    use_recall_crystal();
    return;
  }
  const ability_def* def = ability_of(a);
  if (def == nullptr) return;
  const int16_t type = def->abil_type;
  // Hostile types need combat. In town this call only starts it, and the ability has to be used
  // again.
  if ((type < 10 || type == kAbilTypeNearbyFoes) && !is_combat()) {
    if (g_game_mode == kModeOutdoors)
      add_log_message("Use Ability: You can't use this ability when you are outdoors.",
                      kLogOrdinary);
    else if (g_game_mode == kModeTown)
      start_combat(false);
    return;
  }
  stop_char_action(u);
  clear_move_preview();
  reset_abil_engine();
  g_abil_in_use = 1;
  set_abil_user(u);
  if (s >= 0) g_abil_slot_used = s;
  ability_used = a;
  if (item_record* item = pack_item(user, p)) {
    set_abil_item(*item);
    g_abil_item_slot = p;
  }
  // The type decides what the player must pick next: a creature, a space or a friend. Types 21 to
  // 24 need no target and start straight away.
  if (type >= 0 && type <= 3) {
    g_feedback.build_target_letters(0);
    prompt(*def, ": Select target (or hit Escape to cancel).");
    g_ui_state = kUiTargetCreature;
  } else if (type == 4 || type == 5) {
    if (type == 4) g_feedback.build_target_letters(0);
    prompt(*def, ": Select target space (or hit Escape to cancel).");
    g_ui_state = type == 4 ? kUiTargetSpaceLetters : kUiTargetSpace;
  } else if (type == 10 || type == 11) {
    prompt(*def, ": Select friendly character (or hit Escape to cancel).");
    g_ui_state = kUiTargetFriend;
  } else if (type >= 21 && type <= 24) {
    start_abil_action(u);
  }
}

// ---- Missiles and fights out of sight ----

void fire_abil_missiles(int16_t user, int16_t projectile, int16_t pattern, int16_t spread,
                        int16_t count, int32_t tx, int32_t ty) {
  if (ability_used < 0) {
    add_log_message("Error: ability_used not set for ability.", kLogRefusal);
    return;
  }
  if (!slot_in_range(user)) return;
  const char_record& u = g_chars[user];
  int16_t height = 0;
  if (u.creature_type >= 0 && u.creature_type < kNumCreatureDefs)
    height = g_creature_defs[u.creature_type].missile_firing_height;
  if (u.facing == 2 || u.facing == 6) height = static_cast<int16_t>(height - 8);
  // Spread is given in squares and capped at 8, so it is at most 2048 world units.
  const int32_t s = std::min<int32_t>(spread, 8) * 256;
  for (int16_t i = 0; i < count; ++i) {
    location aim;
    bool found = false;
    // A missile gets 20 tries at an aim point. If they all fail, or the point lies outside the
    // area, that missile is left out and the others still fly.
    for (int16_t n = 0; n < 20 && !found; ++n) found = aim_missile(pattern, i, n, s, u, tx, ty, aim);
    if (!found || !pos_in_area_rect(aim.x, aim.y)) continue;
    int16_t free = -1;
    for (int16_t m = 0; m < kMissiles && free < 0; ++m)
      if (g_missiles[m].type < 0) free = m;
    // With all missile slots taken the shot is dropped; nothing in flight is replaced.
    if (free < 0) continue;
    g_feedback.launch_missile(free, projectile, aim.x, aim.y, &u.pos, ability_used, height, i);
  }
}

void resolve_offscreen_attack(int16_t target, int16_t attacker) {
  if (!slot_in_range(target) || !slot_in_range(attacker)) return;
  char_record& a = g_chars[attacker];
  if (is_combat()) {
    // In combat a fight out of sight costs 9000 points. A creature with fewer loses them all
    // without attacking, and a remainder below 1000 is removed, since it could not pay for an
    // attack.
    if (a.action_points < kOffscreenCost) {
      a.action_points = 0;
      return;
    }
    a.action_points = static_cast<int16_t>(a.action_points - kOffscreenCost);
    if (a.action_points < 1000) a.action_points = 0;
  }
  if (!char_slot_used(target)) return;
  const int32_t la = a.level, lb = g_chars[target].level;
  // Level 10 against level 8 hits on rolls below 85. An attacker five or more levels above always
  // hits, and one fifteen or more below never does.
  if (get_ran(1, 0, 100) >= (la - lb) * 5 + 75) return;
  // Level 10 against 8 gives 10 - 6 = 4, so 8 dice of 1 to 7, or 8 to 56 points before
  // resistances. A weaker attacker still rolls 5 dice.
  const int32_t margin = la - 3 * lb / 4;
  const int16_t dice = margin < 1 ? int16_t{5} : clamp_to_short(margin + 4);
  damage_char(target, get_ran(dice, 1, 7), 0, 0, 0, 1);
}
