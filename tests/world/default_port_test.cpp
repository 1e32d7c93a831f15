// The world model is tested on the feedback port's harmless defaults, not on the shell's: a part
// of it that still needed the presentation to draw, sound or answer would fail here.
#include <gtest/gtest.h>

#include "world/feedback_port.h"

namespace qtest {

void install_feedback_for_each_test() { g_feedback = default_feedback(); }

}  // namespace qtest

namespace {

TEST(FeedbackPort, TheWorldTestsRunOnTheDefaults) {
  const feedback_port defaults = default_feedback();
  EXPECT_EQ(g_feedback.play_sound, defaults.play_sound);
  EXPECT_EQ(g_feedback.add_floating_text, defaults.add_floating_text);
}

}  // namespace
