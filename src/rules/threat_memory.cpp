// Threat memory (eight remembered targets per character with weights) and the queries by which
// the rules pick and vet targets: sides, the party's sight and distance, enemies around a
// square, the nearest character of a kind, and the target tests of creatures and ability nodes.
#include "rules/threat_memory.h"

#include <algorithm>

#include "rules/ability_engine.h"
#include "rules/statuses.h"
#include "world/char_actions.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/view_state.h"
#include "world/who.h"

namespace {

// Decides who fights whom and keeps, for each character, a small table of remembered targets with
// weights from 0 to 1000. The threat functions, the neighbour count and the target searches rest
// on chars_are_enemies for the question of sides. Weight flows in through add_threat, which the
// sensing and alerting functions call; forget_stale_threats empties entries so that add_threat can
// fill them again, and top_threat_in_range reads the outcome. The searches walk the character
// slots in order, vet each candidate and hand the survivors to one shared nearest rule. Distances
// come partly in squares and partly in world units, 256 to a square.
constexpr int16_t kAttitudeNeutral = 4;
constexpr int16_t kAttitudeHostile = 10;
constexpr int16_t kTraitMenace = 18;  // how strongly foes notice the character
constexpr int16_t kMaxThreat = 1000;
// In world units, so three quarters of a square.
constexpr int32_t kNearChoice = 192;  // a candidate this close always takes over the choice

// Goes through get_char_status, which answers 0 for an absent character, so someone who is gone
// counts as not charmed.
bool charmed(int16_t slot) { return get_char_status(slot, kStatusCharmed) > 0; }

// Takes 32 bits so that a sum of two 16-bit values arrives unwrapped: 990 + 50 becomes 1000, and
// 20 - 60 becomes 0.
int16_t clamp_threat(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, 0, kMaxThreat));
}

int32_t box_center_x(const world_rect& r) { return (r.left + r.right) / 2; }
int32_t box_center_y(const world_rect& r) { return (r.top + r.bottom) / 2; }

// The nearest-target rule shared by the searches: a later candidate takes over when there is no
// choice yet, when it is nearer, or when it stands right by the searcher.
struct nearest_choice {
  int16_t slot = -1;
  int32_t dist = 0;
  // Order matters for close candidates: offered 100 and then 180 units, the choice ends on 180,
  // because anything within 192 replaces what was there. Beyond that only a strictly smaller
  // distance wins, so equal ones keep the lower slot. The two distances may be in different units;
  // fine_dist must be in world units.
  void offer(int16_t candidate, int32_t candidate_dist, int32_t fine_dist) {
    if (slot < 0 || candidate_dist < dist || fine_dist <= kNearChoice) {
      slot = candidate;
      dist = candidate_dist;
    }
  }
};

}  // namespace

// ---- Sides ----

bool chars_are_enemies(int16_t who, int16_t ch) {
  if (ch < 0 || ch >= kCharSlots || who < 0) return false;
  if (g_chars[ch].attitude == kAttitudeNeutral) return false;
  // Map objects are accepted only in the first argument; passed as ch they fail the slot test
  // above. Callers that may hold an object must therefore put it first.
  if (who >= kCharSlots) return who >= 1000 && who <= 1429;
  const int16_t a = g_chars[who].attitude, b = g_chars[ch].attitude;
  if (a == kAttitudeNeutral) return false;
  const bool a_charmed = charmed(who), b_charmed = charmed(ch);
  // Two uncharmed hostile groups with different attitudes, such as 10 and 12, fight each other.
  // Once either is charmed, only the side test below counts.
  if (!a_charmed && !b_charmed && a >= kAttitudeHostile && b >= kAttitudeHostile && a != b)
    return true;
  // Charm flips the side: attitude 12 while charmed gives false == false, so the party's side, and
  // attitude 2 while charmed gives true == false, so the other one. Two charmed creatures of
  // attitudes 10 and 12 thus end up as allies.
  const bool a_party_side = (a < kAttitudeHostile) == !a_charmed;
  const bool b_party_side = (b < kAttitudeHostile) == !b_charmed;
  return a_party_side != b_party_side;
}

// ---- Sight and distance of the party ----

bool party_can_see_char(int16_t who) {
  if (!who_on_current_level(who)) return false;
  const world_rect rect = get_who_world_rect(who);
  if (world_rect_is_empty(rect)) return false;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot) && char_can_see_rect(g_chars[slot], rect)) return true;
  return false;
}

bool any_pc_sees_rect(const world_rect& rect, bool corner_test) {
  // In a cutscene the members' own sight is not consulted; the visibility of the square under the
  // rectangle's centre decides.
  if (g_cutscene_mode)
    return get_tile_visibility(box_center_x(rect) / 256, box_center_y(rect) / 256) > 0;
  // Left and top are stepped out by one unit while right and bottom are used as they are, so with
  // exclusive far edges all four points lie just outside the rectangle and its own body does not
  // cut the lines.
  const location corners[4] = {{rect.left - 1, rect.top - 1},
                               {rect.left - 1, rect.bottom},
                               {rect.right, rect.bottom},
                               {rect.right, rect.top - 1}};
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_slot_ok(slot)) continue;
    const char_record& pc = g_chars[slot];
    if (!corner_test) {
      if (char_can_see_rect(pc, rect)) return true;
      continue;
    }
    const int32_t cx = box_center_x(pc.pos.box), cy = box_center_y(pc.pos.box);
    for (const location& c : corners)
      if (!line_is_blocked(0, 0, 0, cx, cy, c.x, c.y)) return true;
  }
  return false;
}

bool any_pc_sees_object(const map_object_record& obj) {
  return any_pc_sees_rect(obj.pos.box, object_is_opaque(obj));
}

int16_t party_dist_to_who(int16_t who) {
  const world_rect rect = get_who_world_rect(who);
  if (world_rect_is_empty(rect)) return 32000;
  // The cap keeps the 32-bit gap within int16_t and equal to the answer for an absent target at
  // most.
  return static_cast<int16_t>(std::min<int32_t>(party_dist_to_rect(rect), 32000));
}

int16_t count_adjacent_enemies(int32_t x, int32_t y, int16_t creature) {
  if (!char_slot_present(creature)) return 0;
  int16_t count = 0;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (slot == creature || !char_slot_present(slot) || !chars_are_enemies(creature, slot))
      continue;
    const char_record& ch = g_chars[slot];
    const int32_t dx = ch.pos.tile_x - x, dy = ch.pos.tile_y - y;
    // The square need not be the creature's own: the walking code also asks about the square just
    // left and about squares further along a path. An enemy on the square itself is not a
    // neighbour.
    if ((dx == 0 && dy == 0) || std::abs(dx) > 1 || std::abs(dy) > 1) continue;
    if (!can_cross_edge(ch.pos.tile_x, ch.pos.tile_y, x, y)) continue;
    // Charmed, terrified and dazed enemies do not hold anyone up, so they are left out of the
    // count.
    if (ch.statuses[kStatusCharmed] != 0 || ch.statuses[kStatusTerrified] != 0 ||
        ch.statuses[kStatusDazed] != 0)
      continue;
    ++count;
  }
  return count;
}

// ---- Threat memory ----

void add_threat(int16_t creature, int16_t target, int16_t amount) {
  if (!char_slot_ok(creature) || !char_slot_ok(target)) return;
  char_record& ch = g_chars[creature];
  if (ch.attitude == kAttitudeNeutral || g_chars[target].attitude == kAttitudeNeutral) return;
  // The search for an existing entry has to come before the search for a free one, or a target
  // could be stored twice and get_threat would see only the first copy.
  for (int i = 0; i < kThreatEntries; ++i)
    if (ch.threat_who[i] == target) {
      ch.threat_weight[i] = clamp_threat(ch.threat_weight[i] + amount);
      return;
    }
  // An entry whose character is no longer valid counts as free. A negative amount for a new target
  // still takes the entry, with weight 0.
  for (int i = 0; i < kThreatEntries; ++i)
    if (!char_slot_ok(ch.threat_who[i])) {
      ch.threat_who[i] = target;
      ch.threat_weight[i] = clamp_threat(amount);
      return;
    }
  if (amount <= 0) return;
  // With all entries in use, the first one lighter than the amount is overwritten, not the
  // lightest. For weights 50, 10 and an amount of 60, the 50 goes.
  for (int i = 0; i < kThreatEntries; ++i)
    if (ch.threat_weight[i] < amount) {
      ch.threat_who[i] = target;
      ch.threat_weight[i] = clamp_threat(amount);
      return;
    }
}

void forget_stale_threats(int16_t creature) {
  if (creature < 0 || creature >= kCharSlots) return;
  char_record& ch = g_chars[creature];
  for (int i = 0; i < kThreatEntries; ++i) {
    const int16_t target = ch.threat_who[i];
    // Being present is not enough: a target that was charmed over to the creature's side is
    // dropped as well. The id of -1 marks the entry as free for add_threat.
    if (char_slot_present(target) && chars_are_enemies(creature, target)) continue;
    ch.threat_who[i] = -1;
    ch.threat_weight[i] = 0;
  }
}

void sense_nearby_foes(int16_t creature) {
  if (!char_slot_present(creature)) return;
  const char_record& ch = g_chars[creature];
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (slot == creature || !char_slot_present(slot) || !chars_are_enemies(creature, slot))
      continue;
    const char_record& foe = g_chars[slot];
    const int32_t d = fast_dist(ch.pos.tile_x, ch.pos.tile_y, foe.pos.tile_x, foe.pos.tile_y);
    if (d > 4 || !can_see_char(ch, slot)) continue;
    // Closer foes weigh more: at distance 1 the roll gains 3, at distance 4 nothing. The menace
    // trait follows in a second call, so a trait of 2 adds another 24 and each sum is clamped on
    // its own.
    add_threat(creature, slot, static_cast<int16_t>(get_ran(1, 0, 4) + 4 - d));
    add_threat(creature, slot, clamp_to_short(12 * foe.traits[kTraitMenace]));
  }
}

void alert_foes_of_abil_user(int16_t amount, int16_t need_sight) {
  const int16_t user = g_abil_user;
  if (!char_slot_ok(user)) return;
  const char_record& u = g_chars[user];
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot) || !chars_are_enemies(user, slot)) continue;
    const char_record& ch = g_chars[slot];
    if (fast_dist(u.pos.x, u.pos.y, ch.pos.x, ch.pos.y) > 8 * 256) continue;
    // Sight is tested from the user towards the foe, although it is the foe that then remembers
    // the user.
    if (need_sight && !can_see_char(u, slot)) continue;
    add_threat(slot, user, amount);
  }
}

// A result of 0 means remembered without weight, which differs from -1 for not remembered.
int16_t get_threat(int16_t creature, int16_t target) {
  if (!char_slot_ok(creature) || !char_slot_ok(target)) return -1;
  const char_record& ch = g_chars[creature];
  for (int i = 0; i < kThreatEntries; ++i)
    if (ch.threat_who[i] == target) return ch.threat_weight[i];
  return -1;
}

int16_t top_threat_in_range(int16_t creature, int16_t range) {
  if (creature < 0 || creature >= kCharSlots) return -1;
  const char_record& ch = g_chars[creature];
  // Starting at -1 lets an entry of weight 0 win when nothing heavier is in range; the strict
  // comparison below leaves ties to the earlier entry. Sides are not checked here, so stale
  // entries must have been cleared first.
  int16_t best = -1, best_weight = -1;
  for (int i = 0; i < kThreatEntries; ++i) {
    const int16_t target = ch.threat_who[i];
    if (!char_slot_present(target)) continue;
    const pos_record& t = g_chars[target].pos;
    if (chebyshev_dist(ch.pos.tile_x, ch.pos.tile_y, t.tile_x, t.tile_y) > range) continue;
    if (ch.threat_weight[i] > best_weight) {
      best = target;
      best_weight = ch.threat_weight[i];
    }
  }
  return best;
}

// ---- Target helpers ----

int16_t find_nearest_char(int16_t searcher, int16_t range, int16_t filter) {
  if (!char_slot_ok(searcher)) return -1;
  const char_record& s = g_chars[searcher];
  const int32_t cx = box_center_x(s.pos.box), cy = box_center_y(s.pos.box);
  nearest_choice choice;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (slot == searcher || !char_slot_ok(slot)) continue;
    const char_record& c = g_chars[slot];
    // A square-shaped reach with a quarter square of slack: range 3 allows 832 units along either
    // axis.
    if (range >= 0 &&
        std::max(std::abs(c.pos.x - cx), std::abs(c.pos.y - cy)) > range * 256 + 64)
      continue;
    bool match = false;
    switch (filter) {
      case 0: match = true; break;
      case 1: match = c.attitude < kAttitudeNeutral; break;
      case 2: match = c.attitude >= kAttitudeHostile; break;
      case 3: match = !chars_are_enemies(searcher, slot); break;
      case 4: match = chars_are_enemies(searcher, slot); break;
      case 5: match = slot < kPartySlots; break;
      default: break;
    }
    if (!match || !char_can_see_rect(s, c.pos.box)) continue;
    const int32_t fine = fast_dist(cx, cy, c.pos.x, c.pos.y);
    // Distances compete in whole squares, so 700 and 600 units both count as 2 and the earlier
    // slot stays.
    choice.offer(slot, fine / 256, fine);
  }
  return choice.slot;
}

bool ai_can_target(int16_t range, int16_t target, int16_t creature, bool need_enemy) {
  if (target < 0 || target >= kCharSlots || !char_slot_present(target)) return false;
  if (!char_slot_ok(creature)) return false;
  const char_record& c = g_chars[creature];
  const pos_record& t = g_chars[target].pos;
  // Done before the tests below, so an immobile creature given range 1 is measured at 2 squares
  // and also skips the edge test.
  if (range >= 0 && c.walk_speed == 0) ++range;
  if (range >= 0 && fast_dist(c.pos.x, c.pos.y, t.x, t.y) > range * 256) return false;
  if (range <= 1 && !can_cross_edge(c.pos.tile_x, c.pos.tile_y, t.tile_x, t.tile_y))
    return false;
  if (need_enemy && !chars_are_enemies(creature, target)) return false;
  const int32_t half = (c.pos.box.right - c.pos.box.left) / 2;
  return !line_is_blocked(0, half, half, c.pos.x, c.pos.y, t.x, t.y);
}

int16_t ai_choose_target(int16_t creature, int16_t range, int16_t kind, int16_t condition,
                         int16_t* distance) {
  if (distance) *distance = 0;
  if (!char_slot_ok(creature)) return -1;
  const char_record& c = g_chars[creature];
  // Low aggression shortens the search for enemies: aggression 50 allows 6 squares, so a range of
  // 8 becomes 6. Searches for allies keep their range.
  if (kind > 0) range = static_cast<int16_t>(std::min<int32_t>(range, c.aggression * 12 / 100));
  nearest_choice choice;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!ai_can_target(range, slot, creature, false)) continue;
    const bool enemy = chars_are_enemies(creature, slot);
    if ((kind == 0 && enemy) || (kind == 1 && !enemy)) continue;
    const char_record& t = g_chars[slot];
    // Each condition names what the target must have: 1 any lost health, 2 less than half, 3
    // status 2 not negative, 4 status 2 exactly 0. Other values ask nothing.
    if ((condition == 1 && t.health >= t.max_health) ||
        (condition == 2 && t.health >= t.max_health / 2) ||
        (condition == 3 && t.statuses[2] < 0) || (condition == 4 && t.statuses[2] != 0))
      continue;
    if (std::abs(get_height_at(c.pos.tile_x, c.pos.tile_y) -
                 get_height_at(t.pos.tile_x, t.pos.tile_y)) >= 10)
      continue;
    const int32_t d = fast_dist(c.pos.x, c.pos.y, t.pos.x, t.pos.y);
    choice.offer(slot, d, d);
  }
  // Even with a target found, the creature may hold back. Aggression counts as at least 30, so a
  // creature with 10 still goes ahead on rolls up to 30. On a refusal distance stays 0.
  if (kind == 1 && choice.slot >= 0 && get_ran(1, 0, 100) > std::max<int16_t>(c.aggression, 30))
    return -1;
  if (distance && choice.slot >= 0) *distance = static_cast<int16_t>(choice.dist / 256);
  return choice.slot;
}

int16_t nearest_foe_in_reach(int16_t creature, int32_t* distance) {
  if (distance) *distance = 0;
  if (!char_slot_ok(creature)) return -1;
  const pos_record& c = g_chars[creature].pos;
  nearest_choice choice;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!ai_can_target(8, slot, creature, true)) continue;
    const pos_record& t = g_chars[slot].pos;
    const int32_t d = fast_dist(c.x, c.y, t.x, t.y);
    choice.offer(slot, d, d);
  }
  if (distance && choice.slot >= 0) *distance = choice.dist;
  return choice.slot;
}

bool abil_node_target_ok(int16_t range, int16_t who, int16_t user, int16_t kind,
                         int16_t need_sight, int16_t allow_friendly_fire) {
  if (!who_on_current_level(who)) return false;
  const location u = get_who_fine_pos(user), w = get_who_fine_pos(who);
  // Half a square of slack, so range 2 reaches 640 units.
  if (range >= 0 && euclid_dist(u.x, u.y, w.x, w.y) > range * 256 + 128) return false;
  // Map objects count as enemies of every side, so the who goes first.
  const bool enemy = chars_are_enemies(who, user);
  const bool is_char = who >= 0 && who < kCharSlots;
  if (kind == 1 && !enemy) {
    // A friend is let through only from difficulty 2 up, with friendly fire allowed, and only if
    // it is a party slot or a summoned creature.
    if (g_party.difficulty < 2 || !allow_friendly_fire) return false;
    const bool summoned = is_char && g_chars[who].summon_timer != 0;
    if (!(who >= 0 && who < kPartySlots) && !summoned) return false;
  }
  if (kind == 2) {
    const bool charm = is_char && g_chars[who].statuses[kStatusCharmed] > 0;
    // Charm reverses the test: an uncharmed ally passes, a charmed character passes only while it
    // counts as an enemy, such as a party member turned against the user.
    if (enemy != charm) return false;
  }
  if (need_sight) {
    // The user's slot must be checked before it indexes g_chars below; without need_sight a user
    // that is no character is acceptable.
    if (user < 0 || user >= kCharSlots) return false;
    const bool seen = is_char ? can_see_char(g_chars[user], who)
                              : char_can_see_rect(g_chars[user], get_who_world_rect(who));
    if (!seen) return false;
  }
  return true;
}
