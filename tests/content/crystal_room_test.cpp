// Haven's crystal room and the almanac, as the compiled sample world holds them: the emitter's
// beam across the room, the mirror pushed into it turning the beam onto the uncharged crystal,
// and the book left in the room with the two pages it shows.
#include <gtest/gtest.h>

#include <cstring>

#include "encounters/energy_beams.h"
#include "sample_world.h"
#include "script/text_libraries.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/zones.h"

using namespace sample_world;

namespace {

constexpr int16_t kHaven = 21;
constexpr int16_t kMirror = 163;

class CrystalRoom : public SampleParty {
 protected:
  void SetUp() override {
    SampleParty::SetUp();
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(420, 472);
    move_party_outdoors(420, 472, 0);
    enter_town(kHaven, 3, 0);
  }
  static uint8_t kind(int x, int y) { return g_energy_beam_maps[1][town_square_index(x, y)]; }
  static map_object_record* mirror() {
    for (map_object_record& obj : g_map_objects)
      if (obj.object_type == kMirror && object_present(obj)) return &obj;
    return nullptr;
  }
};

TEST_F(CrystalRoom, TheMirrorPushedIntoTheBeamChargesTheCrystal) {
  ASSERT_EQ(g_game_mode, kModeTown);
  ASSERT_EQ(g_party.cur_zone, kHaven);
  EXPECT_EQ(g_town.energy_circuit, 1);
  // On arrival the beam runs east from the emitter (49, 16) to the room's east wall.
  for (int x = 50; x <= 57; ++x) EXPECT_EQ(kind(x, 16), 2) << x;
  EXPECT_EQ(kind(58, 16), 0) << "the wall stops it";
  EXPECT_EQ(get_terrain_at(53, 13), 313);
  map_object_record* obj = mirror();
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->pos.tile_x, 53);
  EXPECT_EQ(obj->pos.tile_y, 17);
  EXPECT_EQ(g_object_defs[kMirror].part_of_terrain, 2) << "using it pushes it";

  // Pushed north from the square south of it, the mirror stands in the beam and turns it north.
  push_object(*obj, 53, 18);
  EXPECT_EQ(obj->pos.tile_x, 53);
  EXPECT_EQ(obj->pos.tile_y, 16);
  EXPECT_EQ(get_terrain_at(53, 13), 309) << "the crystal is charged";
  EXPECT_EQ(kind(53, 15), 1);
  EXPECT_EQ(kind(53, 14), 1);
  EXPECT_EQ(kind(52, 16), 2);
  EXPECT_EQ(kind(54, 16), 0) << "nothing goes on east past the mirror";
  for (int16_t slot = 0; slot < kPartySize; ++slot) EXPECT_EQ(g_chars[slot].health, 20) << slot;
}

TEST_F(CrystalRoom, AnAlmanacLiesInTheRoomAndReadsAsBookZero) {
  const item_def& book = g_item_defs[500];
  EXPECT_STREQ(book.name, "Almanac of the Vale");
  EXPECT_EQ(book.ability, 2) << "the reading ability";
  bool in_the_corner = false;
  for (const item_record& it : g_floor_items)
    in_the_corner |= it.item_type == 500 && it.pos.tile_x == 48 && it.pos.tile_y == 20;
  EXPECT_TRUE(in_the_corner);
  char page[kTextStringBytes];
  for (int16_t n : {301, 302}) {
    get_text_string(19, n, page);
    EXPECT_GT(std::strlen(page), 0u) << n;
  }
}

}  // namespace
