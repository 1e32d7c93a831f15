// A town's placements read from the scenario data file: the party enters it and two turns are
// played. The input's first byte picks one of the sample world's towns (Haven, Brookmere or a
// battle zone), the entrance and the level; the rest, packed as save_container.h describes,
// replaces the town record from its preset items on (items, map objects, creature spawns,
// arrivals, entrances and exits, texts and the light) in the scenario file, so the maps stay the
// sample town's. Whatever those records hold, entering and playing must stay inside every table
// and must not end the game.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_world.h"
#include "fuzz/save_container.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"
#include "world/zones.h"

namespace {

constexpr int16_t kTowns[4] = {21, 20, 180, 190};
constexpr size_t kPlacements = offsetof(town_record, preset_items);
constexpr size_t kPlacementBytes = sizeof(town_record) - kPlacements;

// The sample world's own record of each town, read once.
town_record* g_sample_towns = nullptr;

std::FILE* open_scenario_file(const char* mode) {
  return std::fopen((fuzz_world::data_folder() / kScenFileName).c_str(), mode);
}

void read_sample_towns() {
  g_sample_towns = new town_record[4];
  std::FILE* f = open_scenario_file("rb");
  if (f == nullptr) std::abort();
  for (int i = 0; i < 4; ++i) {
    if (std::fseek(f, static_cast<long>(scen_town_offset(kTowns[i])), SEEK_SET) != 0 ||
        std::fread(&g_sample_towns[i], sizeof(town_record), 1, f) != 1)
      std::abort();
  }
  std::fclose(f);
}

void write_town(int16_t town, const town_record& record) {
  std::FILE* f = open_scenario_file("r+b");
  if (f == nullptr || std::fseek(f, static_cast<long>(scen_town_offset(town)), SEEK_SET) != 0 ||
      std::fwrite(&record, sizeof record, 1, f) != 1)
    std::abort();
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static town_record* record = new town_record;
  static uint8_t* scratch = new uint8_t[save_container::kMaxOutput];
  fuzz_world::start();
  if (g_sample_towns == nullptr) read_sample_towns();
  if (size == 0) return 0;

  const uint8_t control = data[0];
  const int choice = control & 3;
  const int16_t town = kTowns[choice];
  const int16_t entrance = static_cast<int16_t>((control >> 2) & 3);
  const int16_t level = static_cast<int16_t>((control >> 4) & 1);
  *record = g_sample_towns[choice];
  const size_t n = save_container::unpack_stream(data + 1, size - 1, scratch);
  std::memcpy(reinterpret_cast<uint8_t*>(record) + kPlacements, scratch,
              n < kPlacementBytes ? n : kPlacementBytes);
  write_town(town, *record);

  fuzz_world::load_start_save();
  enter_town(town, entrance, level);
  fuzz_world::check_still_running();
  fuzz_world::play_turns(2);
  fuzz_world::check_still_running();
  // The next input starts from the sample world again, also when it enters another town.
  write_town(town, g_sample_towns[choice]);
  return 0;
}
