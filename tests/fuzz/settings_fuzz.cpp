// Arbitrary bytes as the settings file: reading must refuse every file that is not one record
// and keep going on defaults, and whatever a 592-byte file holds must be safe for every reader
// of the settings (the game area, the sound layer, the key bindings and their names).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/platform.h"
#include "shell/game_area.h"
#include "shell/key_commands.h"
#include "shell/keys.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "world/folders.h"
#include "world/game_state.h"

namespace {

char g_private_folder[] = "/tmp/quellan-settings-fuzz-XXXXXX";

void remove_private_folder() {
  kit::remove_file(settings_file_path());
  rmdir(g_private_folder);
}

// The settings file goes into a folder of its own, never into the folder the fuzzer runs in.
void use_private_folder() {
  if (mkdtemp(g_private_folder) == nullptr) std::abort();
  std::snprintf(g_data_folder, sizeof g_data_folder, "%s/", g_private_folder);
  g_save_root_ok = 0;
  std::atexit(remove_private_folder);
}

void write_settings_file(const uint8_t* data, size_t size) {
  FILE* f = kit::open_file(settings_file_path(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    started = true;
    use_private_folder();
    init_sounds();
  }
  write_settings_file(data, size);
  load_settings();
  if (g_quit_flag) std::abort();  // reading never ends the game

  // The readers of the options.
  for (int16_t width : {1000, 1920}) {
    g_window_rect = {0, 0, static_cast<int16_t>(width * 3 / 4), width};
    layout_game_area();
  }
  g_game_mode = kModeTown;
  play_sound(3, 255);
  update_background_sound();

  // The bindings: names of every stored code and modifier, and what every key would do with
  // them in free play, on a screen and on the title screen.
  char name[kBindingNameBytes];
  for (int i = 0; i < kBindings; ++i) {
    get_binding_name(g_settings.binding_codes[i], name, g_settings.modifiers[i]);
    if (std::strlen(name) >= kBindingNameBytes) std::abort();
  }
  key_step steps[kMaxKeySteps];
  for (int16_t mode : {kModeTown, kModeTitle}) {
    for (int16_t ui : {kUiNone, kUiInventory}) {
      g_game_mode = mode;
      g_ui_state = ui;
      for (int16_t code = 0; code <= kit_key::kNone; ++code)
        if (key_command_steps(code, steps) > kMaxKeySteps) std::abort();
    }
  }
  return 0;
}
