// Ambient effects and screen sparkles. The ambient effects make the visible map feel alive with
// missiles and effect animations started at random (falling particles by region, an
// intermittent weather, creature bursts, missile trails, particles rising from terrain and map
// objects with a particle trait). The screen sparkles are a pool of screen-space sprites the
// interface sends across the window.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int kScreenSparkles = 500;

struct screen_sparkle {
  int16_t kind;       // -1 free; 0..999 nothing drawn; 1000..1999 a cell of picture 147;
                      // 2000 picture 148; 2001..2999 picture 149
  int16_t look;       // kSparkle* flags
  int32_t x, y;       // origin, window pixels
  int16_t distance;   // tenths of a pixel from the origin along direction; drawn while >= 0
  int16_t speed;      // added to distance every tick
  int16_t direction;  // tenths of a degree, 0..3599
  int16_t turn;       // added to direction every tick
  int16_t lifetime;   // ticks of 32 ms
  int16_t age;        // ticks since it started; negative while it waits to start
};
static_assert(sizeof(screen_sparkle) == 24);

inline constexpr int16_t kSparkleSpin = 1;
inline constexpr int16_t kSparkleGrow = 2;
inline constexpr int16_t kSparkleShrink = 4;
inline constexpr int16_t kSparkleFadeOut = 8;
inline constexpr int16_t kSparkleFadeIn = 16;

extern screen_sparkle g_screen_sparkles[kScreenSparkles];

// The ambient effects of the frame's first game step.
void run_ambient_effects();
// Falling particles by place, the weather state and creature bursts (called first by
// run_ambient_effects).
void run_ambient_particles();
// By chance, a particle of a terrain or object trait rising at world point (x, y).
void spawn_trait_particle(int16_t trait, int32_t x, int32_t y);

// Moves the screen sparkles (every 32 ms block).
void update_screen_sparkles();
// Draws the screen sparkles (after the windows).
void draw_screen_sparkles();
// Frees every screen sparkle (the inventory closes, the loading screen is drawn).
void clear_screen_sparkles();
// Adds count screen sparkles of the kind at random points of the rectangle (window pixels),
// each moving by speed and turning by turn every tick, living lifetime ticks after a random
// start delay of 0..delay ticks, drawn with the look flags.
void add_screen_sparkles(int16_t count, int16_t kind, int16_t speed, int16_t turn,
                         int16_t lifetime, int16_t delay, int16_t look, const screen_rect& rect);
// The same with the rectangle moved by the origin's top-left corner.
void add_screen_sparkles_at(int16_t kind, int16_t speed, int16_t turn, int16_t lifetime,
                            int16_t delay, int16_t count, int16_t look, const screen_rect& origin,
                            const screen_rect& rect);
// count sparkles that start 60 pixels out and close in on the point (x, y) in 30 ticks.
void add_sparkles_at_point(int16_t count, int16_t turn, int32_t x, int32_t y);
// add_sparkles_at_point at (origin left + dx, origin top + dy).
void add_sparkles_at_offset(int16_t count, int16_t turn, const screen_rect& origin, int16_t dx,
                            int16_t dy);
// One large sparkle rising from the action bar: n 0 when combat starts, 1 when it has ended.
void spark_combat_button(int16_t n);
