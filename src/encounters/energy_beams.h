// The energy circuits of some towns: charged crystals power emitters, emitters send straight
// beams across the level, mirrors (terrain or pushed objects) turn them by a right angle, and a
// beam that reaches an uncharged crystal charges it, which may power further emitters. Beams
// hurt whoever stands in them at their height; in a strong circuit they also bar movement.
#pragma once

#include <cstdint>

// Two 64 x 64 planes of the current town level, index x x 64 + y: [0] the height level at which
// a beam crosses the square, [1] its kind (0 none, 1 north-south, 2 west-east, 3 both). Read
// by the movement, blockage, placement and drawing code.
extern uint8_t g_energy_beam_maps[2][64 * 64];
// 1 where a mirror object of the first kind (type 163) stands, 2 for the second (type 164).
extern uint8_t g_beam_mirrors[64 * 64];
// The planes are up to date; a terrain change clears it.
extern uint8_t g_beams_valid;

// Recomputes the beams of the current town level, charging crystals and spending emitters as
// the beams reach them; without force only when the planes are out of date. With hurt everyone
// standing in a beam takes its damage afterwards. Nothing outdoors or in a battle zone.
void update_energy_beams(bool force, bool hurt);
// The beams are out of date (a terrain changed): the next update recomputes them.
void mark_energy_beams_stale();
// Beam damage to character slot ch standing in a beam at its own height (five times as much in
// a strong circuit); nothing outdoors.
void apply_beam_damage(int16_t ch);
// Empties the planes and marks them out of date (a new session).
void reset_energy_beams();
