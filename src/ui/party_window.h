// The party creation and editing window: four panels, one per party slot. On the title screen
// it makes a new party from four ready-made characters whose race, portrait, name and type can
// be changed, and then asks for the difficulty that starts the game; in play it renames, changes
// portraits, removes members and, in towns, makes new characters for empty slots.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// Modes.
inline constexpr int16_t kPartyCreate = 0;     // a new party, on the title screen
inline constexpr int16_t kPartyEditTown = 1;   // editing in a town: new characters allowed
inline constexpr int16_t kPartyEditField = 2;  // editing elsewhere

inline constexpr int kPartyPanels = 4;
// The elements of a panel (0..10; 6 and 7 are unused), in g_party_block_rects
// (ui/screen_layout.h).
inline constexpr int kPanelElements = 11;
inline constexpr int16_t kPanelName = 0;
inline constexpr int16_t kPanelType = 1;
inline constexpr int16_t kPanelRace = 2;
inline constexpr int16_t kPanelPortrait = 3;
inline constexpr int16_t kPanelFirstButton = 4;
inline constexpr int16_t kPanelSecondButton = 5;
inline constexpr int16_t kPanelThirdButton = 8;
inline constexpr int16_t kPanelFrame = 9;
inline constexpr int16_t kPanelUpperPart = 10;

// Races (the species field of a party member); 1 is not a player race.
inline constexpr int16_t kRaceHuman = 0;
inline constexpr int16_t kRaceKethri = 2;
inline constexpr int16_t kRaceSaurk = 3;

// Window rectangles, relative to the window.
inline constexpr screen_rect kPartyOk = {567, 633, 613, 679};
inline constexpr screen_rect kPartyCancel = {567, 587, 613, 633};

extern int16_t g_party_window_mode;
// Per party slot: the slot's character type may still be chosen.
extern int16_t g_new_char_flags[8];

// The next race in the window's cycle (human, kethri, saurk) and the appearance that goes with
// it: a template of the new race's range is kept, any other becomes the race's first.
int16_t next_race(int16_t race);
int16_t template_for_race(int16_t race, int16_t template_num);
// The next appearance of the race, wrapping within its range.
int16_t next_appearance(int16_t race, int16_t template_num);

// Opened by the title screen's New Party button (mode 0) and the action bar's party button
// (mode 1 in a town, 2 elsewhere).
void open_party_window(int16_t mode);
// cancelled 1: back to the title screen, nothing starts. Accepting a new party asks for the
// difficulty.
void close_party_window(int16_t cancelled);
// code -1 with a point relative to the window, 100 Return, 101 Escape.
void click_party_window(int16_t code, int16_t x, int16_t y);
void draw_party_window(screen_rect origin);
// Keeps the shop, inventory and training screens on the active character after it changed.
void follow_selected_char();
