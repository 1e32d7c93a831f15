// Reading the scenario data file and the defaults of its records.
#include "world/scenario_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "world/definition_records.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/session_state.h"

// Holds the zone records in memory and fills them from fixed offsets in the scenario file. A town
// or section number outside the file's range gives a default record without touching the file.
// Otherwise read_record copies the bytes straight into the struct, and end_record_texts then
// closes the texts of a town or section so that they can be used as strings. The helpers at the
// end only look at records already in memory.
scen_data g_scen_header;
outdoor_section_record g_outdoor_sections[kOutdoorWindowSlots];
town_record g_town;
town_record g_pristine_town;

namespace {

// Reads one record of size bytes at offset; a file that cannot be opened or a short read is
// fatal (the main loop then ends the program).
void read_record(int64_t offset, void* record, size_t size) {
  const std::string path = std::string(g_data_folder) + kScenFileName;
  std::FILE* file = kit::open_file(path, "rb");
  if (file == nullptr) {
    // The record keeps its earlier contents on this path, as nothing has been read into it.
    fatal_file_error("cannot open the scenario file", path, std::strerror(errno));
    return;
  }
  seek_scen_file(1, file, offset);
  // An element size of 1 makes fread count bytes, so even one missing byte is noticed. A seek past
  // the end of the file also shows up here, as a read of 0 bytes.
  if (std::fread(record, 1, size, file) != size)
    fatal_file_error("the scenario file is too short or cannot be read", path,
                     "a record of " + std::to_string(size) + " bytes at byte " +
                         std::to_string(offset) + " is missing");
  std::fclose(file);
}

template <size_t N>
void end_text(char (&text)[N]) {
  // A shorter text is unchanged, as its own terminator comes first; one that fills all 26 bytes of
  // a town name is cut to 25 characters.
  text[N - 1] = 0;
}
template <size_t M, size_t N>
void end_texts(char (&texts)[M][N]) {
  for (auto& t : texts) end_text(t);
}

}  // namespace

// Covers every char array of the town, its levels, objects and spawns; preset items hold no text.
// A text field added to these records needs its line here.
void end_record_texts(town_record& t) {
  end_text(t.name);
  end_text(t.script_name);
  for (town_level& l : t.levels) {
    end_texts(l.info_texts);
    end_texts(l.sign_texts);
    end_texts(l.loc_texts);
    end_texts(l.named_place_names);
  }
  for (auto& p : t.preset_objects) end_text(p.script_name);
  for (auto& s : t.spawns) end_text(s.script_name);
}

void end_record_texts(outdoor_section_record& s) {
  end_text(s.name);
  end_text(s.script_name);
  end_texts(s.sign_texts);
  end_texts(s.info_texts);
  end_texts(s.loc_texts);
  end_texts(s.named_place_names);
}

// ---- Reading --------------------------------------------------------------------------------

void seek_scen_file(int16_t mode, std::FILE* file, int64_t offset) {
  int whence;
  switch (mode) {
    case 1: whence = SEEK_SET; break;
    case 2: whence = SEEK_END; break;
    case 3: whence = SEEK_CUR; break;
    // Leaves before whence is used, since no value was assigned to it.
    default: return;
  }
  // The cast loses nothing for this file: its largest offset, 28205692, fits a 32-bit long.
  std::fseek(file, static_cast<long>(offset), whence);  // a failed positioning is not detected
}

void read_scen_header() { read_record(0, &g_scen_header, sizeof g_scen_header); }

void read_scen_town(int16_t mode, int16_t town) {
  // A negative number would seek before the first town: treated like a number past the last.
  if (town < 0 || town >= kScenTownCount) {
    // Resets the live town whatever the mode; the pristine copy stays as it was.
    init_town_record(g_town);
    return;
  }
  town_record& target = mode == 0 ? g_town : g_pristine_town;
  // Town 3, for example, is read at 2369692 + 3 x 129180 = 2757232.
  read_record(scen_town_offset(town), &target, sizeof target);
  end_record_texts(target);
  if (mode != 1) return;
  for (int level = 0; level < 2; ++level) {
    const town_level& from = g_pristine_town.levels[level];
    town_level& to = g_town.levels[level];
    // The live town's spawns, preset items, special rectangles and texts are not copied, so they
    // keep their current state.
    std::memcpy(to.wall_bits, from.wall_bits, sizeof to.wall_bits);
    std::memcpy(to.floor, from.floor, sizeof to.floor);
    std::memcpy(to.light, from.light, sizeof to.light);
    std::memcpy(to.height, from.height, sizeof to.height);
    std::memcpy(to.terrain, from.terrain, sizeof to.terrain);
  }
  std::memcpy(g_town.preset_objects, g_pristine_town.preset_objects, sizeof g_town.preset_objects);
}

void read_scen_section(int32_t sx, int32_t sy, int32_t column, int32_t row) {
  // Checked before the slot is formed, because column x 3 + row alone would let (0, 5) pass as
  // slot 5, which belongs to (1, 2).
  if (column < 0 || column > 2 || row < 0 || row > 2) return;
  outdoor_section_record& slot = g_outdoor_sections[column * 3 + row];
  if (sx < 0 || sx >= kScenSectionsX || sy < 0 || sy >= kScenSectionsY) {
    reset_outdoor_section(slot);
    return;
  }
  // Section (4, 2) is number 4 + 9 x 2 = 22, at byte 172 + 22 x 26328 = 579388.
  read_record(scen_section_offset(sx, sy), &slot, sizeof slot);
  end_record_texts(slot);
}

// ---- Helpers --------------------------------------------------------------------------------

outdoor_section_record* window_section(int32_t column, int32_t row) {
  if (column < 0 || column > 2 || row < 0 || row > 2) return nullptr;
  outdoor_section_record& slot = g_outdoor_sections[column * 3 + row];
  return slot.section_x < 0 ? nullptr : &slot;
}

bool town_is_empty(const town_record& town) {
  // The comparison includes the terminator, so a town called "New Zone 2" is not empty.
  return std::strncmp(town.name, kEmptyZoneName, sizeof town.name) == 0;
}

int16_t group_max_creature_level(const encounter_record& encounter) {
  // Starting at 0 gives the answer for a group without a usable main type and keeps negative
  // levels out. Counts and extra types play no part: main types of levels 3 and 8 give 8, however
  // many there are of each.
  int16_t best = 0;
  for (int16_t type : encounter.main_types) {
    // Types past the creature table name no creature.
    if (type <= 0 || type >= kNumCreatureDefs) continue;
    best = std::max(best, g_creature_defs[type].base_level);
  }
  return best;
}

KEEP_SESSION_STATE(g_outdoor_sections, g_pristine_town, g_town);
KEEP_LOADED_STATE(g_scen_header);
