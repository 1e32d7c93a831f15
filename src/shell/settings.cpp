#include "shell/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "script/text_libraries.h"
#include "shell/keys.h"
#include "shell/startup.h"
#include "ui/message_log.h"
#include "ui/screen_overlays.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/party_record.h"

namespace {

// The per-game mark of medal n lives in the stuff-done flags from row 302 on.
constexpr int16_t kMedalFlagRow = 302;
constexpr int16_t kMedalTextLibrary = 2;
constexpr int16_t kMedalCaptionRadius = 6;

// Counts the non-zero flags of rows first..last, columns 0..columns-1.
int16_t count_set_flags(int16_t first, int16_t last, int16_t columns) {
  int16_t count = 0;
  for (int16_t row = first; row <= last; ++row)
    for (int16_t col = 0; col < columns; ++col)
      if (get_sdf(row, col) != 0) ++count;
  return count;
}

// Statistic n becomes at least value; a rise marks the settings changed.
void raise_stat(int16_t n, int32_t value) {
  if (value > g_settings.statistics[n]) {
    g_settings.statistics[n] = value;
    g_settings_dirty = 1;
  }
}

// How many of the character statistics first..last someone in the party has at 3 or more.
int16_t stats_known_by_party(int16_t first, int16_t last) {
  int16_t count = 0;
  for (int16_t stat = first; stat <= last; ++stat)
    if (party_best_stat(stat) >= 3) ++count;
  return count;
}

}  // namespace

void set_default_settings(settings_record& settings) {
  settings.version = 1;
  auto* bytes = reinterpret_cast<uint8_t*>(&settings);
  std::memset(bytes + 2, 0, offsetof(settings_record, binding_codes) - 2);
  settings.sound_volume = 2;
  settings.difficulty = 1;
  settings.random_value = static_cast<int16_t>(kit::rand_classic() % 10000 + 5000);
  settings.windowed = 1;
  const kit::DisplayMode screen = kit::current_display_mode();
  settings.screen_width = static_cast<int16_t>(screen.width);
  settings.screen_height = static_cast<int16_t>(screen.height);
  set_default_key_bindings(settings);
  std::memset(settings.medals, 0, sizeof settings.medals);
  std::memset(settings.statistics, 0, sizeof settings.statistics);
}

void load_settings() {
  if (read_settings_file(g_settings)) {
    use_defaults_where_unusable(g_settings);
    return;
  }
  delete_settings_file();
  set_default_settings(g_settings);
}

void use_defaults_where_unusable(settings_record& settings) {
  std::string fields;
  auto use_default = [&fields](int16_t& field, int16_t value, const char* name) {
    fields += (fields.empty() ? "" : ", ") + std::string(name) + " (" + std::to_string(field) + ")";
    field = value;
  };
  // An interface size outside 0..2 lays out no game area: a black title without buttons.
  if (settings.interface_size < 0 || settings.interface_size > 2)
    use_default(settings.interface_size, 0, "interface size");
  // Starting without the screen-size dialog in a size it never offers opens no usable window.
  if (settings.always_start_in_mode != 0 &&
      (settings.screen_width < kSmallestModeWidth || settings.screen_height < kSmallestModeHeight))
    use_default(settings.always_start_in_mode, 0, "start mode");
  if (fields.empty()) return;
  kit::report_problem("the settings file \"" + kit::display_path(settings_file_path()) +
                      "\" holds an unusable " + fields + "; the default is used");
}

bool read_settings_file(settings_record& settings) {
  const std::string path = settings_file_path();
  FILE* file = kit::open_regular_file(path);
  if (file == nullptr) {
    // The first start has no settings yet; anything but a file in its place (a folder, a pipe
    // that would never answer) is said and left alone.
    if (errno != ENOENT)
      kit::report_problem("the settings file \"" + kit::display_path(path) +
                          "\" is not a file that can be read (" + std::strerror(errno) +
                          "); the default settings are used");
    return false;
  }
  // Only the first record counts: anything after it is left alone, so a file that grew (by
  // another tool, or a longer record of a later version) keeps its medals and statistics.
  uint8_t buffer[kSettingsBytes];
  const size_t got = std::fread(buffer, 1, sizeof buffer, file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || got != static_cast<size_t>(kSettingsBytes)) {
    const std::string what = failed ? std::string("cannot be read")
                                    : "is too short (" + std::to_string(got) + " bytes)";
    kit::report_problem("the settings file \"" + kit::display_path(path) + "\" " + what +
                        "; the default settings are used");
    return false;
  }
  std::memcpy(&settings, buffer, sizeof settings);
  return true;
}

bool save_settings(settings_record& settings) {
  settings.version = 1;
  const std::string path = settings_file_path();
  std::string why;
  if (kit::replace_file(path, &settings, sizeof settings, why) == kit::ReplaceResult::kDone)
    return true;
  // The old file is still whole, and the settings are written again at the next occasion: an
  // unwritable file never ends the game in play. The player reads why in the log.
  const std::string reason = "\"" + kit::display_path(path) + "\": " + why;
  kit::report_problem("the settings file cannot be written (" + reason + "); the old one is kept");
  add_log_message("The settings could not be saved.", kLogRefusal);
  add_log_message_wrapped(reason, kLogRefusal);
  return false;
}

void delete_settings_file() { kit::remove_file(settings_file_path()); }

void award_medal(int16_t n) {
  if (n < 0 || n >= kMedals) {
    add_log_message("Error: Medal out of range.", kLogRefusal);
    return;
  }
  if (g_settings.medals[n] != 0) return;
  const int16_t row = static_cast<int16_t>(kMedalFlagRow + n / 30);
  const int16_t col = static_cast<int16_t>(n % 30);
  if (get_sdf(row, col) != 0) return;  // earned in this game before the settings were lost
  store_sdf(row, col, 1);
  g_settings.medals[n] = 1;

  char name[512];
  get_text_string(kMedalTextLibrary, static_cast<int16_t>(2 * n), name);
  char text[600];
  std::snprintf(text, sizeof text, "Medal Earned: %s", name);
  const int16_t pc = first_active_pc();
  if (pc >= 0)
    set_terrain_string(kMedalCaptionRadius, text, g_chars[pc].pos.tile_x, g_chars[pc].pos.tile_y);
  add_log_message(text, kLogNotice);
  save_settings(g_settings);
}

void check_medals() {
  if (no_active_pc()) return;
  const int16_t lowest = static_cast<int16_t>(g_party.difficulty + 1);
  if (g_party.medal_counter == 0 || g_party.medal_counter > lowest) g_party.medal_counter = lowest;

  if (count_set_flags(304, 304, 30) >= 15) award_medal(20);
  if (count_set_flags(305, 305, 10) >= 8) award_medal(21);
  if (get_sdf(309, 18) >= 5) award_medal(22);

  const uint8_t counter = get_sdf(190, 7);
  if (counter >= 12) award_medal(23);
  raise_stat(20, counter);

  const int16_t lore = count_set_flags(310, 317, 30);
  if (lore >= 60) award_medal(24);
  if (lore >= 150) award_medal(25);
  raise_stat(16, lore);

  const int16_t k = stats_known_by_party(40, 64);
  const int16_t l = stats_known_by_party(65, 89);
  if (k > 5) award_medal(26);
  if (k >= 10) award_medal(27);
  if (k >= 20) award_medal(28);
  if (l > 5) award_medal(29);
  if (l >= 10) award_medal(30);
  if (l >= 20) award_medal(31);

  const int16_t places = count_set_flags(290, 292, 30);
  if (places >= 50) award_medal(33);
  raise_stat(15, places);

  if (get_sdf(309, 25) >= 5) award_medal(32);

  if (g_settings_dirty) {
    g_settings_dirty = 0;
    save_settings(g_settings);
  }
}
