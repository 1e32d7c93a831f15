// Terrain drawing and picking: the ground of the map view, drawn tile by tile around the
// camera before anything that stands on it, and the half-resolution pick buffer that maps
// every screen point back to the tile drawn there.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

// Draws every tile of the drawing square around the camera; on frames after the camera moved
// or a redraw was asked for, rebuilds the pick buffer and the wall-shape cache too.
void draw_terrain();
// Draws one tile into box (its 64 x 44 box before the height raise); with pick, writes it into
// the pick buffer. redraw (a tile drawn again in depth order) keeps the box as given and
// leaves out the flat terrain pieces.
void draw_tile(int32_t x, int32_t y, screen_rect box, bool pick, bool redraw);
// The 64 x 44 box of tile (x, y) at height level g_view_ref_height.
screen_rect terrain_tile_box(int32_t x, int32_t y);
// The first and second wall-terrain styles and their colour adjustments of the zone at tile
// (x, y); false outdoors when no loaded section holds it.
bool zone_wall_terrain_styles(int32_t x, int32_t y, const int16_t*& styles, const int16_t*& colours);
// The beam direction byte (0 none, 1 north-south, 2 west-east, 3 both) of town square (x, y);
// 0 off the level.
uint8_t beam_byte_at(int32_t x, int32_t y);
// The cell of a beam piece (an emitter, or with receiver a receiver) by the sides its beams
// run to: 4 or 5 both ways, else 2 or 1 west and north (south for a receiver), else 0 or 3.
// False, cell kept, when no beam leaves it.
bool beam_piece_cell(int32_t x, int32_t y, bool receiver, int16_t& cell);
// The colour offsets of a picture lit on tile (x, y): twice the tile's light in each channel,
// plus the light tint of the party's level in a town.
void tile_light_tint(int32_t x, int32_t y, int16_t& r, int16_t& g, int16_t& b);
// Half-size of the drawing square for the current game area (at most 28).
int16_t terrain_draw_radius();
// Shape class 0..14 of a wall tile by its neighbours; -1 when the tile has no wall bit in the
// layer (or, at reduced graphics, when no class fits).
int16_t get_wall_shape(int32_t x, int16_t layer, int32_t y);
// The tile's wall byte has bit (1 << layer); off the map and in unloaded sections: set;
// layers above 7: not set.
bool tile_has_wall_bit(int32_t x, int32_t y, int16_t layer);
// Shadow pieces laid on a tile next to higher unseen tiles; side 0 or 1.
void draw_cliff_shadows(int32_t x, int32_t y, int16_t side, screen_rect box);
// The combat grid mark on one tile.
void draw_combat_grid_cell(screen_rect box, int32_t x, int32_t y);
// Pick-buffer writes of tile (x, y): its diamond, or wall mask 0..15, at the box's top-left.
void write_pick_diamond(screen_rect box, int32_t x, int32_t y);
void write_pick_mask(int16_t mask, screen_rect box, int32_t x, int32_t y);
