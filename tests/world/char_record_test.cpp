// The character record: reset values, building creatures from their definitions, ability slots
// and the presence tests every other part of the game relies on.
#include <gtest/gtest.h>

#include <cstring>

#include "support/test_world.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

class CharRecordTest : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The whole table is initialised, so a test finds every slot empty (type -1) and has to fill
    // in only the slot it works with.
    for (char_record& ch : g_chars) init_char_record(ch);
    g_game_mode = kModeTown;
    g_party.cur_level = 0;
    g_now_ms = 5000;
  }
  // Returns a reference into g_chars rather than a copy, so changes made through it are what the
  // functions taking a slot number see. Only type and level are set here; the other fields keep
  // their initialised values until the test writes them.
  char_record& use_slot(int16_t slot, int16_t type, int16_t level = 0) {
    char_record& ch = g_chars[slot];
    ch.creature_type = type;
    ch.pos.level = level;
    return ch;
  }
};

TEST_F(CharRecordTest, ResetEmptiesTheSlotAndKeepsPositionAndGraphic) {
  char_record& ch = use_slot(12, 7);
  // Position, sheet and facing are given values to show that they survive the reset. The fields
  // after them get values that differ from the reset results, so a reset that passed over one of
  // them would be noticed.
  ch.pos.x = 4000;
  ch.graphic.sheet = 9;
  ch.facing = 3;
  ch.stats_innate[5] = 12;
  ch.abil_slots[4] = {30, 3, 8, 4, 2, 5, 0};
  ch.items[30].item_type = 55;
  ch.particles[2].kind = 1001;
  ch.unkillable = 1;
  ch.ai_calls = 4;
  reset_char_record(ch);

  EXPECT_EQ(ch.creature_type, -1);
  EXPECT_EQ(ch.health, 90);
  EXPECT_EQ(ch.max_health, 90);
  EXPECT_EQ(ch.walk_speed, 72);
  EXPECT_EQ(ch.level, 1);
  EXPECT_EQ(ch.stats_innate[5], 0);
  EXPECT_EQ(ch.abil_slots[4].num, -1);
  EXPECT_EQ(ch.abil_slots[4].level, 3);  // only the ability number is emptied
  EXPECT_EQ(ch.items[30].item_type, -1);
  EXPECT_EQ(ch.particles[2].kind, -1);
  EXPECT_EQ(ch.unkillable, 0);
  EXPECT_EQ(ch.ai_calls, 0);
  EXPECT_EQ(ch.world_id, -1);
  EXPECT_EQ(ch.reserved_4992, -1);
  EXPECT_EQ(ch.reserved_5766, -1);
  EXPECT_EQ(ch.quick_spells[7], -1);
  EXPECT_EQ(ch.threat_who[0], -1);
  // Left as they were.
  EXPECT_EQ(ch.pos.x, 4000);
  EXPECT_EQ(ch.graphic.sheet, 9);
  EXPECT_EQ(ch.facing, 3);
}

TEST_F(CharRecordTest, ConstructedRecordHasEmptyAbilitySlotsAndDueIdleAnimation) {
  char_record ch;
  // A non-zero fill makes the zero checks below meaningful: a field can read 0 afterwards only if
  // init_char_record wrote it.
  std::memset(&ch, 0x5A, sizeof ch);
  init_char_record(ch);
  EXPECT_EQ(ch.creature_type, -1);
  EXPECT_EQ(ch.slot, 0);
  for (const creature_abil_slot& a : ch.abil_slots) {
    EXPECT_EQ(a.num, -1);
    EXPECT_EQ(a.pose_for_casting, 2);
    EXPECT_EQ(a.step_of_launch, 7);
  }
  EXPECT_EQ(ch.anim.done, 1);
  EXPECT_EQ(ch.anim.step, 120);
  EXPECT_EQ(ch.anim.next, 0xFFFFFFFEu);
  EXPECT_EQ(ch.pos.x, 0);
  EXPECT_EQ(ch.start_loc.x, 0);
  EXPECT_EQ(ch.reserved_5084[27], 0);
  EXPECT_EQ(ch.items[0].amount, 0);
}

// Definitions the table below builds creatures from.
struct TypeCase {
  const char* name;
  int16_t type;
  int16_t base_level;
  int16_t max_health;
  int16_t max_energy;
  int16_t run_speed;
  int16_t expected_attack_bonus;
  // On Normal: health max + 5 x Endurance (level / 2 + 2) + 5 x level; energy max +
  // 5 x Intelligence (level / 2) + 5 x level; Strength 14 + level / 2.
  int16_t expected_max_health;
  int16_t expected_max_energy;
  int16_t expected_strength;
};

class CharFromTypeTest : public CharRecordTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(CharFromTypeTest, FullBuildCopiesTheDefinition) {
  const TypeCase& c = GetParam();
  creature_def& d = g_creature_defs[c.type];
  // The name has 25 characters, more than the record keeps, so the build has to cut it.
  std::strcpy(d.name, "A very long creature name");
  d.base_level = c.base_level;
  d.max_health = c.max_health;
  d.max_energy = c.max_energy;
  d.run_speed = c.run_speed;
  d.default_strategy = 3;
  d.default_courage = 60;
  d.default_aggression = 90;
  d.resistances[4] = 25;
  d.statistics[0] = 14;
  // Statistic 0 gains half the level during the build, while statistic 99 must arrive unchanged.
  d.statistics[99] = 2;

  // The table's totals hold for this difficulty, so it has to be set before the build works them
  // out.
  g_party.difficulty = 1;
  char_record& ch = use_slot(20, c.type);
  // Leftovers of the slot's previous user. Attitude must survive the build, because the caller
  // chooses it; acquired statistics, traits, statuses, path and particles must all be cleared.
  ch.attitude = 10;
  ch.stats_acquired[0] = 5;
  ch.traits[3] = 2;
  ch.statuses[10] = 4;
  ch.path_index = 3;
  ch.particles[0].kind = 1002;
  init_char_from_type(ch, true);

  EXPECT_EQ(ch.level, c.base_level);
  EXPECT_EQ(ch.max_health, c.expected_max_health);
  EXPECT_EQ(ch.health, c.expected_max_health);
  EXPECT_EQ(ch.energy, c.expected_max_energy);
  EXPECT_EQ(ch.walk_speed, c.run_speed);
  EXPECT_EQ(ch.attack_bonus, c.expected_attack_bonus);
  // EXPECT_STREQ reads up to the terminator, so this also proves that the shortened name is still
  // terminated.
  EXPECT_STREQ(ch.name, "A very long creatur");  // 19 characters
  EXPECT_EQ(ch.strategy, 3);
  EXPECT_EQ(ch.courage, 60);
  EXPECT_EQ(ch.aggression, 90);
  EXPECT_EQ(ch.attitude, 10);  // the caller's
  EXPECT_EQ(ch.resistances[4], 25);
  EXPECT_EQ(ch.stats_innate[0], c.expected_strength);
  EXPECT_EQ(ch.stats_innate[99], 2);
  EXPECT_EQ(ch.stats_acquired[0], 0);
  EXPECT_EQ(ch.traits[3], 0);
  EXPECT_EQ(ch.statuses[10], 0);
  EXPECT_EQ(ch.path_index, -1);
  EXPECT_EQ(ch.path[63].x, -1);
  EXPECT_EQ(ch.move_target.x, -1);
  EXPECT_EQ(ch.start_loc.x, -1);
  EXPECT_EQ(ch.particles[0].kind, -1);
  EXPECT_EQ(ch.anim.type, kAnimIdle);
  EXPECT_EQ(ch.anim.count, 1000);
  EXPECT_EQ(ch.anim.next, 0xFFFFFFFEu);
}

// Halves of the level are whole-number divisions. Level 15 counts as 7, so health is 500 + 5 x (7
// + 2) + 75 = 620, energy is 60 + 35 + 75 = 170, and Strength is 14 + 7 = 21, the same as at level
// 14. The attack bonus is still 0 at level 15 and is 7 at level 22, which fits one point for each
// level above 15.
INSTANTIATE_TEST_SUITE_P(
    Definitions, CharFromTypeTest,
    ::testing::Values(TypeCase{"LowLevel", 3, 2, 40, 10, 24, 0, 65, 25, 15},
                      TypeCase{"Level14", 77, 14, 300, 0, 36, 0, 415, 105, 21},
                      TypeCase{"Level15", 120, 15, 500, 60, 18, 0, 620, 170, 21},
                      TypeCase{"Level22", 250, 22, 900, 200, 30, 7, 1075, 365, 25}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// With false, the definition is not copied: its level 6 and health 70 must not appear in the
// record. Health and energy are refilled from the record's own maxima, 3 to 120 and up to 40, and
// only passing state such as statuses, path and particles is cleared.
TEST_F(CharRecordTest, PartialBuildOnlyRefillsAndClears) {
  g_creature_defs[9].base_level = 6;
  g_creature_defs[9].max_health = 70;
  char_record& ch = use_slot(30, 9);
  std::strcpy(ch.name, "Kept");
  ch.level = 11;
  ch.max_health = 120;
  ch.health = 3;
  ch.max_energy = 40;
  ch.stats_innate[2] = 33;
  ch.statuses[1] = 5;
  ch.path_index = 0;
  ch.particles[19].kind = 2000;
  init_char_from_type(ch, false);
  EXPECT_STREQ(ch.name, "Kept");
  EXPECT_EQ(ch.level, 11);
  EXPECT_EQ(ch.stats_innate[2], 33);
  EXPECT_EQ(ch.health, 120);
  EXPECT_EQ(ch.energy, 40);
  EXPECT_EQ(ch.statuses[1], 0);
  EXPECT_EQ(ch.path_index, -1);
  EXPECT_EQ(ch.particles[19].kind, -1);
}

// A party member below zero health fails char_record_ok, as the presence table shows. Even a full
// build must then leave the record alone; had it run, health would have been refilled to the
// maximum.
TEST_F(CharRecordTest, BuildIsSkippedForAnAbsentRecord) {
  char_record& pc = use_slot(2, 9);
  pc.health = -1;  // unconscious party member
  pc.max_health = 50;
  init_char_from_type(pc, true);
  EXPECT_EQ(pc.health, -1);
}

// The function writes in two directions: filled definition slots go into the record, and empty
// ones are changed in g_creature_defs itself. That table is shared, so the patched values are
// there for later creatures of the same type.
TEST_F(CharRecordTest, CopyTypeAbilitiesCopiesFilledSlotsAndPatchesTheEmptyOnes) {
  creature_def& d = g_creature_defs[40];
  for (creature_abil_slot& a : d.abils) a = {-1, 1, -1, 2, 1, 7, 1};
  // Ability number 0 counts as filled; the empty mark is -1. This slot's sound 14, pose 3, step
  // time 90 and launch step 5 differ from the empty slots' values, so the patch can be seen.
  d.abils[0] = {0, 2, 14, 3, 90, 5, 0};
  d.abils[3] = {44, 4, 20, 6, 80, 2, 1};
  char_record& ch = use_slot(40, 40);
  ch.abil_slots[5] = {12, 1, -1, 2, 1, 7, 1};  // an empty definition slot leaves this alone
  copy_type_abilities(ch);
  EXPECT_EQ(ch.abil_slots[0].casting_sound, 14);
  EXPECT_EQ(ch.abil_slots[3].num, 44);
  EXPECT_EQ(ch.abil_slots[3].time_per_step, 80);
  EXPECT_EQ(ch.abil_slots[5].num, 12);
  // The definition's empty slots take slot 0's casting values; their level stays.
  EXPECT_EQ(d.abils[7].casting_sound, 14);
  EXPECT_EQ(d.abils[7].pose_for_casting, 3);
  EXPECT_EQ(d.abils[7].time_per_step, 90);
  EXPECT_EQ(d.abils[7].step_of_launch, 5);
  EXPECT_EQ(d.abils[7].level, 1);
  // A filled slot keeps its own sound and does not take slot 0's 14.
  EXPECT_EQ(d.abils[3].casting_sound, 20);
}

TEST_F(CharRecordTest, Type248DrawsItsThirdAbilityFromItsList) {
  char_record& ch = use_slot(50, 248);
  int thirty_five = 0;
  // About 1000 of the 4000 draws should give 35, and the limits allow 200 either way. The standard
  // deviation is about 27, so a fair draw practically never fails, while a single entry in eight,
  // about 500 draws, would.
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    copy_type_abilities(ch);
    const int16_t n = ch.abil_slots[2].num;
    ASSERT_TRUE(n == 35 || n == 18 || n == 65 || n == 82 || n == 98 || n == 127 || n == 160)
        << n;
    if (n == 35) ++thirty_five;
  }
  // Two of the eight entries: about a quarter of the draws.
  EXPECT_GT(thirty_five, kDraws / 4 - kDraws / 20);
  EXPECT_LT(thirty_five, kDraws / 4 + kDraws / 20);
}

// ---- Presence ----

struct PresenceCase {
  const char* name;
  int16_t mode;
  int16_t slot;
  int16_t type;
  int16_t health;
  int16_t level;  // the character's; the party stands on level 0
  // The three answers differ in strictness. An unconscious party member is used but not ok, and a
  // creature on another level is ok and used but not present.
  bool ok, used, present;
};

class PresenceTest : public CharRecordTest, public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(PresenceTest, SlotTests) {
  const PresenceCase& c = GetParam();
  g_game_mode = c.mode;
  char_record& ch = use_slot(c.slot, c.type, c.level);
  ch.health = c.health;
  EXPECT_EQ(char_slot_ok(c.slot), c.ok);
  EXPECT_EQ(char_slot_used(c.slot), c.used);
  EXPECT_EQ(char_slot_present(c.slot), c.present);
  // The test on the record must agree with the test on its slot number.
  EXPECT_EQ(char_record_ok(ch), c.ok);
}

// Slots 0 to 7 belong to the party and follow other rules than the rest. A party member is ok at
// health 0 but not at -1, while a creature at -4 still counts. Outdoors, slot 8 is not even used,
// yet slot 7 is present although its level differs from the party's.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresenceTest,
    ::testing::Values(
        PresenceCase{"UnconsciousPartyMember", kModeTown, 1, 0, -1, 0, false, true, false},
        PresenceCase{"HealthyPartyMember", kModeTown, 1, 0, 0, 0, true, true, true},
        PresenceCase{"CreatureOutdoors", kModeOutdoors, 8, 5, 20, 0, false, false, false},
        PresenceCase{"AllyOutdoors", kModeOutdoors, 7, 5, 20, 1, true, true, true},
        PresenceCase{"CreatureOnOtherLevel", kModeTown, 9, 5, 20, 1, true, true, false},
        PresenceCase{"CreatureOnOtherLevelInCombat", kModeCombat, 9, 5, 20, 1, true, true,
                     false},
        PresenceCase{"WoundedCreatureCounts", kModeTown, 9, 5, -4, 0, true, true, true},
        PresenceCase{"EmptySlot", kModeTown, 9, -1, 20, 0, false, false, false}),
    [](const ::testing::TestParamInfo<PresenceCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(CharRecordTest, SlotsOutsideTheTableAreNeverCharacters) {
  // Such numbers have to be refused before g_chars is indexed, or the read would fall outside the
  // array. 32767 is the largest int16_t.
  for (int16_t slot : {int16_t{-1}, int16_t{130}, int16_t{32767}}) {
    EXPECT_FALSE(char_slot_ok(slot));
    EXPECT_FALSE(char_slot_used(slot));
    EXPECT_FALSE(char_slot_present(slot));
  }
}

// A record in the table answers by its place, a copy outside it by its slot field; a type past
// the definition table (a damaged save) has no definition.
TEST_F(CharRecordTest, PartyPlaceAndDefinitionOfARecord) {
  EXPECT_TRUE(char_record_in_party(use_slot(7, 5)));
  EXPECT_FALSE(char_record_in_party(use_slot(8, 5)));
  // The copy lies outside g_chars, so its address says nothing about its place. It comes from slot
  // 8, which is not in the party, and changing the slot field to 2 alone turns the answer to true.
  char_record copy = g_chars[8];
  copy.slot = 2;
  EXPECT_TRUE(char_record_in_party(copy));
  copy.slot = -1;
  EXPECT_FALSE(char_record_in_party(copy));

  EXPECT_EQ(char_record_def(g_chars[8]), &g_creature_defs[5]);
  // kNumCreatureDefs is the first index past the definitions. Callers get a null pointer for these
  // types and must check for it.
  for (int16_t type : {-1, kNumCreatureDefs, 32767}) {
    g_chars[8].creature_type = type;
    EXPECT_EQ(char_record_def(g_chars[8]), nullptr) << type;
  }
}

}  // namespace
