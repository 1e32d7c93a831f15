// The loading screen drawn while a saved game is being loaded: one of five picture pairs filling
// the game area, a framed caption and a progress bar, presented at once.
#pragma once

#include <cstdint>

namespace kit {
class KGraphic;
}

// The two pictures of the pair chosen for this load; empty between loads.
extern kit::KGraphic* g_loading_pictures[2];

// Draws the loading screen with the progress (0..100) and the caption and presents the frame.
// The first call after free_loading_pictures chooses the picture pair.
void draw_loading_screen(int16_t progress, const char* caption);
// Deletes the two loading-screen pictures and empties their slots.
void free_loading_pictures();
