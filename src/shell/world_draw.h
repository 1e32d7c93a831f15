// The drawing of what the world model holds but does not draw itself: the fields on a square,
// the energy beams and the map objects.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

struct map_object_record;

// The fields of layer on square (x, y) in its screen rectangle.
void draw_square_fields(int16_t layer, int32_t x, int32_t y, screen_rect rect,
                        int16_t ground_mode, int16_t darken);
// The spreading field's picture on town square (x, y).
void draw_spreading_field(int32_t x, int32_t y);
// The figures of outdoor wandering group 0..89.
void draw_outdoor_group(int16_t group);
// The energy-beam piece of town tile (x, y), from the beam planes of encounters/energy_beams.h.
void draw_energy_beam(int16_t x, int16_t y);
// A map object, highlighted or not.
void draw_object(map_object_record& obj, int16_t highlight);
