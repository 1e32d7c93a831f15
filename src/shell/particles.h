// Particles attached to characters and the spot effects on squares.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // world_rect, screen_rect

struct particle_slot;

// One particle attached to character ch; its slot, or -1 when none was added.
int16_t add_char_particle(int16_t ch, int16_t vertical_velocity, int16_t height, int16_t kind,
                          int16_t age);
// count particles of a kind attached to character ch in a pattern 0..13; with replace a full
// set of slots gives up random ones.
void spawn_char_particles(int16_t count, int16_t ch, int16_t kind, int16_t pattern,
                          int16_t replace, int16_t look_flags);
// Sets the look flags of an attached particle (16 = fade in).
void set_char_particle_look(int16_t ch, int16_t particle, int16_t flags);
// Frees the hovering particles of that kind attached to character ch.
void remove_char_particles(int16_t ch, int16_t kind);
// A hovering particle of that kind is attached to character ch.
bool char_has_particle(int16_t kind, int16_t ch);
// One step of an attached particle when it is due (free slots are left alone).
void step_particle(particle_slot& p);
// Keeps the hovering status particles of the character in that slot in step with its statuses.
void update_status_particles(int16_t slot);
// A character's marker (kind 2) or stain (10..16) on the square of world point (x, y), replacing
// its earlier one; the countdown of all of them each 32 ms tick.
void set_char_spot_effect(int16_t ch, int16_t kind, int16_t counter, int32_t x, int32_t y);
void age_spot_effects();
// Frees the spot effects the character made (its destination marker).
void free_char_spot_effects(int16_t ch);
// Frees the 150 spot effects.
void clear_spot_effects();
// Draws an attached particle in pass 1 (behind its owner) or 0 (in front), around the owner's
// world box and screen box.
void draw_particle(particle_slot& p, int16_t pass, const world_rect& box, screen_rect screen_box);
// Draws spot effect e (the instance list).
void draw_spot_effect(int16_t e);
