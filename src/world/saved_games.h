// Saved games.
#pragma once

#include <cstdint>

#include "world/folders.h"  // kSaveSlots

// Deletes the two loading-screen pictures and empties their slots.
void free_loading_pictures();

// The header of the game in play, its thumbnail, and writing slot 0..19.
void fill_save_header();
void capture_save_thumbnail();
bool save_game(int16_t slot, const char* name);

// The quicksave into slot 18 ("Quicksave: Done.").
void quicksave();
// The headers of the 20 slots; null for an empty slot.
struct save_header_record;
extern save_header_record* g_save_slot_headers[kSaveSlots];
// Reads the header file of every slot into g_save_slot_headers.
void read_save_slot_headers();
