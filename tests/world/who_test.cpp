/*
 * Checks the lookups that take one number for either a character or a map object: 0 to 129 index
 * g_chars, and 1000 to 1429 index g_map_objects after subtracting 1000. The fixture empties both
 * arrays, and each test then fills the slots it needs. Position and presence are set separately,
 * so the tests can tell which lookups depend on presence.
 */
#include <gtest/gtest.h>

#include "world/char_record.h"
#include "world/map_objects.h"
#include "world/utilities.h"
#include "world/who.h"

namespace {

class WhoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_trig_tables();
    for (char_record& ch : g_chars) ch.creature_type = -1;
    for (map_object_record& obj : g_map_objects) obj.object_type = -1;
  }
  // Puts a 128-unit box in the middle of a 256-unit tile, from 64 to 192 on each axis. Boxes are
  // ordered top, left, bottom, right. The type is not touched, so the slot stays empty until a
  // test sets one.
  static void place(pos_record& pos, int32_t tile_x, int32_t tile_y, int16_t level) {
    pos.x = tile_x * 256 + 64;
    pos.y = tile_y * 256 + 64;
    pos.tile_x = tile_x;
    pos.tile_y = tile_y;
    pos.level = level;
    pos.box = {pos.y, pos.x, pos.y + 128, pos.x + 128};
    pos.screen_box = {10, 20, 70, 50};
  }
};

TEST_F(WhoTest, NumbersOutsideBothRangesNameNothing) {
  // Slot 129 is a real character, so the zero distances below come from the bad number and not
  // from a missing partner.
  place(g_chars[129].pos, 5, 5, 1);
  g_chars[129].creature_type = 3;
  for (int16_t who : {int16_t{500}, int16_t{-7}, int16_t{-1}, int16_t{130}, int16_t{999},
                      int16_t{1430}, int16_t{32767}}) {
    EXPECT_FALSE(who_exists(who)) << who;
    EXPECT_FALSE(who_on_current_level(who)) << who;
    EXPECT_EQ(get_who_loc(who).x, 0) << who;
    EXPECT_EQ(get_who_fine_pos(who).y, 0) << who;
    EXPECT_EQ(get_who_level(who), -1) << who;
    EXPECT_EQ(get_who_screen_height(who), 0) << who;
    EXPECT_EQ(get_who_world_rect(who).right, 0) << who;
    EXPECT_EQ(who_tile_dist(who, 129), 0) << who;
    EXPECT_EQ(who_dist(129, who), 0) << who;
  }
}

TEST_F(WhoTest, CharactersAndObjectsShareOneNumberSpace) {
  g_chars[129].creature_type = 3;
  place(g_chars[129].pos, 5, 5, 1);
  g_map_objects[429].object_type = 12;
  place(g_map_objects[429].pos, 8, 9, 0);
  EXPECT_TRUE(who_exists(129));
  EXPECT_TRUE(who_exists(1429));
  EXPECT_EQ(get_who_loc(1429).x, 8);
  EXPECT_EQ(get_who_fine_pos(129).x, 5 * 256 + 64);
  EXPECT_EQ(get_who_level(129), 1);
  // The screen box runs from top 10 to bottom 70.
  EXPECT_EQ(get_who_screen_height(1429), 60);
  // The tiles differ by 3 and 4: the tile distance is the larger, 4, and who_dist gives the
  // straight line, 5.
  EXPECT_EQ(who_tile_dist(129, 1429), 4);
  EXPECT_EQ(who_dist(129, 1429), 5);
}

TEST_F(WhoTest, ADestroyedObjectDoesNotExistButKeepsItsBoxAndLevel) {
  g_map_objects[25].object_type = 12;
  g_map_objects[25].destroyed = 1;
  place(g_map_objects[25].pos, 8, 9, 1);
  EXPECT_FALSE(who_exists(1025));
  EXPECT_FALSE(who_on_current_level(1025));
  EXPECT_EQ(get_who_level(1025), 1);
  EXPECT_EQ(get_who_world_rect(1025).left, 8 * 256 + 64);
}

// Only the position is filled and the type stays -1, so level and box give their empty answers
// although the record holds level 1 and a real box.
TEST_F(WhoTest, AnEmptySlotHasAPositionButNoBox) {
  place(g_chars[40].pos, 3, 4, 1);
  EXPECT_FALSE(who_exists(40));
  EXPECT_EQ(get_who_loc(40).x, 3);  // positions are read without a presence test
  EXPECT_EQ(get_who_level(40), -1);
  EXPECT_EQ(get_who_world_rect(40).bottom, 0);
}

}  // namespace
