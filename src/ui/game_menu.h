// The game menu: the pause menu of free play, a medium panel with the game's title and ten
// stacked buttons (back to the game, save, load, settings, keyboard, instructions, back to the
// title, quit). Every button closes the menu before it acts.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// Opens the menu from free play only (UI state 0 in a game mode); the saved-game thumbnail is
// taken first, while the map is still uncovered.
void open_game_menu();
void close_game_menu();
// code -1 with a point relative to the panel; 100 + i presses button i (Escape sends 100).
void click_game_menu(int16_t code, int16_t x, int16_t y);
void draw_game_menu(screen_rect origin);
