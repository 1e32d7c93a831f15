// Ambient effects, screen sparkles and the particles attached to characters.
#pragma once

#include <cstdint>

void update_screen_sparkles();
// Keeps the hovering status particles of the character in that slot in step with its statuses.
void update_status_particles(int16_t slot);
// Re-bases the stamps kept in the game's tables (character animations and particles, map-object
// animations, effects, missiles, the ability engine's step) to now.
void reset_world_timers(uint32_t now);

// One step of attached particle p of character ch when it is due.
void step_particle(int16_t ch, int16_t p);
// Frees the 150 spot effects.
void clear_spot_effects();
// Frees every used effect record (animations and floating text).
void clear_effects();
// Frees the effect records attached to who-number who.
void clear_effects_attached_to(int16_t who);
// Advances effect record e when it is in use.
void step_sfx(int16_t e);

// Draws the screen sparkles.
void draw_screen_sparkles();

// A floating text over a present character in colour kind 0..; texts of 40 characters or more
// are refused with "Floating text too long.".
void add_floating_text(int16_t slot, const char* text, int16_t colour);
