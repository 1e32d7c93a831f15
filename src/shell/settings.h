// The settings record: options, key bindings, medals and statistics that outlive single games,
// held in g_settings and stored whole as "Quellan3Settings.dat".
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kSettingsBytes = 592;
inline constexpr int kBindings = 32;
inline constexpr int kMedals = 35;
inline constexpr int kStatistics = 30;

struct settings_record {
  int16_t version;                // 1 before every write
  int16_t sound_volume;           // 0 silent, 1 quiet, 2 full
  int16_t difficulty;             // 0..3
  int16_t always_start_in_mode;   // not 0: no screen-size dialog at start-up
  int16_t reserved_8;
  int16_t random_value;           // 5000..14999, unused
  int16_t reserved_12;
  int16_t cheat_codes_off;
  int16_t background_sounds_off;
  int16_t edge_scroll_speed;
  int16_t arrow_keys_scroll;
  int16_t screen_width;
  int16_t screen_height;
  int16_t windowed;
  int16_t graphics_level;         // 0 all, 1 partial, 2 minimum
  int16_t turn_order_option;
  int16_t minimum_graphics;
  int16_t keep_party_in_view;
  int16_t no_end_turn_warning;
  int16_t char_editing;
  int16_t interface_size;         // 0..2
  int16_t reserved_42[3];
  int16_t large_text;
  int16_t walk_animation;         // 0 animated walking, above 0 snap movement
  int16_t reserved_52[15];
  int16_t binding_codes[kBindings];
  int16_t reserved_146[3];
  int16_t sequence[17];           // 1, 2, ..., 17, unused
  uint8_t reserved_186[56];
  int16_t modifiers[kBindings];   // 0 none, 1 Shift, 2 Control, 3 Alt, 4 Control
  uint8_t reserved_306[96];
  int16_t medals[kMedals];        // 1 = earned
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

// Reads the settings file, or deletes it and sets the defaults (start-up); fields read that
// would leave the game unusable take their defaults (use_defaults_where_unusable).
void load_settings();
// An interface size outside 0..2, and a start without the screen-size dialog in a size the
// dialog never offers, take their defaults; one line on standard error names them.
void use_defaults_where_unusable(settings_record& settings);
// The defaults of a fresh settings record (the bytes +190..+401 are left as they are).
void set_default_settings(settings_record& settings);

// The file itself: beside the saved-game folders, else in the data folder.
// True when the file held exactly one record, which is then copied into settings. A missing
// file answers false quietly; a short, long or unreadable one, or anything but a file in its
// place, answers false with a line on standard error, and settings is left untouched.
bool read_settings_file(settings_record& settings);
// Sets the version to 1 and writes the record whole beside the old file, then moves it into
// place, so an interrupted write leaves the old settings. A file that cannot be made or
// written keeps the old one and the game goes on: "The settings could not be saved." and the
// file with the system's reason go to the log (and standard error); false then.
bool save_settings(settings_record& settings);
// Removes the settings file (never a folder of its name).
void delete_settings_file();

// Statistic n += amount; an amount of 0 or more marks the settings changed.
void add_stat(int16_t n, int32_t amount);
// Medal n 0..34, once per settings file and once per game: the caption, the log line and a
// write of the settings file.
void award_medal(int16_t n);
// The medals and statistics that follow from the game's flags (once per turn).
void check_medals();

// Statistics the program itself keeps.
inline constexpr int16_t kStatPartyDeaths = 18;
// The statistic counting completed quests.
inline constexpr int16_t kStatQuestsCompleted = 21;
