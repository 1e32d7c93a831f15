// The text-entry dialog: a prompt, a one-line text field and OK and Cancel. It renames a party
// member, takes a count for part of a stack of items, or runs a typed command. It lies over
// free play, the inventory or the party window and gives the UI state back when it closes.
#pragma once

#include <cstdint>

#include "ui/text_field.h"
#include "world/geometry.h"  // screen_rect

// Text-entry types.
inline constexpr int16_t kEntryRename = 1;
inline constexpr int16_t kEntryCommand = 2;
inline constexpr int16_t kEntryTakeCount = 3;
inline constexpr int16_t kEntrySellCount = 4;

// Longest texts: a typed command, anything else.
inline constexpr int16_t kCommandMaxLength = 18;
inline constexpr int16_t kEntryMaxLength = 14;

extern int16_t g_text_entry_type;
extern text_field_record g_text_entry_field;
// The party slot whose name the rename edits (set by the party window).
extern int16_t g_rename_char;
// The stack a count is asked for: its size and its pack slot (of g_inventory_char).
extern int16_t g_count_max;
extern int16_t g_count_slot;

// slot: the pack slot for the count types. Refused unless the game is in free play or the
// inventory or the party window is open.
void open_text_entry_dialog(int16_t slot, int16_t return_state, int16_t type);
void close_text_entry_dialog();
// code -1 with a point relative to the dialog, 100 Return, 101 Escape.
void click_text_entry_dialog(int16_t code, int16_t x, int16_t y);
void draw_text_entry_dialog(screen_rect origin);
