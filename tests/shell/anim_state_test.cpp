// Animation timers: starting, stepping, holding, ending, and the per-tick pass over map objects.
#include <gtest/gtest.h>

#include "shell/anim_state.h"
#include "support/test_world.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace {

// Start, step and per-tick calls all read the time from g_now_ms, so the tests move that clock by
// hand and never wait. start_anim sets the frames and the first due time, step_anim advances one
// frame when that time has come and answers true at the end, and update_animations does this for
// the map objects. The fixed start at 1000 makes every due time easy to work out.
class AnimStateTest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    g_now_ms = 1000;
  }
  // Steps at every due time until the animation ends or `limit` steps have passed; returns the
  // number of steps that answered false.
  int run_to_end(anim_state& a, int limit) {
    for (int i = 0; i < limit; ++i) {
      // Moving the clock exactly to the due time makes each pass one real step, whatever the frame
      // time is.
      g_now_ms = a.next;
      if (step_anim(a)) return i;
    }
    return -1;
  }
  anim_state anim{};
};

TEST_F(AnimStateTest, IdleLoopsItsThousandFramesEvery120Ms) {
  reset_anim(anim);
  EXPECT_EQ(anim.type, kAnimIdle);
  EXPECT_EQ(anim.count, 1000);
  EXPECT_EQ(anim.next, 1120u);
  // One millisecond short of the due time, 1000 + 120, so nothing may change yet.
  g_now_ms = 1119;
  EXPECT_FALSE(step_anim(anim));
  EXPECT_EQ(anim.frame, 0);
  g_now_ms = 1120;
  EXPECT_FALSE(step_anim(anim));
  EXPECT_EQ(anim.frame, 1);
  EXPECT_EQ(anim.next, 1240u);
  // Skips ahead to the last frame. The next step goes back to 0 and answers false, as idling has
  // no end.
  anim.frame = 999;
  g_now_ms = anim.next;
  EXPECT_FALSE(step_anim(anim));
  EXPECT_EQ(anim.frame, 0);
}

TEST_F(AnimStateTest, LateStepDelaysEveryLaterFrame) {
  start_anim(anim, kAnimIdle, 10, 0, kAnimForward, 100);  // next due at 1100
  g_now_ms = 1250;
  step_anim(anim);
  EXPECT_EQ(anim.frame, 1);
  EXPECT_EQ(anim.next, 1350u);  // from the late step, not from 1200
}

struct EndCase {
  const char* name;
  int16_t type;
  int16_t count;
  int16_t direction;
  int16_t last_frame;  // frame when the end is reported
  int16_t done;        // done flag at the end
};

class AnimEndTest : public AnimStateTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AnimEndTest, EndsAtItsFrame) {
  const EndCase& c = GetParam();
  start_anim(anim, c.type, c.count, 2, c.direction, 50);
  // The limit of 200 is well above the longest case, 50 frames, so -1 means the animation never
  // ended.
  ASSERT_GE(run_to_end(anim, 200), 0);
  EXPECT_EQ(anim.frame, c.last_frame);
  EXPECT_EQ(anim.done, c.done);
  // The pose given at the start must come through all the steps unchanged.
  EXPECT_EQ(anim.pose, 2);
}

// The final frame depends on the type. The action ends on count - 1, here 4, and the scripted
// forward-and-back run on 2 x 4 - 1 = 7. The hit reaction goes one further, to 2 x 3 = 6, death
// runs to its full count of 6, and vanishing stops five short, at 45 of 50. Among these types only
// action and scripted set the done flag, so code waiting on done would wait forever for the
// others.
INSTANTIATE_TEST_SUITE_P(
    Types, AnimEndTest,
    ::testing::Values(EndCase{"ActionForward", kAnimAction, 5, kAnimForward, 4, 1},
                      EndCase{"ScriptedForwardBack", kAnimScripted, 4, kAnimForwardBack, 7, 1},
                      EndCase{"HitReaction", kAnimHit, 3, kAnimForwardBack, 6, 0},
                      EndCase{"Death", kAnimDeath, 6, kAnimForward, 6, 0},
                      EndCase{"Appearing", kAnimAppear, 16, kAnimForward, 15, 0},
                      EndCase{"Vanishing", kAnimVanish, 50, kAnimForward, 45, 0}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(AnimStateTest, OneStepEndsWhenDue) {
  start_anim(anim, kAnimOneStep, 1, 0, kAnimForward, 100);
  // Even a single-frame animation lasts its whole frame time: halfway through, it has neither
  // ended nor set done.
  g_now_ms = 1050;
  EXPECT_FALSE(step_anim(anim));
  EXPECT_EQ(anim.done, 0);
  g_now_ms = 1100;
  EXPECT_TRUE(step_anim(anim));
  EXPECT_EQ(anim.done, 1);
}

TEST_F(AnimStateTest, HeldAnimationNeverAdvances) {
  start_anim(anim, kAnimWalk, 8, 1, kAnimForward, 40);
  // hold is checked before the due time, so the animation stands still however late it is.
  anim.hold = 1;
  for (int i = 0; i < 5; ++i) {
    g_now_ms += 1000;
    EXPECT_FALSE(step_anim(anim));
  }
  EXPECT_EQ(anim.frame, 0);
}

TEST_F(AnimStateTest, InterruptingAWalkMidStepHoldsItsFrame) {
  start_anim(anim, kAnimWalk, 8, 1, kAnimForward, 40);
  anim.frame = 3;
  // Frame 3 of 8 is in the middle of a step, so the walk's frame and count are kept aside while
  // the fields are refilled for the hit. The new animation then starts at frame 0 but is held, and
  // will not advance until something clears hold.
  start_anim(anim, kAnimHit, 3, 6, kAnimForwardBack, 64);
  EXPECT_EQ(anim.hold, 1);
  EXPECT_EQ(anim.held_frame, 3);
  EXPECT_EQ(anim.held_count, 8);
  EXPECT_EQ(anim.type, kAnimHit);
  EXPECT_EQ(anim.frame, 0);

  anim_state at_footfall{};
  start_anim(at_footfall, kAnimWalk, 8, 1, kAnimForward, 40);
  at_footfall.frame = 4;  // count / 2: between steps
  start_anim(at_footfall, kAnimAction, 5, 2, kAnimForward, 40);
  EXPECT_EQ(at_footfall.hold, 0);
}

TEST_F(AnimStateTest, CountZeroFallsBackToIdle) {
  start_anim(anim, kAnimScripted, 0, 4, kAnimForward, 30);
  // A count of 0 is accepted at the start and only turns into idling at the first step that is
  // due.
  g_now_ms = anim.next;
  EXPECT_FALSE(step_anim(anim));
  EXPECT_EQ(anim.type, kAnimIdle);
  EXPECT_EQ(anim.count, 1000);
}

// The per-tick pass: an object's animation that ends goes back to idle; idle objects, vehicles
// lying elsewhere and everything outdoors are left alone.
TEST_F(AnimStateTest, UpdateAnimationsStepsObjectsOfThisTown) {
  g_game_mode = kModeTown;
  g_party.cur_zone = 3;
  map_object_record& door = g_map_objects[25];
  door.object_type = 10;
  door.id = 61000;
  start_anim(door.anim, kAnimScripted, 2, 1, kAnimForward, 10);
  map_object_record& cart = g_map_objects[5];
  cart.object_type = 11;
  cart.id = 60005;
  cart.outdoors = 0;
  cart.town = 7;  // lies in another town
  start_anim(cart.anim, kAnimScripted, 2, 1, kAnimForward, 10);

  // Ten ticks of 10 ms are more than a two-frame animation needs, so the door has time to finish
  // and go back to idle.
  for (int i = 0; i < 10; ++i) {
    g_now_ms += 10;
    update_animations();
  }
  EXPECT_EQ(door.anim.type, kAnimIdle);
  EXPECT_EQ(cart.anim.type, kAnimScripted);
  // Frame 0 shows that the cart was never stepped, which the type alone would not prove.
  EXPECT_EQ(cart.anim.frame, 0);

  // The door is idle again by now, so it gets a new animation; otherwise the outdoor pass would
  // have nothing to leave alone.
  start_anim(door.anim, kAnimScripted, 2, 1, kAnimForward, 10);
  g_game_mode = kModeOutdoors;
  for (int i = 0; i < 10; ++i) {
    g_now_ms += 10;
    update_animations();
  }
  EXPECT_EQ(door.anim.type, kAnimScripted);
  EXPECT_EQ(door.anim.frame, 0);
}

}  // namespace
