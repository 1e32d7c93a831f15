#include "world/game_state.h"
#include "world/session_state.h"

int16_t g_game_mode = kModeTitle;
int16_t g_ui_state = kUiNone;
int16_t g_return_ui_state = kUiNone;

uint32_t g_now_ms = 0;
uint8_t g_end_nested_loop = 0;
uint8_t g_loop_running = 0;
uint8_t g_quit_flag = 0;

deliverable g_deliverable = kDeliverableGL;
int16_t g_active_char = -1;
uint8_t g_turn_passed = 0;
uint8_t g_end_turn_armed = 0;

KEEP_SESSION_STATE(g_active_char, g_end_nested_loop, g_end_turn_armed, g_game_mode, g_now_ms,
                   g_return_ui_state, g_turn_passed, g_ui_state);
// Which program runs, and the loop that runs it: the way back to the title happens inside it.
KEEP_RUN_STATE(g_deliverable, g_loop_running, g_quit_flag);
