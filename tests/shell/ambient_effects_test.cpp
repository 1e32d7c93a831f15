// Ambient effects and screen sparkles: the weather state by place and graphics level, sparkles
// added at random points, delayed, moved, turned and freed, drawn from their pictures.
#include "shell/ambient_effects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "draw_fixture.h"
#include "shell/missiles.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/sight.h"
#include "world/utilities.h"

namespace {

using qtest::make_image;
using qtest::near_colour;
using qtest::rgb;

// Counts the occupied places of the global sparkle pool; a negative kind marks a free one. Adding
// takes free places, updating ages and moves the sparkles and frees those that are done, and
// drawing only reads them.
int in_use() {
  int n = 0;
  for (const screen_sparkle& s : g_screen_sparkles)
    if (s.kind >= 0) ++n;
  return n;
}

class Sparkles : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    // The pool outlives each test. Emptying it first lets the tests count on the first sparkle
    // landing in place 0.
    clear_screen_sparkles();
  }
};

TEST_F(Sparkles, AllStartFree) {
  for (const screen_sparkle& s : g_screen_sparkles) EXPECT_EQ(s.kind, -1);
}

TEST_F(Sparkles, AddedAtRandomPointsOfTheRectangle) {
  // Rectangles are given as top, left, bottom, right, so x falls in 200 to 220 and y in 100 to
  // 110, both ends included. Directions are tenths of a degree, 3600 to the full circle.
  add_screen_sparkles(20, 1003, 10, 5, 40, 0, kSparkleSpin, {100, 200, 110, 220});
  ASSERT_EQ(in_use(), 20);
  for (int i = 0; i < 20; ++i) {
    const screen_sparkle& s = g_screen_sparkles[i];
    EXPECT_EQ(s.kind, 1003);
    EXPECT_EQ(s.look, kSparkleSpin);
    EXPECT_GE(s.x, 200);
    EXPECT_LE(s.x, 220);
    EXPECT_GE(s.y, 100);
    EXPECT_LE(s.y, 110);
    EXPECT_GE(s.direction, 0);
    EXPECT_LT(s.direction, 3600);
    EXPECT_EQ(s.distance, 0);
    EXPECT_EQ(s.age, 0);
    EXPECT_EQ(s.speed, 10);
    EXPECT_EQ(s.turn, 5);
    EXPECT_EQ(s.lifetime, 40);
  }
  // An upside-down rectangle puts them at 0; the origin moves the rectangle.
  clear_screen_sparkles();
  // The bottom, 40, lies above the top, 50, so there is no range to draw from and both coordinates
  // become 0.
  add_screen_sparkles(1, 1000, 0, 0, 5, 0, 0, {50, 60, 40, 50});
  EXPECT_EQ(g_screen_sparkles[0].x, 0);
  EXPECT_EQ(g_screen_sparkles[0].y, 0);
  // Only the origin's top and left count: x is 400 + 20 and y is 300 + 10. The inner rectangle is
  // a single point, which takes chance out of the result.
  add_screen_sparkles_at(1001, 0, 0, 5, 0, 1, 0, {300, 400, 0, 0}, {10, 20, 10, 20});
  EXPECT_EQ(g_screen_sparkles[1].x, 420);
  EXPECT_EQ(g_screen_sparkles[1].y, 310);

  // Counts of zero or less add nothing; the two in use are those from above.
  add_screen_sparkles(0, 1000, 0, 0, 5, 0, 0, {0, 0, 10, 10});
  add_screen_sparkles(-3, 1000, 0, 0, 5, 0, 0, {0, 0, 10, 10});
  EXPECT_EQ(in_use(), 2);
}

TEST_F(Sparkles, AFullPoolDropsNewOnes) {
  // 20 more than the pool holds. The surplus is dropped without an error, and sparkles already in
  // use are not overwritten, whichever function asks for more.
  add_screen_sparkles(kScreenSparkles + 20, 500, 0, 0, 100, 0, 0, {0, 0, 10, 10});
  EXPECT_EQ(in_use(), kScreenSparkles);
  add_sparkles_at_point(3, 0, 5, 5);
  spark_combat_button(0);
  EXPECT_EQ(in_use(), kScreenSparkles);
}

TEST_F(Sparkles, MoveTurnAndLiveTheirLifetime) {
  add_screen_sparkles(1, 1000, 7, 3590, 3, 0, 0, {0, 0, 0, 0});
  screen_sparkle& s = g_screen_sparkles[0];
  // Replaces the random starting direction so that the turns can be worked out. A turn of 3590
  // acts like -10: 20 + 3590 = 3610, less 3600 is 10.
  s.direction = 20;
  update_screen_sparkles();
  EXPECT_EQ(s.distance, 7);
  EXPECT_EQ(s.direction, 10);  // 20 + 3590 brought into 0..3599
  // A negative turn wraps the other way: 10 - 30 = -20, plus 3600 is 3580.
  s.turn = -30;
  update_screen_sparkles();
  EXPECT_EQ(s.direction, 3580);
  EXPECT_EQ(s.age, 2);
  update_screen_sparkles();
  EXPECT_EQ(s.kind, 1000);  // age 3: still within its lifetime
  // The sparkle is freed once its age exceeds the lifetime, so a lifetime of 3 lasts through three
  // updates and ends on the fourth.
  update_screen_sparkles();
  EXPECT_EQ(s.kind, -1);
}

TEST_F(Sparkles, ADelayedSparkleWaitsThenLivesItsWholeLifetime) {
  // The delay is a random negative starting age, here from -10 to 0, so sparkles added together do
  // not all start at once.
  add_screen_sparkles(1, 1000, 5, 0, 2, 10, 0, {0, 0, 0, 0});
  screen_sparkle& s = g_screen_sparkles[0];
  ASSERT_LE(s.age, 0);
  ASSERT_GE(s.age, -10);
  // A fixed age of -3 needs three updates to reach 0. The lifetime of 2 then covers ages 1 and 2,
  // and the update after that frees the place.
  s.age = -3;
  for (int i = 0; i < 3; ++i) update_screen_sparkles();
  EXPECT_EQ(s.age, 0);
  EXPECT_EQ(s.distance, 5);  // moved only on the tick it started
  update_screen_sparkles();
  update_screen_sparkles();
  EXPECT_EQ(s.kind, 1000);
  update_screen_sparkles();
  EXPECT_EQ(s.kind, -1);
}

TEST_F(Sparkles, AgeWrapsPast30000) {
  // The longest lifetime an int16_t can hold. As the age returns to 0 after 30000, a lifetime of
  // 30000 or more never runs out.
  add_screen_sparkles(1, 1000, 0, 0, 32767, 0, 0, {0, 0, 0, 0});
  g_screen_sparkles[0].age = 30000;
  update_screen_sparkles();
  EXPECT_EQ(g_screen_sparkles[0].age, 0);
  EXPECT_EQ(g_screen_sparkles[0].kind, 1000);
}

TEST_F(Sparkles, PointSparklesCloseInAndVanishAfter30Ticks) {
  // The last two arguments shift the point right and down: x is 200 + 5 and y is 100 + 7.
  add_sparkles_at_offset(4, 15, {100, 200, 0, 0}, 5, 7);
  ASSERT_EQ(in_use(), 4);
  const screen_sparkle& s = g_screen_sparkles[0];
  EXPECT_EQ(s.kind, 1021);
  EXPECT_EQ(s.look, kSparkleSpin | kSparkleFadeOut);
  EXPECT_EQ(s.x, 205);
  EXPECT_EQ(s.y, 107);
  EXPECT_EQ(s.distance, 600);
  EXPECT_EQ(s.turn, 15);
  for (int i = 0; i < 29; ++i) update_screen_sparkles();
  EXPECT_EQ(in_use(), 4);
  // The distance shrinks by 20 on each tick, so 29 ticks take 600 down to 20. The next one would
  // bring it to 0, and the sparkle is gone by then.
  EXPECT_EQ(s.distance, 20);
  update_screen_sparkles();
  EXPECT_EQ(in_use(), 0);
}

TEST_F(Sparkles, CombatButtonSparkleRisesFromTheActionBar) {
  init_window_slots();  // slot 12 is the action bar
  // The sparkle starts from the middle of this rectangle: (100 + 1053) / 2 gives 576 and (700 +
  // 887) / 2 gives 793, both cut to whole numbers, with 60 added to y. Since y grows downwards,
  // direction 2700, or 270 degrees, points up.
  g_window_rects[12] = {700, 100, 887, 1053};
  g_game_area_rect = {0, 0, 900, 1200};
  spark_combat_button(1);
  const screen_sparkle& s = g_screen_sparkles[0];
  EXPECT_EQ(s.kind, 2001);
  EXPECT_EQ(s.x, 576);
  EXPECT_EQ(s.y, 793 + 60);
  EXPECT_EQ(s.direction, 2700);
  EXPECT_EQ(s.speed, 150);
  EXPECT_EQ(s.lifetime, 30);
  EXPECT_EQ(s.look, kSparkleGrow | kSparkleFadeOut);

  // The rectangle set above is still stored, so the code has to look at the window kind first.
  // Using the old rectangle would put this sparkle at 576 again.
  g_window_kinds[12] = -1;  // no action bar: its rectangle counts as all zero
  spark_combat_button(0);
  EXPECT_EQ(g_screen_sparkles[1].x, 0);
  EXPECT_EQ(g_screen_sparkles[1].y, 60);
}

// Drawing: picture 147 holds 40 x 40 cells ten to a row, 41 pixels apart.
class SparkleDraw : public qtest::DrawWindow {
 protected:
  void SetUp() override {
    qtest::DrawWindow::SetUp();
    // The drawing position is worked out from direction and distance with these tables, so they
    // must be filled before anything is drawn.
    init_trig_tables();
    clear_screen_sparkles();
    g_game_area_rect = g_window_rect;
    // Cell 5 blue, everything else red.
    const kit::Image img = make_image(420, 84, [](int x, int y) {
      // Cells start one pixel in, so cell 5 begins at 1 + 5 x 41 = 206 and ends before 246. With
      // every other cell red, a wrong index shows up as a wrong colour.
      return x >= 206 && x < 246 && y >= 1 && y < 41 ? rgb(0, 0, 255) : rgb(255, 0, 0);
    });
    g_picture_slots[147] = new kit::KGraphic();
    ASSERT_TRUE(g_picture_slots[147]->load_image(img));
  }
  void TearDown() override {
    // The test owns this picture. The slot is set to null after the delete so that no later
    // drawing finds a dangling pointer.
    delete g_picture_slots[147];
    g_picture_slots[147] = nullptr;
    qtest::DrawWindow::TearDown();
  }
};

TEST_F(SparkleDraw, ACellDrawnAtItsPointAlongItsDirection) {
  add_screen_sparkles(1, 1005, 0, 0, 50, 0, 0, {60, 40, 60, 40});
  g_screen_sparkles[0].direction = 0;
  // Distances are tenths of a pixel. The centre moves from x 40 to 70, and a 40 pixel cell then
  // covers about 50 to 89 across and 40 to 79 down, which is why 51 is blue and 91 stays black.
  g_screen_sparkles[0].distance = 300;  // 30 pixels to the right
  draw_screen_sparkles();
  const std::vector<uint32_t> frame = shown();
  EXPECT_TRUE(near_colour(at(frame, 70, 60), rgb(0, 0, 255))) << std::hex << at(frame, 70, 60);
  EXPECT_TRUE(near_colour(at(frame, 51, 41), rgb(0, 0, 255)));
  EXPECT_TRUE(near_colour(at(frame, 40, 60), rgb(0, 0, 0)));  // nothing at the origin itself
  EXPECT_TRUE(near_colour(at(frame, 91, 60), rgb(0, 0, 0)));
}

TEST_F(SparkleDraw, WaitingOrBackwardSparklesAndSmallKindsAreNotDrawn) {
  add_screen_sparkles(3, 1005, 0, 0, 50, 0, 0, {60, 80, 60, 80});
  // Each of the three sparkles has one different reason not to be drawn. They share a point, so a
  // single black pixel clears them all.
  g_screen_sparkles[0].age = -1;
  g_screen_sparkles[1].distance = -1;
  g_screen_sparkles[2].kind = 500;
  draw_screen_sparkles();
  const std::vector<uint32_t> frame = shown();
  EXPECT_TRUE(near_colour(at(frame, 80, 60), rgb(0, 0, 0)));
}

// The intermittent weather of type-2 places.
class Weather : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    init_trig_tables();
    clear_missiles();
    for (char_record& ch : g_chars) reset_char_record(ch);
    // Zeroing the party also sets ambient_state to 0, so each test begins without weather.
    std::memset(&g_party, 0, sizeof g_party);
    g_settings.graphics_level = 0;
    g_cutscene_mode = 0;
    g_game_mode = kModeTown;
    init_town_record(g_town);
    g_camera_tile = {30, 30};
    std::memset(g_visibility, 2, sizeof g_visibility);  // the party sees the whole town
  }
  // Runs the ambient particles until the weather starts; false when it never does.
  static bool weather_starts(int calls) {
    // The start is a matter of chance, so the calls are capped; weather that never comes fails the
    // test instead of hanging it.
    for (int i = 0; i < calls; ++i) {
      run_ambient_particles();
      if (g_party.ambient_state == 1) return true;
    }
    return false;
  }
};

TEST_F(Weather, StartsNowAndThenInATownOfType2) {
  g_party.cur_zone = 5;  // type 2
  // The style counts as well as the zone: the same zone with style 6 or 13 has no weather, as the
  // next test shows.
  g_town.levels[0].ground_style = 1;
  EXPECT_TRUE(weather_starts(200000));
  // And stops again in time.
  bool stopped = false;
  for (int i = 0; i < 200000 && !stopped; ++i) {
    run_ambient_particles();
    stopped = g_party.ambient_state == 0;
  }
  EXPECT_TRUE(stopped);
}

TEST_F(Weather, NeverInOtherPlacesOrAtReducedGraphics) {
  struct Case {
    const char* name;
    int16_t zone, style, graphics;
  } cases[] = {{"town of type 0", 52, 1, 0},
               {"town of type 1", 20, 1, 0},
               {"type 2, style 6", 5, 6, 0},
               {"type 2, style 13", 5, 13, 0},
               {"reduced graphics", 5, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_party.cur_zone = c.zone;
    g_town.levels[0].ground_style = c.style;
    g_settings.graphics_level = c.graphics;
    // Starting with the weather on makes this stricter than waiting for nothing to happen: the
    // pass has to switch off weather brought in from elsewhere, as well as never start it.
    g_party.ambient_state = 1;
    for (int i = 0; i < 100; ++i) run_ambient_particles();
    EXPECT_EQ(g_party.ambient_state, 0);
  }
}

TEST_F(Weather, NothingChangesDuringACutscene) {
  // Zone 52 ends running weather in the test above. That the state stays 1 here shows the cutscene
  // skips the whole pass, including the switching off.
  g_party.cur_zone = 52;
  g_party.ambient_state = 1;
  g_cutscene_mode = 1;
  for (int i = 0; i < 100; ++i) run_ambient_particles();
  EXPECT_EQ(g_party.ambient_state, 1);
  g_cutscene_mode = 0;
}

}  // namespace
