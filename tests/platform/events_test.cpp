// The pump: one input event per call, double clicks, key repeat, held keys and the quit flag.
#include <gtest/gtest.h>

#include <vector>

#include "platform/double_click.h"
#include "platform_fixture.h"

namespace {

// Input is injected into the kit's queue, process_events pumps it, and the installed handler
// copies what it is given into g_seen for the checks to read. EventTest empties the queue and
// g_seen before each test, so the counts start at zero. Motion, held keys and the quit flag are
// read back from the kit instead, as they do not arrive as recorded events of their own. The
// DoubleClickRule tests need no window: they pass times and positions straight to the rule.
constexpr int kScanA = 4, kScanLShift = 225, kScanKp8 = 96;

std::vector<kit::KEvent> g_seen;
// Nested pumps still allowed. The handler decrements it on every event, even below zero, so a test
// sets it just before pumping.
int g_nested_pumps = 0;

bool record(kit::KEvent* ev) {
  g_seen.push_back(*ev);
  return true;
}

// Handles the first event by pumping again, as a nested dialog's frame loop would.
bool record_and_pump(kit::KEvent* ev) {
  g_seen.push_back(*ev);
  if (g_nested_pumps-- > 0) kit::window()->process_events();
  return true;
}

class EventTest : public qtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // g_seen is global and would otherwise carry over the events of the previous test.
    g_seen.clear();
    kit::window()->set_event_handler(record);
    kit::window()->process_events();  // whatever the window's opening queued
    g_seen.clear();
  }
  void pump(int times) {
    for (int i = 0; i < times; ++i) kit::window()->process_events();
  }
};

TEST_F(EventTest, OneInputEventPerPumpInOrder) {
  kit::inject_key(kScanA, true);
  kit::inject_motion(5, 6);
  kit::inject_key(kScanA, false);
  kit::inject_button(1, true, 7, 8);
  kit::window()->process_events();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0].type, kit::EV_KEY_DOWN);
  EXPECT_EQ(g_seen[0].key, 25);
  EXPECT_EQ(g_seen[0].vk, 'A');
  // The motion lies between the two key events, yet this pump already yields the release: motion
  // does not use up a pump's single delivery.
  kit::window()->process_events();
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].type, kit::EV_KEY_UP);
  // Bit 31 of key_data is set on a release, as in the data of a Windows key message.
  EXPECT_NE(g_seen[1].key_data & 0x80000000u, 0u);
  kit::window()->process_events();
  ASSERT_EQ(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[2].type, kit::EV_BUTTON_DOWN);
  EXPECT_EQ(g_seen[2].x, 7);
  EXPECT_EQ(g_seen[2].y, 8);
  kit::window()->process_events();
  EXPECT_EQ(g_seen.size(), 3u);
}

// A window closed with input still on its way: the next window starts with none of it, and
// nothing counts as held.
TEST_F(EventTest, AClosedWindowsEventsAndHeldKeysDoNotReachTheNextWindow) {
  kit::inject_key(kScanLShift, true);
  kit::inject_key(kScanA, true);
  kit::inject_button(1, true, 7, 8);
  // Only the shift press is delivered, so the A press and the button press are still undelivered
  // at shutdown.
  pump(1);
  ASSERT_EQ(g_seen.size(), 1u);
  ASSERT_NE(kit::get_async_key_state(16), 0);  // shift held
  kit::shutdown();
  ASSERT_TRUE(kit::init());
  ASSERT_TRUE(kit::window()->open(qtest::kFrameW, qtest::kFrameH, true, "Quellan 3", true));
  kit::window()->set_event_handler(record);
  // The shift press recorded earlier would fail the loop below if it stayed in the list.
  g_seen.clear();
  // Four pumps are more than the two leftover presses need, so either would show. Other event
  // types are allowed, since opening a window can queue some.
  pump(4);
  for (const kit::KEvent& ev : g_seen)
    EXPECT_TRUE(ev.type != kit::EV_KEY_DOWN && ev.type != kit::EV_BUTTON_DOWN) << ev.type;
  EXPECT_EQ(kit::get_async_key_state(16), 0);
  EXPECT_EQ(kit::get_async_key_state(1), 0);
}

TEST_F(EventTest, HandlerMayPumpAgainAndGetsTheNextEvent) {
  kit::window()->set_event_handler(record_and_pump);
  // The first event takes the counter from 1 to 0 and pumps again; the nested event finds 0 and
  // stops. One outer call therefore records two events.
  g_nested_pumps = 1;
  kit::inject_key(kScanA, true);
  kit::inject_key(kScanA, false);
  kit::inject_key(kScanA, true);
  kit::window()->process_events();
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].type, kit::EV_KEY_DOWN);
  EXPECT_EQ(g_seen[1].type, kit::EV_KEY_UP);
  kit::window()->process_events();
  EXPECT_EQ(g_seen.size(), 3u);
}

TEST_F(EventTest, SecondQuickPressIsADoubleClickAndTheThirdIsNormal) {
  for (int i = 0; i < 3; ++i) {
    kit::inject_button(1, true, 30, 30);
    kit::inject_button(1, false, 30, 30);
  }
  kit::inject_button(1, true, 30, 20);  // far from the last press
  // Seven events are expected, so the eighth pump would reveal a surplus one.
  pump(8);
  ASSERT_EQ(g_seen.size(), 7u);
  EXPECT_EQ(g_seen[0].type, kit::EV_BUTTON_DOWN);
  EXPECT_EQ(g_seen[1].type, kit::EV_BUTTON_UP);
  // The double click replaces the second press and does not come in addition to it.
  EXPECT_EQ(g_seen[2].type, kit::EV_DOUBLECLICK);
  EXPECT_EQ(g_seen[3].type, kit::EV_BUTTON_UP);
  EXPECT_EQ(g_seen[4].type, kit::EV_BUTTON_DOWN);
  // This press quickly follows a normal one and would pair with it by time alone; the 10 px jump
  // prevents that.
  EXPECT_EQ(g_seen[6].type, kit::EV_BUTTON_DOWN);
}

TEST_F(EventTest, ButtonsAreNumberedLeftRightMiddle) {
  kit::inject_button(2, true, 1, 1);
  kit::inject_button(3, true, 1, 1);
  pump(2);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].button, 2);
  EXPECT_EQ(g_seen[1].button, 3);
  EXPECT_EQ(g_seen[1].type, kit::EV_BUTTON_DOWN);  // another button's press is no double click
}

TEST_F(EventTest, KeyRepeatArrivesAsPresses) {
  kit::inject_key(kScanA, true);
  kit::inject_key(kScanA, true, true);
  pump(2);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[1].type, kit::EV_KEY_DOWN);
  EXPECT_EQ(g_seen[1].key, 25);
  // Bit 30 says the key was already down, which is how a handler can tell a repeat from a first
  // press.
  EXPECT_NE(g_seen[1].key_data & 0x40000000u, 0u);
  EXPECT_EQ(g_seen[0].key_data & 0x40000000u, 0u);
}

TEST_F(EventTest, KeypadFollowsNumLock) {
  kit::set_numlock_for_tests(false);
  kit::inject_key(kScanKp8, true);
  // Pumping before Num Lock changes means each press is both queued and delivered under a single
  // setting.
  pump(1);
  kit::set_numlock_for_tests(true);
  kit::inject_key(kScanKp8, true);
  pump(1);
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].key, 1);
  EXPECT_EQ(g_seen[1].key, 69);
}

TEST_F(EventTest, HeldKeysAndButtonsAreSeenByTheKeyState) {
  kit::inject_key(kScanLShift, true);
  kit::inject_button(1, true, 2, 2);
  pump(1);  // the state follows the queue, not the delivery
  // The codes are Windows virtual keys: 160 and 161 are left and right shift, 162 is left control,
  // and 16 stands for either shift. The cast is needed because 0x8000 becomes -32768 in the signed
  // 16-bit result.
  EXPECT_EQ(kit::get_async_key_state(160), static_cast<int16_t>(0x8000));
  EXPECT_EQ(kit::get_async_key_state(16), static_cast<int16_t>(0x8000));
  EXPECT_EQ(kit::get_async_key_state(1), static_cast<int16_t>(0x8000));
  EXPECT_EQ(kit::get_async_key_state(161), 0);
  EXPECT_EQ(kit::get_async_key_state(162), 0);
  kit::inject_key(kScanLShift, false);
  pump(1);
  EXPECT_EQ(kit::get_async_key_state(160), 0);
}

TEST_F(EventTest, PointerFollowsMotion) {
  kit::inject_motion(12, 34);
  pump(1);
  int x = 0, y = 0;
  kit::get_pointer(x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  EXPECT_TRUE(g_seen.empty());  // motion is not an input event for the game
}

TEST_F(EventTest, CloseRequestSetsTheQuitFlagUntilCleared) {
  EXPECT_FALSE(kit::window()->quit_requested());
  kit::inject_quit();
  pump(1);
  EXPECT_TRUE(kit::window()->quit_requested());
  kit::window()->clear_quit_request();
  EXPECT_FALSE(kit::window()->quit_requested());
}

TEST_F(EventTest, IdleWaitReturnsWithNothingDelivered) {
  kit::window()->process_events(1);
  EXPECT_TRUE(g_seen.empty());
  kit::inject_key(kScanA, true);
  // A waiting event is delivered by the same call that was allowed to wait, without another pump.
  kit::window()->process_events(50);
  EXPECT_EQ(g_seen.size(), 1u);
}

// dx and dy are offsets from a first press at (50, 50), and gap_ms is counted from its time, 1000.
struct ClickCase {
  const char* what;
  uint32_t gap_ms;
  int dx, dy;
  bool double_click;
};

TEST(DoubleClickRule, WithinTimeAndDistanceOfTheLastPress) {
  // Both limits are inclusive: 500 ms and 2 px still pair, 501 ms and 3 px do not.
  const ClickCase cases[] = {
      {"same place at once", 0, 0, 0, true},     {"500 ms later", 500, 0, 0, true},
      {"501 ms later", 501, 0, 0, false},        {"2 px away", 100, 2, -2, true},
      {"3 px right", 100, 3, 0, false},          {"3 px up", 100, 0, -3, false},
  };
  for (const auto& c : cases) {
    // A fresh rule for each row keeps the previous row's press from pairing with this one.
    kit::detail::DoubleClickRule rule;
    EXPECT_FALSE(rule.press(1, 1000, 50, 50)) << c.what;
    EXPECT_EQ(rule.press(1, 1000 + c.gap_ms, 50 + c.dx, 50 + c.dy), c.double_click) << c.what;
  }
}

TEST(DoubleClickRule, OnlyEverySecondPressAndPerButton) {
  kit::detail::DoubleClickRule rule;
  EXPECT_FALSE(rule.press(1, 0, 5, 5));
  EXPECT_FALSE(rule.press(2, 10, 5, 5));
  EXPECT_TRUE(rule.press(1, 20, 5, 5));
  // The pair at 0 and 20 is used up, so the press at 30 starts a new one, which 40 completes.
  // Button 2 pairs 10 with 50 across these presses because each button is remembered separately.
  EXPECT_FALSE(rule.press(1, 30, 5, 5));
  EXPECT_TRUE(rule.press(1, 40, 5, 5));
  EXPECT_TRUE(rule.press(2, 50, 5, 5));
  // The clock wraps at 2^32: a press just after the wrap still pairs.
  EXPECT_FALSE(rule.press(3, 0xFFFFFF00u, 1, 1));
  // The unsigned difference 0x10 - 0xFFFFFF00 is 0x110, or 272 ms, well within the limit.
  EXPECT_TRUE(rule.press(3, 0x10u, 1, 1));
}

}  // namespace
