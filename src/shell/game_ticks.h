// Fixed-step game ticks and turns.
#pragma once

#include <cstdint>

extern uint8_t g_drawn_since_step;  // cleared by every drawn frame; paces snap movement

// Runs the due 32 ms and 16 ms game steps and the turn processing.
void run_game_ticks();
