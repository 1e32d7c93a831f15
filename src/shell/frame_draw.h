// Frame composition: one draw_frame call draws and presents everything the player sees (the
// camera it looks through is shell/camera.h).
#pragma once

#include <cstdint>
#include <vector>

#include "shell/camera.h"
#include "shell/sprite_cache.h"  // flush_graphic_sheets, load_recoloured_picture (start-up)
#include "world/geometry.h"      // location, screen_rect
#include "world/view_state.h"

namespace kit {
class KGraphic;
}

extern uint8_t g_cutscene_skip;  // the player asked to skip the running cutscene

// The thing under the pointer and the screen shake: g_hover_who, g_shake_offset
// (world/view_state.h).

// Pictures that live for the whole run, by picture number 0..kPictureSlots-1 (the interface
// pictures and those the screens keep).
inline constexpr int16_t kPictureSlots = 300;
extern kit::KGraphic* g_picture_slots[kPictureSlots];

// Draws the whole frame and presents it.
void draw_frame();
// The map view of game modes 10, 11 and 15: terrain, instances, the hovered thing on top.
void draw_world();
// Markers at the game area's edge toward hostile creatures outside it; the hovered creature's
// labels.
void draw_offscreen_markers();
// Screen rectangle of a creature-sized box on tile (x, y).
screen_rect tile_screen_box(int32_t x, int32_t y);
// Loads the interface pictures (start-up); false when an essential one failed.
bool load_interface_picts();
// The pictures load_interface_picts loads, in its order.
std::vector<int16_t> interface_pict_numbers();
