// The sound layer.
#pragma once

#include <cstdint>

extern int16_t g_bg_sound_countdown;  // seconds before a new background sound may be chosen

// Clears the 400 sound slots and loads sounds 0 and 1.
void init_sounds();
// Stops every sound, waits 500 ms and frees all sound objects.
void shutdown_sounds();
void update_background_sound();
void stop_background_sounds();
// Frees every loaded sound 2..399 that is not playing.
void unload_idle_sounds();

// Plays sound 0..399 at volume 0..255.
void play_sound(int16_t sound, int16_t volume);
// Whether the sound is playing.
bool sound_is_playing(int16_t sound);
// Plays the delayed sounds that are due.
void play_due_sounds();
