// The 30 window slots that hold the fixed panels of the game screen and the modal screens, the
// UI state that says which screen has the player's attention, and the routing of clicks.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

inline constexpr int kWindowSlots = 30;
inline constexpr int kFirstModalSlot = 15;

// Window kinds.
inline constexpr int16_t kWinRosterTitle = 0;  // 1..4: the character panels of party slots 0..3
inline constexpr int16_t kWinMapTitle = 10;
inline constexpr int16_t kWinMapContents = 11;
inline constexpr int16_t kWinActionBar = 15;
inline constexpr int16_t kWinSaveLoad = 20;
inline constexpr int16_t kWinInventory = 21;
inline constexpr int16_t kWinConfirm = 24;
inline constexpr int16_t kWinTextEntry = 25;
inline constexpr int16_t kWinGameMenu = 26;
inline constexpr int16_t kWinChoicePanel = 27;
inline constexpr int16_t kWinEncounter = 28;
inline constexpr int16_t kWinTraining = 29;
inline constexpr int16_t kWinTalk = 31;
inline constexpr int16_t kWinNotebook = 32;
inline constexpr int16_t kWinShop = 33;
inline constexpr int16_t kWinSpellChoice = 34;
inline constexpr int16_t kWinMedals = 35;
inline constexpr int16_t kWinWorldMap = 36;
inline constexpr int16_t kWinPicturePages = 37;
inline constexpr int16_t kWinSettings = 38;
inline constexpr int16_t kWinPartyEdit = 39;

// Fixed window sizes (top and left 0).
inline constexpr screen_rect kLargeScreenSize = {0, 0, 608, 697};
inline constexpr screen_rect kMediumPanelSize = {0, 0, 467, 460};
inline constexpr screen_rect kSmallDialogSize = {0, 0, 202, 370};

extern int16_t g_window_kinds[kWindowSlots];  // -1 = free slot
extern int16_t g_window_shown[kWindowSlots];  // drawn and clickable while above 0
extern screen_rect g_window_rects[kWindowSlots];

// A left click that arrived during an animated walk; x = -1 means none.
struct deferred_click {
  int32_t x;
  int32_t y;
};
extern deferred_click g_deferred_click;

// Clears the slots and registers the fixed panels (start-up, before the window opens).
void init_window_slots();
// Takes the first free slot from 15 up and centres a width x height rectangle in the window.
void open_window(int16_t kind, int16_t width, int16_t height);
// Frees every slot that holds the kind.
void close_window(int16_t kind);
// The rectangle of the first slot holding the kind; all zero when none does.
screen_rect get_window_rect(int16_t kind);
// Draws every shown window in slot order (once per frame, after the map).
void draw_windows();

// The slot whose window took the left click at the window point, -1 when none did.
int16_t click_windows_slot(int16_t x, int16_t y);
// True when a window took the left click.
bool click_windows(int16_t x, int16_t y);
// True when a window took the right click.
bool right_click_windows(int16_t x, int16_t y);
// A left click at a window point (released within the click rule): moved 3 pixels right and
// down, then offered to the windows, the title screen or the map.
void handle_left_click(int16_t x, int16_t y);
// The same for a point already moved, such as a deferred click replayed after a walk step.
void handle_left_click_at(int16_t x, int16_t y);
void handle_right_click(int16_t x, int16_t y);
