#include "world/game_state.h"

int16_t g_game_mode = kModeTitle;
int16_t g_ui_state = kUiNone;
int16_t g_return_ui_state = kUiNone;

uint32_t g_now_ms = 0;
uint8_t g_end_nested_loop = 0;
uint8_t g_loop_running = 0;
uint8_t g_quit_flag = 0;
