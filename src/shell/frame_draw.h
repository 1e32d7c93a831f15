// Frame composition.
#pragma once

#include <cstdint>

extern uint8_t g_cutscene_mode;  // a cutscene runs: the camera replaces the party as viewer
extern uint8_t g_cutscene_skip;  // the player asked to skip the running cutscene

// Draws the whole frame and presents it.
void draw_frame();
// Loads the interface pictures (start-up).
void load_interface_picts();
// Empties the sprite-sheet cache tables (start-up).
void clear_graphic_sheet_cache();
// Drops every cached graphic sheet (after a failed picture load).
void flush_graphic_sheets();

namespace kit {
class KGraphic;
}
// Loads a picture file with the recolour flags applied; true when the texture was made.
bool load_recoloured_picture(kit::KGraphic& picture, const char* path, bool high_quality,
                             bool alpha, int16_t recolour_flags);
