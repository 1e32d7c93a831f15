// Item values and prices, charges, floor-item placement and pick-up, and selling.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <string>

#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/blockage.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using qtest::logged;

// Follows an item through its prices, its charges, its place on the floor and its sale. The
// fixture empties the characters, the floor, the junk bag and the purse, and make() writes a
// definition into the shared table before returning a record of that type. Prices, blessing and
// charges are checked on single records, while the floor, selling and junk bag tests read the
// global tables and the purse afterwards. Positions are in world units of 256 to a square.
class Items : public qtest::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    qtest::use_blank_town();
    init_message_log();
    for (auto& ch : g_chars) reset_char_record(ch);
    for (auto& f : g_floor_items) reset_item(f);
    for (auto& j : g_junk_bag) reset_item(j);
    g_party.coins = 0;
  }
  // Item type t with a definition of that variety and value.
  item_record make(int16_t type, int16_t variety, int16_t value, int16_t amount = 0) {
    item_def& d = g_item_defs[type];
    std::snprintf(d.name, sizeof d.name, "Thing %d", type);
    d.variety = variety;
    d.value = value;
    d.weight = 10;
    // Unlike the amount in the record, the definition's charges stay 0, so the tested amounts come
    // from the record alone.
    d.charges = 0;
    d.protection = 0;
    d.ability = -1;
    d.usable_each_day = 0;
    d.extra_description = -1;
    for (int i = 0; i < 4; ++i) d.stats_to_affect[i] = -1;
    item_record item;
    reset_item(item);
    item.item_type = type;
    item.amount = amount;
    return item;
  }
  // Searches from the highest line down, so unused lines at the end are skipped. An empty log
  // gives an empty string.
  std::string last_log() {
    for (int i = kLogLines - 1; i >= 0; --i)
      if (g_log_lines[i][0]) return g_log_lines[i];
    return "";
  }
};

TEST_F(Items, ValuesAndPrices) {
  const item_record axe = make(40, 18, 100);
  // An item sells for a fifth of its value, 100 giving 20. Cheap ones bring nothing at all: the
  // fifth of 19 would be 3, yet the price is 0.
  EXPECT_EQ(item_sale_price(axe), 20);
  EXPECT_EQ(item_sale_price(make(41, 18, 19)), 0);
  // Five charges raise the sword's value from 12 to 22 but leave its weight at 10. Variety 12
  // counts units instead, so both its value and its weight are multiplied by 20.
  const item_record sword = make(42, 3, 12, 5);
  EXPECT_EQ(item_value(sword), 22);
  EXPECT_EQ(item_weight(sword), 10);
  const item_record arrows = make(43, 12, 3, 20);
  EXPECT_EQ(item_value(arrows), 60);
  EXPECT_EQ(item_weight(arrows), 200);
  // 2000 * 20 is 40000, which does not fit an int16_t, so the product has to be capped at 30000
  // before it is narrowed.
  EXPECT_EQ(item_value(make(44, 9, 2000, 20)), 30000);
  // A negative value reads as the highest one, as the cap does.
  EXPECT_EQ(item_value(make(45, 1, -5)), 30000);
  EXPECT_EQ(item_sale_price(make(304, 1, 500)), 0);  // a major artifact
  // Coins are exempt from the fifth and are worth their full amount.
  EXPECT_EQ(item_sale_price(make(46, kCoinsVariety, 1, 37)), 37);
  // The price level is clamped to 0 to 6 before the factor is chosen: -3 costs the same as 0,
  // which is 100, level 3 costs 160, and 9 costs the same as 6, which is 250.
  for (int16_t level : {-3, 0, 3, 6, 9}) {
    g_shop_price_level = level;
    const int16_t factors[7] = {10, 12, 14, 16, 18, 22, 25};
    EXPECT_EQ(item_buy_price(axe), 100 * factors[std::clamp<int16_t>(level, 0, 6)] / 10) << level;
  }
  // The price level is a global that the loop left at 9.
  g_shop_price_level = 0;
  item_record empty;
  reset_item(empty);
  EXPECT_EQ(item_variety(empty), -1);
  EXPECT_EQ(item_value(empty), 0);
  empty.item_type = 699;  // a shop pseudo-item has no definition
  EXPECT_EQ(item_weight(empty), 0);
}

// A blessing raises a protection of 8 to 14 but gives none to an item that has none.
TEST_F(Items, BlessingAndCharges) {
  item_record shield = make(50, 4, 10);
  g_item_defs[50].protection = 8;
  shield.flags = kItemFlagBlessed;
  EXPECT_EQ(item_protection(shield), 14);
  g_item_defs[50].protection = 0;
  EXPECT_EQ(item_protection(shield), 0);

  item_record sword = make(51, 3, 10, 1);
  // Using the last charge leaves the sword as a record with amount 0, whereas the variety 11 item
  // below is used up and its slot emptied.
  use_item_charge(sword);
  EXPECT_EQ(sword.item_type, 51);
  EXPECT_EQ(sword.amount, 0);
  item_record potion = make(52, 11, 10, 1);
  use_item_charge(potion);
  EXPECT_EQ(potion.item_type, -1);
  item_record ring = make(53, 13, 10, 4);
  g_item_defs[53].usable_each_day = 1;
  // An item usable each day keeps its 4 charges; the flag alone records that today's use is spent.
  use_item_charge(ring);
  EXPECT_EQ(ring.amount, 4);
  EXPECT_NE(ring.flags & kItemFlagUsedToday, 0);
}

// Items snap down to quarter tiles of 64 units, so an offset of 70 becomes 64 and one of 10
// becomes 0. If that spot is taken, the search moves outwards.
TEST_F(Items, DroppedItemsLandOnFreeQuarterTiles) {
  item_record rock = make(70, 1, 5);
  ASSERT_TRUE(drop_item(rock, 0, false, 10 * 256 + 70, 10 * 256 + 10));
  const int16_t first = find_floor_item_at(10 * 256 + 64, 10 * 256);
  ASSERT_GE(first, 0);
  EXPECT_EQ(g_floor_items[first].pos.tile_x, 10);
  // The same spot again: the next search offset, one quarter tile west.
  ASSERT_TRUE(drop_item(rock, 0, false, 10 * 256 + 64, 10 * 256));
  EXPECT_GE(find_floor_item_at(10 * 256, 10 * 256), 0);
  // A hidden item takes the spot it is given, whatever lies there.
  rock.flags = kItemFlagHidden;
  ASSERT_TRUE(drop_item(rock, 0, false, 10 * 256 + 64, 10 * 256));
  int at_spot = 0;
  for (const auto& f : g_floor_items) at_spot += f.item_type >= 0 && f.pos.x == 10 * 256 + 64 && f.pos.y == 10 * 256;
  // The two are the first rock and the hidden one; the second rock had moved west.
  EXPECT_EQ(at_spot, 2);
  // Walls push items off their squares; off the map nothing lands.
  g_town.levels[0].wall_bits[town_square_index(20, 20)] = 8;
  // The wall bit only takes effect on placement once the blockage is rebuilt from it.
  rebuild_town_blockage(kTownArea);
  rock.flags = 0;
  ASSERT_TRUE(drop_item(rock, 0, false, 20 * 256 + 128, 20 * 256 + 128));
  // Three drops have succeeded before this one and filled records 0 to 2, so the fourth lands in
  // record 3.
  const item_record& placed = g_floor_items[3];
  EXPECT_FALSE(placed.pos.tile_x == 20 && placed.pos.tile_y == 20);
  EXPECT_FALSE(drop_item(rock, 0, false, -5, 100));
  // 16384 is 64 * 256, the first position past the 64 squares of the town.
  EXPECT_FALSE(drop_item(rock, 0, false, 16384, 100));
}

TEST_F(Items, AFullFloorEvictsACommonItemOrRefuses) {
  const item_record rock = make(70, 1, 5);
  // The floor is filled with an item that may not be evicted, so the first drop is refused; slot
  // 17 then becomes the one that can give way.
  for (auto& f : g_floor_items) f = rock;
  EXPECT_FALSE(drop_item(rock, 0, false, 1000, 1000));
  g_floor_items[17] = make(200, 1, 1);  // a common item
  EXPECT_TRUE(drop_item(rock, 0, false, 1000, 1000));
  EXPECT_EQ(g_floor_items[17].item_type, 70);
}

// The bounce bits hold a countdown of 11 ticks. Nothing is collected during the first ten, and on
// the eleventh the distance to the party decides: 7 squares is near enough, 9 is not.
TEST_F(Items, BouncingCoinsReachThePurseOnlyNearTheParty) {
  g_chars[0].creature_type = 0;
  g_chars[0].health = 10;
  g_chars[0].pos.x = 10 * 256;
  g_chars[0].pos.y = 10 * 256;
  struct Case {
    int32_t x;
    bool collected;
  };
  for (Case c : {Case{10 * 256 + 7 * 256, true}, Case{10 * 256 + 9 * 256, false}}) {
    SCOPED_TRACE(c.x);
    g_party.coins = 0;
    item_record coins = make(90, kCoinsVariety, 1, 25);
    coins.pos.x = c.x;
    coins.pos.y = 10 * 256;
    coins.flags = 11 << kItemBounceShift;
    for (int tick = 0; tick < 10; ++tick) tick_coin_pickup(coins);
    EXPECT_EQ(g_party.coins, 0);
    tick_coin_pickup(coins);
    if (c.collected) {
      EXPECT_EQ(coins.item_type, -1);
      // Only a lower bound is checked, so the amount credited may exceed the 25 units of the
      // record.
      EXPECT_GE(g_party.coins, 25);
    } else {
      EXPECT_EQ(coins.item_type, 90);
      EXPECT_EQ(g_party.coins, 0);
      EXPECT_EQ(coins.flags & kItemBounceMask, 0);
    }
  }
}

TEST_F(Items, FindingBlessingAndTakingItemsAroundATile) {
  const item_record rock = make(70, 1, 5);
  const item_record gem = make(71, 1, 50);
  ASSERT_TRUE(drop_item(rock, 0, false, 5 * 256, 5 * 256));
  ASSERT_TRUE(drop_item(gem, 0, false, 6 * 256, 6 * 256));
  ASSERT_TRUE(drop_item(gem, 0, false, 9 * 256, 9 * 256));
  EXPECT_TRUE(run_bless_on_space(6, 6));
  EXPECT_FALSE(run_bless_on_space(6, 6)) << "already blessed";
  EXPECT_TRUE(find_floor_item_near(71, false, 5, 5));
  EXPECT_FALSE(find_floor_item_near(72, false, 5, 5));
  // Type -1 with the take flag removes whatever lies around the tile but still returns false. That
  // is why the rock and the near gem are gone in the next two checks, while the gem at (9, 9) is
  // out of reach and remains.
  EXPECT_FALSE(find_floor_item_near(-1, true, 5, 5));
  EXPECT_FALSE(find_floor_item_near(70, false, 5, 5));
  EXPECT_FALSE(find_floor_item_near(71, false, 5, 5));
  EXPECT_TRUE(find_floor_item_near(71, true, 9, 9));
  EXPECT_FALSE(find_floor_item_near(71, false, 9, 9));
}

TEST_F(Items, SellingLogsTheSaleAndPaysTheParty) {
  g_chars[0].creature_type = 0;
  g_chars[0].items[25] = make(60, 9, 30, 10);  // ten units of 30
  // The price is a fifth of the value of the units sold: 4 * 30 / 5 = 24.
  sell_item(4, 0, 25);
  EXPECT_EQ(last_log(), "You Sell: Thing 60 for 24 coins.");
  EXPECT_EQ(g_party.coins, 24);
  EXPECT_EQ(g_chars[0].items[25].amount, 6);
  // Asking for 50 sells just the 6 units left, for 36 coins, and empties the slot.
  sell_item(50, 0, 25);
  EXPECT_EQ(g_chars[0].items[25].item_type, -1);
  EXPECT_EQ(g_party.coins, 24 + 36);
  // Worthless items are not sold.
  g_chars[0].items[26] = make(61, 1, 5);
  sell_item(1, 0, 26);
  EXPECT_EQ(g_chars[0].items[26].item_type, 61);
  sell_item(1, 0, 56);  // past the item slots: nothing
}

TEST_F(Items, TheJunkBagSellsWhatItCanAndCloses) {
  EXPECT_TRUE(add_to_junk_bag(make(80, 1, 100)));
  EXPECT_TRUE(add_to_junk_bag(make(81, 1, 5)));
  EXPECT_TRUE(add_to_junk_bag(make(304, 1, 500)));  // artifacts stay
  // The total of 20 comes from the item of value 100. The one of value 5 leaves the bag as well
  // but adds nothing.
  EXPECT_EQ(sell_junk_bag(), 20);
  EXPECT_EQ(g_party.coins, 20);
  EXPECT_TRUE(logged("You sell everything in your junk bag."));
  EXPECT_TRUE(logged("You receive: 20 coins."));
  // The artifact was added third and moves to the front, because the bag keeps its items without
  // gaps.
  EXPECT_EQ(g_junk_bag[0].item_type, 304);
  EXPECT_EQ(g_junk_bag[1].item_type, -1);
  add_to_junk_bag(make(82, 1, 1));
  add_to_junk_bag(make(83, 1, 1));
  remove_from_junk_bag(1);
  EXPECT_EQ(g_junk_bag[1].item_type, 83);
  EXPECT_EQ(g_junk_bag[2].item_type, -1);
}

}  // namespace
