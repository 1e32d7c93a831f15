// Ambient effects, screen sparkles and the particles attached to characters.
#pragma once

#include <cstdint>

void update_screen_sparkles();
// Keeps the hovering status particles of the character in that slot in step with its statuses.
void update_status_particles(int16_t slot);
// Re-bases the stamps kept in the game's tables (character animations and particles, map-object
// animations, effects, missiles, the ability engine's step) to now.
void reset_world_timers(uint32_t now);
