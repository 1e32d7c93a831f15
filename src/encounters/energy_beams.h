// The energy-beam puzzles of some towns.
#pragma once

#include <cstdint>

// Two 64 x 64 planes of the current town, index x x 64 + y: [0] the height level at which a
// beam crosses the square, [1] its direction (0 none, 1 north-south, 2 west-east, 3 both).
extern uint8_t g_energy_beam_maps[2][64 * 64];

// Recomputes the beams of the current level (without force only when they are out of date).
void update_energy_beams(int16_t force, int16_t second);
// The beams are out of date (a terrain changed): the next update recomputes them.
void mark_energy_beams_stale();
// Beam damage to a character standing on a powered beam at its own height.
void apply_beam_damage(int16_t ch);
