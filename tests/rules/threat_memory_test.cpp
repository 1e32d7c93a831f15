// Sides, the threat memory and the target helpers on a blank town.
#include <gtest/gtest.h>

#include "rules/threat_memory.h"
#include "rules_world.h"
#include "world/blockage.h"

namespace {

using qtest::RulesWorld;

class ThreatMemory : public RulesWorld {};

struct sides_case {
  const char* name;
  // The charm values are strengths of status 35. A charmed character leaves its own side: two
  // creatures of attitude 11 are enemies once one of them has a strength of 5.
  int16_t a_attitude, a_charm, b_attitude, b_charm;
  bool enemies;
};

class Sides : public RulesWorld, public ::testing::WithParamInterface<sides_case> {};

TEST_P(Sides, DecideWhoFightsWhom) {
  const sides_case& c = GetParam();
  put_char(8, 0, 5, 5, c.a_attitude).statuses[35] = c.a_charm;
  put_char(9, 0, 6, 5, c.b_attitude).statuses[35] = c.b_charm;
  // Asked in both directions, since the answer must not depend on who comes first.
  EXPECT_EQ(chars_are_enemies(8, 9), c.enemies);
  EXPECT_EQ(chars_are_enemies(9, 8), c.enemies);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Sides,
    ::testing::Values(sides_case{"HostileToPartyStaysOnItsSide", 7, 0, 2, 0, false},
                      sides_case{"HostileTeamsFight", 10, 0, 11, 0, true},
                      sides_case{"OneHostileTeamHolds", 11, 0, 11, 0, false},
                      sides_case{"CharmSplitsATeam", 11, 5, 11, 0, true},
                      sides_case{"FriendAndHostile", 2, 0, 10, 0, true},
                      sides_case{"CharmedFriendTurns", 2, 3, 2, 0, true},
                      sides_case{"NeutralFightsNobody", 4, 0, 10, 0, false},
                      sides_case{"NeutralTargetFightsNobody", 10, 0, 4, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreatMemory, MapObjectsAreEveryonesEnemy) {
  put_char(8, 0, 5, 5, 2);
  put_char(9, 0, 6, 5, 10);
  put_char(10, 0, 7, 5, 4);
  EXPECT_TRUE(chars_are_enemies(1000, 8));
  // 1429 is the last number that counts as a map object; 1430 and 500 lie outside and are nobody's
  // enemy. A neutral character, attitude 4, is not even an enemy of the objects.
  EXPECT_TRUE(chars_are_enemies(1429, 9));
  EXPECT_FALSE(chars_are_enemies(1000, 10));
  EXPECT_FALSE(chars_are_enemies(1430, 8));
  EXPECT_FALSE(chars_are_enemies(500, 8));
}

TEST_F(ThreatMemory, AddClampsAndFillsTheFirstFreeEntry) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 6, 5, 0);
  add_threat(8, 0, 900);
  add_threat(8, 0, 300);
  // 900 + 300 is cut to 1000, and taking 2000 away stops at 0. A remembered target with weight 0
  // reads 0, while one that is not remembered reads -1.
  EXPECT_EQ(get_threat(8, 0), 1000);
  add_threat(8, 0, -2000);
  EXPECT_EQ(get_threat(8, 0), 0);
  EXPECT_EQ(get_threat(8, 1), -1);  // not a character in use
  put_char(20, 0, 9, 9, 4);
  add_threat(8, 20, 50);  // neutral targets are never remembered
  EXPECT_EQ(get_threat(8, 20), -1);
}

TEST_F(ThreatMemory, NinthTargetReplacesOnlyAWeakerEntry) {
  put_char(8, 0, 5, 5, 10);
  for (int16_t i = 0; i < 8; ++i) {
    put_char(static_cast<int16_t>(20 + i), 0, 10 + i, 10, 0);
    // Eight targets fill the memory. Slot 23 gets 40 and the others 100, so there is exactly one
    // entry that a weight of 60 can push out.
    add_threat(8, static_cast<int16_t>(20 + i), static_cast<int16_t>(i == 3 ? 40 : 100));
  }
  put_char(30, 0, 3, 3, 0);
  add_threat(8, 30, 30);  // every entry holds more: nothing happens
  EXPECT_EQ(get_threat(8, 30), -1);
  add_threat(8, 30, 60);  // the first weaker entry (weight 40) gives way
  // The newcomer starts with its own 60 and inherits nothing from the 40 it replaced.
  EXPECT_EQ(get_threat(8, 30), 60);
  EXPECT_EQ(get_threat(8, 23), -1);
  EXPECT_EQ(get_threat(8, 20), 100);
}

TEST_F(ThreatMemory, TopThreatIgnoresTargetsOutOfRange) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 7, 5, 0);
  put_char(1, 0, 15, 5, 0);
  put_char(2, 0, 8, 5, 0);
  add_threat(8, 0, 20);
  add_threat(8, 1, 500);
  add_threat(8, 2, 20);
  // The targets stand 2, 10 and 3 squares away. Range 4 leaves out the weight of 500 and finds two
  // equal weights of 20; range 10 lets the 500 win; range 1 reaches nobody.
  EXPECT_EQ(top_threat_in_range(8, 4), 0);  // ties keep the first entry
  EXPECT_EQ(top_threat_in_range(8, 10), 1);
  EXPECT_EQ(top_threat_in_range(8, 1), -1);
}

TEST_F(ThreatMemory, StaleEntriesAreForgotten) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 6, 5, 0);
  put_char(1, 0, 7, 5, 0);
  put_char(2, 0, 8, 5, 0);
  add_threat(8, 0, 50);
  add_threat(8, 1, 50);
  add_threat(8, 2, 50);
  g_chars[1].health = -1;      // fallen party member
  g_chars[2].statuses[35] = 5;  // charmed: now on the creature's side
  forget_stale_threats(8);
  EXPECT_EQ(get_threat(8, 0), 50);
  EXPECT_EQ(get_threat(8, 2), -1);
  // Looks at the entry itself, because forgetting has to clear both halves: the target to -1 and
  // its weight to 0.
  EXPECT_EQ(g_chars[8].threat_who[1], -1);
  EXPECT_EQ(g_chars[8].threat_weight[1], 0);
}

TEST_F(ThreatMemory, SensingNearbyFoesWeighsTheirMenace) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 7, 5, 0).traits[18] = 10;
  put_char(1, 0, 20, 5, 0);  // too far
  put_char(9, 0, 6, 5, 10);  // an ally
  sense_nearby_foes(8);
  const int16_t w = get_threat(8, 0);
  // The weight has a random part, so only its bounds are checked: 122 to 126.
  EXPECT_GE(w, 120 + 2);
  EXPECT_LE(w, 120 + 6);
  EXPECT_EQ(get_threat(8, 1), -1);
  EXPECT_EQ(get_threat(8, 9), -1);
}

TEST_F(ThreatMemory, AdjacentEnemiesCountOnlyThoseFreeToStep) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 4, 4, 0);
  put_char(1, 0, 6, 6, 0);
  put_char(2, 0, 4, 6, 0).statuses[36] = 2;  // terrified
  put_char(3, 0, 7, 5, 0);                    // two squares off
  put_char(9, 0, 5, 6, 10);                   // an ally
  // Only the characters at (4, 4) and (6, 6) remain, which makes the count 2. Diagonal neighbours
  // count like straight ones.
  EXPECT_EQ(count_adjacent_enemies(5, 5, 8), 2);
  // The tiles are the same, but with the creature on another level none of these characters is
  // next to it any more.
  g_chars[8].pos.level = 1;
  EXPECT_EQ(count_adjacent_enemies(5, 5, 8), 0);
}

TEST_F(ThreatMemory, ImmobileCreatureReachesOneSquareFarther) {
  put_char(8, 0, 5, 5, 10).walk_speed = 4;
  put_char(0, 0, 8, 5, 0);
  // The target is 3 squares away and the range is 2. A walk speed of 0 adds the one square that is
  // missing.
  EXPECT_FALSE(ai_can_target(2, 0, 8, true));
  g_chars[8].walk_speed = 0;
  EXPECT_TRUE(ai_can_target(2, 0, 8, true));
  EXPECT_FALSE(ai_can_target(2, 9, 8, false));  // no such target
}

TEST_F(ThreatMemory, WallBlocksTheTargetLine) {
  put_char(8, 0, 5, 5, 10).walk_speed = 4;
  put_char(0, 0, 8, 5, 0);
  // Shows first that range 4 is enough without the wall, so the refusal below can only come from
  // the blockage.
  ASSERT_TRUE(ai_can_target(4, 0, 8, true));
  // A strip 32 units thick across row 5 at column 7, between the creature in column 5 and its
  // target in column 8.
  add_blockage_rect(true, true, world_rect{5 * 256, 7 * 256, 6 * 256, 7 * 256 + 32});
  EXPECT_FALSE(ai_can_target(4, 0, 8, true));
}

TEST_F(ThreatMemory, TimidCreaturePicksAFoeOnlyOnLowRolls) {
  char_record& c = put_char(8, 0, 5, 5, 10);
  c.walk_speed = 0;
  c.aggression = 0;  // range shrinks to 0, and one more square for an immobile creature
  put_char(0, 0, 6, 5, 0);
  int picks = 0;
  for (int i = 0; i < 400; ++i) {
    // Reset on each pass, so a distance left over from an earlier pick cannot satisfy the check
    // below.
    int16_t d = -1;
    const int16_t t = ai_choose_target(8, 8, 1, 0, &d);
    if (t >= 0) {
      EXPECT_EQ(t, 0);
      EXPECT_EQ(d, 1);
      ++picks;
    }
  }
  // A roll of 0..100 must be at most 30: about 31 in 101.
  EXPECT_GT(picks, 80);
  // 400 tries at 31 in 101 give about 123 picks; the bounds lie more than four standard deviations
  // to either side.
  EXPECT_LT(picks, 170);
}

TEST_F(ThreatMemory, ChoosingAWoundedAlly) {
  char_record& c = put_char(8, 0, 5, 5, 10);
  c.walk_speed = 4;
  put_char(9, 0, 7, 5, 10).health = 100;
  put_char(10, 0, 8, 5, 10).health = 40;
  put_char(0, 0, 6, 5, 0);
  int16_t d = -1;
  // The ally in slot 9 is nearer but unhurt, so the one with 40 health is chosen at 3 squares, and
  // d receives that distance.
  EXPECT_EQ(ai_choose_target(8, 8, 0, 2, &d), 10);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(ai_choose_target(8, 8, 0, 0, &d), 8);  // a creature is among its own allies
}

TEST_F(ThreatMemory, FriendlyFireOnHardSparesTownspeople) {
  put_char(8, 0, 5, 5, 0);  // the user, on the party's side
  put_char(1, 0, 6, 5, 0);
  put_char(20, 0, 6, 6, 2);
  // A summoned friend may be hit where the townsperson in slot 20, of the same attitude, is
  // spared.
  put_char(21, 0, 4, 5, 2).summon_timer = 105;
  put_char(22, 0, 4, 4, 10);
  g_party.difficulty = 2;
  EXPECT_TRUE(abil_node_target_ok(3, 1, 8, 1, 0, 1));
  EXPECT_TRUE(abil_node_target_ok(3, 21, 8, 1, 0, 1));
  EXPECT_FALSE(abil_node_target_ok(3, 20, 8, 1, 0, 1));
  EXPECT_TRUE(abil_node_target_ok(3, 22, 8, 1, 0, 1));
  // The same target as in the first check, but with the last argument 0 the party's own side is no
  // longer accepted, even at difficulty 2.
  EXPECT_FALSE(abil_node_target_ok(3, 1, 8, 1, 0, 0));
  g_party.difficulty = 1;
  EXPECT_FALSE(abil_node_target_ok(3, 1, 8, 1, 0, 1));
  EXPECT_TRUE(abil_node_target_ok(3, 20, 8, 2, 0, 0));
  EXPECT_FALSE(abil_node_target_ok(3, 22, 8, 2, 0, 0));
  EXPECT_FALSE(abil_node_target_ok(0, 1, 8, 0, 0, 0));  // beyond range 0
}

TEST_F(ThreatMemory, NearestCharByFilter) {
  put_char(8, 0, 5, 5, 10);
  put_char(0, 0, 9, 5, 0);
  put_char(1, 0, 7, 5, 0);
  put_char(9, 0, 6, 6, 10);
  // Slot 1 is 2 squares away and slot 0 is 4, so the nearer foe is found. The ally in slot 9 is
  // nearer still, but filter 4 passes over it.
  EXPECT_EQ(find_nearest_char(8, -1, 4), 1);
  EXPECT_EQ(find_nearest_char(8, -1, 2), 9);
  EXPECT_EQ(find_nearest_char(8, 1, 5), -1);
  EXPECT_EQ(find_nearest_char(8, 4, 5), 1);
  EXPECT_EQ(find_nearest_char(8, -1, 9), -1);
}

TEST_F(ThreatMemory, PartyDistanceToWho) {
  put_char(0, 0, 5, 5, 0);
  put_char(8, 0, 9, 5, 10);
  // Four squares of 256 units are 1024, less half a square: 896.
  EXPECT_EQ(party_dist_to_who(8), 4 * 256 - 128);
  // An unused slot gives a very large distance and not an error value, so a caller's range check
  // turns it down by itself.
  EXPECT_EQ(party_dist_to_who(50), 32000);
}

}  // namespace
