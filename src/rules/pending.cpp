// Stand-ins for rules pieces not written yet. Each does the least harmless thing.

// ---- Needed by the frame loop and the window slots (declared in shell/pending.h) ----
#include "shell/pending.h"

uint8_t g_abil_running = 0;
int16_t g_teleport_countdown = 0;
uint8_t g_walk_in_progress = 0;
int16_t g_move_preview_len = -1;
int16_t g_move_preview_target = -1;
location g_move_preview_tile = {-1, -1};
// Missing: the ability engine; there is nothing to reset.
void reset_abil_engine() {}
// Missing: combat pacing (something still moving or acting); never busy.
bool game_is_busy() { return false; }
