// Clicks in the sample world's towns: a click anywhere on an object's square picks the object,
// because a click looks for the object whose box holds the centre of the square under the
// pointer, not only for the one whose picture is under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_world.h"
#include "shell/camera.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/sight.h"
#include "world/who.h"
#include "world/zones.h"

using namespace sample_world;

namespace {

constexpr int16_t kBrookmere = 20;

class TownClicks : public SampleParty {
 protected:
  static constexpr int16_t kPoint = 20;  // the screen point clicked, the middle of the window

  void TearDown() override {
    g_pick_buffer = nullptr;
    SampleParty::TearDown();
  }

  // A small window whose every pick-buffer entry names the square, with the view centred on it,
  // so that the point (kPoint, kPoint) lies on the square.
  void point_at(location square) {
    g_window_rect = {0, 0, 2 * kPoint, 2 * kPoint};
    pick_.clear();
    for (int i = 0; i < kPoint * kPoint; ++i) {
      pick_.push_back(square.x);
      pick_.push_back(square.y);
    }
    g_pick_buffer = reinterpret_cast<uint8_t*>(pick_.data());
    g_view_center = {kPoint, kPoint};
    g_camera_pos = {square.x * 256 + 128, square.y * 256 + 128};
    g_view_ref_height = get_height_at(square.x, square.y);
  }

  std::vector<int32_t> pick_;
};

// The map object of the type standing on the square of the party's level; -1 none.
int16_t object_on(int16_t type, location square) {
  for (int16_t i = 0; i < kMapObjects; ++i) {
    const map_object_record& obj = g_map_objects[i];
    if (obj.object_type == type && obj.pos.level == g_party.cur_level &&
        obj.pos.tile_x == square.x && obj.pos.tile_y == square.y)
      return i;
  }
  return -1;
}

struct click_case {
  const char* name;
  int16_t town;
  int16_t object_type;
  location square;  // where the object stands
  location party;   // where the party stands, beside it
};

void PrintTo(const click_case& c, std::ostream* os) { *os << c.name; }

class ObjectSquareClick : public TownClicks, public ::testing::WithParamInterface<click_case> {};

TEST_P(ObjectSquareClick, PicksTheObject) {
  const click_case& c = GetParam();
  enter_town(c.town, 0, 0, &c.party);
  ASSERT_EQ(g_game_mode, kModeTown);
  ASSERT_EQ(g_party.cur_zone, c.town);
  const int16_t object = object_on(c.object_type, c.square);
  ASSERT_GE(object, 0) << "no object of type " << c.object_type << " on the square";
  g_visibility_center = {-1, -1};
  update_visibility();
  point_at(c.square);
  // Only the square is under the pointer: every picture lies off the window, so a click that
  // finds the object has found it by its box.
  for (map_object_record& obj : g_map_objects) obj.pos.screen_box = {-50, -50, -40, -40};
  EXPECT_EQ(find_target_at_point(kPoint, kPoint), kWhoObjectBase + object) << log_lines();
}

const click_case kClickCases[] = {
    {"BrookmereYardChest", kBrookmere, 1, {47, 21}, {46, 21}},
    {"BrookmereLectern", kBrookmere, 5, {41, 6}, {41, 7}},
};
INSTANTIATE_TEST_SUITE_P(Sample, ObjectSquareClick, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
