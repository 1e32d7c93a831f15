// The settings window: a large screen with two pages, the options (each row cycles one field of
// the settings record) and the keyboard (the 32 commands with their shortcut keys: pick a
// command, then type its new key). It edits a working copy; OK makes the copy the settings and
// writes the settings file, Cancel throws the copy away.
#pragma once

#include <cstdint>

#include "shell/settings.h"  // settings_record
#include "world/geometry.h"  // screen_rect

inline constexpr int16_t kSettingsOptionsPage = 0;
inline constexpr int16_t kSettingsKeyboardPage = 1;
// Option rows 0..25 (the last six empty), key binding slots 0..53 (only 0..31 named).
inline constexpr int16_t kSettingsOptionRows = 26;
inline constexpr int16_t kSettingsBindingSlots = 54;

// The working copy made when the window opens.
extern settings_record g_settings_copy;
extern uint8_t g_settings_page;
// The key binding waiting for a key, -1 none.
extern int16_t g_binding_edited;
// The running game's difficulty when the window opened.
extern int16_t g_settings_old_difficulty;

// Places, relative to the window.
screen_rect settings_option_rect(int16_t row);
screen_rect settings_binding_rect(int16_t slot);
inline constexpr screen_rect kSettingsOk = {567, 633, 613, 679};
inline constexpr screen_rect kSettingsCancel = {567, 587, 613, 633};
inline constexpr screen_rect kSettingsRestoreDefaults = {374, 332, 392, 587};
inline constexpr screen_rect kSettingsEditGame = {392, 332, 410, 587};
// The command name of a binding slot; "" for an unused slot.
const char* settings_binding_name(int16_t slot);

// What an option row shows: its label ("" for an empty row) and the value of the working copy
// ("" for none); the difficulty is the running game's.
const char* settings_option_label(int16_t row);
const char* settings_option_value(int16_t row);

void open_settings_window(int16_t page);
// Cancelled: the copy is dropped. Otherwise it becomes the settings: the game area, the
// background sound and the creatures' difficulty follow, and the settings file is written; a
// file that cannot be written is reported in the log and the game goes on.
void close_settings_window(bool cancelled);
// code -1 with a point relative to the window; 100 Return, 101 Escape.
void click_settings_window(int16_t code, int16_t x, int16_t y);
// A key typed while the window is open (Return and Escape excepted): the waiting binding takes
// it with the modifier held, unless the combination is reserved (Shift+D, Control+O, S, Q).
void bind_pressed_key(int16_t kit_key);
void draw_settings_window(screen_rect origin);
