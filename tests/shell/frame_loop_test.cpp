#include "shell/frame_loop.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/movement_tick.h"
#include "shell/frame_draw.h"
#include "shell/game_area.h"
#include "shell/startup.h"
#include "support/game_window.h"
#include "support/test_world.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/utilities.h"
#include "world/visual_records.h"

namespace {

// The real window, headless, with the game's event handler. Clicks are made visible through
// the deferred click: in town, free play, during an animated walk, a left click on the map is
// only remembered (at the press point moved 3 pixels right and down).
class ClickRule : public qtest::GameWindow {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_walk_in_progress = 1;
    g_swallow_click = 0;
    pump();  // settle the window's own start-up events
    g_deferred_click = {-1, -1};
  }
  static void press(int x, int y) {
    kit::inject_motion(x, y);
    kit::inject_button(1, true, x, y);
    pump();
  }
  static void release(int x, int y) {
    kit::inject_motion(x, y);
    kit::inject_button(1, false, x, y);
    pump();
  }
  static bool clicked_at(int x, int y) {
    return g_deferred_click.x == x + 3 && g_deferred_click.y == y + 3;
  }
  static bool clicked() { return g_deferred_click.x != -1; }
};

TEST_F(ClickRule, ReleaseWithin30PixelsVerticallyClicksAtThePress) {
  struct Case {
    int dx, dy;
    bool clicks;
  } cases[] = {{0, 0, true},    {0, 30, true},  {0, -30, true}, {0, 31, false},
               {0, -31, false}, {200, 0, true}, {-300, 29, true}};
  for (const Case& c : cases) {
    g_deferred_click = {-1, -1};
    press(500, 400);
    release(500 + c.dx, 400 + c.dy);
    EXPECT_EQ(clicked(), c.clicks) << c.dx << "," << c.dy;
    if (c.clicks) {
      EXPECT_TRUE(clicked_at(500, 400)) << c.dx << "," << c.dy;
    }
  }
}

TEST_F(ClickRule, SwallowedPressIsNotRecorded) {
  // Set after the window lost the focus or after a stalled frame.
  press(100, 100);
  release(100, 100);
  ASSERT_TRUE(clicked_at(100, 100));
  g_deferred_click = {-1, -1};
  g_swallow_click = 1;
  press(600, 500);
  EXPECT_EQ(g_press_pos.x, 100);
  EXPECT_EQ(g_press_pos.y, 100);
  release(600, 500);  // 400 pixels below the stale press: no click
  EXPECT_FALSE(clicked());
  EXPECT_EQ(g_swallow_click, 0) << "a release in the active window ends the swallowing";
  press(700, 200);  // away from the last press, so it is not taken for a double click
  release(700, 200);
  EXPECT_TRUE(clicked_at(700, 200));
}

TEST_F(ClickRule, DoubleClickGivesTwoClicksAtTheFirstPress) {
  kit::inject_motion(300, 300);
  kit::inject_button(1, true, 300, 300);
  kit::inject_button(1, false, 300, 300);
  kit::inject_button(1, true, 300, 300);  // arrives as a double click, which is ignored
  kit::inject_button(1, false, 300, 300);
  int clicks = 0;
  for (int i = 0; i < 12; ++i) {
    kit::window()->process_events(0);
    if (clicked_at(300, 300)) {
      ++clicks;
      g_deferred_click = {-1, -1};
    }
  }
  EXPECT_EQ(clicks, 2);
}

TEST_F(ClickRule, KeyEventsAnswerFalseOthersTrue) {
  kit::KEvent key;
  key.type = kit::EV_KEY_DOWN;
  EXPECT_FALSE(handle_window_event(&key));
  key.type = kit::EV_KEY_UP;
  EXPECT_FALSE(handle_window_event(&key));
  kit::KEvent move;
  move.type = kit::EV_MOVE;
  EXPECT_TRUE(handle_window_event(&move));
  kit::KEvent wheel;
  wheel.type = kit::EV_WHEEL;
  EXPECT_TRUE(handle_window_event(&wheel));
}

class QuitRequest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
    g_loop_running = 1;
    g_quit_flag = 0;
  }
  void TearDown() override {
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
};

TEST_F(QuitRequest, ByGameModeAndUiState) {
  struct Case {
    int16_t mode, state;
    uint8_t teleport, cutscene, abil_running;
    bool quits;
  } cases[] = {
      {kModeTitle, 0, 0, 0, 0, true},       // the title screen ends the program
      {kModeTitle, 33, 0, 0, 0, true},      // a menu over the title screen too
      {kModeTitle, 0, 1, 0, 0, false},      // not during a teleport
      {kModeTitle, 0, 0, 1, 0, false},      // nor during a cutscene
      {kModeTitle, 0, 0, 0, 1, false},      // nor while an ability runs
      {kModeOutdoors, 0, 0, 0, 1, false},   // outdoors: the quit confirmation instead
      {kModeTown, 0, 0, 0, 0, false},       // the quit confirmation
      {kModeCombat, 0, 0, 0, 0, false},     // the quit confirmation
      {kModeTown, 10, 0, 0, 0, false},      // a modal screen: nothing
      {kModeCombat, 34, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    g_game_mode = c.mode;
    g_ui_state = c.state;
    g_teleport_countdown = c.teleport;
    g_cutscene_mode = c.cutscene;
    g_abil_running = c.abil_running;
    g_loop_running = 1;
    g_quit_flag = 0;
    request_quit();
    EXPECT_EQ(g_quit_flag, c.quits ? 1 : 0) << c.mode << "/" << c.state;
    EXPECT_EQ(g_loop_running, c.quits ? 0 : 1) << c.mode << "/" << c.state;
  }
}

TEST_F(QuitRequest, ClosingTheWindowOnTheTitleScreenEndsTheLoop) {
  ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
  kit::window()->set_event_handler(handle_window_event);
  g_game_mode = kModeTitle;
  g_ui_state = kUiNone;
  kit::inject_quit();
  run_frame_loop();  // returns only through the quit
  EXPECT_EQ(g_quit_flag, 1);
  EXPECT_EQ(g_loop_running, 0);
  EXPECT_FALSE(kit::window()->quit_requested()) << "the request is taken";
}

TEST_F(QuitRequest, ClosingTheWindowDuringPlayKeepsTheLoop) {
  ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
  g_game_mode = kModeTown;
  g_ui_state = kUiNone;
  kit::inject_quit();
  kit::window()->process_events(0);
  ASSERT_TRUE(kit::window()->quit_requested());
  request_quit();
  EXPECT_FALSE(kit::window()->quit_requested());
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_loop_running, 1);
}

TEST(AnimTick, PhaseAndPulse) {
  g_anim_phase = 124;
  g_slow_phase = 16382;
  run_anim_tick();
  EXPECT_EQ(g_anim_phase, 128);
  EXPECT_EQ(g_pulse, 511 - 256);
  EXPECT_EQ(g_slow_phase, 0);
  g_anim_phase = 252;
  run_anim_tick();
  EXPECT_EQ(g_anim_phase, 0);
  EXPECT_EQ(g_pulse, 0);
  EXPECT_EQ(g_anim_tick_ms, g_now_ms + 32);
}

// The pump sleeps until the earliest stamp of the blocks the next frame would run, so an idle
// game neither spins nor runs a block late.
TEST(IdleWait, UntilTheNextStampFallsDue) {
  constexpr uint32_t kNow = 100000;
  struct Case {
    const char* what;
    int16_t mode, ui;
    uint8_t inactive;
    int draw, anim, second, tick16;  // each stamp's distance from now
    uint32_t wait;
  } cases[] = {
      {"title: the 32 ms block first", kModeTitle, 0, 0, 25, 10, 900, 3, 10},
      {"title: a frame is due", kModeTitle, 0, 0, 0, 10, 900, 3, 0},
      {"title: a frame is late", kModeTitle, 0, 0, -5, 10, 900, 3, 0},
      {"title: nothing due soon sleeps at most 16 ms", kModeTitle, 0, 0, 500, 400, 900, 3, 16},
      {"town: the 16 ms game step", kModeTown, 0, 0, 15, 30, 900, 3, 3},
      {"town with a modal screen: no game steps", kModeTown, 10, 0, 15, 30, 900, 3, 15},
      {"combat: the once-a-second block", kModeCombat, 0, 0, 15, 30, 2, 9, 2},
      {"inactive window: only the pump", kModeTown, 0, 1, 0, 0, 0, 0, 16},
  };
  init_timer_guards();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_game_mode = c.mode;
    g_ui_state = c.ui;
    g_window_inactive = c.inactive;
    g_next_draw_ms = kNow + c.draw;
    g_anim_tick_ms = kNow + c.anim;
    g_frame_second_ms = kNow + c.second;
    g_tick16_ms = kNow + c.tick16;
    g_tick32_ms = g_scroll_tick_ms = kNow + 32;
    g_sight_tick_ms = kNow + 250;
    g_second_tick_ms = kNow + 1000;
    EXPECT_EQ(frame_idle_wait(kNow), c.wait);
  }
  g_window_inactive = 0;
}

TEST(NestedLoop, EndFlagLeavesAndIsCleared) {
  ASSERT_TRUE(kit::init());
  ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
  g_loop_running = 1;
  g_end_nested_loop = 1;
  run_frame_loop();
  EXPECT_EQ(g_end_nested_loop, 0);
  EXPECT_EQ(g_loop_running, 1);
  kit::shutdown();
}

}  // namespace

namespace {

// Re-basing after a pause: every running stamp in the game's tables moves to now, while free
// records keep what they hold (their stamps mean nothing and must not make them look used).
TEST(ResetAllTimers, RebasesTheStampsOfEveryRecordInUse) {
  constexpr uint32_t kOld = 0xFFFF0000u;
  g_game_mode = kModeTown;
  g_party.cur_level = 0;
  for (char_record& ch : g_chars) reset_char_record(ch);
  for (map_object_record& obj : g_map_objects) init_map_object(obj);
  for (effect_record& e : g_effects) reset_effect_record(e);
  for (missile_record& m : g_missiles) reset_missile_record(m);

  char_record& hero = g_chars[0];
  hero.creature_type = 0;
  hero.health = 10;
  hero.anim.next = kOld;
  hero.particles[0].kind = 1000;
  hero.particles[0].next = kOld;
  hero.particles[1].next = kOld;  // a free slot
  g_chars[20].anim.next = kOld;   // nobody there
  map_object_record& door = g_map_objects[30];
  door.object_type = 1;
  door.pos.level = 0;
  door.anim.next = kOld;
  g_map_objects[31].anim.next = kOld;  // no object there
  g_effects[0].kind = 3;
  g_effects[0].next_ms = kOld;
  g_effects[1].next_ms = kOld;
  g_missiles[0].type = 2;
  g_missiles[0].launch_ms = kOld;
  g_missiles[1].launch_ms = kOld;
  g_abil_node_start_ms = kOld;

  reset_all_timers();
  const uint32_t now = g_now_ms;
  ASSERT_NE(now, kOld);

  EXPECT_EQ(hero.anim.next, now);
  EXPECT_EQ(hero.particles[0].next, now);
  EXPECT_EQ(door.anim.next, now);
  EXPECT_EQ(g_effects[0].next_ms, now);
  EXPECT_EQ(g_missiles[0].launch_ms, now);
  EXPECT_EQ(g_abil_node_start_ms, now);
  EXPECT_EQ(g_tick16_ms, now + 16);
  EXPECT_EQ(g_sight_tick_ms, now + 250);

  EXPECT_EQ(hero.particles[1].next, kOld);
  EXPECT_EQ(g_chars[20].anim.next, kOld);
  EXPECT_EQ(g_map_objects[31].anim.next, kOld);
  EXPECT_EQ(g_effects[1].next_ms, kOld);
  EXPECT_EQ(g_missiles[1].launch_ms, kOld);
}

}  // namespace
