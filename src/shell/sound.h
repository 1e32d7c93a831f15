// The sound layer: the 400 numbered sounds loaded on first use, their volume by setting and by
// distance, the small queue of delayed sounds, the idle sounds of nearby creatures and the
// ambient background sound of the place the party is in.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

namespace kit {
class KSound;
}

inline constexpr int kSoundSlots = 400;
inline constexpr int kDelayedSounds = 6;
inline constexpr int kNearbySounds = 8;
inline constexpr int16_t kTitleMusic = 2;

// Slot = sound number; a kit sound object or nothing. Filled on first play, owned here.
extern kit::KSound* g_sounds[kSoundSlots];
extern uint8_t g_sound_ready;        // set by init_sounds; nothing plays while clear
extern uint8_t g_sounds_shut_down;   // set by shutdown_sounds; nothing loads or starts after
extern int16_t g_title_music_started;
extern uint8_t g_report_sound;       // debug switch: log every sound played

// The delayed-sound queue: id -1 = free entry; the start stamp is the frame clock when queued;
// a square with x = -1 plays plainly.
extern int16_t g_delayed_sound_ids[kDelayedSounds];
extern uint32_t g_delayed_sound_start[kDelayedSounds];
extern int32_t g_delayed_sound_delay[kDelayedSounds];
extern location g_delayed_sound_loc[kDelayedSounds];

// Idle sounds of the hostile creatures drawn since the last 32 ms block (-1 free), and the
// 32 ms blocks to wait before another may play.
extern int16_t g_nearby_sounds[kNearbySounds];
extern int16_t g_nearby_cooldown;

extern int16_t g_bg_sound_countdown;  // seconds before a new background sound may be chosen

// Empties the 400 slots, sets g_sound_ready and loads sounds 0 and 1 (start-up).
void init_sounds();
// Stops every sound, waits 500 ms and frees all sound objects (shutdown).
void shutdown_sounds();

// Plays sound 0..399 now at game volume 0..255 (halved by the quiet setting); any other number,
// no sound layer or the silent setting plays nothing.
void play_sound(int16_t sound, int16_t volume);
// Restarts a loaded sound at a game volume (only while the window is in the foreground).
void start_sound(int16_t sound, int16_t volume);
// Creates and loads the slot's object when the slot is empty; a file that fails to load leaves
// a silent object in the slot.
void load_sound(int16_t sound);
// Plays the sound as heard from square (x, y): louder the nearer the nearest party member;
// nothing from 10 squares on.
void pc_heard_sound(int16_t sound, int32_t x, int32_t y);
// The game volume of a sound at square (x, y) as the party hears it; -1 when it is not heard.
int16_t heard_sound_volume(int32_t x, int32_t y);

// Queue a sound for the next 32 ms game tick (plainly) or after delay ms at a square. Both
// answer the queue entry, or kDelayedSounds when the queue is full and the sound is dropped.
int16_t play_sound_delay(int16_t sound);
int16_t pc_heard_sound_delay(int16_t sound, int32_t x, int32_t y, int32_t delay);
// Plays the queued sounds whose time has come (every 32 ms game tick).
void play_due_sounds();

// Whether the sound is loaded and playing; above 399 logs "Error: Checked sound out of range."
// and answers false.
bool sound_is_playing(int16_t sound);
// Whether any sound first..last is playing; a bound above 399 logs the same error, false.
bool any_sound_playing(int16_t first, int16_t last);
void stop_sound(int16_t sound);
// Frees every loaded sound 2..399 that is not playing (a change of zone, a purge).
void unload_idle_sounds();

// Stops the title music and the ambient background sounds 227..285.
void stop_background_sounds();
// Chooses and starts the background sound of the place (every 32 ms block).
void update_background_sound();
// The background-sound type of the place the party is in (-1 none; 0..13).
int16_t background_sound_type();
// Offers a hostile creature's idle sound for the next 32 ms block (its drawing calls this).
void register_nearby_sound(int16_t sound);
// Now and then plays one of the offered idle sounds, then forgets them all.
void play_nearby_sound();
