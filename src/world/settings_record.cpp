/*
 * Holds the settings record, counts its statistics and registers both globals among the loaded
 * state.
 */
#include "world/settings_record.h"
#include "world/session_state.h"

settings_record g_settings{};
uint8_t g_settings_dirty = 0;

void add_stat(int16_t n, int32_t amount) {
  if (n < 0 || n >= kStatistics) return;
  g_settings.statistics[n] += amount;
  if (amount >= 0) g_settings_dirty = 1;
}

KEEP_LOADED_STATE(g_settings, g_settings_dirty);
