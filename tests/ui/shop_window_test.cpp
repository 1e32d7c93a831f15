/*
 * Opens shops, buys from them with clicks on the price buttons and checks stock, coins, pack,
 * skills and messages. A test starts with begin_shop_mode, which refills the stock kept in the
 * party record and sets the price level; then a click on a row buys that entry for the active
 * character. A stock entry is one number that holds both what is sold and how many are left, with
 * -1 for an empty place. Closing returns to the state named at opening.
 */
#include "ui/shop_window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "shell/map_clicks.h"
#include "support/modal_window.h"
#include "ui/message_log.h"
#include "ui/scroll_bar.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"

namespace {

// Passed as the key to close the window; -1 means a mouse click.
constexpr int16_t kClose = 100;

// Shop 0 sells (template) an unlimited item 419, twelve of 259, five of 220, three of 227, one
// of 289 and an unlimited 118; shop 1 trains skills 4 to 7; shop 13 the first twelve mage spells.
class ShopWindow : public qtest::ModalWindow {
 protected:
  void SetUp() override {
    ModalWindow::SetUp();
    init_folders();
    init_message_log();
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    // Empties every shop, so the first opening in a test restocks from the templates.
    for (auto& shop : g_party.shop_stock)
      for (int16_t& code : shop) code = -1;
    put_person(0, 0, "Ama");
    g_active_char = 0;
    // Enough for several purchases; tests about exact or missing coins set their own amount after
    // opening.
    g_party.coins = 10000;
  }
  // The middle of row i's price button, in window coordinates.
  static void buy_row(int16_t i) { click_shop_window(-1, 600, static_cast<int16_t>(90 + 38 * i)); }
};

// A bad shop or price level logs an error and leaves the state alone. In a good entry the
// thousands hold the count less one, so twelve of item 259 is 11259 and a single 289 stays 289; 28
// thousands mark an unlimited item. Training is 700 plus the skill, a mage spell 740 plus its
// number.
TEST_F(ShopWindow, OpeningRestocksAndRefusesBadNumbers) {
  begin_shop_mode(kUiNone, 140, 2, "", "");
  EXPECT_TRUE(logged("Shop Error: Shop out of range called."));
  begin_shop_mode(kUiNone, 0, 7, "", "");
  EXPECT_TRUE(logged("Shop Error: Shop cost adjustment out of range."));
  EXPECT_EQ(g_ui_state, kUiNone);

  begin_shop_mode(kUiTalk, 0, 2, "The Store", "Goods.");
  EXPECT_EQ(g_ui_state, kUiShop);
  EXPECT_EQ(g_party.shop_stock[0][0], 28419);
  EXPECT_EQ(g_party.shop_stock[0][1], 11259);
  EXPECT_EQ(g_party.shop_stock[0][4], 289);
  EXPECT_EQ(g_party.shop_stock[0][5], 28118);
  EXPECT_EQ(g_party.shop_stock[0][6], -1);
  EXPECT_EQ(g_party.shop_stock[1][2], 706);
  EXPECT_EQ(g_party.shop_stock[13][11], 751);
  EXPECT_EQ(g_party.shop_stock[2][0], -1) << "no template";
  EXPECT_EQ(g_shop_scroll_bar.total, 6);
  draw_windows();  // its rows, counts and price buttons
  EXPECT_EQ(g_party.shop_stock[0][1], 11259) << "drawing sells nothing";

  click_shop_window(kClose, 0, 0);
  EXPECT_EQ(g_ui_state, kUiTalk) << "back to the conversation";
}

TEST_F(ShopWindow, SoldOutShopsComeBackWhole) {
  // Only the first eight entries decide whether a shop is sold out, and opening shop 0 checks the
  // other shops too. A refill overwrites what was left further down: 123 becomes 740 + 10 = 750.
  g_party.shop_stock[13][10] = 123;  // entry 10 still held, the first eight gone
  g_party.shop_stock[1][3] = 28001;  // keeps an unlimited item among its first eight
  begin_shop_mode(kUiNone, 0, 0, "", "");
  EXPECT_EQ(g_party.shop_stock[13][10], 750) << "refilled whole";
  EXPECT_EQ(g_party.shop_stock[1][0], -1) << "never refilled while it holds one";
  EXPECT_EQ(g_party.shop_stock[1][3], 28001);
}

TEST_F(ShopWindow, PricesByLevelAndKind) {
  begin_shop_mode(kUiNone, 1, 0, "", "");
  EXPECT_EQ(shop_entry_price(704), 800);  // skill 4 at factor 10
  // Prices are worked out at each call, so the new level counts without reopening. Its factor is
  // 25: 800 x 25 / 10 = 2000.
  g_shop_price_level = 6;
  EXPECT_EQ(shop_entry_price(704), 2000);
  EXPECT_EQ(shop_entry_price(740), 125);  // spell mark 40: 50 x 25 / 10
  EXPECT_EQ(shop_entry_price(-1), -1);
}

TEST_F(ShopWindow, BuyingALimitedItemRunsItOutAndLeavesAGap) {
  for (item_record& item : g_chars[0].items) reset_item(item);
  begin_shop_mode(kUiNone, 0, 0, "", "");
  const int32_t price = shop_entry_price(g_party.shop_stock[0][4]);
  // Exactly the price, to show that a buyer may spend the last coin.
  g_party.coins = price;
  buy_row(4);  // the last of item 289
  EXPECT_STREQ(g_shop_message, "You buy an item.");
  // Even with every slot empty the item goes to slot 21, not to slot 0.
  EXPECT_EQ(g_chars[0].items[21].item_type, 289) << "into the buyer's pack";
  EXPECT_EQ(g_party.shop_stock[0][4], -1);
  EXPECT_EQ(g_party.coins, 0);
  EXPECT_EQ(g_shop_scroll_bar.total, 6) << "the list keeps its length until reopened";
}

TEST_F(ShopWindow, AFullPackBuysNothing) {
  for (item_record& item : g_chars[0].items) {
    reset_item(item);
    item.item_type = 5;
  }
  begin_shop_mode(kUiNone, 0, 0, "", "");
  const int32_t price = shop_entry_price(g_party.shop_stock[0][4]);
  // The coins suffice, so only the full pack can stop the sale.
  g_party.coins = price;
  buy_row(4);
  EXPECT_STREQ(g_shop_message, "Not enough room in pack.");
  EXPECT_EQ(g_party.shop_stock[0][4], 289);
  EXPECT_EQ(g_party.coins, price);
  for (const item_record& item : g_chars[0].items) EXPECT_EQ(item.item_type, 5);
}

TEST_F(ShopWindow, TooFewCoinsDoNothing) {
  begin_shop_mode(kUiNone, 1, 2, "", "");
  // Lowered after opening; the refusal is silent and leaves the message empty.
  g_party.coins = 10;
  buy_row(0);
  EXPECT_STREQ(g_shop_message, "");
  EXPECT_EQ(g_chars[0].stats_acquired[4], 0);
  EXPECT_EQ(g_party.coins, 10);
}

// Row 1 holds 705, which trains skill 5 for 800. The third attempt is refused before payment, so
// only 1600 is gone.
TEST_F(ShopWindow, TrainingTwiceAtMost) {
  begin_shop_mode(kUiNone, 1, 0, "", "");
  buy_row(1);  // skill 5
  EXPECT_EQ(g_chars[0].stats_acquired[5], 1);
  EXPECT_EQ(g_party.coins, 10000 - 800);
  EXPECT_STREQ(g_shop_message, "You spend your money and improve a skill.");
  buy_row(1);
  EXPECT_EQ(g_chars[0].stats_acquired[5], 2);
  buy_row(1);
  EXPECT_EQ(g_chars[0].stats_acquired[5], 2);
  EXPECT_EQ(g_party.coins, 10000 - 1600);
  EXPECT_STREQ(g_shop_message, "You've already bought two levels of this skill from trainers.");
}

// The skill is checked before the membership, so each refusal needs the earlier condition met.
// Entry 742 counts in stats_acquired[42], the code less 700.
TEST_F(ShopWindow, SpellTrainingNeedsTheSkillAndNoAsharaForMagic) {
  begin_shop_mode(kUiNone, 13, 0, "", "");
  buy_row(2);  // mage spell 2 needs Mage Spells 2
  EXPECT_STREQ(g_shop_message,
               "Your Mage Spells skill isn't high enough to learn this spell. Select another "
               "character.");
  g_chars[0].stats_innate[18] = 2;
  store_sdf(4, 0, 3);
  buy_row(2);
  EXPECT_STREQ(g_shop_message, "You can't train in magic while you belong to the Ashara.");
  store_sdf(4, 0, 0);
  buy_row(2);
  EXPECT_EQ(g_chars[0].stats_acquired[42], 1);
}

TEST_F(ShopWindow, EscapeOrTheCloseBoxEndsShopping) {
  begin_shop_mode(kUiNone, 0, 0, "", "");
  // No key is given, so the point alone must hit the close box.
  click_shop_window(-1, 640, 580);
  EXPECT_EQ(g_ui_state, kUiNone);
}

}  // namespace
