/*
 * Checks how the program starts and how it ends when it cannot: running out of memory, the choice
 * of window size, the list of display modes, default settings, entry to the title screen and an
 * unusable data folder. The memory and window-size tests call plain functions and need no
 * platform; the others use a fixture that brings the platform up on top of the test world. Results
 * come back mostly through globals, so several tests first store a wrong value there to prove that
 * the call replaced it. The last test runs the whole of run_game, which shuts the platform down,
 * so it has to be brought up again afterwards.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <new>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "shell/settings.h"
#include "support/test_world.h"
#include "world/fatal_error.h"
#include "world/game_state.h"

namespace {

// Memory that runs out ends the program with one clear line and status 1, never an abort: a
// std::bad_alloc that the game does not catch, and one that meets a frame it cannot pass (a C
// library's callback), which ends in std::terminate.
int throws_bad_alloc() { throw std::bad_alloc(); }
// An exception that reaches the edge of a noexcept function calls std::terminate, so no catch
// block further out gets to see it.
void passes_no_exception() noexcept { throws_bad_alloc(); }
int throws_through_a_wall() {
  passes_no_exception();
  return 0;
}

TEST(LowMemory, EndsTheProgramWithOneLineAndStatusOne) {
  // In this style the child process starts the test program afresh instead of carrying on from a
  // fork, which matters when the parent may already have threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(run_ending_cleanly_without_memory(throws_bad_alloc)),
              ::testing::ExitedWithCode(1), "not enough memory; the game cannot go on");
  // The call cannot return here, so the message and status 1 have to come from the handling of
  // std::terminate; a plain abort would end in a signal and fail ExitedWithCode.
  EXPECT_EXIT(std::exit(run_ending_cleanly_without_memory(throws_through_a_wall)),
              ::testing::ExitedWithCode(1), "not enough memory; the game cannot go on");
  // A function that does not run out of memory has its own result passed through unchanged.
  EXPECT_EQ(run_ending_cleanly_without_memory([] { return 3; }), 3);
}

// A windowed size is capped at the desktop less 100 by 80 and then raised to at least 1000 by 590.
// On a 1024 by 768 desktop the cap is 924 by 688, and the minimum lifts the width to 1000. DirectX
// ignores both the stored size and the windowed flag and takes the capped desktop: 1024 by 600
// gives 924 by 520, raised to 1000 by 590.
TEST(GameWindowSize, WindowedFullScreenAndDirectX) {
  struct Case {
    deliverable which;
    int stored_w, stored_h;
    bool windowed;
    int desktop_w, desktop_h;
    int w, h;
  } cases[] = {
      {kDeliverableGL, 1600, 1200, true, 1024, 768, 1000, 688},  // minimum width wins
      {kDeliverableGL, 800, 500, true, 1920, 1080, 1000, 590},   // raised to the minimums
      {kDeliverableGL, 1280, 800, true, 1920, 1080, 1280, 800},
      {kDeliverableGL, 1920, 1080, true, 1920, 1080, 1820, 1000},
      {kDeliverableGL, 2560, 1600, false, 1920, 1080, 2560, 1600},  // full screen: as stored
      {kDeliverableDirectX, 800, 500, true, 1920, 1080, 1820, 1000},
      {kDeliverableDirectX, 3000, 3000, false, 1024, 600, 1000, 590},
  };
  for (const Case& c : cases) {
    const window_size size =
        game_window_size(c.which, c.stored_w, c.stored_h, c.windowed, c.desktop_w, c.desktop_h);
    EXPECT_EQ(size.width, c.w) << c.stored_w << "x" << c.stored_h;
    EXPECT_EQ(size.height, c.h) << c.stored_w << "x" << c.stored_h;
  }
}

class Startup : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    ASSERT_TRUE(kit::init());
  }
  void TearDown() override {
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
};

TEST_F(Startup, DisplayModesAreUsableAndListedOncePerSize) {
  if (!list_display_modes(32)) GTEST_SKIP() << "the display offers no 32-bit mode";
  // The count has to be within the table before the loop uses it as an index limit.
  ASSERT_LE(g_display_mode_count, kMaxDisplayModes);
  for (int i = 0; i < g_display_mode_count; ++i) {
    EXPECT_EQ(g_display_modes[i].bits, 32);
    EXPECT_GE(g_display_modes[i].width, 1024);
    EXPECT_GE(g_display_modes[i].height, 600);
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(g_display_modes[i].width == g_display_modes[j].width &&
                   g_display_modes[i].height == g_display_modes[j].height);
  }
  EXPECT_EQ(g_kit_refresh_rate, kit::current_display_mode().refresh);
  // A depth with no modes also empties the list, so modes from the earlier call do not linger.
  EXPECT_FALSE(list_display_modes(7));
  EXPECT_EQ(g_display_mode_count, 0);
}

TEST_F(Startup, DefaultSettingsWithoutAFile) {
  // The fill makes a skipped field visible: an untouched medal would read 0xABAB, which is -21589,
  // and not 0.
  std::memset(&g_settings, 0xAB, sizeof g_settings);
  load_settings();
  EXPECT_EQ(g_settings.version, 1);
  EXPECT_EQ(g_settings.sound_volume, 2);
  EXPECT_EQ(g_settings.difficulty, 1);
  EXPECT_EQ(g_settings.windowed, 1);
  EXPECT_EQ(g_settings.always_start_in_mode, 0);
  EXPECT_EQ(g_settings.interface_size, 0);
  EXPECT_EQ(g_settings.walk_animation, 0);
  EXPECT_GE(g_settings.random_value, 5000);
  EXPECT_LE(g_settings.random_value, 14999);
  EXPECT_EQ(g_settings.screen_width, kit::current_display_mode().width);
  EXPECT_EQ(g_settings.screen_height, kit::current_display_mode().height);
  for (int16_t medal : g_settings.medals) EXPECT_EQ(medal, 0);
  for (int32_t stat : g_settings.statistics) EXPECT_EQ(stat, 0);
  // The other modifiers and the reserved space are left as they were.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&g_settings);
  // One byte is sampled from each part that load_settings leaves alone; clearing the whole record
  // first would turn both to 0.
  EXPECT_EQ(bytes[200], 0xAB);
  EXPECT_EQ(bytes[401], 0xAB);
}

TEST_F(Startup, InitGameClearsTheQuitFlagAndEntersTheTitle) {
  use_sample_data();  // without the interface and title pictures the program would end
  ASSERT_TRUE(kit::window()->open(1024, 768, true, "test", true));
  // Both globals start with the opposite of what init_game must leave, so the checks cannot pass
  // by accident.
  g_quit_flag = 1;
  g_game_mode = kModeTown;
  init_game();
  EXPECT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_loop_running, 1);
  EXPECT_EQ(g_game_mode, kModeTitle);
  EXPECT_NE(g_shape_graphic, nullptr);
}

TEST_F(Startup, OpenGameWindowSetsTheRectanglesAndTitle) {
  g_deliverable = kDeliverableDirectX;
  // Full screen is asked for on purpose: with this deliverable open_game_window must turn the
  // setting back to windowed.
  g_settings.windowed = 0;
  open_game_window();
  ASSERT_EQ(g_quit_flag, 0);
  EXPECT_EQ(g_settings.windowed, 1);
  const int w = kit::window()->width();
  const int h = kit::window()->height();
  EXPECT_GE(w, 1000);
  EXPECT_GE(h, 590);
  EXPECT_EQ(g_window_rect.right, w);
  EXPECT_EQ(g_window_rect.bottom, h);
  EXPECT_EQ(g_window_inner_rect.left, 5);
  EXPECT_EQ(g_window_inner_rect.right, w - 5);
  EXPECT_EQ(g_window_inner_rect.bottom, h - 5);
  EXPECT_NE(g_pick_buffer, nullptr);
}

// Without a usable data folder the program names the folder it looked for, opens no window
// and ends with status 1.
TEST_F(Startup, NoUsableDataFolderEndsWithStatusOneAndNamesIt) {
  const std::string folder = "\"" + data_dir().string() + "\"";
  struct Case {
    const char* what;
    bool as_file;  // a file where the folder should be
    std::string reason;
  } cases[] = {
      {"missing", false,
       "there is no data folder " + folder + ": the game reads \"Quellan 3 Files\" from the folder it "
       "is started in; \"make build\" makes it in build/release/"},
      {"a file", true, "cannot read the data folder " + folder + ": not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts with nothing at the path, which also makes room for the plain file of the
    // second case.
    std::filesystem::remove_all(data_dir());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // run_game looks at it.
    if (c.as_file) std::ofstream(data_dir()) << "not a folder";
    clear_fatal_error();
    g_quit_flag = 0;
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_game(kDeliverableDirectX, 0, nullptr), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fatal_error_reason(), c.reason);
    // The whole of stderr is compared, so a second message or a missing newline fails too.
    EXPECT_EQ(err, std::string(program_invocation_short_name) + ": " + c.reason + "\n");
    EXPECT_FALSE(kit::window()->is_open());
    // The next round and TearDown both expect a running platform.
    ASSERT_TRUE(kit::init());  // run_game shut the platform down
  }
}

}  // namespace
