// Area effects around a point: one effect on every character within a radius of a world point
// (x, y), chosen by a side filter: 0 the party's side, 1 the hostiles, 2 everyone, 3 everyone
// who is no enemy of the creature standing on the point's square, 4 every enemy of it (3 and 4
// do nothing when nobody stands there). Outdoors only the party slots count, in a town only the
// current level; all but the message need a clear line of sight to the point.
#pragma once

#include <cstdint>

// Sets the script message of the characters within radius squares (fast distance; the one
// standing exactly on the point is left out) of that attitude (below 0: every attitude).
void broadcast_char_message(int32_t x, int32_t y, int16_t radius, int16_t value, int16_t attitude);
// Spell energy back by amount (filters 0..2 only).
void restore_energy_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter);
void heal_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter);
// A status of that strength; the radius counts whole squares between the candidate's square and
// the point's.
void status_nearby(int32_t x, int32_t y, int16_t radius, int16_t status, int16_t amount,
                   int16_t filter);
// Damage of a type (not lethal, shown); filter 0 takes attitudes below 4 here.
void damage_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t type,
                   int16_t filter);
// Spell energy down by amount, not below 0, with a log line for each one that had some.
void drain_energy_nearby(int32_t x, int32_t y, int16_t radius, int16_t amount, int16_t filter);
// One attached particle of the kind in the pattern (straight-line distance).
void particle_nearby(int32_t x, int32_t y, int16_t radius, int16_t kind, int16_t pattern,
                     int16_t filter);
