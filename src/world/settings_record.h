// The settings record: options, key bindings, medals and statistics that outlive single games,
// held in g_settings. The rules read the options and count the statistics here; the settings
// file and the medals are the shell's (shell/settings.h).
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSettingsBytes = 592;
inline constexpr int kBindings = 32;
inline constexpr int kMedals = 35;
inline constexpr int kStatistics = 30;

struct settings_record {
  int16_t version;               // 1 before every write
  int16_t sound_volume;          // 0 silent, 1 quiet, 2 full
  int16_t difficulty;            // 0..3
  int16_t always_start_in_mode;  // not 0: no screen-size dialog at start-up
  int16_t reserved_8;
  int16_t random_value;  // 5000..14999, unused
  int16_t reserved_12;
  int16_t cheat_codes_off;
  int16_t background_sounds_off;
  int16_t edge_scroll_speed;
  int16_t arrow_keys_scroll;
  int16_t screen_width;
  int16_t screen_height;
  int16_t windowed;
  int16_t graphics_level;  // 0 all, 1 partial, 2 minimum
  int16_t turn_order_option;
  int16_t minimum_graphics;
  int16_t keep_party_in_view;
  int16_t no_end_turn_warning;
  int16_t char_editing;
  int16_t interface_size;  // 0..2
  int16_t reserved_42[3];
  int16_t large_text;
  int16_t walk_animation;  // 0 animated walking, above 0 snap movement
  int16_t reserved_52[15];
  int16_t binding_codes[kBindings];
  int16_t reserved_146[3];
  int16_t sequence[17];  // 1, 2, ..., 17, unused
  uint8_t reserved_186[56];
  int16_t modifiers[kBindings];  // 0 none, 1 Shift, 2 Control, 3 Alt, 4 Control
  uint8_t reserved_306[96];
  int16_t medals[kMedals];  // 1 = earned
  int32_t statistics[kStatistics];
};
static_assert(sizeof(settings_record) == kSettingsBytes);
static_assert(offsetof(settings_record, always_start_in_mode) == 6);
static_assert(offsetof(settings_record, random_value) == 10);
static_assert(offsetof(settings_record, screen_width) == 22);
static_assert(offsetof(settings_record, screen_height) == 24);
static_assert(offsetof(settings_record, windowed) == 26);
static_assert(offsetof(settings_record, graphics_level) == 28);
static_assert(offsetof(settings_record, minimum_graphics) == 32);
static_assert(offsetof(settings_record, interface_size) == 40);
static_assert(offsetof(settings_record, large_text) == 48);
static_assert(offsetof(settings_record, walk_animation) == 50);
static_assert(offsetof(settings_record, binding_codes) == 82);
static_assert(offsetof(settings_record, sequence) == 152);
static_assert(offsetof(settings_record, modifiers) == 242);
static_assert(offsetof(settings_record, medals) == 402);
static_assert(offsetof(settings_record, statistics) == 472);

extern settings_record g_settings;
extern uint8_t g_settings_dirty;  // a statistic rose since the last write

// Statistic n += amount; an amount of 0 or more marks the settings changed.
void add_stat(int16_t n, int32_t amount);

// Statistics the program itself keeps.
inline constexpr int16_t kStatPartyDeaths = 18;
// The statistic counting completed quests.
inline constexpr int16_t kStatQuestsCompleted = 21;
