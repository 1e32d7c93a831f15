// Walking along paths on a small town: starting a walk and its refusals, the state a walk ends
// in, the party walking as a line, swapping with a friend in the way, the leash in combat, a
// blocked walk to an object, walkers that would collide, and the walking orders (next to a
// target, into range of it, away from it).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "rules/walking.h"
#include "rules/walk_fixture.h"
#include "world/char_actions.h"  // facing_of_direction

namespace {

using qtest::log_lines;
using qtest::WalkTown;

class Walking : public WalkTown {};

struct path_refusal {
  const char* name;
  std::function<void()> setup;
  int16_t slot;
  location target;
};

void PrintTo(const path_refusal& c, std::ostream* os) { *os << c.name; }

class PathRefusals : public WalkTown, public ::testing::WithParamInterface<path_refusal> {};

TEST_P(PathRefusals, StartNoWalk) {
  const path_refusal& c = GetParam();
  stand(0, 10, 10);
  stand(9, 20, 20);
  rebuild_all();
  c.setup();
  EXPECT_FALSE(set_char_path(c.slot, c.target.x, c.target.y));
  EXPECT_EQ(g_chars[c.slot].path_index, -1);
  EXPECT_EQ(g_chars[c.slot].action_state, 0);
}

const path_refusal kPathRefusals[] = {
    {"FallenPartyMember", [] { g_chars[0].health = -1; }, 0, {12, 10}},
    {"CreatureOutdoors", [] { g_game_mode = kModeOutdoors; }, 9, {22, 20}},
    {"EmptySlot", [] {}, 30, {12, 10}},
    {"NoWalkSpeed", [] { g_chars[0].walk_speed = 0; }, 0, {12, 10}},
    {"ActedInCombat", [] { g_game_mode = kModeCombat; g_chars[0].quick_action = 1; }, 0, {12, 10}},
    {"ImmobileInCombat", [] { g_game_mode = kModeCombat; g_chars[0].statuses[31] = 2; }, 0, {12, 10}},
    {"OwnSquare", [] {}, 0, {10, 10}},
    {"OffTheMap", [] {}, 0, {64, 10}},
    {"CreatureOutsideTheUsableArea", [] { g_town.usable_rect = {0, 0, 63, 21}; }, 9, {22, 20}},
    {"NoPath", [] { for (int y = 0; y < 64; ++y) g_blocked_map[11 * kWalkMapSize + y] = 1; }, 0, {12, 10}},
    {"TooFar", [] {}, 0, {60, 10}},
};
INSTANTIATE_TEST_SUITE_P(Table, PathRefusals, ::testing::ValuesIn(kPathRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Walking, APathStartsBeyondTheOwnSquareAndKeepsTheWalkKind) {
  stand(0, 10, 10);
  rebuild_all();
  struct Kind {
    int16_t before, after;
  };
  for (Kind k : {Kind{0, 1}, Kind{4, 3}, Kind{12, 5}, Kind{16, 7}, Kind{13, 1}}) {
    g_chars[0].action_state = k.before;
    ASSERT_TRUE(set_char_path(0, 14, 10));
    EXPECT_EQ(g_chars[0].action_state, k.after) << k.before;
  }
  const char_record& ch = g_chars[0];
  EXPECT_EQ(ch.path_index, 1);
  EXPECT_EQ(ch.path[0], (location{10, 10}));
  EXPECT_EQ(ch.path[4], (location{14, 10}));
  EXPECT_EQ(ch.path[5].x, -1);
  EXPECT_EQ(ch.move_target, (location{14, 10}));
  EXPECT_EQ(ch.facing, 5);  // due east (fine direction 48)
  EXPECT_EQ(get_next_path_loc(0), (location{11, 10}));
}

TEST_F(Walking, AnArrivalLeavesTheStateThatCarriesOutTheOrder) {
  struct Arrival {
    int16_t before, after;
  };
  for (Arrival a : {Arrival{0, 0}, Arrival{4, 11}, Arrival{11, 11}, Arrival{6, 12},
                    Arrival{8, 16}, Arrival{15, 16}, Arrival{13, 0}}) {
    stand(0, 10, 10);
    rebuild_all();
    g_chars[0].action_state = a.before;
    ASSERT_TRUE(set_char_path(0, 11, 10)) << a.before;
    walk_char_step(0);
    EXPECT_EQ(square(0), (location{11, 10})) << a.before;
    EXPECT_EQ(g_chars[0].path_index, -1) << a.before;
    EXPECT_EQ(g_chars[0].action_state, a.after) << a.before;
  }
}

TEST_F(Walking, FacingTableCoversEveryFineDirection) {
  const struct {
    int16_t first, last, facing;
  } kSpans[] = {{0, 4, 7},   {5, 11, 0},  {12, 20, 1}, {21, 27, 2}, {28, 36, 3},
                {37, 43, 4}, {44, 52, 5}, {53, 59, 6}, {60, 63, 7}};
  for (const auto& span : kSpans)
    for (int16_t d = span.first; d <= span.last; ++d) EXPECT_EQ(facing_of_direction(d), span.facing) << d;
}

// Steps the leader until it stops walking; at most limit steps.
void walk_leader(int limit) {
  for (int i = 0; i < limit && g_chars[0].path_index >= 0; ++i) process_party_position();
}

TEST_F(Walking, InATownThePartyWalksAsALine) {
  stand(0, 10, 10);
  stand(1, 9, 10);
  stand(2, 8, 10);
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 15, 10));
  process_party_position();
  EXPECT_EQ(square(0), (location{11, 10}));
  EXPECT_EQ(square(1), (location{10, 10}));
  EXPECT_EQ(square(2), (location{9, 10}));
  walk_leader(10);
  EXPECT_EQ(square(0), (location{15, 10}));
  EXPECT_EQ(square(1), (location{14, 10}));
  EXPECT_EQ(square(2), (location{13, 10}));
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_EQ(g_chars[0].path_index, -1);
  // The walk maps follow: the old squares are free, the new ones held.
  EXPECT_FALSE(get_tile_occupancy(10, 10, true));
  EXPECT_TRUE(get_tile_occupancy(15, 10, true));
}

TEST_F(Walking, AFriendlySummonInTheWaySwapsAndTheFollowersWait) {
  stand(0, 10, 10);
  stand(1, 9, 10);
  stand(2, 8, 10);
  char_record& pet = stand(9, 11, 10, 2);
  pet.summon_timer = 110;
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 13, 10));
  // The path went around the pet; put it back on the leader's next square.
  const location next = get_next_path_loc(0);
  stand(9, next.x, next.y, 2).summon_timer = 110;
  rebuild_all();
  process_party_position();
  EXPECT_EQ(square(0), next);
  EXPECT_EQ(square(9), (location{10, 10}));
  // The pet now holds the square the first follower would take: both followers stay.
  EXPECT_EQ(square(1), (location{9, 10}));
  EXPECT_EQ(square(2), (location{8, 10}));
}

TEST_F(Walking, AHostileInTheWayEndsTheWalk) {
  stand(0, 10, 10);
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 13, 10));
  const location next = get_next_path_loc(0);
  stand(9, next.x, next.y, 10);
  rebuild_all();
  process_party_position();
  EXPECT_EQ(square(0), (location{10, 10}));
  EXPECT_EQ(square(9), next);
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_EQ(g_chars[0].path_index, -1);
}

TEST_F(Walking, ABlockedWalkToAnObjectStillEndsReadyToUseIt) {
  stand(0, 10, 10);
  rebuild_all();
  g_chars[0].action_state = 5;
  ASSERT_TRUE(set_char_path(0, 13, 10));
  ASSERT_EQ(g_chars[0].action_state, 5);
  const location next = get_next_path_loc(0);
  stand(9, next.x, next.y, 10);
  rebuild_all();
  walk_char_step(0);
  EXPECT_EQ(g_chars[0].action_state, 12);
  EXPECT_EQ(g_chars[0].path_index, -1);
}

TEST_F(Walking, TheLeashHoldsThePartyWithinThirtySquaresInCombat) {
  g_game_mode = kModeCombat;
  stand(1, 5, 5);
  stand(0, 34, 5).action_points = 10000;
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 37, 5));
  walk_char_step(0);  // to (35, 5): 30 squares from the other member
  EXPECT_EQ(square(0), (location{35, 5}));
  EXPECT_TRUE(log_lines().empty());
  walk_char_step(0);  // (36, 5) would be 31 away
  EXPECT_EQ(square(0), (location{35, 5}));
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_EQ(g_chars[0].path_index, -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "Movement: Can't move more than 30 spaces from rest of party."});
  // Outside combat there is no leash.
  g_game_mode = kModeTown;
  ASSERT_TRUE(set_char_path(0, 37, 5));
  walk_char_step(0);
  EXPECT_EQ(square(0), (location{36, 5}));
}

TEST_F(Walking, WalkersThatWouldCollideStopButThePartyPassesThrough) {
  // Two creatures head for the same square: the first stops, the second may go on.
  stand(10, 20, 20, 10);
  stand(11, 22, 20, 10);
  rebuild_all();
  ASSERT_TRUE(set_char_path(10, 21, 20));
  ASSERT_TRUE(set_char_path(11, 21, 20));
  // Two party members do the same: they may.
  stand(0, 30, 30);
  stand(1, 32, 30);
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 31, 30));
  ASSERT_TRUE(set_char_path(1, 31, 30));
  resolve_move_conflicts();
  EXPECT_EQ(g_chars[10].action_state, 0);
  EXPECT_EQ(g_chars[10].path_index, -1);
  EXPECT_EQ(g_chars[11].action_state, 1);
  EXPECT_EQ(g_chars[0].action_state, 1);
  EXPECT_EQ(g_chars[1].action_state, 1);
  EXPECT_EQ(g_walk_in_progress, 1);  // the party still walks: a cycle starts
}

TEST_F(Walking, AWalkerStopsBeforeACreatureStandingOnItsNextSquare) {
  stand(0, 10, 10);
  rebuild_all();
  ASSERT_TRUE(set_char_path(0, 14, 10));
  const location next = get_next_path_loc(0);
  stand(9, next.x, next.y, 4);
  resolve_move_conflicts();
  EXPECT_EQ(g_chars[0].action_state, 0);
  EXPECT_EQ(g_walk_in_progress, 0);  // nobody moves any more
}

// ---- Walking orders ----

TEST_F(Walking, ACreatureWalksToTheNearestSquareNextToItsTarget) {
  stand(0, 15, 10);
  stand(9, 10, 10, 10);
  rebuild_all();
  EXPECT_TRUE(move_next_to_target(0, 9, 0));
  // (14, 10) and the diagonal (14, 9) are both 4 whole squares away: the first in order wins.
  EXPECT_EQ(g_chars[9].move_target, (location{14, 10}));
  EXPECT_EQ(g_chars[9].action_state, 1);
  EXPECT_FALSE(move_next_to_target(50, 9, 0));  // nobody there
}

TEST_F(Walking, TheApproachIntoRangeTakesTheFewestSteps) {
  stand(0, 20, 10);
  char_record& imp = stand(9, 10, 10, 10);
  rebuild_all();
  // Range 3: (17, 10) is 7 steps away; the diagonal spots 2 squares out take 8.
  EXPECT_FALSE(move_within_range_of(0, 9, 1, 6, 3));
  EXPECT_EQ(imp.action_state, 0);  // every trial walk was undone
  EXPECT_EQ(imp.path_index, -1);
  EXPECT_TRUE(move_within_range_of(0, 9, 1, 20, 3));
  EXPECT_EQ(imp.move_target, (location{17, 10}));
  EXPECT_EQ(imp.action_state, 1);
  stand(9, 19, 11, 10);  // already next to the target
  rebuild_all();
  EXPECT_FALSE(move_within_range_of(0, 9, 1, 20, 3));
}

TEST_F(Walking, AFrightenedCreatureRunsFromItsFoeOrFreezes) {
  stand(0, 21, 20);
  char_record& imp = stand(9, 20, 20, 10);
  std::snprintf(imp.name, sizeof imp.name, "Bog imp");
  rebuild_all();
  // Six squares beyond itself on the line from the foe.
  EXPECT_TRUE(flee_from_nearest_enemy(9));
  EXPECT_EQ(imp.move_target, (location{14, 20}));
  EXPECT_TRUE(log_lines().empty());
  // A creature that cannot walk stays and is paralyzed with fear.
  stand(9, 20, 20, 10).walk_speed = 0;
  EXPECT_FALSE(flee_from_nearest_enemy(9));
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Bog imp is paralyzed with fear."});
}

TEST_F(Walking, PlacingACharacterMovesItsBoxAndTheWalkMaps) {
  stand(9, 10, 10, 10);
  rebuild_all();
  ASSERT_TRUE(get_tile_occupancy(10, 10, true));
  place_char_at_loc(9, 0, 20, 12, 20, 20);
  EXPECT_EQ(g_chars[9].pos.x, 20 * 256 + 64);
  EXPECT_EQ(g_chars[9].pos.box.left, 20 * 256 + 64);
  EXPECT_EQ(g_chars[9].pos.box.bottom, 12 * 256 + 192);
  EXPECT_FALSE(get_tile_occupancy(10, 10, true));
  EXPECT_TRUE(get_tile_occupancy(20, 12, true));
}

}  // namespace
