// The action bar: the command console at the bottom of the game screen (window kind 15). It
// holds the message log, four menu buttons (game menu, instructions, world map, party editing),
// fifteen command buttons for the shown character (melee and missile default attack, mage
// spell, priest spell, battle discipline, get items, journal and eight quick-use buttons for
// items or quick spells) and the combat button. Keys press the same buttons as the mouse.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// Key codes of click_action_bar besides the command buttons 0..14.
inline constexpr int16_t kBarFirstQuickUse = 7;
inline constexpr int16_t kBarLastQuickUse = 14;
inline constexpr int16_t kBarFirstMenuKey = 100;  // 100..103: menu buttons 0..3
inline constexpr int16_t kBarCombatKey = 110;

// Button states.
inline constexpr int16_t kBarButtonNormal = 0;
inline constexpr int16_t kBarButtonGreyed = 2;

// Rectangles relative to the bar (the command buttons are g_action_bar_rects).
inline constexpr screen_rect kMenuButtonRects[4] = {
    {23, 105, 63, 147}, {67, 105, 107, 147}, {23, 803, 63, 845}, {67, 803, 107, 845}};
inline constexpr screen_rect kCombatButtonDrawn = {102, 443, 166, 507};
inline constexpr screen_rect kCombatButtonClicked = {102, 453, 162, 513};
// Where the bar lets a click through to the windows below and the map.
inline constexpr screen_rect kBarClickThrough[4] = {
    {0, 0, 110, 104}, {0, 104, 22, 148}, {0, 811, 22, 855}, {0, 855, 110, 954}};

// The character whose buttons are shown, their icons and states (recomputed every frame).
extern int16_t g_action_bar_char;
extern int16_t g_action_bar_icons[15];
extern int16_t g_action_bar_greyed[15];
// Press counters of the menu buttons (the frame loop counts them down).
extern int16_t g_menu_button_flash[4];

// Picks the shown character and recomputes the icons and states (every frame before the
// windows are drawn). Drops a missile default attack whose weapon is gone.
void update_action_bar_icons();
void draw_action_bar(screen_rect rect);
// key -1: a click at (x, y) relative to the bar; 0..14 presses a command button, 100..103 a
// menu button, 110 the combat button. False when a click falls where the bar lets it through.
bool click_action_bar(int16_t key, int16_t x, int16_t y);
// Clears the quick spell of an empty quick-use button under the point. Always taken.
bool right_click_action_bar(int16_t x, int16_t y);
