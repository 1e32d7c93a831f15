// Combat start and end against a small scenario file: outdoor battles on the battle maps (which
// map the ground chooses, how the map is dressed, where both sides stand, fleeing and winning),
// and the end of a town combat with its regrouping and refusals.
#include "rules/combat_start.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "shell/shell_feedback.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"
#include "world/visual_records.h"
#include "world/zones.h"

namespace {

// Builds a small scenario file, loads it with the game's own loader and runs battles on it from
// start to end. SetUp() fills the world tables and the four party slots; a test then edits the
// records in scen_, and start_outdoors() writes and loads them, so such edits must come first.
// fight_group() enters a group in the party's table and starts the battle, and
// request_end_combat() brings the party back outdoors. TownCombat keeps the same setup but puts
// the party in a blank town and needs no file.
constexpr int16_t kBeast = 5;
constexpr int16_t kHelper = 6;
constexpr int32_t kOutX = 200, kOutY = 250;  // the party's outdoor square
// Where slots 0 to 3 start on a battle map: a square with one free tile between neighbours.
constexpr location kBattleTiles[4] = {{31, 39}, {33, 39}, {31, 41}, {33, 41}};
constexpr int16_t kGroup = 4;

class CombatStart : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_outdoors(0, 0);
    init_folders();
    init_message_log();
    init_trig_tables();
    init_party_record();
    reset_party_record();
    for (outdoor_section_record& slot : g_outdoor_sections) reset_outdoor_section(slot);
    for (int16_t i = 0; i < kCharSlots; ++i) {
      init_char_record(g_chars[i]);
      // Written after init_char_record(), so that the slot number is what the record ends up with.
      g_chars[i].slot = i;
    }
    for (map_object_record& obj : g_map_objects) obj.object_type = -1;
    for (item_record& item : g_floor_items) reset_item(item);
    for (int16_t slot = 0; slot < 4; ++slot) {
      // Type 0 marks a party member, while -1 marks an empty slot.
      g_chars[slot].creature_type = 0;
      g_chars[slot].health = g_chars[slot].max_health = 20;
      std::snprintf(g_chars[slot].name, sizeof g_chars[slot].name, "Hero %d", slot);
    }
    for (int16_t type : {kBeast, kHelper}) {
      creature_def& def = g_creature_defs[type];
      def.width = def.height = 128;
      def.max_health = 10;
      def.sound_when_slain = -1;
    }
    // The helper has a script of its own, which lets a test tell it from the foes, who get
    // mobhunter whatever their type says.
    std::strcpy(g_creature_defs[kHelper].default_script, "helper");
    // Every battle map goes into the file, since some tests let the ground or a random roll choose
    // among them.
    for (int t = kFirstBattleMap; t <= kLastBattleMap; ++t) battle_map(t);
    scen_.town(21);
    g_abil_in_use = 0;
    reset_abil_engine();
  }

  // Hands out the builder's own record. Tests call it again for a map SetUp() already added, and
  // their changes reach the game when the file is written.
  town_record& battle_map(int t) {
    town_record& rec = scen_.town(t);
    std::snprintf(rec.name, sizeof rec.name, "Battle %d", t);
    return rec;
  }
  // The outdoors is cut into sections of 48 by 48 squares. Square (200, 250) lies in section (4,
  // 5), since 200 / 48 is 4 and 250 / 48 is 5.
  outdoor_section_record& home_section() { return scen_.section(kOutX / 48, kOutY / 48); }
  static int rel(int32_t v) { return v % 48; }
  // Section arrays run column by column. The party's square is (8, 10) within its section, so its
  // index is 8 * 48 + 10 = 394.
  static int home_index() { return rel(kOutX) * 48 + rel(kOutY); }

  // Writes the file and puts the party outdoors on its square with the window around it.
  void start_outdoors() {
    // The file has to exist before load_outdoor_sections() reads from it.
    scen_.write(data_dir());
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(kOutX, kOutY);
    move_party_outdoors(kOutX, kOutY, 1);
    ASSERT_EQ(g_quit_flag, 0);
  }

  static encounter_record beasts(int16_t count) {
    encounter_record e;
    std::memset(&e, 0, sizeof e);
    // The memset leaves all counts at 0, but 0 is a real type number, so unused entries need -1 to
    // be empty.
    for (int i = 0; i < 4; ++i) e.main_types[i] = -1;
    for (int i = 0; i < 3; ++i) e.extra_types[i] = -1;
    e.main_types[0] = kBeast;
    e.main_counts[0] = count;
    return e;
  }
  // The group fought: its record in the party's table, as the callers set it.
  static void fight_group(const encounter_record& e, int16_t zone_choice) {
    g_party.outdoor_groups[kGroup].active = 1;
    g_party.outdoor_groups[kGroup].encounter = e;
    start_outdoor_battle(e, zone_choice);
    // Tells the end of the battle which group to strike from the party's table. Tests that only
    // look at the map call start_outdoor_battle() directly and leave this out.
    g_battle_group = kGroup;
  }

  static bool logged(const std::string& text) {
    for (const auto& line : g_log_lines)
      if (text == line) return true;
    return false;
  }
  static int count_type(int16_t type) {
    int n = 0;
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
      n += g_chars[slot].creature_type == type;
    return n;
  }

  qtest::ScenarioBuilder scen_;
};

// ---- Outdoor battles ----

TEST_F(CombatStart, OutdoorBattleLoadsTheMapAndPutsThePartyBackWhenWon) {
  start_outdoors();
  encounter_record e = beasts(2);
  e.extra_types[0] = kHelper;
  e.extra_counts[0] = 1;
  // A choice of 0 or more is added to 180, so choice 1 loads zone 181. With -1 the ground under
  // the party decides.
  fight_group(e, 1);

  EXPECT_EQ(g_game_mode, kModeCombat);
  EXPECT_EQ(g_party.cur_zone, 181);
  EXPECT_TRUE(logged("Combat has begun! (To end combat, press the Peace button below.)"));
  EXPECT_TRUE(logged("  To flee your foes, move whole group off the battlefield at the north edge."));
  // The usable area is changed to start at row 20, which gives the party a north edge to flee
  // over.
  EXPECT_EQ(g_town.usable_rect.top, 20);
  for (int16_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(g_chars[slot].pos.tile_x, kBattleTiles[slot].x) << slot;
    EXPECT_EQ(g_chars[slot].pos.tile_y, kBattleTiles[slot].y) << slot;
  }
  ASSERT_EQ(count_type(kBeast), 2);
  ASSERT_EQ(count_type(kHelper), 1);
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot) {
    const char_record& c = g_chars[slot];
    if (c.creature_type < 0) continue;
    const bool foe = c.creature_type == kBeast;
    // The encounter's main types become foes with attitude 10, its extra types friends with
    // attitude 3.
    EXPECT_EQ(c.attitude, foe ? 10 : 3);
    EXPECT_STREQ(c.script_name, foe ? "mobhunter" : "helper");
    EXPECT_EQ(c.act_at_distance, 1);
    EXPECT_GE(c.pos.tile_x, 28);
    EXPECT_LE(c.pos.tile_x, 36);
    // Placement is partly random, so only the area is checked. Foes stand in rows 29 to 33, well
    // north of the party; helpers stand in rows 38 to 41, around the party's own rows 39 and 41.
    if (foe) {
      EXPECT_GE(c.pos.tile_y, 29);
      EXPECT_LE(c.pos.tile_y, 33);
    } else {
      EXPECT_GE(c.pos.tile_y, 38);
      EXPECT_LE(c.pos.tile_y, 41);
    }
  }

  // Peace is refused while a foe lives; a friendly extra does not hold the battle.
  request_end_combat(false);
  EXPECT_TRUE(logged("End Combat: Outdoor combats don't end until all foes are dead."));
  EXPECT_EQ(g_game_mode, kModeCombat);
  // Emptying the records stands for killing the foes. The helper stays alive, so the second
  // request also shows that only foes hold the battle.
  for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
    if (g_chars[slot].creature_type == kBeast) g_chars[slot].creature_type = -1;
  request_end_combat(false);

  EXPECT_TRUE(logged("Ending Combat Mode."));
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_party.outdoor_loc.x, kOutX);
  EXPECT_EQ(g_party.outdoor_loc.y, kOutY);
  EXPECT_EQ(g_party.outdoor_facing, 16);
  EXPECT_EQ(g_party.outdoor_groups[kGroup].active, 0);
}

TEST_F(CombatStart, FleeingOverTheEdgeEndsTheBattleAndTheGroupIsGone) {
  start_outdoors();
  fight_group(beasts(3), 2);
  ASSERT_EQ(g_game_mode, kModeCombat);
  // With true the party is leaving over the edge, so the three living beasts do not prevent the
  // end. The group is removed just as after a victory.
  request_end_combat(true);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_party.outdoor_groups[kGroup].active, 0);
}

TEST_F(CombatStart, NoFleeBattleKeepsTheEdgeAndSaysSo) {
  encounter_record e = beasts(1);
  // A value of 1 in this field makes the encounter one that cannot be fled.
  e.word_28 = 1;
  // The edge as stored in the file. Choice 3 loads this very map, and its top must come through
  // the start unchanged.
  const int32_t top = battle_map(183).usable_rect.top;
  start_outdoors();
  fight_group(e, 3);
  EXPECT_TRUE(logged("  You can't flee this battle."));
  EXPECT_EQ(g_town.usable_rect.top, top);
}

struct ground_case {
  const char* name;
  int16_t floor;
  int16_t terrain;
  bool ramp;
  int16_t zone;
};

class BattleMapByGround : public CombatStart,
                          public ::testing::WithParamInterface<ground_case> {};

TEST_P(BattleMapByGround, ChoosesTheMap) {
  const ground_case& c = GetParam();
  outdoor_section_record& s = home_section();
  s.floor[home_index()] = static_cast<uint8_t>(c.floor);
  s.terrain[home_index()] = c.terrain;
  start_outdoors();
  // Changes the loaded floor definition rather than the file, before the battle looks at the
  // ground. Surface type 3 is what sends floor 40 to map 182.
  if (c.ramp) g_floor_defs[c.floor].surface_type = 3;
  start_outdoor_battle(beasts(1), -1);
  EXPECT_EQ(g_party.cur_zone, c.zone);
}

// Both terrain rows share floor 1, so map 188 comes from the terrain. The remaining rows have
// terrain 0 and are told apart by the floor, or by its surface type in the ramp's case.
const ground_case kGroundCases[] = {
    {"ShallowWaterTerrain", 1, 180, false, 188},
    {"ChasmTerrain", 1, 263, false, 188},
    {"RampFloor", 40, 0, true, 182},
    {"Floor11", 11, 0, false, 183},
    {"Floor17", 17, 0, false, 183},
    {"Floor50", 50, 0, false, 184},
    {"Floor84", 84, 0, false, 184},
    {"Floor60", 60, 0, false, 185},
    {"Floor74", 74, 0, false, 185},
};
INSTANTIATE_TEST_SUITE_P(Ground, BattleMapByGround, ::testing::ValuesIn(kGroundCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatStart, PlainGroundRollsAmongThePlainMaps) {
  start_outdoors();
  // The map is rolled anew at each start, so any of the four is accepted, and repeating gives a
  // wrong one more chances to show up. Each start simply replaces the battle before it.
  for (int tries = 0; tries < 12; ++tries) {
    start_outdoor_battle(beasts(1), -1);
    const int16_t zone = g_party.cur_zone;
    EXPECT_TRUE(zone == 180 || zone == 186 || zone == 187 || zone == 197) << zone;
  }
}

TEST_F(CombatStart, ZoneChoiceNineDressesScenerySolelyByTheWalls) {
  // The section's ground style 9 would pick 328..331; choice 9 drops it to 0, and wall style 14
  // in layer 0 counts as 6, so the scenery takes 332..335.
  home_section().ground_style = 9;
  home_section().wall_styles[0] = 14;
  // Town level arrays are indexed x * 64 + y: this is column 10, row 10, and the next line is
  // column 11, row 10.
  battle_map(189).levels[0].terrain[10 * 64 + 10] = 320;
  battle_map(189).levels[0].terrain[11 * 64 + 10] = 86;  // dark terrain stays: no daylight pass
  start_outdoors();
  start_outdoor_battle(beasts(1), 9);
  ASSERT_EQ(g_party.cur_zone, 189);
  const town_level& level = g_town.levels[0];
  EXPECT_EQ(level.ground_style, 0);
  EXPECT_EQ(level.wall_styles[0], 6);
  EXPECT_GE(level.terrain[10 * 64 + 10], 332);
  EXPECT_LE(level.terrain[10 * 64 + 10], 335);
  EXPECT_EQ(level.terrain[11 * 64 + 10], 86);
}

TEST_F(CombatStart, DaylightTurnsDarkTerrainsAndFloors) {
  // The party stands west of column 336: the battle map has a day and night.
  town_level& level = battle_map(190).levels[0];
  level.terrain[5 * 64 + 5] = 233;
  level.terrain[5 * 64 + 6] = 89;
  level.floor[5 * 64 + 7] = 80;
  start_outdoors();
  start_outdoor_battle(beasts(1), 10);
  const town_level& now = g_town.levels[0];
  EXPECT_EQ(now.terrain[5 * 64 + 5], 359);
  EXPECT_EQ(now.terrain[5 * 64 + 6], 331);
  const int floor = now.floor[5 * 64 + 7];
  // A dark floor is replaced by one of several daylight floors, so the test takes any of 83, 84
  // and 50 to 53.
  EXPECT_TRUE(floor == 83 || floor == 84 || (floor >= 50 && floor <= 53)) << floor;
}

TEST_F(CombatStart, MirroringSwapsColumnsButKeepsWallFloors) {
  town_level& level = battle_map(180).levels[0];
  level.terrain[3 * 64 + 7] = 77;
  level.floor[2 * 64 + 7] = 220;  // a wall floor: stays in its column
  // Column 61 is the mirror image of column 2. Because its partner holds a wall floor, this
  // ordinary floor must stay put as well: the pair is not swapped at all.
  level.floor[61 * 64 + 7] = 30;
  start_outdoors();
  bool mirrored = false, plain = false;
  // Mirroring is decided at random for each start, so battles are started until both outcomes have
  // been seen, 16 at the most.
  for (int tries = 0; tries < 16 && !(mirrored && plain); ++tries) {
    start_outdoor_battle(beasts(1), 0);
    const town_level& now = g_town.levels[0];
    // Column x trades places with 63 - x, so the terrain from column 3 turns up in column 60, and
    // column 3 receives the 0 that was there.
    if (now.terrain[60 * 64 + 7] == 77) {
      mirrored = true;
      EXPECT_EQ(now.terrain[3 * 64 + 7], 0);
    } else {
      plain = true;
      EXPECT_EQ(now.terrain[3 * 64 + 7], 77);
    }
    // Checked outside the branches because the floors must be the same with and without mirroring.
    EXPECT_EQ(now.floor[2 * 64 + 7], 220);
    EXPECT_EQ(now.floor[61 * 64 + 7], 30);
  }
  EXPECT_TRUE(mirrored);
  EXPECT_TRUE(plain);
}

// ---- Town combat ----

class TownCombat : public CombatStart {
 protected:
  void SetUp() override {
    CombatStart::SetUp();
    qtest::use_blank_town();
    for (int16_t slot = 0; slot < 4; ++slot) put(slot, 10 + slot, 10);
  }
  static void put(int16_t slot, int32_t x, int32_t y) {
    char_record& ch = g_chars[slot];
    // A tile is 256 position units wide, so tile 10 becomes 10 * 256 + 64 = 2624.
    init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 40, 60);
    ch.pos.level = 0;
  }
};

TEST_F(TownCombat, StartClearsTheStageAndEntersCombatMode) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  g_chars[1].action_points = 5000;
  g_chars[1].path_index = 3;
  g_chars[1].action_state = 2;
  g_effects[7].kind = 1001;
  // The argument ends up in g_combat_by_player. Starting also wipes what was under way: running
  // effects, a member's path and its current action.
  start_combat(true);
  EXPECT_EQ(g_game_mode, kModeCombat);
  EXPECT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(g_combat_by_player, 1);
  EXPECT_EQ(g_effects[7].kind, -1);
  EXPECT_EQ(g_chars[1].path_index, -1);
  EXPECT_EQ(g_chars[1].action_state, 0);
  EXPECT_TRUE(logged("Combat has begun! (To end combat, press the Peace button below.)"));
  // Empties the log, so that the line from the first start cannot be mistaken for one from the
  // second.
  init_message_log();
  start_combat(false);  // already in combat: nothing
  EXPECT_FALSE(logged("Combat has begun! (To end combat, press the Peace button below.)"));
}

// No creatures are placed in this town, so the distance to the leader is the only thing that can
// hold the end back.
TEST_F(TownCombat, EndRefusedWhileAMemberIsFarFromTheLeader) {
  start_combat(false);
  put(3, 10, 30);  // 20 squares from the leader
  request_end_combat(false);
  EXPECT_TRUE(logged(
      "To end combat, all characters must be within 15 spaces of the first character."));
  EXPECT_EQ(g_game_mode, kModeCombat);
  put(3, 10, 25);  // 15 squares: close enough
  request_end_combat(false);
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_TRUE(logged("Ending Combat Mode."));
}

TEST_F(TownCombat, SpreadPartyRegroupsAroundTheLeader) {
  start_combat(false);
  put(2, 20, 20);
  // Calls end_combat() directly, which skips the checks of request_end_combat(). Member 2 is 10
  // squares from the leader and has to be brought within 3.
  end_combat(false);
  ASSERT_EQ(g_game_mode, kModeTown);
  for (int16_t slot = 1; slot < 4; ++slot) {
    EXPECT_LE(chebyshev_dist(g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y,
                             g_chars[0].pos.tile_x, g_chars[0].pos.tile_y),
              3)
        << slot;
  }
}

TEST_F(TownCombat, UnusedBattleDisciplineFatigueIsRemoved) {
  start_combat(false);
  g_chars[1].fatigue_marker = 1;
  g_chars[1].statuses[27] = 30;
  end_combat(false);
  EXPECT_TRUE(logged("(A Battle Discipline wasn't used. Fatigue removed.)"));
  // Only part of the fatigue goes: 20 of the 30 are taken off and 10 stay.
  EXPECT_EQ(g_chars[1].statuses[27], 10);
}

TEST_F(TownCombat, NoActiveMemberLeavesCombatAsItIs) {
  start_combat(false);
  for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].health = -1;
  g_end_combat_pending = 1;
  end_combat(false);
  EXPECT_EQ(g_game_mode, kModeCombat);
  // The pending end is dropped even though combat goes on, so it has to be asked for again.
  EXPECT_EQ(g_end_combat_pending, 0);
}

}  // namespace
