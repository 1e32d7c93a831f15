// The field layer of the current town: placing, decay, the spread and what a field does to
// whoever stands in it.
#include "world/map_fields.h"

#include <cstring>

#include "rules/damage.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/geometry.h"  // fast_dist
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Holds one field per square of a 64 x 64 town, plus a separate spread value for the field that
// grows by itself. update_fields runs once per game tick: it weakens ordinary fields, notes
// whether a spread lies on the current level and, if so, lets spread_once push it one square
// outward. New fields go through place_field, which checks the square and priorities and then
// calls apply_field_effects for whoever stands there.
field_layer g_fields;

namespace {

// The game time of the last update: the fields change once per game tick, however often asked.
uint32_t g_fields_updated_at = 0xFFFFFFFFu;

constexpr int kSide = 64;
// Added to a spread value to mark a square reached in this pass. Values below it are 0 for none, 1
// for level 0, 2 for level 1 and 3 for both.
constexpr uint8_t kSpreadMark = 100;
constexpr int16_t kSpreadDamage = 2500;
constexpr int16_t kEnergyDamage = 1;
constexpr int16_t kFieldStatusStrength = 3;
constexpr int16_t kFieldResistTrait = 58;
constexpr int16_t kFieldResistChance = 35;
constexpr int16_t kFieldImmunity = 40;  // special ability guarding against kinds 1..4
constexpr int16_t kNeutralAttitude = 4;

// A field replaces only one of equal or lower priority.
constexpr int16_t kPriority[9] = {0, 1, 2, 4, 5, 3, 10, 10, 10};

// What a lying field of kinds 1..4 does: the status it gives and the special ability (besides
// the general immunity) that guards against it.
struct lying_effect {
  int16_t status;
  int16_t immunity;
};
// Indexed by kind; row 0 only fills the place of kind 0.
constexpr lying_effect kLyingEffects[5] = {{0, 0}, {40, 35}, {42, 37}, {41, 36}, {7, 38}};
constexpr int16_t kGooStatus = 7;

bool in_layer(int32_t x, int32_t y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
// x is the major index: square (2, 3) is entry 2 * 64 + 3 = 131.
int index_of(int32_t x, int32_t y) { return x * kSide + y; }

// The spread value of the square without its mark.
int16_t spread_value(int i) { return static_cast<int16_t>(g_fields.spread[i] % kSpreadMark); }

// Whether the spreading field lies on the current level of the square.
bool spreads_here(int i) {
  const int16_t v = spread_value(i);
  return v == 3 || v == g_party.cur_level + 1;
}

bool spreads_from(int i) { return spreads_here(i) || g_fields.type[i] == kSpreadingField; }

void place_spread(int i) {
  // The spread lives in its own array, so the ordinary field is removed and the decay in
  // update_fields does not touch the spread.
  g_fields.type[i] = 0;
  g_fields.strength[i] = 0;
  const int16_t here = static_cast<int16_t>(g_party.cur_level + 1);
  const int16_t other = g_party.cur_level == 0 ? 2 : 1;
  // A square spreading on the other level (or already on both) spreads on both afterwards.
  const int16_t v = spread_value(i);
  // On level 0, a square holding 2 becomes 3 and an empty one becomes 1.
  g_fields.spread[i] = static_cast<uint8_t>(v == other || v == 3 ? 3 : here);
  g_fields.spreading = 1;
}

// Step 5 of the spread: whoever stands where the spread arrives.
void hurt_chars_on_marked_squares() {
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    if (!in_layer(ch.pos.tile_x, ch.pos.tile_y)) continue;
    if (g_fields.spread[index_of(ch.pos.tile_x, ch.pos.tile_y)] < kSpreadMark) continue;
    damage_char(slot, kSpreadDamage, kEnergyDamage, 0, 0, 1);
  }
}

void spread_once() {
  // The border is left out so that the four neighbours stay inside the array. A newly marked empty
  // square reads as 0 without its mark, so it is not a source in this pass and the spread moves
  // one square at a time.
  for (int32_t x = 1; x < kSide - 1; ++x) {
    for (int32_t y = 1; y < kSide - 1; ++y) {
      if (!spreads_from(index_of(x, y))) continue;
      const int neighbours[4] = {index_of(x, y - 1), index_of(x - 1, y), index_of(x, y + 1),
                                 index_of(x + 1, y)};
      // The old mark is stripped before a new one is added, so a square with several spreading
      // neighbours holds 102, not 202.
      for (int n : neighbours)
        g_fields.spread[n] = static_cast<uint8_t>(spread_value(n) + kSpreadMark);
    }
  }
  // Must run while the marks are still set, since they tell which squares the spread has just
  // reached.
  hurt_chars_on_marked_squares();
  for (int32_t x = 0; x < kSide; ++x) {
    for (int32_t y = 0; y < kSide; ++y) {
      const int i = index_of(x, y);
      if (g_fields.spread[i] < kSpreadMark) continue;
      // Unmarked first, because place_field returns early on a blocked tile and would leave the
      // mark behind.
      g_fields.spread[i] = static_cast<uint8_t>(g_fields.spread[i] - kSpreadMark);
      place_field(0, x, y, kSpreadingField, 10);
    }
  }
}

// Kinds 1..4 on the character in slot; false when it resisted.
bool apply_lying_field(int16_t slot, int16_t kind) {
  char_record& ch = g_chars[slot];
  const lying_effect& e = kLyingEffects[kind];
  // A status already at 3 or more is neither renewed nor raised, and the character counts as
  // unaffected.
  if (ch.statuses[e.status] >= kFieldStatusStrength) return false;
  if (char_has_special_ability(ch, e.immunity) || char_has_special_ability(ch, kFieldImmunity))
    return false;
  // Party members are always affected; others only when find_nearest_char finds someone. For kind
  // 4 the particles and the text appear either way.
  const bool feels_it = slot < kPartySlots || find_nearest_char(slot, 6, 4) >= 0;
  if (kind == 4) {
    g_feedback.spawn_char_particles(1, slot, 1009, 2, 12, 17);
    g_feedback.add_floating_text(slot, "Burning goo!", 0);
    if (feels_it) ch.statuses[kGooStatus] = kFieldStatusStrength;
  } else if (feels_it) {
    give_char_status(slot, e.status, kFieldStatusStrength, 1, 0);
  }
  return true;
}

}  // namespace

void clear_all_fields(bool also_spread) {
  std::memset(g_fields.type, 0, sizeof g_fields.type);
  std::memset(g_fields.strength, 0, sizeof g_fields.strength);
  if (!also_spread) return;
  std::memset(g_fields.spread, 0, sizeof g_fields.spread);
  g_fields.spreading = 0;
}

// Leaves the spreading flag alone; update_fields works it out afresh.
void clear_fields(int32_t x, int32_t y) {
  if (!in_layer(x, y)) return;
  const int i = index_of(x, y);
  g_fields.type[i] = 0;
  g_fields.strength[i] = 0;
  g_fields.spread[i] = 0;
}

int16_t get_field_type(int16_t, int32_t x, int32_t y) {
  if (!in_layer(x, y)) return 0;
  const int i = index_of(x, y);
  return spreads_here(i) ? kSpreadingField : g_fields.type[i];
}

void place_field(int16_t layer, int32_t x, int32_t y, int16_t kind, int16_t strength) {
  if (!in_layer(x, y)) return;
  if (kind < 0 || kind > 8) {
    add_log_message("Error: Field type out of range.", kLogRefusal);
    return;
  }
  if (tile_is_blocked(0, x, y)) return;
  const int i = index_of(x, y);
  if (kind == kSpreadingField) {
    place_spread(i);
  } else {
    // Equal priority replaces. Over kind 3, with priority 4, kind 4 is accepted and kind 5, with
    // priority 3, is refused. Kind 0 has the lowest priority, so it cannot be used to erase a
    // field.
    if (kPriority[kind] < kPriority[g_fields.type[i] <= 8 ? g_fields.type[i] : 0]) return;
    // A spread on either level keeps ordinary fields off the square.
    if (g_fields.spread[i] != 0) return;
    g_fields.type[i] = static_cast<uint8_t>(kind);
    g_fields.strength[i] = static_cast<uint8_t>(strength);
  }
  apply_field_effects(layer, x, y);
}

void place_field_in_radius(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t strength) {
  if (!in_layer(x, y)) return;
  for (int32_t i = 0; i < kSide; ++i)
    for (int32_t j = 0; j < kSide; ++j)
      if (fast_dist(x, y, i, j) <= radius) place_field(0, i, j, kind, strength);
}

void update_fields() {
  if (g_party.game_time == g_fields_updated_at) return;
  g_fields_updated_at = g_party.game_time;

  g_fields.spreading = 0;
  for (int i = 0; i < kSide * kSide; ++i) {
    if (g_fields.type[i] != 0) {
      const uint8_t s = g_fields.strength[i];
      // Strength 3 becomes 2, then 1, and the field is gone on the third update. Bytes of 129 and
      // more expire at once.
      if (s <= 1 || s >= 129) {
        g_fields.type[i] = 0;
        g_fields.strength[i] = 0;
      } else {
        g_fields.strength[i] = static_cast<uint8_t>(s - 1);
      }
    }
    if (spreads_here(i)) g_fields.spreading = 1;
  }
  if (g_fields.spreading == 0) return;
  // Outside combat the spread advances only on even step counts, although the decay above has
  // already run.
  if (!is_combat() && g_party.step_count % 2 != 0) return;
  spread_once();
}

void apply_field_effects(int16_t layer, int32_t x, int32_t y) {
  if (g_game_mode == kModeOutdoors) return;
  const int16_t kind = get_field_type(layer, x, y);
  if (kind == 0) return;
  const int16_t slot = find_char_at_loc(x, y);
  if (slot < 0) return;
  char_record& ch = g_chars[slot];
  // With the trait, a roll below 35 spares the character from any kind, the spreading field
  // included.
  if (get_char_trait(kFieldResistTrait, ch) > 0 && get_ran(1, 0, 100) < kFieldResistChance)
    return;
  if (kind == kSpreadingField) {
    damage_char(slot, kSpreadDamage, kEnergyDamage, 0, 0, 1);
    return;
  }
  // Only kinds 1..4 go on to apply_lying_field, whose table has no rows beyond them.
  if (kind > 4 || !apply_lying_field(slot, kind)) return;
  // Someone outside the party with attitude 4 or more blames a random group member, but only when
  // a field took effect and no usable last attacker is recorded.
  if (slot >= kPartySlots && ch.attitude >= kNeutralAttitude && !char_slot_ok(ch.last_attacker))
    ch.last_attacker = random_group_member(0);
}

KEEP_SESSION_STATE(g_fields, g_fields_updated_at);
