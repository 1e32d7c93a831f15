// A saved game's four files (packed as save_container.h describes) to the saved-game reader: a
// damaged, short or missing file must be refused with its message, and a save that passes the
// checks must become the running game without any read outside a table: the header as the
// load screen lists it, the world tables, the scripts made again by name, the journal, and the
// map memory restored into the place the save names.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/save_container.h"
#include "script/script_hosts.h"
#include "world/game_state.h"
#include "world/map_memory.h"
#include "world/save_files.h"
#include "world/saved_games.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Kept from run to run: a save is megabytes, and fresh buffers each run cost more than the
  // reading does.
  static saved_game_image* image = new saved_game_image;
  static uint8_t* scratch = new uint8_t[save_container::kMaxOutput];
  static save_file_set files;
  save_container::unpack_files(data, size, scratch, files);

  save_header_record listed;
  (void)parse_slot_header(files.bytes[kSaveHeader], listed);

  std::string error;
  if (!decode_saved_game(files, *image, error)) {
    if (error.rfind("Load Error: ", 0) != 0) __builtin_trap();
    return 0;
  }
  apply_saved_game(*image);
  g_game_mode = saved_game_mode(*image);
  if (g_game_mode == kModeOutdoors)
    restore_outdoor_map(0);
  else
    restore_town_map(g_party.cur_level);
  (void)is_square_remembered(g_party.cur_level, 63, 63);
  free_all_scripts();
  return 0;
}
