// Saved games.
#pragma once

#include <cstdint>

// Deletes the two loading-screen pictures and empties their slots.
void free_loading_pictures();

// The header of the game in play, its thumbnail, and writing slot 0..19.
void fill_save_header();
void capture_save_thumbnail();
bool save_game(int16_t slot, const char* name);
