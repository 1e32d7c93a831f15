// Map objects drawn on the real (software) renderer: the intact and destroyed cells, a destroyed
// object without a destroyed cell, and the idle cycle of an animated type.
#include <gtest/gtest.h>

#include "script/definitions.h"
#include "shell/draw_fixture.h"
#include "shell/frame_loop.h"
#include "shell/world_draw.h"
#include "world/definition_records.h"
#include "world/map_objects.h"

namespace {

using qtest::rgb;

constexpr int16_t kTemplate = 61;  // picture 1610
constexpr int16_t kStatue = 50;
const uint32_t kBlue = rgb(0, 0, 200), kYellow = rgb(200, 200, 0), kGreen = rgb(0, 160, 0);
constexpr screen_rect kBox = {40, 60, 76, 96};

class ObjectDraw : public qtest::TownWindow {
 protected:
  void SetUp() override {
    TownWindow::SetUp();
    reset_defs_objects_to_projectiles();
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    g_template_defs[kTemplate].icon_width = 36;
    g_template_defs[kTemplate].icon_height = 36;
    // Cells 0, 1, 2 blue, yellow, green between white (transparent) gutters.
    write_sheet(1610, [](int x, int y) {
      if (y < 1 || y > 36 || x % 37 == 0) return qtest::kWhite;
      return x < 37 ? kBlue : x < 74 ? kYellow : x < 111 ? kGreen : qtest::kWhite;
    });
    object_def& d = g_object_defs[kStatue];
    d.graphic = graphic_ref{};
    d.graphic.template_num = kTemplate;
    d.base_icon_num = 0;
    d.which_icon_destroyed = 1;
    ASSERT_TRUE(create_object(obj(), 0, "", 0, kStatue, 1, nullptr, 5 * 256, 5 * 256));
    obj().pos.screen_box = kBox;
  }
  static map_object_record& obj() { return g_map_objects[30]; }
  uint32_t middle() {
    clear();
    draw_object(obj(), 0);
    return at(shown(), 78, 58);
  }
};

TEST_F(ObjectDraw, IntactAndDestroyedCells) {
  EXPECT_TRUE(qtest::near_colour(middle(), kBlue));
  obj().destroyed = 1;
  EXPECT_TRUE(qtest::near_colour(middle(), kYellow));
  obj().destroyed_icon = -1;  // a destroyed object without a destroyed cell is not drawn
  EXPECT_EQ(middle(), rgb(0, 0, 0));
}

TEST_F(ObjectDraw, IdleCycleStepsEvery256Ms) {
  g_object_defs[kStatue].num_anim_steps = 3;
  g_slow_phase = 16;  // step 1
  EXPECT_TRUE(qtest::near_colour(middle(), kYellow));
  g_slow_phase = 32;
  EXPECT_TRUE(qtest::near_colour(middle(), kGreen));
  g_slow_phase = 48;  // back to the first cell
  EXPECT_TRUE(qtest::near_colour(middle(), kBlue));
  // Played back and forth: after the last cell the cycle walks back.
  g_object_defs[kStatue].anim_in_reverse = 1;
  g_slow_phase = 48;
  EXPECT_TRUE(qtest::near_colour(middle(), kGreen));
  g_slow_phase = 64;
  EXPECT_TRUE(qtest::near_colour(middle(), kYellow));
}

TEST_F(ObjectDraw, SeenOnceDrawnInSight) {
  EXPECT_EQ(obj().seen, 0);
  middle();
  EXPECT_EQ(obj().seen, 1);
}

}  // namespace
