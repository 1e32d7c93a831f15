/*
 * Applies one effect to the characters around a world point. The public functions, except
 * broadcast_char_message with its own plain loop, describe the area with around and pass a small
 * lambda to for_each_selected, which tests presence, distance, sight line and side before calling
 * it. Because the effect runs inside the walk, a later slot is judged by whatever state the
 * earlier effects left in g_chars. Nothing is remembered between calls.
 */
#include "rules/area_effects.h"

#include <algorithm>
#include <functional>
#include <string>

#include "rules/damage.h"
#include "rules/statuses.h"
#include "rules/threat_memory.h"
#include "world/char_actions.h"  // char_has_line_to
#include "world/char_record.h"
#include "world/feedback_port.h"
#include "world/geometry.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"

namespace {

// fast and straight compare world units, 256 to a square; tiles compares whole squares, so the
// position inside a square does not matter.
enum class measure { fast, tiles, straight };

struct selection {
  int32_t x, y;
  int16_t radius;
  int16_t filter;
  measure distance;
  int16_t party_side_below;  // filter 0: attitudes below this
};

bool within(const selection& s, const char_record& ch) {
  switch (s.distance) {
    case measure::fast:
      return fast_dist(ch.pos.x, ch.pos.y, s.x, s.y) <= s.radius * 256;
    case measure::tiles:
      // The point is cut down to its square: x 700 gives 700 >> 8 = 2, so radius 1 reaches squares
      // 1 to 3 along the row.
      return euclid_dist(ch.pos.tile_x, ch.pos.tile_y, s.x >> 8, s.y >> 8) <= s.radius;
    case measure::straight:
      return euclid_dist(ch.pos.x, ch.pos.y, s.x, s.y) <= s.radius * 256;
  }
  return false;
}

// Walks the 130 slots once and applies the effect to each selected character at once. The
// candidates are the present characters: in use (a party slot with health 0 or more), outdoors
// only the party slots, in a town on the party's level.
void for_each_selected(const selection& s, const std::function<void(int16_t)>& effect) {
  // Looked up once before the walk, so filters 3 and 4 judge every slot against the same creature
  // even if an effect moves it.
  const int16_t centre = find_char_at_loc(s.x >> 8, s.y >> 8);
  if ((s.filter == 3 || s.filter == 4) && centre < 0) return;
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    const char_record& ch = g_chars[slot];
    if (!within(s, ch) || !char_has_line_to(ch, s.x, s.y)) continue;
    bool side = false;
    switch (s.filter) {
      case 0:
        side = ch.attitude < s.party_side_below;
        break;
      case 1:
        side = ch.attitude >= 10;
        break;
      case 2:
        side = true;
        break;
      case 3:
        side = !chars_are_enemies(centre, slot);
        break;
      case 4:
        side = chars_are_enemies(centre, slot);
        break;
      default:
        break;
    }
    if (side) effect(slot);
  }
}

// The 3 is the usual limit for filter 0: attitude 2 is taken, attitude 3 is not.
selection around(int32_t x, int32_t y, int16_t radius, int16_t filter, measure m = measure::fast) {
  return {x, y, radius, filter, m, 3};
}

}  // namespace

void broadcast_char_message(int32_t x, int32_t y, int16_t radius, int16_t value, int16_t attitude) {
  for (int16_t slot = 0; slot < kCharSlots; ++slot) {
    if (!char_slot_present(slot)) continue;
    char_record& ch = g_chars[slot];
    if (fast_dist(ch.pos.x, ch.pos.y, x, y) > radius * 256) continue;
    // Compares exact world units, so another character elsewhere on the same square still gets the
    // message.
    if (ch.pos.x == x && ch.pos.y == y) continue;
    if (attitude >= 0 && ch.attitude != attitude) continue;
    ch.message = value;
  }
}

void restore_energy_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter) {
  // Filters 3 and 4 would work in for_each_selected, so they are turned away here.
  if (filter < 0 || filter > 2) return;
  for_each_selected(around(x, y, radius, filter), [amount](int16_t slot) { restore_energy_char(slot, amount, 1); });
}

void heal_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter) {
  for_each_selected(around(x, y, radius, filter), [amount](int16_t slot) { heal_char(slot, amount, 1); });
}

void status_nearby(int32_t x, int32_t y, int16_t radius, int16_t status, int16_t amount,
                   int16_t filter) {
  for_each_selected(around(x, y, radius, filter, measure::tiles),
                    [status, amount](int16_t slot) { give_char_status(slot, status, amount, 1, 0); });
}

void damage_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t type,
                   int16_t filter) {
  selection s = around(x, y, radius, filter);
  // Takes in attitude 3 too, the least summon_creature gives, so filter 0 damage hits such a
  // summon while filter 0 healing passes it by.
  s.party_side_below = 4;
  for_each_selected(s, [amount, type](int16_t slot) { damage_char(slot, amount, type, 0, 0, 1); });
}

void drain_energy_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter) {
  for_each_selected(around(x, y, radius, filter), [amount](int16_t slot) {
    char_record& ch = g_chars[slot];
    // Leaves before the log line, so a character without energy is not reported.
    if (ch.energy <= 0) return;
    add_log_message((std::string(ch.name) + " is drained of spell energy.").c_str(), kLogOrdinary);
    // Energy 5 drained by 8 ends at 0, not -3.
    ch.energy = static_cast<int16_t>(std::max(0, ch.energy - amount));
  });
}

void particle_nearby(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t pattern,
                     int16_t filter) {
  for_each_selected(around(x, y, radius, filter, measure::straight), [kind, pattern](int16_t slot) {
    g_feedback.spawn_char_particles(1, slot, kind, pattern, 0, 0);
  });
}
