// The tutorial: numbered hint topics shown as up to three callouts (translucent boxes of text,
// each optionally joined by a white line to the control it explains), the help pages opened
// once per game at combat turns, and the "Now entering: " line for the area the party enters.
//
// A topic's flag is stuff-done row 296, column topic (0..29): 0 not armed (only a forced
// request shows it), 1 armed (shown whenever asked for), 2 done (never shown again).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int16_t kHintFlagRow = 296;
inline constexpr int16_t kHintTopics = 30;
inline constexpr int kHintCallouts = 3;
inline constexpr int kHintTextBytes = 256;
inline constexpr int kAreaNameBytes = 256;

// The line of a callout, from the target's centre (x1, y1) to the box's edge (x2, y2), window
// coordinates; x1 = -1: no line.
struct hint_line {
  int32_t x1;
  int32_t y1;
  int32_t x2;
  int32_t y2;
};

extern uint8_t g_hint_callout_shown[kHintCallouts];
extern char g_hint_callout_texts[kHintCallouts][kHintTextBytes];
extern screen_rect g_hint_callout_rects[kHintCallouts];
extern hint_line g_hint_callout_lines[kHintCallouts];
// The layout built by the last request: topic x 100 + variant for the layouts that sparkle,
// -1 for the others and for requests that built nothing.
extern int16_t g_hint_layout;
// The sparkle bursts of the current layout have been drawn.
extern uint8_t g_hint_sparkles_done;
// The last two outdoor area names announced and the one the next announcement overwrites.
extern char g_last_area_names[2][kAreaNameBytes];
extern int16_t g_last_area_slot;

// Asks for a topic: clears every callout, then shows the topic's callouts while it is armed
// (a forced request arms it first) and not done. anchor is relative to the asking window
// (nullptr: none).
void assert_hint(const screen_rect* anchor, int16_t topic, bool forced);
// Marks a topic done (topic 7 even when never armed; topics 8..11 together).
void mark_hint_done(int16_t topic);
// Fills callout slot 0..2: box and target are relative to origin (a window's rectangle); the
// box is kept inside the window; side -1 no line, 0 to the box's bottom, 1 its right, 2 its
// top, 3 its left edge.
void set_hint_callout(const char* text, int16_t slot, int16_t side, screen_rect origin,
                      screen_rect target, screen_rect box);
// Hides every callout.
void clear_hint_callouts();
// Draws the shown callouts (after the windows, unless Tab is held).
void draw_hint_callouts();
// The lesson of a party member's combat turn: a help page once per game, else a hint topic.
void check_combat_hints();

// Logs "Now entering: " with the town's name, or outdoors with the area's name unless it was
// one of the last two so announced.
void announce_area_entered();
// Empties both remembered area names (on entering the outdoors or a town, on loading a game).
void forget_announced_areas();
