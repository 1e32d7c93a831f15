// Map fields: the lingering effects on the squares of the current town level. Five lying kinds
// hurt or hinder whoever stands in them and count down with game time; the spreading kind (6)
// creeps to the neighbouring squares and kills what it reaches. Outdoors there are none.
#pragma once

#include <cstdint>

inline constexpr int16_t kSpreadingField = 6;

// The field layer of the current town; every plane is indexed x x 64 + y.
struct field_layer {
  // 0 none, 1..5 the lying kinds that act and are drawn, 7 and 8 kinds that only block others.
  uint8_t type[64 * 64];
  // The spreading field: 1 on level 0, 2 on level 1, 3 on both; 100 is added while a square is
  // marked to receive the spread in the current pass.
  uint8_t spread[64 * 64];
  // The remaining life of the lying field, counted down once per game tick.
  uint8_t strength[64 * 64];
  // 1 while a spreading field exists on the current level.
  int16_t spreading;
};
static_assert(sizeof(field_layer) == 3 * 64 * 64 + 2);
extern field_layer g_fields;

// Clears the type and strength planes; with also_spread the spread plane and the flag too.
void clear_all_fields(bool also_spread);
// Everything removed from square (x, y).
void clear_fields(int32_t x, int32_t y);
// The field kind on a square: 6 where the spreading field lies on the current level, else the
// type plane; 0 outside 0..63.
int16_t get_field_type(int16_t layer, int32_t x, int32_t y);
// The field of square (x, y) acts on the character standing there.
void apply_field_effects(int16_t layer, int32_t x, int32_t y);
// Places a field of a kind 1..8 on square (x, y) where no field of higher priority lies and
// the square does not spread; nothing on a blocked square. It acts at once.
void place_field(int16_t layer, int32_t x, int32_t y, int16_t kind, int16_t strength);
// Places the field on every square within radius squares of (x, y).
void place_field_in_radius(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t strength);
// Once per game time: the lying fields count down and the spreading field spreads, hurting
// whoever it reaches.
void update_fields();
