// The save and load screens: one large screen listing the twenty saved-game slots with their
// names, places and dates, the thumbnail and details of the save in question, and the name field
// of a new save. load_game_from_slot is the one road by which a saved game becomes the running
// game (the load screen and the quickload key, from the title screen and from play).
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}
struct save_header_record;
struct saved_game_image;
struct text_field_record;

inline constexpr int16_t kSaveScreenSave = 0;
inline constexpr int16_t kSaveScreenLoad = 1;
inline constexpr int kSaveNameBytes = 40;
inline constexpr int16_t kSaveNameLength = 24;  // characters the name field takes

// The selected slot (-1 none) and the name the save goes under.
extern int16_t g_save_slot;
extern char g_save_name[kSaveNameBytes];
// The name field of the save screen.
extern text_field_record g_save_name_field;
// The thumbnail of the header shown, as a 256 x 256 picture (192 rows used).
extern kit::KGraphic* g_save_thumbnail_picture;

// Opens the save (mode 0) or load (mode 1) screen over free play or the bare title screen;
// refused with a log line while an item is on the pointer, and for saving in combat.
void open_save_load_screen(int16_t mode, int16_t return_state);
// Back to UI state 0; ends the program when the screen was opened to save before quitting.
void close_save_load_screen();
// code -1 with a point relative to the screen, 100 OK (Return), 101 Cancel (Escape).
void click_save_load_screen(int16_t code, int16_t x, int16_t y);
void draw_save_load_screen(screen_rect origin);
// Replaces the save screen's thumbnail picture by the header's thumbnail (black in the DirectX
// program).
void make_thumbnail_picture(const save_header_record& header);

// Loads slot 0..19 and makes it the running game, with the loading screen. A damaged or
// missing save is refused (its message logged) before anything changes: the game in play, or
// the title screen, stays exactly as it was. True when the game was loaded.
bool load_game_from_slot(int16_t slot);
// Makes a save that was read and checked the running game: its tables and scripts, the seen
// squares, blockage, sight and light of its place, the timers and the active character. With a
// hint the loading screen shows it at 50 and 75; without one nothing is drawn.
void make_saved_game_current(saved_game_image& image, const char* hint = nullptr);
