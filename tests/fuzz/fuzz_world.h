// The sample world for the fuzz targets that play: a private folder (HOME, a working folder and
// its "Quellan 3 Files" with the sample world's files linked and the scenario data file copied,
// so that a target may rewrite a town in it), started as the program starts it but with no
// window, and a saved game of the sample world to start every input from, so that a finding
// replays the same way alone as in a long run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/save_container.h"
#include "platform/platform.h"
#include "script/definition_parser.h"
#include "shell/camera.h"
#include "shell/frame_loop.h"
#include "shell/game_ticks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "ui/save_load_screen.h"
#include "ui/screen_layout.h"
#include "ui/window_slots.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/save_files.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/utilities.h"

namespace fuzz_world {

namespace fs = std::filesystem;

inline fs::path g_root;
inline save_file_set g_start_save;

inline void remove_private_folder() {
  std::error_code ec;
  fs::current_path(fs::temp_directory_path(), ec);
  fs::remove_all(g_root, ec);
}

inline std::vector<uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

inline fs::path data_folder() { return g_root / "run" / "Quellan 3 Files"; }

// Once per process: the private folder, the game's tables as the program starts them, the
// definitions of the sample world and the saved game every input starts from.
inline void start() {
  if (!g_root.empty()) return;
  std::string pattern = (fs::temp_directory_path() / "quellan-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  g_root = pattern;
  std::atexit(remove_private_folder);
  fs::create_directories(g_root / "home");
  fs::create_directories(data_folder());
  setenv("HOME", (g_root / "home").c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_DOCUMENTS_DIR");
  const fs::path sample = QUELLAN_SAMPLE_DATA_DIR;
  if (!fs::is_directory(sample)) {
    std::fprintf(stderr, "the sample world is not built: %s\n", sample.c_str());
    std::abort();
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(sample)) {
    const fs::path to = data_folder() / entry.path().filename();
    if (entry.path().filename() == kScenFileName)
      fs::copy_file(entry.path(), to);
    else
      fs::create_symlink(entry.path(), to);
  }
  // The game reads its data from the working folder: the fuzzer must be given its corpus
  // folders as absolute paths.
  fs::current_path(g_root / "run");

  kit::srand_classic(1);
  init_window_slots();
  init_folders();
  load_settings();
  init_timer_guards();
  init_trig_tables();
  init_message_log();
  init_screen_layouts();
  init_sounds();
  load_scen_data();
  if (g_quit_flag) std::abort();

  const std::vector<uint8_t> packed = read_bytes(
      fs::path(QUELLAN_SOURCE_DIR) / "tests/fuzz/corpus/saved_game/sample_world_town_save");
  static uint8_t* scratch = new uint8_t[save_container::kMaxOutput];
  save_container::unpack_files(packed.data(), packed.size(), scratch, g_start_save);
}

// The start of every input: the sample world's saved game made the running game, in free play.
inline void load_start_save() {
  static saved_game_image* image = new saved_game_image;
  std::string error;
  if (!decode_saved_game(g_start_save, *image, error)) {
    std::fprintf(stderr, "the starting save is refused: %s\n", error.c_str());
    std::abort();
  }
  make_saved_game_current(*image);
  g_cutscene_mode = 0;
  g_ui_state = kUiNone;
  g_quit_flag = 0;
  init_message_log();
  kit::srand_classic(1);
}

// Turns as the frame loop runs them while no key is pressed: the turn's flag set and the clock
// moved on, then the game's fixed steps in three frames, as many as the steps allow.
inline void play_turns(int turns) {
  for (int turn = 0; turn < turns; ++turn) {
    g_turn_passed = 1;
    for (int frame = 0; frame < 3; ++frame) {
      g_now_ms += 130;
      run_game_ticks();
    }
  }
}

// What no input may do to the game in play: end it.
inline void check_still_running() {
  if (g_quit_flag) {
    std::fprintf(stderr, "the game ended: %s\n", fatal_error_reason().c_str());
    __builtin_trap();
  }
}

}  // namespace fuzz_world
