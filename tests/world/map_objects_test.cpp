// Map objects on a small built town: creation on the 64-unit grid, the area rules of boats,
// searches, destroying and erasing, retyping, pushing (into a pit, to a free square, nowhere),
// animations and messages.
#include "world/map_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/definitions.h"
#include "script/script_hosts.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/utilities.h"

namespace {

using qtest::log_lines;

constexpr int16_t kDoor = 40;      // 64 x 64, blocks movement
constexpr int16_t kWideDoor = 41;  // 128 x 64
constexpr int16_t kChest = 42;     // usable, blocks nothing
constexpr int16_t kBoat = 252;

// The fixture gives every test a blank town with empty object and character records and a few
// object types of its own. Tests create objects through make, then call rebuild_all when they are
// going to look at the walk map. The definition tables are reset before the test types are
// written, because the reset would wipe them.
class MapObjects : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_town();
    reset_defs_objects_to_projectiles();
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    for (char_record& ch : g_chars) reset_char_record(ch);
    init_message_log();
    init_trig_tables();
    object_def& door = g_object_defs[kDoor];
    door.blockage_type = 2;
    door.base_icon_num = 3;
    door.which_icon_destroyed = 5;
    door.light_level = 2;
    // The script an object gets when create_object is passed an empty name.
    std::snprintf(door.default_script, sizeof door.default_script, "door");
    g_object_defs[kWideDoor].width = 128;
    g_object_defs[kChest].object_type = 11;
    // The object scripts the doors start with: quiet ones.
    init_folders();
    // "door" is reached through the definition's default and "mine" by being named in the creation
    // test.
    for (const char* name : {"Scripts/door.txt", "Scripts/mine.txt"})
      write_data_file(name, "beginobjectscript; body; beginstate 0; break; beginstate 2; break;");
  }
  void TearDown() override {
    // Scripts started by the created objects are released before the base fixture takes its world
    // down.
    free_all_scripts();
    TestWorld::TearDown();
  }

  // Uses EXPECT because gtest's ASSERT macros cannot stand in a function that returns a value. A
  // refused creation therefore fails the test but still hands back the slot's record.
  static map_object_record& make(int16_t slot, int16_t type, int32_t x, int32_t y,
                                 uint16_t id = kNoObjectId) {
    map_object_record& obj = g_map_objects[slot];
    EXPECT_TRUE(create_object(obj, 0, "", 0, type, id, nullptr, x, y));
    return obj;
  }
  // The walk map is indexed by x first, with y running inside each column.
  static bool walk_blocked(int32_t x, int32_t y) {
    return g_blocked_map[x * kWalkMapSize + y] != 0;
  }
  // 16384 is 64 squares of 256 units, the whole side of a town.
  static void rebuild_all() { rebuild_town_blockage({0, 0, 16384, 16384}); }
};

TEST_F(MapObjects, CreationSnapsToTheGridAndTakesTheType) {
  const int16_t cells[10] = {7, 0, 0, 0, 0, 0, 0, 0, 0, 9};
  map_object_record& obj = g_map_objects[30];
  // Positions round down to multiples of 64: 1000 becomes 15 * 64 = 960 and 1100 becomes 17 * 64 =
  // 1088. The squares follow by dividing by 256, giving 3 and 4.
  ASSERT_TRUE(create_object(obj, 0, "", 0, kDoor, 12, cells, 1000, 1100));
  EXPECT_EQ(obj.pos.x, 960);
  EXPECT_EQ(obj.pos.y, 1088);
  EXPECT_EQ(obj.pos.box.right - obj.pos.box.left, 64);
  EXPECT_EQ(obj.pos.tile_x, 3);
  EXPECT_EQ(obj.pos.tile_y, 4);
  EXPECT_EQ(obj.icon, 3);
  EXPECT_EQ(obj.destroyed_icon, 5);
  EXPECT_EQ(obj.light, 2);
  // A yes or no flag, not a copy of the definition's blockage type, which is 2 here.
  EXPECT_EQ(obj.blocks, 1);
  EXPECT_EQ(obj.memory_cells[0], 7);
  EXPECT_EQ(obj.memory_cells[9], 9);
  EXPECT_STREQ(obj.script_name, "door");
  EXPECT_EQ(obj.message, -1);
  // In use here: a second creation into the same record is refused.
  EXPECT_FALSE(create_object(obj, 0, "other", 0, kChest, 13, nullptr, 0, 0));
  EXPECT_EQ(obj.object_type, kDoor);

  // Starting destroyed: it blocks only when its type keeps blocking when destroyed.
  map_object_record& broken = g_map_objects[31];
  // The second argument makes it start destroyed, and the name given wins over the type's default
  // script.
  ASSERT_TRUE(create_object(broken, 1, "mine", 0, kDoor, 14, nullptr, 0, 0));
  EXPECT_EQ(broken.blocks, 0);
  EXPECT_STREQ(broken.script_name, "mine");
}

TEST_F(MapObjects, TypesOutsideTheTableAreRefusedWithALogLine) {
  for (int16_t type : {int16_t{-1}, int16_t{370}, int16_t{30000}}) {
    SCOPED_TRACE(type);
    // A fresh log each round, so that one line is counted for each refused type.
    init_message_log();
    EXPECT_FALSE(create_object(g_map_objects[40], 0, "", 0, type, 1, nullptr, 0, 0));
    // Type -1 marks an empty record, and a refusal must leave it so.
    EXPECT_EQ(g_map_objects[40].object_type, -1);
    EXPECT_EQ(log_lines().size(), 1u);
  }
  // A record carrying a type past the table (a damaged saved game) is used as nothing.
  map_object_record& obj = make(41, kDoor, 512, 512);
  // Written straight into the record, since create_object would refuse such a type. The kill mode
  // 0 used below would otherwise set the destroyed mark.
  obj.object_type = 400;
  EXPECT_FALSE(object_is_usable(obj));
  EXPECT_FALSE(object_is_opaque(obj));
  kill_object(obj, 0);
  EXPECT_EQ(obj.destroyed, 0);
}

// One row of the boat table: id, outdoors and town go into the boat, mode and zone describe where
// the party is, and ok is the answer expected from object_ok.
struct area_case {
  const char* name;
  uint16_t id;
  int16_t outdoors, town;
  int16_t mode, zone;
  bool ok;
};

// Lets gtest show a failing row by its name; without it the struct would be printed as raw bytes.
void PrintTo(const area_case& c, std::ostream* os) { *os << c.name; }

// MapObjects already brings in gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second one.
class BoatAreas : public MapObjects, public ::testing::WithParamInterface<area_case> {};

TEST_P(BoatAreas, BelongByTheirOutdoorsAndTownWords) {
  const area_case& c = GetParam();
  // The record is filled by hand, because the area rules need just these few fields and no
  // creation.
  map_object_record& boat = g_map_objects[3];
  boat.object_type = kBoat;
  boat.id = c.id;
  boat.outdoors = c.outdoors;
  boat.town = c.town;
  boat.pos.level = 0;
  g_game_mode = c.mode;
  g_party.cur_zone = c.zone;
  EXPECT_EQ(object_ok(boat), c.ok);
  // Presence is stricter than belonging: a boat on the outdoor map is ok outdoors, yet does not
  // count as present there.
  EXPECT_EQ(object_present(boat), c.ok && c.mode != kModeOutdoors);
  EXPECT_TRUE(object_is_boat(boat));
}

// With the id 60003, outdoors 1 ties the boat to the outdoor map and outdoors 0 ties it to the
// zone in town, combat included. With the id 12 these words are ignored, so the last row is ok in
// zone 6 although its town is 5.
const area_case kAreaCases[] = {
    {"OnTheOutdoorMapOutdoors", 60003, 1, 5, kModeOutdoors, 5, true},
    {"OnTheOutdoorMapInATown", 60003, 1, 5, kModeTown, 5, false},
    {"InItsTownOutdoors", 60003, 0, 5, kModeOutdoors, 5, false},
    {"InItsTown", 60003, 0, 5, kModeTown, 5, true},
    {"InAnotherTown", 60003, 0, 5, kModeTown, 6, false},
    {"InItsTownInCombat", 60003, 0, 5, kModeCombat, 5, true},
    {"UntaggedAnywhere", 12, 0, 5, kModeTown, 6, true},
};
// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BoatAreas, ::testing::ValuesIn(kAreaCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapObjects, PresenceNeedsThePartysLevel) {
  map_object_record& obj = make(30, kDoor, 512, 512);
  EXPECT_TRUE(object_present(obj));
  obj.pos.level = 1;
  EXPECT_FALSE(object_present(obj));
  // The level counts for presence alone; object_ok asks whether the object belongs to the area.
  EXPECT_TRUE(object_ok(obj));
  g_game_mode = kModeOutdoors;
  EXPECT_FALSE(object_present(obj));
}

TEST_F(MapObjects, SearchesByIdAndByRectangle) {
  map_object_record& door = make(30, kDoor, 10 * 256, 10 * 256, 77);
  kill_object(door, 0);
  ASSERT_EQ(door.destroyed, 1);
  EXPECT_EQ(find_object_by_id(77), 30);  // destroyed objects are found too
  EXPECT_EQ(find_object_by_id(78), -1);
  // The door spans 2560 to 2624, so a rectangle from 2570 to 2580 lies wholly inside it and still
  // matches. The next search starts at 2624, exactly where the door ends.
  EXPECT_EQ(find_object_in_rect(10 * 256 + 10, 10 * 256 + 10, 10 * 256 + 20, 10 * 256 + 20), 30);
  // Touching edges do not overlap.
  EXPECT_EQ(find_object_in_rect(10 * 256 + 64, 10 * 256, 10 * 256 + 128, 10 * 256 + 64), -1);
}

TEST_F(MapObjects, UsableTypesAndWallFixtures) {
  EXPECT_TRUE(object_is_usable(make(30, kChest, 0, 0)));
  EXPECT_FALSE(object_is_usable(make(31, kDoor, 0, 256)));
  // Type 122 is turned into a blocking fixture of object type 12, which belongs to wall group B.
  object_def& fixture = g_object_defs[122];
  fixture.object_type = 12;
  fixture.blockage_type = 2;
  map_object_record& lever = make(32, 122, 512, 512);
  EXPECT_TRUE(object_is_usable(lever));
  EXPECT_TRUE(wall_object_group_b(lever));
  EXPECT_FALSE(wall_object_group_a(lever));
  // Unlike the chest, which is usable without blocking, a fixture of this kind stops being usable
  // once its blocks flag is cleared.
  lever.blocks = 0;
  EXPECT_FALSE(object_is_usable(lever));
}

TEST_F(MapObjects, DestroyingKeepsTheSlotAndErasingEmptiesIt) {
  g_party.cur_zone = 30;
  map_object_record& door = make(30, kDoor, 10 * 256 + 64, 10 * 256 + 64, 5);
  // The map is rebuilt here by hand so that the door shows on it; the later check needs no such
  // call, because kill_object rebuilds the map itself.
  rebuild_all();
  ASSERT_TRUE(walk_blocked(10, 10));

  // Mode 0 leaves a destroyed object in its slot and sets the flag for its id.
  kill_object(door, 0);
  EXPECT_EQ(door.object_type, kDoor);
  EXPECT_EQ(door.destroyed, 1);
  EXPECT_EQ(door.blocks, 0);
  EXPECT_FALSE(walk_blocked(10, 10));  // rebuilt at once
  EXPECT_TRUE(get_town_object_flag(5));

  // Modes 1 and 2 both empty the slot, but mode 1 sets the object's flag and mode 2 does not; mode
  // 3 changes nothing. Every object here has its own id, so one kill's flag cannot be mistaken for
  // another's.
  map_object_record& chest = make(31, kChest, 0, 0, 6);
  kill_object(chest, 2);
  EXPECT_EQ(chest.object_type, -1);
  EXPECT_FALSE(get_town_object_flag(6));
  map_object_record& other = make(32, kChest, 0, 0, 7);
  kill_object(other, 1);
  EXPECT_EQ(other.object_type, -1);
  EXPECT_TRUE(get_town_object_flag(7));
  map_object_record& odd = make(33, kChest, 0, 0, 8);
  kill_object(odd, 3);
  EXPECT_EQ(odd.object_type, kChest);
}

TEST_F(MapObjects, RetypingToAnotherSizeIsRefused) {
  map_object_record& door = make(30, kDoor, 0, 0);
  // The wide door is 128 units across against 64, so the change is refused and the type stays.
  change_object_type(door, kWideDoor);
  EXPECT_EQ(door.object_type, kDoor);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{
                "Error: Tried to change object to new object type with different size."});
  // The chest has the same size as the door, so this change goes through and takes the new type's
  // icon. The blocks flag is not worked out again from the new type.
  g_object_defs[kChest].base_icon_num = 8;
  change_object_type(door, kChest);
  EXPECT_EQ(door.object_type, kChest);
  EXPECT_EQ(door.icon, 8);
  EXPECT_EQ(door.blocks, 1);  // kept as it was
}

TEST_F(MapObjects, PushMovesItAwayFromThePusherAndTheWalkMapsFollow) {
  map_object_record& door = make(30, kDoor, 10 * 256 + 64, 10 * 256 + 64);
  rebuild_all();
  // The direction is the door's square minus the pusher's: 10 - 9 = 1 in x and 0 in y. The offset
  // of 64 inside the square is kept, and push_object updates the walk map without help from the
  // test.
  push_object(door, 9, 10);  // pushed from the west: it goes east
  EXPECT_EQ(door.pos.tile_x, 11);
  EXPECT_EQ(door.pos.tile_y, 10);
  EXPECT_EQ(door.pos.x, 11 * 256 + 64);
  EXPECT_FALSE(walk_blocked(10, 10));
  EXPECT_TRUE(walk_blocked(11, 10));

  // Pushed from its own square it goes west (the same square counts as direction 2).
  push_object(door, 11, 10);
  EXPECT_EQ(door.pos.tile_x, 10);
  EXPECT_EQ(door.pos.tile_y, 10);
}

TEST_F(MapObjects, PushIntoAPitEndsIt) {
  map_object_record& door = make(30, kDoor, 10 * 256 + 64, 10 * 256 + 64);
  // The pit lies at y 11, straight ahead of a push from y 9. The object is emptied out of its slot
  // there, and its old square opens up again.
  g_town.levels[0].floor[town_square_index(10, 11)] = kPitFloor;
  rebuild_all();
  push_object(door, 10, 9);  // from the north: south into the pit
  EXPECT_EQ(door.object_type, -1);
  EXPECT_FALSE(walk_blocked(10, 10));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"It falls into the pit."});
}

TEST_F(MapObjects, PushWithNoFreeSquareAroundIsRefused) {
  map_object_record& door = make(30, kDoor, 10 * 256 + 64, 10 * 256 + 64);
  // All eight neighbours are walled, not just the square ahead, because push_object also looks for
  // a free square nearby. The centre is skipped so that the door's own square stays clear.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx || dy) g_town.levels[0].wall_bits[town_square_index(10 + dx, 10 + dy)] = 8;
  // The walls must be in the walk map before the push looks for room.
  rebuild_all();
  push_object(door, 9, 10);
  EXPECT_EQ(door.pos.tile_x, 10);
  EXPECT_EQ(door.pos.tile_y, 10);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"Push: You can't. There is no free spot nearby."});
}

TEST_F(MapObjects, AnimationsTakeTheirFramesFromTheTemplate) {
  map_object_record& door = make(30, kDoor, 0, 0);
  g_object_defs[kDoor].graphic.template_num = 70;
  // The frame count belongs to the pair of template and sheet: sheet 2 of template 70 has 6
  // frames, and that becomes the animation's count.
  g_template_defs[70].num_icons[2] = 6;
  run_object_animation(2, door, 0, 50);
  EXPECT_EQ(door.anim.type, kAnimScripted);
  EXPECT_EQ(door.anim.count, 6);
  EXPECT_EQ(door.anim.pose, 2);
  // Played as a forward and back run that starts at frame 6, the end of its forward half.
  run_reverse_object_animation(2, door, 50);
  EXPECT_EQ(door.anim.direction, kAnimForwardBack);
  EXPECT_EQ(door.anim.frame, 6);  // only the backward half plays
  EXPECT_TRUE(log_lines().empty());
  // Sheet 3 was given no frames, so the call ends in a log line.
  run_object_animation(3, door, 0, 50);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Error: Non-existant object animation called."});
  // The log is not cleared in between, so the second line comes from this call.
  run_object_animation(12, door, 0, 50);  // no such sheet
  EXPECT_EQ(log_lines().size(), 2u);
}

TEST_F(MapObjects, MessagesReachObjectsWithinTheRadiusOnThePartysLevel) {
  map_object_record& near = make(30, kChest, 10 * 256, 10 * 256);
  map_object_record& far = make(31, kChest, 20 * 256, 10 * 256);
  map_object_record& upstairs = make(32, kChest, 10 * 256, 11 * 256);
  upstairs.pos.level = 1;
  // The far chest is ten squares from the centre; the one upstairs is one square away but on level
  // 1. Both keep -1, the mark for no message.
  broadcast_object_message(3, 10 * 256, 10 * 256, 44);
  EXPECT_EQ(near.message, 44);
  EXPECT_EQ(far.message, -1);
  EXPECT_EQ(upstairs.message, -1);
}

TEST_F(MapObjects, NearestCharacterByRangeAndSide) {
  map_object_record& chest = make(30, kChest, 10 * 256, 10 * 256);
  // Fills in the position in all its forms, units, square and box, so that they agree whichever
  // one the search reads. The 128-unit box is centred: it runs from 64 to 192 within the 256-unit
  // square.
  auto stand = [](int16_t slot, int32_t x, int32_t y, int16_t attitude) {
    char_record& ch = g_chars[slot];
    ch.creature_type = 1;
    ch.health = 10;
    ch.attitude = attitude;
    ch.pos.level = 0;
    ch.pos.x = x * 256 + 64;
    ch.pos.y = y * 256 + 64;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
  };
  stand(0, 14, 10, 1);
  stand(9, 12, 10, 10);
  // Character 0 stands four squares away and character 9 two. A range of -1 sets no limit and side
  // 0 takes anyone, so the nearer one wins.
  EXPECT_EQ(nearest_char_to_object(chest, -1, 0), 9);
  EXPECT_EQ(nearest_char_to_object(chest, -1, 1), 0);
  // Sides 1 and 2 pick out the characters with attitude 1 and 10, and an unknown side such as 5
  // finds nobody. In the last call a range of 1 reaches neither.
  EXPECT_EQ(nearest_char_to_object(chest, -1, 2), 9);
  EXPECT_EQ(nearest_char_to_object(chest, -1, 5), -1);
  EXPECT_EQ(nearest_char_to_object(chest, 1, 0), -1);
}

}  // namespace
