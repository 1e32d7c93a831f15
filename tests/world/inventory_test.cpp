// Inventory operations: giving, taking, equipping with the swap, stacks, weight and the
// party-wide operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"

namespace {

using qtest::logged;

// Checks how items enter, leave and move between a character's equipment slots and pack, with the
// purse and the junk bag as the other places they can go. The fixture starts from empty tables and
// two living members in slots 0 and 1; a test then builds items with make(), runs one operation
// and reads back slots, amounts, purse and log. An item record carries only its type and amount,
// and the rest lives in the shared g_item_defs table. So make() has to run before the operation,
// and a second make() for a type also changes the items already placed.
class Inventory : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_town();
    init_message_log();
    for (auto& ch : g_chars) reset_char_record(ch);
    for (auto& j : g_junk_bag) reset_item(j);
    g_party.coins = 0;
    // Only these two slots get a creature type and health, so with both their packs full the whole
    // party has no room, which the reward tests rely on.
    for (int16_t slot : {0, 1}) {
      g_chars[slot].creature_type = 1;
      g_chars[slot].slot = slot;
      g_chars[slot].health = 50;
    }
  }
  // Item type t with a definition of that variety.
  item_record make(int16_t type, int16_t variety, int16_t amount = 0, int16_t weight = 10) {
    item_def& d = g_item_defs[type];
    std::snprintf(d.name, sizeof d.name, "Thing %d", type);
    d.variety = variety;
    d.value = 10;
    d.weight = weight;
    // The amount is also stored as the definition's charges, because equip_new_item builds its
    // item from the definition alone: make(110, 5, 3) later yields an amount of 3.
    d.charges = amount;
    // Each call puts the ability back to -1, so a test that needs an ability must set it after its
    // last make() for that type.
    d.ability = -1;
    d.usable_each_day = 0;
    for (int i = 0; i < 4; ++i) d.stats_to_affect[i] = -1;
    item_record item;
    reset_item(item);
    item.item_type = type;
    item.amount = amount;
    return item;
  }
  // Variety 18 does not stack, so the slots stay separate items and the pack has no room left. The
  // equipment slots are not touched.
  void fill_pack(char_record& ch, int16_t type) {
    make(type, 18);
    for (int i = kFirstPackSlot; i < kCharItemSlots; ++i) ch.items[i] = make(type, 18);
  }
  // Counts occupied slots, not units: a stack of 25 counts once, and equipped items do not count.
  int pack_count(const char_record& ch) {
    int n = 0;
    for (int i = kFirstPackSlot; i < kCharItemSlots; ++i) n += ch.items[i].item_type >= 0;
    return n;
  }
};

// The 5 new units join the 20 in the missile slot, giving 25. The empty pack shows that no second
// stack was made.
TEST_F(Inventory, GivenStackJoinsTheFirstSlotOfItsTypeEvenWhenEquipped) {
  char_record& ch = g_chars[0];
  ch.items[kMissileSlot] = make(60, 12, 20);
  EXPECT_TRUE(give_char_item(make(60, 12, 5), ch));
  EXPECT_EQ(ch.items[kMissileSlot].amount, 25);
  EXPECT_EQ(pack_count(ch), 0);
}

// A stack holds at most 30000 units. 29000 + 2000 would be 31000, so the new stack goes to the
// pack whole and does not first top up the old one with 1000.
TEST_F(Inventory, GivenStackThatWouldPassTheLimitTakesAPackSlot) {
  char_record& ch = g_chars[0];
  ch.items[kMissileSlot] = make(60, 12, 29000);
  EXPECT_TRUE(give_char_item(make(60, 12, 2000), ch));
  EXPECT_EQ(ch.items[kMissileSlot].amount, 29000);
  EXPECT_EQ(ch.items[kFirstPackSlot].amount, 2000);
}

TEST_F(Inventory, FullPackRefusesAndNothingChanges) {
  char_record& ch = g_chars[0];
  fill_pack(ch, 70);
  // The copy is compared byte for byte, so a change to any field fails the test, not just one in
  // the pack.
  const char_record before = ch;
  EXPECT_FALSE(give_char_item(make(71, 18), ch));
  EXPECT_EQ(std::memcmp(&before, &ch, sizeof ch), 0);
}

TEST_F(Inventory, CoinsGoToThePurseOfThePartyButIntoACreaturesPack) {
  item_record coins = make(80, kCoinsVariety, 37);
  // make() wrote a value of 10, so the unit value of a coin has to be set after it.
  g_item_defs[80].value = 1;
  EXPECT_TRUE(give_char_item(coins, g_chars[0]));
  EXPECT_EQ(g_party.coins, 37);
  EXPECT_TRUE(logged("You get 37 coins."));
  EXPECT_EQ(pack_count(g_chars[0]), 0);

  // Slot 8 lies outside the party, so the coins become an ordinary pack item and the purse stays
  // at 37.
  char_record& creature = g_chars[8];
  creature.creature_type = 3;
  EXPECT_TRUE(give_char_item(coins, creature));
  EXPECT_EQ(g_party.coins, 37);
  EXPECT_EQ(creature.items[kFirstPackSlot].item_type, 80);
}

TEST_F(Inventory, GiftsLoseOwnershipAndHiddenFlagsAndSetTheSpecialItemFlag) {
  item_record item = make(553, 18);
  // The result is compared as a whole, so the unnamed bit 0x8000 has to be cleared along with the
  // two named flags; only the blessing survives.
  item.flags = kItemFlagNotYours | kItemFlagHidden | kItemFlagBlessed | 0x8000;
  EXPECT_TRUE(give_char_item(item, g_chars[0]));
  EXPECT_EQ(g_chars[0].items[kFirstPackSlot].flags, kItemFlagBlessed);
  // Receiving type 553 sets this flag as a side effect of the gift.
  EXPECT_EQ(get_sdf(305, 3), 1);
}

// The first argument limits the search to equipment, and the last one decides whether the item is
// really taken or only looked for. Stack varieties lose one unit, while a hand weapon's amount is
// charges, so it goes as a whole despite its 5.
TEST_F(Inventory, RemovingTakesOneUnitOrTheWholeRecord) {
  char_record& ch = g_chars[0];
  ch.items[kWeaponSlot] = make(90, 3, 5);  // a hand weapon goes whole
  ch.items[30] = make(91, 9, 2);
  ch.items[31] = make(92, 18, 1);
  EXPECT_TRUE(remove_char_item(false, ch, 90, true));
  EXPECT_EQ(ch.items[kWeaponSlot].item_type, -1);
  EXPECT_TRUE(remove_char_item(false, ch, 91, true));
  // Two units less one leaves the record in place; the slot would be emptied only with the last
  // unit.
  EXPECT_EQ(ch.items[30].amount, 1);
  EXPECT_FALSE(remove_char_item(true, ch, 92, true));  // the pack is not equipment
  // A query alone: it reports the item as found and leaves it in slot 31 for the real removal
  // below.
  EXPECT_TRUE(remove_char_item(false, ch, 92, false));
  EXPECT_EQ(ch.items[31].item_type, 92);
  EXPECT_TRUE(remove_char_item(false, ch, 92, true));
  EXPECT_EQ(ch.items[31].item_type, -1);
  EXPECT_FALSE(remove_char_item(false, ch, 93, true));
}

TEST_F(Inventory, EquippingOutsideCombatHandsBackTheReplacedItem) {
  char_record& ch = g_chars[0];
  ch.items[7] = make(100, 5);
  item_record returned;
  // The out parameter starts empty, so a type found in it afterwards must have come from the swap.
  reset_item(returned);
  EXPECT_TRUE(equip_item(ch, make(101, 5), returned, false));
  EXPECT_EQ(ch.items[7].item_type, 101);
  EXPECT_EQ(returned.item_type, 100);
  EXPECT_EQ(pack_count(ch), 0);
}

// In combat the swap costs action points and the old item goes to the pack instead of the out
// parameter. 999 points are refused and 2500 are enough; the exact price lies between them and is
// not fixed here.
TEST_F(Inventory, EquippingInCombatPutsTheReplacedItemInThePack) {
  g_game_mode = kModeCombat;
  char_record& ch = g_chars[0];
  ch.items[7] = make(100, 5);
  ch.action_points = 999;
  item_record returned;
  reset_item(returned);
  EXPECT_FALSE(equip_item(ch, make(101, 5), returned, false));
  EXPECT_TRUE(logged("Equip: Failed. Not enough action points."));
  EXPECT_EQ(ch.items[7].item_type, 100);

  ch.action_points = 2500;
  EXPECT_TRUE(equip_item(ch, make(101, 5), returned, false));
  EXPECT_EQ(ch.items[7].item_type, 101);
  // The replaced item must end in one place only. If it were handed back as well as packed, the
  // caller would hold a duplicate.
  EXPECT_EQ(returned.item_type, -1);
  EXPECT_EQ(ch.items[kFirstPackSlot].item_type, 100);
}

TEST_F(Inventory, EquippingInCombatWithAFullPackKeepsTheOldItem) {
  g_game_mode = kModeCombat;
  char_record& ch = g_chars[0];
  fill_pack(ch, 70);
  ch.items[7] = make(100, 5);
  ch.action_points = 5000;
  item_record returned;
  reset_item(returned);
  EXPECT_FALSE(equip_item(ch, make(101, 5), returned, false));
  EXPECT_TRUE(logged("Equip: Failed. No room in pack to replace equipped item."));
  EXPECT_EQ(ch.items[7].item_type, 100);
  // The check for room has to come before the points are charged, so a refused swap costs nothing.
  EXPECT_EQ(ch.action_points, 5000);
}

TEST_F(Inventory, EquippingAStackAddsToTheStackInTheSlotAndTheOffHandTakesSlotThree) {
  char_record& ch = g_chars[0];
  ch.items[kMissileSlot] = make(60, 12, 20);
  item_record returned;
  reset_item(returned);
  EXPECT_TRUE(equip_item(ch, make(60, 12, 7), returned, false));
  EXPECT_EQ(ch.items[kMissileSlot].amount, 27);
  // The last argument sends a variety 3 item to the off hand instead of the weapon hand.
  EXPECT_TRUE(equip_item(ch, make(61, 3), returned, true));
  EXPECT_EQ(ch.items[kOffHandSlot].item_type, 61);
  EXPECT_FALSE(equip_item(ch, make(62, 15), returned, false));  // no slot for the variety
}

TEST_F(Inventory, NewItemsGoStraightIntoTheirSlotExceptTheWeaponHand) {
  char_record& ch = g_chars[0];
  // These calls serve only to write the two definitions; the returned records are dropped because
  // equip_new_item takes a type number.
  make(110, 5, 3);
  make(111, 18);
  equip_new_item(ch, 110);
  EXPECT_EQ(ch.items[7].item_type, 110);
  EXPECT_EQ(ch.items[7].amount, 3);
  // Variety 18 has no equipment slot, so the item falls through to the pack and the weapon hand
  // must stay empty.
  equip_new_item(ch, 111);
  EXPECT_EQ(ch.items[kWeaponSlot].item_type, -1);
  EXPECT_EQ(ch.items[kFirstPackSlot].item_type, 111);
}

// Amounts go to slots 22, 30 and 55 in that order. A wanted amount of -1 means the slot ends up
// empty; 0 cannot mean that, because a record with 0 units is valid.
struct merge_case {
  const char* name;
  int16_t variety;
  int16_t first, second, third;
  int16_t want_first, want_second, want_third;
};

class MergeStacks : public Inventory, public ::testing::WithParamInterface<merge_case> {};

TEST_P(MergeStacks, MergesEqualStacksUpToTheLimit) {
  const merge_case& c = GetParam();
  char_record& ch = g_chars[0];
  ch.items[22] = make(120, c.variety, c.first);
  ch.items[30] = make(120, c.variety, c.second);
  ch.items[55] = make(120, c.variety, c.third);
  // Merging works from the front, and a stack that does not fit is passed over without ending the
  // search. With 20000, 15000 and 10000 the second would make 35000 and stays, then the third
  // makes exactly 30000 and joins the first.
  merge_pack_stacks(ch);
  const int16_t want[3] = {c.want_first, c.want_second, c.want_third};
  const int slots[3] = {22, 30, 55};
  for (int i = 0; i < 3; ++i) {
    if (want[i] < 0)
      EXPECT_EQ(ch.items[slots[i]].item_type, -1) << slots[i];
    else
      EXPECT_TRUE(ch.items[slots[i]].item_type == 120 && ch.items[slots[i]].amount == want[i])
          << slots[i] << ": " << ch.items[slots[i]].amount;
  }
}

// In the variety 11 case the first slot holds 0 units and takes nothing in, while the second holds
// 4, absorbs the empty third and stays at 4.
INSTANTIATE_TEST_SUITE_P(
    Inventory, MergeStacks,
    ::testing::Values(merge_case{"AllInOne", 9, 10, 20, 30, 60, -1, -1},
                      merge_case{"ExactlyTheLimit", 12, 20000, 10000, 5, 30000, -1, 5},
                      merge_case{"PastTheLimitStaysApart", 13, 20000, 15000, 10000, 30000, 15000, -1},
                      merge_case{"VarietyElevenMergesOnlyIntoUnits", 11, 0, 4, 0, 0, 4, -1},
                      merge_case{"UnstackableStaysApart", 18, 1, 1, 1, 1, 1, 1}),
    [](const ::testing::TestParamInfo<merge_case>& info) { return std::string(info.param.name); });

// Strength 6 + 4 gives a capacity of 50 * 10 + 300 = 800. The first unit above it costs 1, and
// each full 50 above it adds 1 more: 849 gives 1, 850 gives 2 and 900 gives 3.
TEST_F(Inventory, EncumbranceStartsOnePastTheCapacity) {
  char_record& ch = g_chars[0];
  ch.stats_acquired[0] = 6;
  ch.stats_innate[0] = 4;
  ASSERT_EQ(char_carry_capacity(ch), 50 * 10 + 300);
  const struct {
    int16_t weight;
    int16_t encumbrance;
  } cases[] = {{800, 0}, {801, 1}, {849, 1}, {850, 2}, {900, 3}};
  for (const auto& c : cases) {
    ch.items[1] = make(130, 1, 0, c.weight);
    EXPECT_EQ(char_equipped_weight(ch), c.weight);
    EXPECT_EQ(char_encumbrance(ch), c.encumbrance) << c.weight;
  }
  ch.traits[40] = 1;  // carries 200 more
  // The item of weight 900 from the last case is still worn; the capacity is now 1000, so it no
  // longer encumbers.
  EXPECT_EQ(char_encumbrance(ch), 0);
  ch.traits[0] = 2;  // trait 0 adds to Strength
  EXPECT_EQ(char_carry_capacity(ch), 50 * 12 + 300 + 200);
  // -20 + 4 innate + 2 from the trait is -14, which is raised to 0 so that only the fixed part of
  // the capacity remains.
  ch.stats_acquired[0] = -20;  // a Strength below 0 carries as 0
  EXPECT_EQ(char_carry_capacity(ch), 300 + 200);
}

// Twenty missiles of weight 2 make 40, the weapon counts 30 once, and the 500 in pack slot 40 is
// left out.
TEST_F(Inventory, EquippedWeightCountsStacksByTheUnitAndPackNotAtAll) {
  char_record& ch = g_chars[0];
  ch.items[kMissileSlot] = make(140, 12, 20, 2);
  ch.items[kWeaponSlot] = make(141, 3, 9, 30);  // charges on a hand weapon are not units
  ch.items[40] = make(142, 1, 0, 500);
  EXPECT_EQ(char_equipped_weight(ch), 40 + 30);
}

TEST_F(Inventory, FoodComesFromThePartyFirstThenFromTheJunkBag) {
  make(150, 15, 2);
  g_item_defs[150].ability = 15;
  g_chars[1].items[40] = make(150, 15, 2);
  // The make() in the line above reset the ability to -1; without this line the item would not
  // count as food.
  g_item_defs[150].ability = 15;
  EXPECT_TRUE(party_take_food());
  EXPECT_EQ(g_chars[1].items[40].amount, 1);
  EXPECT_TRUE(party_take_food());
  EXPECT_EQ(g_chars[1].items[40].item_type, -1);

  g_junk_bag[0] = make(151, 18);
  g_junk_bag[1] = make(150, 15, 1);
  g_item_defs[150].ability = 15;
  g_junk_bag[2] = make(152, 18);
  EXPECT_TRUE(party_take_food());
  EXPECT_EQ(g_junk_bag[0].item_type, 151);
  EXPECT_EQ(g_junk_bag[1].item_type, 152);  // the gap closed
  EXPECT_EQ(g_junk_bag[2].item_type, -1);
  EXPECT_FALSE(party_take_food());
}

TEST_F(Inventory, FindPartyItemLooksThroughEveryActiveMember) {
  g_chars[1].items[25] = make(160, 18);
  EXPECT_TRUE(find_party_item(160, false, false));
  EXPECT_FALSE(find_party_item(160, true, false));
  g_chars[1].health = -1;  // dead members are not searched
  EXPECT_FALSE(find_party_item(160, false, false));
}

TEST_F(Inventory, RewardGoesToTheFirstMemberWithRoom) {
  make(170, 18);
  fill_pack(g_chars[0], 70);
  EXPECT_TRUE(reward_give(170));
  EXPECT_EQ(g_chars[1].items[kFirstPackSlot].item_type, 170);
  EXPECT_TRUE(logged("You receive: Thing 170"));
}

// Each of the three places holds one item and they fill in order, so the fourth reward finds
// nowhere to go and is refused.
TEST_F(Inventory, RewardOutdoorsWithFullPacksWaitsInThreePlaces) {
  qtest::use_blank_outdoors(4, 4);
  make(170, 18);
  fill_pack(g_chars[0], 70);
  fill_pack(g_chars[1], 70);
  for (int16_t type : {170, 171, 172}) {
    make(type, 18);
    EXPECT_TRUE(reward_give(type));
  }
  EXPECT_EQ(g_party.pending_reward_1, 170);
  EXPECT_EQ(g_party.pending_rewards_23[0], 171);
  EXPECT_EQ(g_party.pending_rewards_23[1], 172);
  EXPECT_TRUE(logged("  the next time you are in town."));
  make(173, 18);
  EXPECT_FALSE(reward_give(173));
}

TEST_F(Inventory, QuestItemsAnywhereCount) {
  EXPECT_FALSE(char_has_quest_item(g_chars[0]));
  g_chars[0].items[50] = make(492, 18);
  EXPECT_TRUE(char_has_quest_item(g_chars[0]));
}

}  // namespace
