// The inventory screen (window kind 21, UI state 10): the 13 equipment slots, 8 quick-use slots
// and 35-slot pack of one party member, and a getting area of 15 cells showing the items within
// reach, a container's contents or the party's junk bag. Picking up, dropping, stowing,
// stealing, equipping with its refusals, moving items between the slots, splitting stacks,
// marking items for sale and using items; every answer goes into the screen's help line.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect, location

inline constexpr int16_t kInventoryGroundMode = 0;
inline constexpr int16_t kInventoryContainerMode = 1;
// Keys of click_inventory_screen: the OK button (with from_key 1) and getting-area cell n.
inline constexpr int16_t kInventoryOkKey = 1;
inline constexpr int16_t kInventoryCellKey = 100;
inline constexpr int16_t kInventoryMaxScroll = 58;
inline constexpr int kReachableItems = 600;
inline constexpr int kInventoryHelpBytes = 256;

// Rectangles relative to the window.
inline constexpr screen_rect kInventoryOkButton = {567, 633, 613, 679};
inline constexpr screen_rect kInventoryCharPicture = {60, 32, 413, 412};
inline constexpr screen_rect kInventoryScrollUp = {60, 426, 78, 443};
inline constexpr screen_rect kInventoryScrollDown = {174, 426, 192, 443};
inline constexpr screen_rect kInventoryJunkButton = {194, 484, 216, 617};

// The character slot (0..7) whose items the screen shows.
extern int16_t g_inventory_char;
extern int16_t g_inventory_mode;
extern location g_inventory_point;
extern int16_t g_inventory_container;
extern int16_t g_inventory_return_state;
extern int16_t g_inventory_page;  // tutorial page 1 or 2 shown instead of the items; 0 none
extern int16_t g_inventory_sell_mode;
extern int16_t g_junk_bag_open;
extern int16_t g_inventory_scroll;
extern char g_inventory_help[kInventoryHelpBytes];
// Indexes into g_floor_items of the items the getting area lists, ascending; the rest -1.
extern int16_t g_reachable_items[kReachableItems];

// Opens the screen on the character's items (sell_flag: the selling view with the junk bag
// open) in ground or container mode at world point (x, y). Only from free play, a letter
// prompt or a conversation, and with an active party member.
void open_inventory_screen(int16_t sell_flag, int16_t char_slot, int16_t mode, int32_t x, int32_t y);
void close_inventory_screen();
void build_reachable_items();
void set_inventory_help();
void draw_inventory_screen(screen_rect origin);
// Sparkles on precious items (each 32 ms tick while the screen is open).
void animate_inventory_items();
// key -1 with from_key 0: a click at (x, y) relative to the window; key 1 with from_key 1: the
// OK button; key 100 + n: getting-area cell n.
void click_inventory_screen(int16_t key, int16_t from_key, int16_t x, int16_t y);
void right_click_inventory_screen(int16_t x, int16_t y);
