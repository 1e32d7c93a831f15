// A saved game's four files (packed as save_container.h describes) loaded the way the load
// screen loads one, then played for three turns in the sample world: a save the checks refuse
// must say so with its message, and one they pass must become a game that plays on, whatever
// its party, creatures, objects, scripts and combat turn hold, without any read outside a table
// and without ending the game.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_world.h"
#include "fuzz/save_container.h"
#include "ui/save_load_screen.h"
#include "world/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static saved_game_image* image = new saved_game_image;
  static uint8_t* scratch = new uint8_t[save_container::kMaxOutput];
  static save_file_set files;
  fuzz_world::start();
  fuzz_world::load_start_save();

  save_container::unpack_files(data, size, scratch, files);
  std::string error;
  if (!decode_saved_game(files, *image, error)) {
    if (error.rfind("Load Error: ", 0) != 0) __builtin_trap();
    return 0;
  }
  make_saved_game_current(*image);
  fuzz_world::check_still_running();
  fuzz_world::play_turns(3);
  fuzz_world::check_still_running();
  return 0;
}
