// Map fields: the field layer of the loaded zone (type, strength and spread planes).
#pragma once

#include <cstdint>

// All three planes and the spreading flag cleared.
void clear_fields();
// Everything removed from square (x, y) of the current level.
void clear_fields(int32_t x, int32_t y);
// The type and strength planes cleared; the spread plane is kept.
void clear_field_type_strength();
// 1 while a spreading field (kind 6) exists on the current level.
extern uint8_t g_field_spreading;
// The field kind on a square: 6 where the spreading field lies on the current level, else the
// type plane; 0 outside 0..63.
int16_t get_field_type(int16_t layer, int32_t x, int32_t y);
// The field of square (x, y) acts on the character standing there.
void apply_field_effects(int16_t layer, int32_t x, int32_t y);
// Places a field of a kind and strength on square (x, y) of the current town level, where a
// field of no higher priority lies.
void place_field(int16_t layer, int32_t x, int32_t y, int16_t kind, int16_t strength);
// Places the field on every square within radius squares of (x, y).
void place_field_in_radius(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t strength);
// The fields count down and the spreading field spreads (at most once per game time).
void update_fields();
