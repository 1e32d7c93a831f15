// The depth-sorted list of what the frame draws: everything standing on the map (characters,
// missiles, map objects, floor items, spot effects, effect records, outdoor groups and the
// terrain pieces with a footprint), rebuilt whenever the game ticks moved the world and drawn
// back to front every frame, ending with the glows of objects and the party's light circle.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // world_rect, screen_rect

inline constexpr int kInstanceSlots = 1300;

// What an entry draws, by its code: the base plus the slot (terrain pieces: plus tile x x 1000
// plus tile y).
inline constexpr int32_t kInstanceChar = 7000;
inline constexpr int32_t kInstanceMissile = 8000;
inline constexpr int32_t kInstanceObject = 9000;
inline constexpr int32_t kInstanceFloorItem = 11000;
inline constexpr int32_t kInstanceSpotEffect = 13000;
inline constexpr int32_t kInstanceEffect = 14000;
inline constexpr int32_t kInstanceGroup = 15000;
inline constexpr int32_t kInstanceTerrain = 20000;

// Layers within a tile: standing things at 49, flat things below, texts on top.
inline constexpr int32_t kLayerStanding = 49;

struct instance_entry {
  int32_t code;  // -1 free
  int32_t key;   // tile x x 100000 + tile y x 100 + layer
  world_rect box;
};

extern instance_entry g_instances[kInstanceSlots];
extern int16_t g_instance_count;
// Set when a build overflowed the list; spot effects other than kind 2 stay out of later lists
// until the next sheet purge clears it.
extern uint8_t g_instance_list_crowded;

// Places every drawable's screen rectangle, fills and sorts the list.
void build_instance_list();
// True when entry b (later in the list) must be drawn before entry a although their keys are
// equal.
bool instances_tie_break(int16_t a, int16_t b);
// Sorts the first count entries by key with the tie-break; stops after 140,000 swaps. The
// number of swaps made.
int32_t sort_instances(int16_t count);
// Draws the list in depth order, then the floating texts, then the glows.
void draw_instances();
// The terrain picture standing on tile (x, y).
void draw_terrain_piece(int32_t x, int32_t y);
// The light glows of map objects and the party's light circle (nothing outdoors).
void draw_glows();
// Glow picture kind 0..9 of picture 135 at the alpha, tinted by (r, g, b), centred on rect.
// Nothing above graphics level 0.
void draw_halo(int16_t kind, float alpha, int16_t r, int16_t g, int16_t b, screen_rect rect);
