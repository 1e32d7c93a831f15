// Operations and state of the world and rules subsystems that the shell and the window slots
// need and that are not written yet. Each moves to its subsystem's own header when it lands.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // location

struct town_record;

// World: the current town, party queries and the screen-to-map projection.
extern town_record g_town;
bool no_active_pc();
location screen_to_world(int16_t sx, int16_t sy);

// Rules: the ability engine, teleport, combat pacing, the animated walk and the move preview.
extern uint8_t g_abil_running;
extern int16_t g_teleport_countdown;
extern uint8_t g_walk_in_progress;
extern int16_t g_move_preview_len;
extern int16_t g_move_preview_target;
extern location g_move_preview_tile;
void reset_abil_engine();
bool game_is_busy();
