// Reading the scenario data file: records at their offsets, the empty-slot markers, a short or
// missing file, and the mode-1 refresh of a town variant.
#include <gtest/gtest.h>

#include <cstring>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "world/definition_records.h"
#include "world/fatal_error.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/scenario_file.h"

namespace {

// Every test here follows one order: fill records through world, write them as a file into
// data_dir(), then call a reader and check the globals it fills. The reader gets no record
// directly, so a change made after write() would not reach it.
class ScenarioFileTest : public qtest::TestWorld {
 protected:
  // The quit flag is cleared so that a 1 seen later can only come from a read made by the test.
  void SetUp() override {
    TestWorld::SetUp();
    init_folders();
    g_quit_flag = 0;
  }
  qtest::ScenarioBuilder world;
};

TEST_F(ScenarioFileTest, ReadsEachRecordAtItsOffset) {
  std::strcpy(world.section(3, 4).name, "Three Four");
  world.section(3, 4).floor[section_square_index(10, 20)] = 77;
  std::strcpy(world.section(8, 9).name, "Last Section");
  std::strcpy(world.town(5).name, "Fifth");
  world.town(5).levels[1].terrain[town_square_index(63, 0)] = 301;
  std::strcpy(world.town(6).name, "Sixth");
  world.write(data_dir());

  read_scen_header();
  EXPECT_STREQ(g_scen_header.format_tag, "mac1");
  // The first pair names the section in the file, the second its place in the 3 by 3 window. Place
  // (1, 2) is array element 1 * 3 + 2 = 5.
  read_scen_section(3, 4, 1, 2);
  const outdoor_section_record& s = g_outdoor_sections[1 * 3 + 2];
  EXPECT_STREQ(s.name, "Three Four");
  EXPECT_EQ(s.section_x, 3);
  EXPECT_EQ(s.floor[section_square_index(10, 20)], 77);
  read_scen_section(8, 9, 2, 2);
  EXPECT_STREQ(g_outdoor_sections[8].name, "Last Section");
  read_scen_town(0, 5);
  EXPECT_STREQ(g_town.name, "Fifth");
  EXPECT_EQ(g_town.town_number, 5);
  EXPECT_EQ(g_town.levels[1].terrain[town_square_index(63, 0)], 301);
  // Town 6 directly follows town 5 in number, so a wrong record size or offset would show up in
  // one of the two names.
  read_scen_town(0, 6);
  EXPECT_STREQ(g_town.name, "Sixth");
  EXPECT_EQ(g_quit_flag, 0);
}

TEST_F(ScenarioFileTest, OutOfMapSectionsAndTownsLeaveEmptySlots) {
  world.town(0);
  world.write(data_dir());
  struct Case {
    int sx, sy;
  };
  // Section (8, 9) can be read, so 9 and 10 are the first values past each end of the map. Section
  // (-1, 3) covers the negative side.
  for (Case c : {Case{9, 0}, Case{0, 10}, Case{-1, 3}}) {
    // Old contents go in first, so the checks prove that the slot was overwritten and not just
    // left alone. Slot (1, 1) is element 4.
    std::strcpy(g_outdoor_sections[4].name, "stale");
    g_outdoor_sections[4].section_x = 5;
    read_scen_section(c.sx, c.sy, 1, 1);
    EXPECT_EQ(g_outdoor_sections[4].section_x, -1) << c.sx << "," << c.sy;
    EXPECT_STREQ(g_outdoor_sections[4].name, kEmptyZoneName);
    EXPECT_EQ(window_section(1, 1), nullptr);
  }
  // A slot outside 0..2 is never written.
  std::strcpy(g_outdoor_sections[0].name, "kept");
  // Unchecked, these slots would give elements 3 * 3 + 0 = 9 and 0 * 3 - 1 = -1, both outside the
  // nine of the window.
  read_scen_section(0, 0, 3, 0);
  read_scen_section(0, 0, 0, -1);
  EXPECT_STREQ(g_outdoor_sections[0].name, "kept");

  std::strcpy(g_town.name, "Somewhere");
  g_town.spawns[7].creature_type = 12;
  // A town number out of range is not an error: g_town becomes an empty record, spawns included,
  // and the quit flag stays 0.
  read_scen_town(0, 200);
  EXPECT_STREQ(g_town.name, kEmptyZoneName);
  EXPECT_TRUE(town_is_empty(g_town));
  EXPECT_EQ(g_town.spawns[7].creature_type, -1);
  EXPECT_EQ(g_quit_flag, 0);
}

TEST_F(ScenarioFileTest, TownTwoHundredIsNotReadButTownOneNinetyNineIs) {
  std::strcpy(world.town(199).name, "Last Town");
  world.write(data_dir());
  read_scen_town(0, 199);
  EXPECT_STREQ(g_town.name, "Last Town");
  EXPECT_EQ(g_quit_flag, 0);
}

TEST_F(ScenarioFileTest, AShortOrMissingFileIsFatalAndNamed) {
  const std::string file = "\"" + (data_dir() / kScenFileName).string() + "\"";
  world.town(5);
  // The file is cut 1000 bytes into town 5, so town 4 is still whole while town 5 starts but does
  // not finish.
  world.write(data_dir(), scen_town_offset(5) + 1000);
  read_scen_town(0, 4);
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(exit_status(), 0);
  testing::internal::CaptureStderr();
  read_scen_town(0, 5);
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(exit_status(), 1);
  // rfind with position 0 can match only at the very start, so this checks a prefix and leaves the
  // rest of the reason free.
  EXPECT_EQ(fatal_error_reason().rfind("the scenario file is too short or cannot be read " + file, 0), 0u)
      << fatal_error_reason();
  EXPECT_NE(testing::internal::GetCapturedStderr().find(fatal_error_reason()), std::string::npos);

  // Both the stored reason and the flag are reset, so the checks below see only the failure to
  // open the file.
  clear_fatal_error();
  g_quit_flag = 0;
  std::filesystem::remove(data_dir() / kScenFileName);
  read_scen_section(0, 0, 0, 0);
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(fatal_error_reason(), "cannot open the scenario file " + file + ": No such file or directory");
  g_quit_flag = 0;
  read_scen_header();
  EXPECT_EQ(g_quit_flag, 1);
}

TEST_F(ScenarioFileTest, ModeOneTakesTheVariantsMapAndObjectsOnly) {
  town_record& base = world.town(8);
  std::strcpy(base.name, "Base");
  base.levels[0].special_codes[0] = 310;
  base.spawns[0].creature_type = 4;
  std::strcpy(base.levels[0].sign_texts[0], "base sign");
  town_record& variant = world.town(10);
  std::strcpy(variant.name, "Variant");
  variant.levels[0].floor[town_square_index(3, 3)] = 9;
  variant.levels[1].height[town_square_index(1, 2)] = 7;
  variant.levels[0].light[0] = 200;
  variant.preset_objects[0].object_type = 33;
  variant.levels[0].special_codes[0] = 320;
  variant.spawns[0].creature_type = 6;
  world.write(data_dir());

  // The order matters: mode 0 loads the whole base town, then mode 1 lays floor, height, light and
  // preset objects of town 10 over it. Name, number, special codes, spawns and signs stay those of
  // town 8.
  read_scen_town(0, 8);
  read_scen_town(1, 10);
  EXPECT_STREQ(g_town.name, "Base");
  EXPECT_EQ(g_town.town_number, 8);
  EXPECT_EQ(g_town.levels[0].floor[town_square_index(3, 3)], 9);
  EXPECT_EQ(g_town.levels[1].height[town_square_index(1, 2)], 7);
  EXPECT_EQ(g_town.levels[0].light[0], 200);
  EXPECT_EQ(g_town.preset_objects[0].object_type, 33);
  EXPECT_EQ(g_town.levels[0].special_codes[0], 310);
  EXPECT_EQ(g_town.spawns[0].creature_type, 4);
  EXPECT_STREQ(g_town.levels[0].sign_texts[0], "base sign");
  EXPECT_STREQ(g_pristine_town.name, "Variant");
}

TEST(ScenarioRecords, NewRecordsHoldTheEmptyMarkersAndDefaults) {
  town_record& t = g_pristine_town;  // made before the test, never read
  EXPECT_EQ(t.town_number, -1);
  EXPECT_STREQ(t.name, "New Zone");
  EXPECT_STREQ(t.script_name, "NullZoneSc");
  EXPECT_EQ(t.preset_items[299].item_type, -1);
  EXPECT_EQ(t.preset_objects[0].zone_tag, 61000);
  EXPECT_EQ(t.preset_objects[0].x, -1);
  EXPECT_EQ(t.spawns[99].creature_type, -1);
  EXPECT_EQ(t.spawns[0].extra_item_chances[1], 100);
  EXPECT_EQ(t.spawns[0].attitude_code, 1);
  // Index 4095 is 64 * 64 - 1, the last square, so the default fill must reach the end of the
  // array.
  EXPECT_EQ(t.levels[0].height[4095], 5);
  EXPECT_EQ(t.levels[0].light_value, 4);
  EXPECT_EQ(t.levels[1].light_value, 0);
  EXPECT_EQ(t.levels[1].wall_styles[0], 2);
  EXPECT_EQ(t.levels[0].sign_locs[14].x, -1);
  EXPECT_EQ(t.usable_rect.bottom, 40);
  EXPECT_EQ(t.rect_129036.top, 56);
  EXPECT_EQ(t.word_129002, 5);
  const outdoor_section_record& s = g_outdoor_sections[8];
  EXPECT_EQ(s.section_x, -1);
  EXPECT_EQ(s.wall_terrain_style[1], 5);
  EXPECT_EQ(s.wall_styles[0], 1);
  EXPECT_EQ(s.encounters[15].main_types[3], -1);
  // The count is 1 even where the type is -1, so the type, not the count, tells whether an entry
  // is used.
  EXPECT_EQ(s.encounters[15].main_counts[3], 1);
  EXPECT_EQ(s.encounters[0].placed_group_mark, -1);
  EXPECT_EQ(s.encounters[0].loc.x, -1);
  EXPECT_EQ(s.text_locs[9].x, -1);
  // Only x carries the marker of an unused text spot; y starts at 0.
  EXPECT_EQ(s.text_locs[9].y, 0);
  EXPECT_EQ(s.town_entrance_towns[7], -1);
  EXPECT_EQ(s.height[2303], 5);
}

TEST(ScenarioRecords, GroupLevelIsTheHighestMainCreatureLevel) {
  g_creature_defs[3].base_level = 4;
  g_creature_defs[9].base_level = 11;
  g_creature_defs[0].base_level = 50;  // type 0 is no creature
  encounter_record e;
  reset_encounter_record(e);
  EXPECT_EQ(group_max_creature_level(e), 0);
  e.main_types[0] = 3;
  e.main_types[2] = 9;
  e.main_types[3] = 0;
  e.extra_types[0] = 9;
  EXPECT_EQ(group_max_creature_level(e), 11);
  // Type 9 is still in extra_types with level 11, so the drop to 4 also shows that extra creatures
  // do not count.
  e.main_types[2] = 30000;  // past the table: ignored
  EXPECT_EQ(group_max_creature_level(e), 4);
}

}  // namespace
