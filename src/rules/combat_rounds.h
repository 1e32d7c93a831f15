// Combat rounds, turn order and action points, and the busy tests that pace the game.
#pragma once

#include <cstdint>

// The character whose turn it is, -1 none.
extern int16_t g_cur_actor;
// One combat frame.
void run_combat_frame();
// Something still moves or acts: the game waits before the next order.
bool game_is_busy();
// Anything moves or acts.
bool anything_is_moving();
// A creature the party can see is moving.
bool visible_thing_is_moving();
// In combat, whether another character must finish first (logs why); false outside combat.
bool others_still_acting();
// No party member animates or has an action; always true in combat.
bool party_is_idle();
// Re-centres the map view on party member 0..7 when it is out of view.
void center_view_on_pc(int16_t slot);
