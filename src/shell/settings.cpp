#include "shell/settings.h"

#include <cstring>

#include "platform/platform.h"
#include "shell/keys.h"

settings_record g_settings{};
uint8_t g_settings_dirty = 0;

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
  if (read_settings_file(g_settings)) return;
  delete_settings_file();
  set_default_settings(g_settings);
}
