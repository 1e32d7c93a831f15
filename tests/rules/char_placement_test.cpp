// Character placement: creation with its search for room, summons and pets, knockback along a
// line, rest and revival, counting carried items, and the timed party teleport.
#include "rules/char_placement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "rules/ability_engine.h"
#include "rules/rules_world.h"
#include "shell/map_clicks.h"
#include "shell/shell_feedback.h"
#include "ui/training_screen.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

// Checks character placement by filling slots of g_chars by hand, calling a rules function and
// reading back the records, globals and message log. Party members stand in slots 0 to 3 and
// creatures from slot 8 up, so a creature made without a given slot lands in the first one a test
// left free. Squares are filled with creatures to steer or block the search for room. NewMember
// builds on CharPlacement by adding the item definitions of the starting kit. The teleport tests
// drive time themselves, one update_party_teleport() call per tick.
constexpr int16_t kBeast = 5;

class CharPlacement : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    g_creature_defs[kBeast].sound_when_slain = -1;
    g_creature_defs[kBeast].width = 128;
    g_creature_defs[kBeast].height = 128;
    std::strcpy(g_creature_defs[kBeast].name, "Beast");
    // Zero means no teleport is pending. The countdown is a global, so it is put in a known state
    // before each test.
    g_teleport_countdown = 0;
  }
  static char_record& hero() { return put_char(0, 0, 10, 10); }
};

// ---- Creation ----

TEST_F(CharPlacement, CrowdedTileTakesTheFirstClearOffset) {
  put_char(8, kBeast, 10, 10, 10);
  put_char(9, kBeast, 11, 10, 10);  // the first offset, (1, 0), is taken too
  // The fourth argument is the slot to use and the seventh the world id to give; -1 leaves the
  // choice to the function. Slots 8 and 9 are in use, so the record is slot 10. Squares (10, 10)
  // and (11, 10) are taken, so the creature stands one square west, at (9, 10).
  const int16_t id = create_char_at(10, 10, kBeast, -1, 10, 0, -1, 0);
  // The result is the new world id, not the slot: 20000 here, while the record sits in slot 10.
  EXPECT_EQ(id, 20000);
  const char_record& ch = g_chars[10];
  EXPECT_EQ(ch.creature_type, kBeast);
  EXPECT_EQ(ch.pos.tile_x, 9);
  EXPECT_EQ(ch.pos.tile_y, 10);
  EXPECT_EQ(ch.world_id, 20000);
  EXPECT_EQ(ch.health, ch.max_health);
}

TEST_F(CharPlacement, NewIdsSkipThoseInUse) {
  put_char(8, kBeast, 3, 3, 10).world_id = 20000;
  put_char(9, kBeast, 4, 3, 10).world_id = 20001;
  // Ids are handed out from 20000 upwards. The two records above hold 20000 and 20001, so the next
  // one is 20002.
  EXPECT_EQ(create_char_at(20, 20, kBeast, -1, 10, 0, -1, 0), 20002);
  // An id asked for by the caller is used as given and takes no part in the counting.
  EXPECT_EQ(create_char_at(22, 20, kBeast, -1, 10, 0, 777, 0), 777);
}

TEST_F(CharPlacement, NoRoomAroundTheTileCreatesNothing) {
  int16_t slot = 8;
  // Fills the 5 by 5 block around (10, 10) with 25 creatures in slots 8 to 32. The search gives up
  // after two squares in each direction, although the rest of the map is clear.
  for (int32_t x = 8; x <= 12; ++x)
    for (int32_t y = 8; y <= 12; ++y) put_char(slot++, kBeast, x, y, 10);
  EXPECT_EQ(create_char_at(10, 10, kBeast, -1, 10, 0, -1, 0), -1);
  // After the loops slot is 33, the next free record. It must still be empty: a failed creation
  // may not leave a half-made creature behind.
  EXPECT_EQ(g_chars[slot].creature_type, -1);
}

TEST_F(CharPlacement, NoFreeSlotIsLogged) {
  // Takes every creature slot but stays clear of the target: x is i % 60 and y starts at 30, so
  // slot 60 stands at (0, 31). With room around (10, 10), only the lack of a slot can make the
  // call fail.
  for (int16_t i = kFirstCreatureSlot; i < kCharSlots; ++i) put_char(i, kBeast, i % 60, 30 + i / 60, 10);
  EXPECT_EQ(create_char_at(10, 10, kBeast, -1, 10, 0, -1, 0), -1);
  EXPECT_TRUE(logged("Warning: Tried to place creature and didn't have enough room."));
}

TEST_F(CharPlacement, OffTheMapCreature) {
  // A tile of (-1, -1) skips the search for room and makes the creature off the map. It still gets
  // a world id, and the explicit slot 12 is honoured.
  EXPECT_EQ(create_char_at(-1, -1, kBeast, 12, 10, 0, -1, 0), 20000);
  EXPECT_EQ(g_chars[12].pos.x, 0);
  EXPECT_EQ(g_chars[12].pos.y, 0);
}

// ---- New party members ----

class NewMember : public CharPlacement {
 protected:
  void SetUp() override {
    CharPlacement::SetUp();
    g_item_defs[kSword].variety = 3;   // a one-handed weapon: the weapon hand
    g_item_defs[kArmour].variety = 1;  // body armour
    g_item_defs[kBread].variety = 11;
    g_item_defs[kBread].charges = 4;   // a new member still carries a single loaf
  }
  static constexpr int16_t kSword = 31, kArmour = 61, kBread = 220;
};

TEST_F(NewMember, ANewMemberGetsTheSlotsDefaultsAndTheStartingKit) {
  // An old name and a low health are left in the record to show that creation replaces both.
  std::strcpy(g_chars[1].name, "Old Name");
  g_chars[1].health = 3;
  // The arguments are the character type, the party slot and whether to remake the whole record,
  // name included.
  create_pc(2, 1, 1);
  const char_record& ch = g_chars[1];
  EXPECT_STREQ(ch.name, "Sisk'Ath");
  EXPECT_EQ(ch.species, 3);
  EXPECT_EQ(ch.graphic.template_num, 255);
  EXPECT_EQ(ch.creature_type, 0);
  EXPECT_EQ(ch.attitude, 0);
  EXPECT_EQ(ch.slot, 1);
  EXPECT_EQ(ch.pos.x, 0);  // made off the map
  EXPECT_EQ(ch.world_id, 20000);
  EXPECT_EQ(ch.char_class, 2);
  EXPECT_EQ(ch.health, ch.max_health);
  EXPECT_GT(ch.max_health, 0);
  EXPECT_EQ(ch.items[0].item_type, kSword);
  EXPECT_EQ(ch.items[1].item_type, kArmour);
  int16_t bread = 0;
  // Adds up every item slot, so the check holds wherever the loaf is stored and also catches a
  // second one.
  for (int i = 0; i < kCharItemSlots; ++i)
    if (ch.items[i].item_type == kBread) bread = static_cast<int16_t>(bread + ch.items[i].amount);
  EXPECT_EQ(bread, 1);
}

TEST_F(NewMember, ARemadeMemberKeepsItsName) {
  std::strcpy(g_chars[3].name, "Ysolde");
  // With a last argument of 0 the name in the record stays. The same call with 1 below gives the
  // slot its default name and picture again.
  create_pc(0, 3, 0);
  EXPECT_STREQ(g_chars[3].name, "Ysolde");
  EXPECT_GE(g_chars[3].colour_variant, 0);
  create_pc(0, 3, 1);
  EXPECT_STREQ(g_chars[3].name, "Elsabet");
  EXPECT_EQ(g_chars[3].graphic.template_num, 185);
}

struct ClassCase {
  const char* name;
  int16_t char_class;
  int16_t statistic;  // one statistic the type starts with
  int16_t innate;     // its innate part after creation
  int16_t trait;      // the starting trait, -1 none
  int16_t skill_points;
};

class NewMemberClasses : public NewMember, public ::testing::WithParamInterface<ClassCase> {};

TEST_P(NewMemberClasses, StatisticsTraitAndSkillPointsFollowTheType) {
  const ClassCase& c = GetParam();
  g_chars[0].traits[10] = 1;  // left over from the record before: must not survive
  create_pc(c.char_class, 0, 1);
  const char_record& ch = g_chars[0];
  EXPECT_EQ(ch.stats_innate[c.statistic], c.innate);
  for (int16_t s = 0; s < 28; ++s) EXPECT_EQ(ch.stats_acquired[s], 0) << s;
  // Compares each trait, not just the expected one. For a type without a trait, -1 matches no
  // index, so all must be 0. The types that start with trait 10 must end with exactly 1 there,
  // even though it was already set before the call.
  for (int16_t t = 0; t < kCharTraits; ++t) EXPECT_EQ(ch.traits[t], t == c.trait ? 1 : 0) << t;
  EXPECT_EQ(ch.skill_points, c.skill_points);
}

// The row names count types from one, while char_class counts from zero: the fourth type is 3. The
// first two rows share a type and differ in the statistic they look at.
const ClassCase kClassCases[] = {
    {"FirstTypeStrength", 0, 0, 3, 10, 0},          // 1 and the attributes' 2
    {"FirstTypeSkill", 0, 5, 2, 10, 0},             // no attribute bonus past statistic 3
    {"FourthTypeSpellSchool", 3, 18, 2, 33, 0},
    {"FifthTypeLastTrait", 4, 24, 2, 48, 0},
    {"UntrainedTypeHasAPointAndNoTrait", 9, 2, 2, -1, 1},
};
INSTANTIATE_TEST_SUITE_P(Types, NewMemberClasses, ::testing::ValuesIn(kClassCases),
                         [](const ::testing::TestParamInfo<ClassCase>& info) {
                           // gtest makes this string part of the test's name, so row names must be
                           // unique and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(NewMember, ATypeOrSlotOutOfRangeChangesNothing) {
  std::strcpy(g_chars[0].name, "Kept");
  // Types run from 0 to 9 and party slots from 0 to 3, so 10 and 4 are the first values past each
  // end.
  create_pc(10, 0, 1);
  create_pc(0, 4, 1);
  EXPECT_STREQ(g_chars[0].name, "Kept");
  EXPECT_EQ(g_chars[4].creature_type, -1);
  EXPECT_TRUE(logged("Error: Character type out of range."));
}

// ---- Summons ----

TEST_F(CharPlacement, SummonJoinsTheUserAsItsPet) {
  hero().attitude = 0;
  // The type's own script is set to something else, so the check below shows that the pet runs
  // mobsummoned instead.
  std::strcpy(g_creature_defs[kBeast].default_script, "basicnpc");
  g_abil_user = 0;
  // The summoner is taken from g_abil_user, which must be set before the call. Unlike
  // create_char_at(), the result is the slot and not the world id.
  const int16_t slot = summon_creature(kBeast, 5, 0);
  ASSERT_EQ(slot, 8);
  const char_record& pet = g_chars[8];
  EXPECT_EQ(pet.summon_timer, 105);
  EXPECT_EQ(pet.summoner, 0);
  EXPECT_EQ(pet.attitude, 3);
  EXPECT_EQ(pet.act_at_distance, 1);
  EXPECT_STREQ(pet.script_name, "mobsummoned");
  EXPECT_EQ(find_summon_of(0), 8);
  EXPECT_EQ(find_summon_of(1), -1);
}

TEST_F(CharPlacement, SummonWithNoFreeSquareFails) {
  hero();
  g_abil_user = 0;
  int16_t slot = 8;
  // The hero holds the middle square and 24 beasts in slots 8 to 31 the ones around it, so slot is
  // 32 afterwards and must still be empty after the failed summon.
  for (int32_t x = 8; x <= 12; ++x)
    for (int32_t y = 8; y <= 12; ++y)
      if (x != 10 || y != 10) put_char(slot++, kBeast, x, y, 10);
  EXPECT_EQ(summon_creature(kBeast, 5, 0), -1);
  EXPECT_TRUE(logged("Spell Failed: Too many creatures already around."));
  EXPECT_EQ(g_chars[slot].creature_type, -1);
}

// ---- Knockback ----

TEST_F(CharPlacement, KnockbackThrowsAwayFromTheStriker) {
  const char_record& h = hero();
  char_record& foe = put_char(8, kBeast, 11, 10, 10);
  // The line runs through the character's own position and then the striker's. A negative distance
  // moves it away from the striker: from x = 11 with -2 to x = 13.
  EXPECT_TRUE(knock_char_along_line(8, -2, foe.pos.x, foe.pos.y, h.pos.x, h.pos.y));
  EXPECT_EQ(g_chars[8].pos.tile_x, 13);
  EXPECT_EQ(g_chars[8].pos.tile_y, 10);
}

TEST_F(CharPlacement, KnockbackFallsShortWhenTheFarSquaresAreTaken) {
  const char_record& h = hero();
  char_record& foe = put_char(8, kBeast, 11, 10, 10);
  // Everything around the far landing square is taken; the nearer one is free.
  int16_t slot = 9;
  for (int32_t x = 12; x <= 14; ++x)
    for (int32_t y = 9; y <= 11; ++y)
      if (x != 12 || y != 10) put_char(slot++, kBeast, x, y, 10);
  // Landing one square away instead of two still counts as a knockback, so the result is true.
  EXPECT_TRUE(knock_char_along_line(8, -2, foe.pos.x, foe.pos.y, h.pos.x, h.pos.y));
  EXPECT_EQ(g_chars[8].pos.tile_x, 12);
}

TEST_F(CharPlacement, NoKnockbackWithoutTiles) {
  const char_record& h = hero();
  char_record& foe = put_char(8, kBeast, 11, 10, 10);
  EXPECT_FALSE(knock_char_along_line(8, 0, foe.pos.x, foe.pos.y, h.pos.x, h.pos.y));
  EXPECT_EQ(g_chars[8].pos.tile_x, 11);
}

// ---- Rest and revival ----

TEST_F(CharPlacement, RestClearsStatusesRestoresAndEndsTheCloak) {
  char_record& h = hero();
  hold_max_health(h);  // the maximum stays 100 when rest recomputes it
  h.health = 10;
  h.statuses[2] = 5;
  h.statuses[6] = 3;
  g_party.cloak_kind = 15;
  g_party.cloak_strength = 2;
  EXPECT_TRUE(rest_party());
  EXPECT_EQ(h.health, 100);
  EXPECT_EQ(h.statuses[2], 0);
  EXPECT_EQ(h.statuses[6], 0);
  EXPECT_EQ(g_party.cloak_strength, 0);
  EXPECT_TRUE(logged("Your enchanted cloak fades away while you rest."));
  // A second rest straight after the first is refused.
  EXPECT_FALSE(rest_party());
}

// A cloak weakened to nothing still has its kind: resting ends it all the same.
TEST_F(CharPlacement, RestEndsACloakWithNoStrengthLeft) {
  hero();
  g_party.cloak_kind = 10;
  g_party.cloak_strength = 0;
  rest_party();
  EXPECT_EQ(g_party.cloak_kind, 0);
  EXPECT_TRUE(logged("Your enchanted cloak fades away while you rest."));
}

TEST_F(CharPlacement, RevivedOutdoorsStandsOnTheLeadersSquare) {
  hero();
  char_record& fallen = put_char(1, 0, 3, 3);
  fallen.health = -1;
  g_game_mode = kModeOutdoors;
  // Outdoors the revived member joins the leader's very square. In town, as the next test shows,
  // it is put up to two squares away.
  revive_party(0, 0, 1);
  EXPECT_EQ(fallen.health, 1);
  EXPECT_EQ(fallen.pos.tile_x, 10);
  EXPECT_EQ(fallen.pos.tile_y, 10);
}

TEST_F(CharPlacement, RevivedInTownRegainsConsciousnessNearTheLeader) {
  hero();
  char_record& fallen = put_char(1, 0, 30, 30);
  fallen.health = -1;
  revive_party(2, 0, 0);
  // The health regained varies, so only its bounds are checked: 2 to 16.
  EXPECT_GE(fallen.health, 2);
  EXPECT_LE(fallen.health, 16);
  EXPECT_LE(std::abs(fallen.pos.tile_x - 10), 2);
  EXPECT_LE(std::abs(fallen.pos.tile_y - 10), 2);
  EXPECT_TRUE(logged("Slot 1 regains consciousness."));
}

TEST_F(CharPlacement, CountsStacksByAmountAndSinglesAsOne) {
  char_record& h = hero();
  h.items[21] = make_item(40, 5);
  h.items[22] = make_item(40, 0);
  put_char(1, 0, 9, 9).items[30] = make_item(40, 1);
  h.items[23] = make_item(41, 9);
  // The stack of 5 counts 5, the amount of 0 counts as one item, and the second member adds 1,
  // which makes 7. The 9 items of type 41 are left out.
  EXPECT_EQ(count_party_items(40), 7);
  EXPECT_EQ(count_party_items(-1), 0);
}

// ---- Swapping party slots ----

TEST_F(CharPlacement, SwappedRecordsTakeTheirReferencesAlong) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  put_char(0, 0, 10, 10);
  put_char(2, 0, 12, 12).health = 40;
  char_record& foe = put_char(8, kBeast, 20, 20, 10);
  foe.foe_target = 0;
  foe.last_attacker = 2;
  foe.threat_who[3] = 2;
  g_active_char = 0;
  g_training_char = 2;
  // Swaps the given slot with the one in g_training_char, here 0 and 2. Whatever pointed at one of
  // them must point at the other afterwards: the active character, and the foe's target, last
  // attacker and threat list.
  swap_pc_records(0);
  EXPECT_EQ(g_chars[0].health, 40);
  // The slot number belongs to the place in the table and does not travel with the record, while
  // health and the rest do.
  EXPECT_EQ(g_chars[0].slot, 0);
  EXPECT_EQ(g_chars[2].health, 100);
  EXPECT_EQ(g_chars[2].slot, 2);
  EXPECT_EQ(g_active_char, 2);
  EXPECT_EQ(foe.foe_target, 2);
  EXPECT_EQ(foe.last_attacker, 0);
  EXPECT_EQ(foe.threat_who[3], 0);
}

// ---- The party teleport ----

TEST_F(CharPlacement, SparklingTeleportWaitsSeventyFiveTicks) {
  hero();
  teleport_party(20, 20, 0, 1);
  // The countdown of 150 is used up in 75 calls, which works out at 2 a call. After 74 the party
  // has not moved; the next call moves it.
  EXPECT_EQ(g_teleport_countdown, 150);
  for (int i = 0; i < 74; ++i) update_party_teleport();
  EXPECT_EQ(g_chars[0].pos.tile_x, 10);
  update_party_teleport();
  EXPECT_EQ(g_chars[0].pos.tile_x, 20);
  EXPECT_EQ(g_chars[0].pos.tile_y, 20);
}

TEST_F(CharPlacement, PlainTeleportMovesAfterTwoTicks) {
  hero();
  teleport_party(20, 20, 0, 0);
  update_party_teleport();
  EXPECT_EQ(g_chars[0].pos.tile_x, 10);
  update_party_teleport();
  EXPECT_EQ(g_chars[0].pos.tile_x, 20);
}

TEST_F(CharPlacement, TeleportWithNoRoomAtTheDestinationFails) {
  hero();
  int16_t slot = 8;
  // Blocks the 7 by 7 squares around the destination. Room is looked for when the teleport is
  // asked for, so it fails before any tick and no countdown starts.
  for (int32_t x = 17; x <= 23; ++x)
    for (int32_t y = 17; y <= 23; ++y) put_char(slot++, kBeast, x, y, 10);
  teleport_party(20, 20, 0, 0);
  EXPECT_TRUE(logged("Teleportation Fails: No room at destination."));
  EXPECT_EQ(g_teleport_countdown, 0);
}

}  // namespace
