// Texts drawn over the game view rather than in a window: the three centred cutscene lines that
// scripts set and fade, the skip hint, the terrain string (a framed caption tied to a map square
// that shows while the party is near it), the letters over the creatures or objects a letter
// prompt offers, and while Tab is held the names of the characters in view and the compass words.
#pragma once

#include <cstdint>

#include "world/feedback_port.h"  // kTerrainStringBytes
#include "world/geometry.h"       // location, screen_rect

inline constexpr int kCutsceneLines = 3;
inline constexpr int kCutsceneLineBytes = 512;
inline constexpr int16_t kCutsceneFadeFull = 32;  // alpha = fade / 32

// Cutscene line states.
inline constexpr int16_t kCutsceneHidden = 0;
inline constexpr int16_t kCutsceneShown = 1;
inline constexpr int16_t kCutsceneFadingOut = 2;
inline constexpr int16_t kCutsceneFadingIn = 3;

extern char g_cutscene_lines[kCutsceneLines][kCutsceneLineBytes];
extern int16_t g_cutscene_line_states[kCutsceneLines];
extern int16_t g_cutscene_line_fades[kCutsceneLines];  // 0..32

extern char g_terrain_string[kTerrainStringBytes];
extern location g_terrain_string_loc;      // the square it belongs to
extern int16_t g_terrain_string_radius;    // in squares
extern int16_t g_terrain_string_shown;     // 0..100 fade-in; 0 = not shown yet

// Sets cutscene line 0..2: a text shows the line (state 1), an empty one hides it; the fade
// value is kept.
void set_cutscene_text(const char* text, int16_t line);
// Sets the state of line 0..2; shown (1) also makes it fully visible, fading in (3) starts the
// fade from nothing.
void set_cutscene_text_vis(int16_t line, int16_t state);
// One fade step of each line (with each burst of 32 ms game steps): fading lines move by 2 and
// end hidden or shown after 16 steps.
void step_cutscene_text_fades();
// Ties a caption to square (x, y) for the party within radius squares; a text other than the
// current one replaces it and shows again from the start.
void set_terrain_string(int16_t radius, const char* text, int32_t x, int32_t y);

// The cutscene lines, the skip hint, the terrain string and the target letters, placed by the
// action bar's rectangle (drawn at the start of the action bar's drawing). Nothing while a
// modal screen is open.
void draw_world_overlays(screen_rect action_bar);
// The names of the characters in view near the party and the compass words (while Tab is held).
void draw_tab_labels();
