// The roster: the movable column at the left of the game screen, a title bar (window kind 0)
// with a fold button and a move button, and below it one panel per party member (window kinds
// 1..4, party slots 0..3) with the portrait, health and spell-energy bars, status icons,
// fatigue and, in combat, the action points of the member whose turn it is.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

// Rectangles relative to the title bar or a panel.
inline constexpr screen_rect kRosterFoldButton = {6, 9, 25, 33};
inline constexpr screen_rect kRosterMoveButton = {6, 162, 25, 186};
inline constexpr screen_rect kCharPanelPortrait = {12, 21, 72, 107};
inline constexpr screen_rect kCharPanelStatsButton = {39, 140, 71, 172};
inline constexpr screen_rect kCharPanelInventoryButton = {39, 105, 71, 137};
inline constexpr screen_rect kCharPanelHealthBar = {75, 17, 83, 177};
inline constexpr screen_rect kCharPanelEnergyBar = {85, 17, 93, 177};

// The portrait pictures of party slots 0..3.
extern kit::KGraphic* g_party_portraits[4];
// Frees the four portraits and loads picture (template - 150) / 5 + 220 for each party slot
// holding a character (after the party changed).
void reload_party_portraits();

void draw_roster(screen_rect rect);
// A click relative to the title bar: the fold button folds or unfolds the panels, the move button
// starts placing the roster. Always taken.
bool click_roster(int16_t x, int16_t y);
void draw_char_panel(int16_t panel, screen_rect rect);
// key -1: a click at (x, y) relative to the panel; any other key selects the member as a click
// on the panel's body would. Always taken.
bool click_char_panel(int16_t panel, int16_t key, int16_t x, int16_t y);
// The icons of the active statuses beside the panel (origin: the panel's rectangle).
void draw_status_icons(int16_t slot, screen_rect origin);
void draw_status_icon(int16_t slot, int16_t status, int16_t icon, int16_t index, screen_rect origin);
