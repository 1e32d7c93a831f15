// Map fields: the field layer of the loaded zone (type, strength and spread planes).
#pragma once

#include <cstdint>

// All three planes and the spreading flag cleared.
void clear_fields();
// The type and strength planes cleared; the spread plane is kept.
void clear_field_type_strength();
// 1 while a spreading field (kind 6) exists on the current level.
extern uint8_t g_field_spreading;
// The field kind on a square: 6 where the spreading field lies on the current level, else the
// type plane; 0 outside 0..63.
int16_t get_field_type(int16_t layer, int32_t x, int32_t y);
