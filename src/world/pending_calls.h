// Operations of other subsystems that the world model calls and that are not written yet.
// Each moves to its own subsystem's header when that lands (defined for now in pending.cpp).
#pragma once

#include <cstdint>

// Text libraries: string 0..619 of library 0..99 into out (at least 512 bytes); empty on failure.
void get_text_string(int16_t library, int16_t string, char* out);

// Sound layer: plays sound 0..399 at volume 0..255; whether a sound is playing.
void play_sound(int16_t sound, int16_t volume);
bool sound_is_playing(int16_t sound);

// Particles attached to characters: one particle; its slot, or -1 when none was added.
int16_t add_char_particle(int16_t ch, int16_t vertical_velocity, int16_t height, int16_t kind,
                          int16_t age);
// Sets the look flags of an attached particle (16 = fade in).
void set_char_particle_look(int16_t ch, int16_t particle, int16_t flags);

// Walking: puts a character on square (x, y) of the current level facing square (fx, fy).
void place_char_at_loc(int16_t ch, int16_t sparkles, int32_t x, int32_t y, int32_t face_x,
                       int32_t face_y);

// The settings statistic counting completed quests.
inline constexpr int16_t kStatQuestsCompleted = 21;
