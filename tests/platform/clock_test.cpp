// The manual clock: it moves only where the program would wait, so a run driven through it
// plays the same on a fast machine and a loaded one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ogg_encode.h"
#include "platform_fixture.h"

namespace {

constexpr int kScanA = 4;

std::vector<kit::KEvent> g_seen;

bool record(kit::KEvent* ev) {
  g_seen.push_back(*ev);
  return true;
}

class ManualClockTest : public qtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    kit::window()->set_event_handler(record);
    kit::window()->process_events();  // whatever the window's opening queued
    g_seen.clear();
    kit::use_manual_clock(true);
  }
  void TearDown() override {
    kit::use_manual_clock(false);
    WindowTest::TearDown();
  }
};

struct ClockStep {
  const char* what;
  std::function<void()> act;
  uint32_t advance_ms;  // how far the clock moves
};

TEST_F(ManualClockTest, MovesOnlyByTheWaitsThePumpAndSleepWouldHaveTaken) {
  const ClockStep steps[] = {
      {"reading it", [] { (void)kit::get_milliseconds(); }, 0},
      {"a pump without a wait", [] { kit::window()->process_events(0); }, 0},
      {"drawing a frame", [] { kit::window()->present(); }, 0},
      {"an idle wait of 16 ms", [] { kit::window()->process_events(16); }, 16},
      {"an idle wait of 1 ms", [] { kit::window()->process_events(1); }, 1},
      {"a sleep of 250 ms", [] { kit::sleep_ms(250); }, 250},
      {"a sleep of 0 ms", [] { kit::sleep_ms(0); }, 0},
      {"an idle wait with a key waiting",
       [] {
         kit::inject_key(kScanA, true);
         kit::window()->process_events(30);
       },
       0},
      {"an idle wait with a key left over",
       [] {
         kit::inject_key(kScanA, false);
         kit::inject_key(kScanA, true);
         kit::window()->process_events(30);
       },
       0},
      {"an idle wait after that key", [] { kit::window()->process_events(30); }, 0},
      {"an idle wait with the queue empty", [] { kit::window()->process_events(30); }, 30},
  };
  EXPECT_EQ(kit::get_milliseconds(), 0u);
  for (const ClockStep& step : steps) {
    const uint32_t before = kit::get_milliseconds();
    step.act();
    EXPECT_EQ(kit::get_milliseconds() - before, step.advance_ms) << step.what;
    EXPECT_EQ(kit::system_tick_count(), kit::get_milliseconds()) << step.what;
  }
  EXPECT_EQ(g_seen.size(), 3u);  // the waits that found a key delivered it
}

TEST_F(ManualClockTest, ABusyWaitOnTheClockEnds) {
  // The shape of the program's timed pauses: sleep a little until enough time has passed.
  const uint32_t start = kit::get_milliseconds();
  int rounds = 0;
  while (kit::get_milliseconds() - start < 2000 && rounds < 100000) {
    kit::pump_os_queue();
    kit::sleep_ms(1);
    ++rounds;
  }
  EXPECT_EQ(rounds, 2000);
}

TEST_F(ManualClockTest, TurningItOffGoesOnFromTheManualReading) {
  kit::sleep_ms(100000);  // far ahead of the real clock
  const uint32_t manual = kit::get_milliseconds();
  kit::use_manual_clock(false);
  const uint32_t first = kit::get_milliseconds();
  EXPECT_GE(first, manual);
  EXPECT_GE(kit::get_milliseconds(), first);
}

TEST(ManualClock, StartsAtZeroAndInitRestartsIt) {
  kit::use_manual_clock(true);
  EXPECT_EQ(kit::get_milliseconds(), 0u);
  kit::sleep_ms(700);
  EXPECT_EQ(kit::get_milliseconds(), 700u);
  ASSERT_TRUE(kit::init());
  EXPECT_EQ(kit::get_milliseconds(), 0u);
  kit::sleep_ms(40);
  ASSERT_TRUE(kit::init());  // already started: the clock keeps running
  EXPECT_EQ(kit::get_milliseconds(), 40u);
  kit::shutdown();
  kit::use_manual_clock(false);
}

struct PairCase {
  const char* what;
  uint32_t gap_ms;  // idle wait between the two presses
  bool double_click;
};

TEST_F(ManualClockTest, DoubleClicksAreTimedOnIt) {
  // Real time between the presses is next to nothing; only the manual clock sets them apart.
  const PairCase cases[] = {
      {"400 ms apart", 400, true}, {"500 ms apart", 500, true}, {"501 ms apart", 501, false}};
  for (const PairCase& c : cases) {
    kit::inject_button(1, true, 20, 20);
    kit::inject_button(1, false, 20, 20);
    kit::window()->process_events();
    kit::window()->process_events();
    kit::window()->process_events(c.gap_ms);
    g_seen.clear();
    kit::inject_button(1, true, 20, 20);
    kit::inject_button(1, false, 20, 20);
    kit::window()->process_events();
    kit::window()->process_events();
    ASSERT_EQ(g_seen.size(), 2u) << c.what;
    EXPECT_EQ(g_seen[0].type, c.double_click ? kit::EV_DOUBLECLICK : kit::EV_BUTTON_DOWN) << c.what;
    kit::sleep_ms(5000);  // the next pair starts afresh
  }
}

// A run on the manual clock starts it again at 0: a press from an earlier run, timed on the
// clock that was, must not pair with the new run's first press.
TEST_F(ManualClockTest, ARestartedClockForgetsThePressesBeforeIt) {
  auto press_and_release = [] {
    kit::inject_button(1, true, 20, 20);
    kit::inject_button(1, false, 20, 20);
    kit::window()->process_events();
    kit::window()->process_events();
  };
  kit::sleep_ms(300);
  press_and_release();
  kit::use_manual_clock(false);
  kit::use_manual_clock(true);  // a new run: the clock reads 0 again
  kit::sleep_ms(400);
  g_seen.clear();
  press_and_release();
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].type, kit::EV_BUTTON_DOWN) << "paired with the earlier run's press";
}

TEST_F(ManualClockTest, ASoundPlaysForItsLengthOnIt) {
  const std::vector<uint8_t> tone = qtest::encode_tone_ogg(300);
  kit::KSound sound;
  ASSERT_TRUE(sound.load_memory(tone.data(), tone.size()));
  const uint32_t length = sound.length_ms();
  ASSERT_GT(length, 1u);
  sound.play();
  EXPECT_TRUE(sound.is_playing());
  kit::window()->process_events(length - 1);
  EXPECT_TRUE(sound.is_playing());
  kit::sleep_ms(1);
  EXPECT_FALSE(sound.is_playing());
  sound.play();  // starts again from the beginning
  kit::sleep_ms(length / 2);
  sound.play();
  kit::sleep_ms(length - 1);
  EXPECT_TRUE(sound.is_playing());
  sound.stop();
  EXPECT_FALSE(sound.is_playing());
}

// A sound started in an earlier run on the manual clock does not play again when the new run's
// clock reaches the reading it started at.
TEST_F(ManualClockTest, ASoundOfAnEarlierRunIsNotPlaying) {
  const std::vector<uint8_t> tone = qtest::encode_tone_ogg(300);
  kit::KSound sound;
  ASSERT_TRUE(sound.load_memory(tone.data(), tone.size()));
  kit::sleep_ms(1000);
  sound.play();
  ASSERT_TRUE(sound.is_playing());
  kit::use_manual_clock(false);
  kit::use_manual_clock(true);  // a new run: the clock reads 0 again
  kit::sleep_ms(1000);
  EXPECT_FALSE(sound.is_playing());
}

}  // namespace
