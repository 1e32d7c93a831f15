// For a test program of the simulation alone (rules, world): include it in exactly one of its
// test files. Its tests then run on the feedback port's harmless defaults instead of the
// shell's, so a part of the simulation that still needed the presentation to draw, sound or
// answer fails there; a test that looks at what the presentation makes of a rule installs the
// shell's port itself.
#pragma once

#include <gtest/gtest.h>

#include "world/feedback_port.h"

namespace qtest {

void install_feedback_for_each_test() { g_feedback = default_feedback(); }

}  // namespace qtest

TEST(FeedbackPort, TheSimulationsTestsRunOnTheDefaults) {
  const feedback_port defaults = default_feedback();
  EXPECT_EQ(g_feedback.play_sound, defaults.play_sound);
  EXPECT_EQ(g_feedback.add_floating_text, defaults.add_floating_text);
}
