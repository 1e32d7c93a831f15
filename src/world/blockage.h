// The obstacle indexes and walk maps of the loaded area. Whether a box can stand somewhere is
// decided against an index of blocking rectangles (one index for sight, one for movement; 18 x
// 18 cells of 8 x 8 squares, up to 100 rectangles a cell, each stored in the cell of its
// top-left corner), and three byte maps over the 144 x 144 squares of the loaded area hold per
// square a blocked flag, occupancy bits and the steps that heights forbid. Changes during play
// mark a dirty rectangle; the next game tick rebuilds the union once.
#pragma once

#include <cstdint>
#include <span>

#include "world/geometry.h"

inline constexpr int kBlockCells = 18;     // cells per side
inline constexpr int kCellSquares = 8;     // squares per cell side
inline constexpr int kCellRects = 100;     // rectangles per cell
inline constexpr int kWalkMapSize = 144;   // squares per side of the walk maps

// Occupancy bits.
inline constexpr uint8_t kOccBlocked = 1;
inline constexpr uint8_t kOccFriend = 2;      // a creature of the party's side stands here
inline constexpr uint8_t kOccHostile = 4;
inline constexpr uint8_t kOccNeutral = 8;
inline constexpr uint8_t kOccNearFriend = 16;  // next to a creature of the party's side
inline constexpr uint8_t kOccNearFoe = 32;     // next to a creature against it

// Blockage kinds of floors, terrains and object types.
inline constexpr int16_t kBlocksSight = 1;
inline constexpr int16_t kBlocksMove = 2;

// A free entry has all four fields -1; the first entry with a negative right ends a cell.
extern world_rect g_sight_index[kBlockCells][kBlockCells][kCellRects];
extern world_rect g_move_index[kBlockCells][kBlockCells][kCellRects];
// Index x x 144 + y over squares relative to the loaded area.
extern uint8_t g_blocked_map[kWalkMapSize * kWalkMapSize];
extern uint8_t g_occupancy_map[kWalkMapSize * kWalkMapSize];
extern uint8_t g_edge_block_map[kWalkMapSize * kWalkMapSize];  // bit d: step in direction d barred
extern uint8_t g_blockage_dirty;
extern world_rect g_blockage_dirty_rect;

// Every entry of both indexes free; the three walk maps all 0.
void clear_blockage();
// Grows the dirty rectangle (world units) to take in this one.
void mark_blockage_dirty(int32_t top, int32_t left, int32_t bottom, int32_t right);
// Rebuilds the dirty rectangle when one is marked, and clears the mark.
void update_dirty_blockage();
// The cell of a square (outdoors relative to the window's origin); may lie outside 0..17.
location blockage_cell_of(int32_t x, int32_t y);
// The walk-map square of a square (outdoors relative to the window's origin).
location walk_map_square(int32_t x, int32_t y);
// Writes the rectangle into the first free entry of its top-left cell, in the sight and/or
// the movement index; a full cell or a cell outside the grid takes nothing.
void add_blockage_rect(bool to_sight, bool to_move, const world_rect& r);
// Rebuild the indexes and walk maps for the squares under a world rectangle, widened to cells.
void rebuild_outdoor_blockage(const world_rect& r);
void rebuild_town_blockage(const world_rect& r);
// After the outdoor window moved one section (direction as shift_outdoor_world: 0 north, 1 west,
// 2 south, 3 east; the origin already moved): moves what the window keeps and rebuilds only the
// new line of sections and the cells and steps at its seam and at the far edge, for the same
// indexes and walk maps a whole rebuild makes. vacated: the squares of groups the shift removed.
void shift_outdoor_blockage(int16_t direction, std::span<const location> vacated);
// Rebuild the walk maps over a square rectangle (see the .cpp for which ends are included).
void rebuild_outdoor_walk_maps(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void rebuild_town_walk_maps(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Occupancy byte and blocked flag of a walk-map square to 0; nothing outside 0..143.
void clear_tile_occupancy(int32_t x, int32_t y);
// Outside 0..143 false; with which set: any of occupancy bits 0..3; else the blocked flag.
bool get_tile_occupancy(int32_t x, int32_t y, bool which);
// True when nothing blocks movement in the world box; creatures (and outdoor groups) count
// when count_creatures is set. blocker (may be null) receives who or what blocked, else -1.
bool box_is_clear(int16_t* blocker, int16_t count_creatures, const world_rect& box);
// Not box_is_clear of the square's central box (64..192 within the square on both axes).
bool tile_is_blocked(int16_t count_creatures, int32_t x, int32_t y);
bool tile_is_blocked_xy(int32_t x, int32_t y, int16_t count_creatures);
