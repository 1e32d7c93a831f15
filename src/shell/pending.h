// Operations and state of the world and rules subsystems that the shell and the window slots
// need and that are not written yet. Each moves to its subsystem's own header when it lands.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

// World: party queries.
bool no_active_pc();

// Rules: the ability engine, teleport, combat pacing, the animated walk and the move preview.
extern uint8_t g_abil_running;
extern int16_t g_teleport_countdown;
extern uint8_t g_walk_in_progress;
void reset_abil_engine();
bool game_is_busy();

// Keys: the printable name of a binding's key code with its modifier prefix ("" for code 0),
// into text (at least 32 bytes).
void get_binding_name(int16_t code, char* text, int16_t modifier);

// World: sight and light, fields and map objects, as the map drawing reads them.
struct map_object_record;
int16_t get_tile_visibility(int32_t x, int32_t y);  // 0 unseen, 1 partly, 2 in view
int16_t get_tile_light(int32_t x, int32_t y);       // -6 dark .. 0 fully lit
bool box_is_visible(int16_t whole, const world_rect& box);
bool line_is_blocked(int16_t kind, int32_t offset_x, int32_t offset_y, int32_t x1, int32_t y1,
                     int32_t x2, int32_t y2);
void draw_square_fields(int16_t layer, int32_t x, int32_t y, screen_rect rect,
                        int16_t ground_mode, int16_t darken);
void draw_object(map_object_record& obj, int16_t highlight);

// Rules: the actor whose turn it is, enemies, aiming and the planned combat move.
extern int16_t g_cur_actor;
bool chars_are_enemies(int16_t a, int16_t b);
bool abil_affects_this_combat_loc(int32_t x, int32_t y);
void set_abil_target_loc(int32_t x, int32_t y);
