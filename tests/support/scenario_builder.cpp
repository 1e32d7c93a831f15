/*
 * Builds scenario files and loaded zones out of default records. A section or town is made on
 * first request and kept by number, so a later request returns the same record with its changes.
 * write() lays the header, sections and towns end to end in one buffer, fills the gaps with
 * defaults, cuts the buffer if asked and only then touches the disk. The blank-zone functions use
 * no file: they reset the game's globals directly.
 */
#include "support/scenario_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "script/definitions.h"
#include "world/blockage.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace qtest {

outdoor_section_record& ScenarioBuilder::section(int x, int y) {
  // x runs fastest, so (3, 2) gets the number 3 + 2 * kScenSectionsX. write() takes the same
  // number apart again with % and /, so both must keep this order.
  auto& slot = sections_[x + kScenSectionsX * y];
  if (!slot) {
    slot = std::make_unique<outdoor_section_record>();
    reset_outdoor_section(*slot);
    slot->section_x = x;
    slot->section_y = y;
  }
  return *slot;
}

town_record& ScenarioBuilder::town(int t) {
  auto& slot = towns_[t];
  if (!slot) {
    slot = std::make_unique<town_record>();
    init_town_record(*slot);
    slot->town_number = static_cast<int16_t>(t);
  }
  return *slot;
}

void ScenarioBuilder::write(const std::filesystem::path& data_dir, int64_t cut_at) const {
  std::vector<uint8_t> bytes;
  auto append = [&bytes](const void* record, size_t size) {
    const auto* p = static_cast<const uint8_t*>(record);
    bytes.insert(bytes.end(), p, p + size);
  };
  scen_data header;
  reset_scen_header(header);
  append(&header, sizeof header);
  auto filler = std::make_unique<outdoor_section_record>();
  for (int i = 0; i < kScenSectionCount; ++i) {
    auto it = sections_.find(i);
    if (it != sections_.end()) {
      append(it->second.get(), sizeof(outdoor_section_record));
    } else {
      reset_outdoor_section(*filler);
      filler->section_x = i % kScenSectionsX;
      filler->section_y = i / kScenSectionsX;
      append(filler.get(), sizeof *filler);
    }
  }
  // With towns 2 and 5 asked for, last is 5 and six records follow, four of them blank. Without
  // towns it is -1 and the loop adds nothing.
  const int last = towns_.empty() ? -1 : towns_.rbegin()->first;
  auto empty = std::make_unique<town_record>();
  init_town_record(*empty);
  for (int t = 0; t <= last; ++t) {
    auto it = towns_.find(t);
    append(it != towns_.end() ? it->second.get() : empty.get(), sizeof(town_record));
  }
  // A cut at or past the full size changes nothing; 0 leaves an empty file.
  if (cut_at >= 0 && static_cast<size_t>(cut_at) < bytes.size()) bytes.resize(static_cast<size_t>(cut_at));
  std::filesystem::create_directories(data_dir);
  std::FILE* f = std::fopen((data_dir / kScenFileName).string().c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

namespace {
void blank_definitions() {
  for (floor_def& f : g_floor_defs) {
    f.block_rect1 = f.block_rect2 = {0, 0, 0, 0};
    f.blockage_type1 = f.blockage_type2 = 0;
    f.surface_type = -1;
  }
  for (terrain_def& t : g_terrain_defs) {
    t.block_rect1 = t.block_rect2 = {0, 0, 0, 0};
    t.blockage_type1 = t.blockage_type2 = 0;
    t.suppress_floor = 0;
    t.vertical_offset = 0;
    t.terrain_trait = 0;
  }
}
}  // namespace

void use_blank_town() {
  init_town_record(g_town);
  g_game_mode = kModeTown;
  g_party.cur_level = 0;
  g_party.cur_zone = 30;
  blank_definitions();
  clear_blockage();
  g_blockage_dirty = 0;
}

void use_blank_outdoors(int ox, int oy) {
  g_game_mode = kModeOutdoors;
  g_party.outdoor_origin = {ox, oy};
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) {
      // The loaded window is numbered column by column, unlike the file: c = 2, r = 0 is slot 6.
      outdoor_section_record& s = g_outdoor_sections[c * 3 + r];
      reset_outdoor_section(s);
      s.section_x = ox + c;
      s.section_y = oy + r;
    }
  }
  blank_definitions();
  clear_blockage();
  g_blockage_dirty = 0;
}

}  // namespace qtest
