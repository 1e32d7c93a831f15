/*
 * Opens a shop, sells its items and trainings to the shopping character, and draws the list.
 * begin_shop_mode checks its arguments, sets the shared shop state, creates the scroll bar and
 * calls refresh_shop_stock, which refills empty shops from the templates and sets the bar's total.
 * Drawing and clicking both start at first_row and share the row rectangles and shop_entry_price,
 * so the price charged is the one shown. A sale goes through buy, which updates the stock code in
 * g_party.shop_stock and leaves its outcome in g_shop_message for the next draw.
 */
#include "ui/shop_window.h"

#include <cstdio>
#include <cstring>

#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/item_draw.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "ui/press_feedback.h"
#include "ui/scroll_bar.h"
#include "ui/shop_tables.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/session_state.h"

// Index into g_chars of the one who shops: trainings are checked against and added to this
// character, and items go into this pack.
int16_t g_shop_char = 0;
int16_t g_shop_return_state = kUiNone;
int16_t g_shop_number = 0;
char g_shop_title[kShopTitleBytes];
char g_shop_description[kShopDescriptionBytes];
char g_shop_message[kShopTitleBytes];

namespace {

constexpr int16_t kWidth = 697;
constexpr int16_t kHeight = 608;
constexpr int16_t kRows = 12;
constexpr int16_t kKeyClose = 100;

constexpr screen_rect kCloseBox = {567, 633, 613, 679};
constexpr screen_rect kCloseFace = {142, 48, 188, 94};  // in interface picture 132
constexpr screen_rect kPriceFace = {1, 42, 19, 80};     // in interface picture 133
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kShopTitleRect = {61, 35, 93, 286};
constexpr screen_rect kDescriptionRect = {93, 51, 207, 291};
constexpr screen_rect kPriceLineRect = {235, 35, 259, 286};
constexpr screen_rect kCoinLineRect = {262, 35, 286, 286};
constexpr screen_rect kMessageRect = {307, 35, 331, 286};
constexpr screen_rect kHelpRect = {454, 35, 554, 286};
constexpr screen_rect kListFrame = {67, 296, 541, 662};
constexpr int16_t kScrollX = 635;
constexpr int16_t kScrollY = 73;
constexpr int16_t kScrollLength = 449;

constexpr int16_t kFirstTraining = 700;
// An unlimited item is stored as 28000 plus its type, which count_of reads as 29. Counts of 25 and
// 26 do run out, though the icon shows no number for them.
constexpr int16_t kUnlimitedCount = 27;  // a count from here on never runs out
constexpr int16_t kShownCount = 25;      // counts below this are shown on the icon
constexpr int16_t kTrainingIconItem = 699;
constexpr int16_t kSkillNameLibrary = 3;
constexpr int16_t kFirstMageSpell = 40;
constexpr int16_t kFirstPriestSpell = 65;
constexpr int16_t kLastSpell = 89;
constexpr int16_t kMageSkill = 18;
constexpr int16_t kPriestSkill = 19;
constexpr int16_t kMostTrainedLevels = 2;

// Rows repeat every 38 pixels. The five rectangles are relative to the window and take the row on
// screen, not the stock entry; with the list scrolled by 3, row 0 holds entry 3.
screen_rect icon_rect(int16_t i) { return make_screen_rect(75 + 38 * i, 305, 111 + 38 * i, 341); }
screen_rect first_line(int16_t i) { return make_screen_rect(78 + 38 * i, 346, 94 + 38 * i, 574); }
screen_rect second_line(int16_t i) { return make_screen_rect(94 + 38 * i, 346, 110 + 38 * i, 574); }
screen_rect whole_row(int16_t i) { return make_screen_rect(75 + 38 * i, 304, 113 + 38 * i, 628); }
screen_rect price_button(int16_t i) { return make_screen_rect(84 + 38 * i, 588, 102 + 38 * i, 626); }

// Turns a template code into a stock code, whose thousands hold the count less one. 419 becomes
// 28419 (unlimited), 12259 becomes 11259 (twelve of type 259), 1289 becomes 289 (one left), and a
// training such as 704 stays as it is.
int16_t stock_from_template(int16_t code) {
  if (code < 0) return -1;
  if (code < kFirstTraining) return static_cast<int16_t>(code + 28000);
  if (code < 1000) return code;
  return static_cast<int16_t>(code - 1000);
}

int16_t thing_of(int16_t code) { return static_cast<int16_t>(code % 1000); }
// Callers must sort out empty entries first: -1 / 1000 + 1 is 1, which would read as one left.
int16_t count_of(int16_t code) { return static_cast<int16_t>(code / 1000 + 1); }
bool is_training(int16_t code) { return thing_of(code) >= kFirstTraining; }

// The item record a row sells: the type with its definition's charges.
item_record shop_item(int16_t code) {
  item_record item;
  reset_item(item);
  item.item_type = thing_of(code);
  // The bound keeps a type beyond the definition table from being used as an index; such an item
  // gets amount 0.
  item.amount = item.item_type < kNumItemDefs ? g_item_defs[item.item_type].charges : 0;
  return item;
}

// An uncreated bar reports -1, which is turned into 0 so that it cannot become a negative stock
// index.
int16_t first_row() {
  const int16_t position = get_scroll_position(g_shop_scroll_bar);
  return position < 0 ? 0 : position;
}

// There is no range test here: begin_shop_mode checks the shop number before storing it, and
// callers keep the entry below kShopRowEntries. The result is a reference, so buy can write the
// new code through it.
int16_t& stock_entry(int16_t entry) { return g_party.shop_stock[g_shop_number][entry]; }

// The first refusal of a training for the shopper, nullptr when it may be bought.
const char* training_refusal(int16_t stat) {
  const char_record& ch = g_chars[g_shop_char];
  if (ch.stats_acquired[stat] >= kMostTrainedLevels)
    return "You've already bought two levels of this skill from trainers.";
  if (stat >= kFirstMageSpell && stat < kFirstPriestSpell && get_sdf(4, 0) == 3)
    return "You can't train in magic while you belong to the Ashara.";
  if (stat >= kFirstMageSpell && stat <= kLastSpell) {
    // Spell numbers run on across both groups: statistic 40 is spell 0 and statistic 65 is spell
    // 25. The group decides which of the two skills must reach the required level.
    const int16_t spell = static_cast<int16_t>(stat - kFirstMageSpell);
    const int16_t skill = stat < kFirstPriestSpell ? kMageSkill : kPriestSkill;
    if (get_char_stat(ch, skill, true) < spell_required_level(spell))
      return skill == kMageSkill
                 ? "Your Mage Spells skill isn't high enough to learn this spell. Select another "
                   "character."
                 : "Your Priest Spells skill isn't high enough to learn this spell. Select another "
                   "character.";
  }
  return nullptr;
}

// The caller has already checked that the entry is filled and that the coins cover the price. Each
// refusal returns before coins or stock change.
void buy(int16_t entry, int32_t price) {
  const int16_t code = stock_entry(entry);
  if (is_training(code)) {
    const int16_t stat = static_cast<int16_t>(thing_of(code) - kFirstTraining);
    if (const char* refusal = training_refusal(stat)) {
      std::snprintf(g_shop_message, sizeof g_shop_message, "%s", refusal);
      return;
    }
    // The stock entry is left untouched, so a training does not run out; the limit is the
    // character's own stats_acquired count.
    ++g_chars[g_shop_char].stats_acquired[stat];
    play_sound(5, 255);
    change_coins(-price, 1);
    std::snprintf(g_shop_message, sizeof g_shop_message, "You spend your money and improve a skill.");
    return;
  }
  // The item is handed over before payment, so a full pack costs nothing and leaves the stock as
  // it was.
  if (!give_char_item(shop_item(code), g_chars[g_shop_char])) {
    play_sound(10, 255);
    std::snprintf(g_shop_message, sizeof g_shop_message, "Not enough room in pack.");
    return;
  }
  play_sound(14, 255);
  change_coins(-price, 1);
  // Taking 1000 off lowers the count by one and keeps the type: 1259 (two left) becomes 259 (one
  // left), and the next sale makes it -1. The entry stays in place as a gap, so the entries below
  // it do not move up.
  if (count_of(code) < kUnlimitedCount) stock_entry(entry) = code >= 1000 ? code - 1000 : -1;
  std::snprintf(g_shop_message, sizeof g_shop_message, "You buy an item.");
}

void draw_row(int16_t i, int16_t code, screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  const char_record& ch = g_chars[g_shop_char];
  const int32_t price = shop_entry_price(code);
  // The icon and button calls get rectangles already moved to the window's position, while the
  // text calls get the origin and a rectangle relative to the window. Mixing the two would add the
  // offset twice or leave it out.
  const screen_rect icon = offset_screen_rect(icon_rect(i), rect.top, rect.left);
  const screen_rect row = offset_screen_rect(whole_row(i), rect.top, rect.left);
  char first[kDialogTextBytes];
  char second[kDialogTextBytes];
  bool dimmed = g_party.coins < price;
  if (is_training(code)) {
    const int16_t stat = static_cast<int16_t>(thing_of(code) - kFirstTraining);
    item_record badge;
    reset_item(badge);
    badge.item_type = kTrainingIconItem;
    badge.amount = stat;
    draw_item_icon(badge, g_shop_char, &icon, &row);
    char name[kDialogTextBytes];
    get_text_string(kSkillNameLibrary, stat, name);
    std::snprintf(first, sizeof first, get_char_stat(ch, stat, true) == 0 ? "Learn %s" : "Improve %s",
                  name);
    if (ch.stats_acquired[stat] >= kMostTrainedLevels) {
      std::snprintf(second, sizeof second, "(Can only improve in shops once.)");
      dimmed = true;
    } else {
      std::snprintf(second, sizeof second, "  Costs %d.", static_cast<int>(price));
    }
  } else {
    const item_record item = shop_item(code);
    draw_item_icon(item, g_shop_char, &icon, &row);
    // The precision stops the read at the size of the name field, so a name that fills it without
    // a terminating zero is not read past its end.
    std::snprintf(first, sizeof first, "%.*s", static_cast<int>(sizeof g_item_defs[0].name),
                  item.item_type < kNumItemDefs ? g_item_defs[item.item_type].name : "");
    std::snprintf(second, sizeof second, "Costs %d.", static_cast<int>(price));
  }
  draw_text_in_rect_at(first, kTextOneLine, 12, 3, 2, 1, origin, first_line(i));
  draw_text_in_rect_at(second, kTextOneLine, 12, 3, 2, 1, origin, second_line(i));
  // Fades the button alone, when the coins are short or the training limit is reached. The alpha
  // is set back to 1 afterwards so the count and later rows draw at full strength.
  set_draw_alpha(dimmed ? 0.5f : 1.0f);
  draw_graphic(g_picture_slots[133], kPriceFace,
               offset_screen_rect(price_button(i), rect.top, rect.left), kBlitPlain, 0, 0);
  set_draw_alpha(1.0f);
  if (!is_training(code) && count_of(code) < kShownCount) {
    char count[8];
    std::snprintf(count, sizeof count, "%d", count_of(code));
    draw_outlined_text_at(kTextOneLine, 12, count, 1, origin,
                          offset_screen_rect(icon_rect(i), 15, 19));
  }
}

}  // namespace

int32_t shop_entry_price(int16_t code) {
  if (code < 0) return -1;
  // A level outside 0..6 is priced as level 0, and draw_shop_window names it the same way.
  const int16_t level = g_shop_price_level >= 0 && g_shop_price_level <= 6 ? g_shop_price_level : 0;
  if (is_training(code)) {
    const int16_t stat = static_cast<int16_t>(thing_of(code) - kFirstTraining);
    const int32_t base = stat < static_cast<int16_t>(std::size(kTrainingCosts)) ? kTrainingCosts[stat] : 0;
    // The factor is in tenths, and multiplying before dividing keeps the fraction: statistic 40 at
    // level 1 costs 12 * 50 / 10 = 60. Dividing 12 by 10 first would give 1 and lose the markup.
    return kPriceFactors[level] * base / 10;
  }
  return item_buy_price(shop_item(code));
}

void begin_shop_mode(int16_t return_state, int16_t shop, int16_t price_level, const char* title,
                     const char* description) {
  // Both range checks come before any state is written, so a bad call logs its message and leaves
  // the current state alone.
  if (shop < 0 || shop >= kShopCount) {
    add_log_message("Shop Error: Shop out of range called.", kLogRefusal);
    return;
  }
  if (price_level < 0 || price_level > 6) {
    add_log_message("Shop Error: Shop cost adjustment out of range.", kLogRefusal);
    return;
  }
  reselect_after_dialog();
  // Read after reselect_after_dialog, so a change that call makes to the active character is
  // picked up.
  g_shop_char = g_active_char;
  g_shop_return_state = return_state;
  g_shop_number = shop;
  g_shop_price_level = price_level;
  std::snprintf(g_shop_title, sizeof g_shop_title, "%s", title != nullptr ? title : "");
  std::snprintf(g_shop_description, sizeof g_shop_description, "%s",
                description != nullptr ? description : "");
  g_shop_message[0] = '\0';
  g_ui_state = kUiShop;
  open_window(kWinShop, kWidth, kHeight);
  // The bar is kept in absolute positions and drawn without an origin, so the window must be open
  // before its rectangle is read here.
  const screen_rect window = get_window_rect(kWinShop);
  create_scroll_bar(g_shop_scroll_bar, static_cast<int16_t>(window.left + kScrollX),
                    static_cast<int16_t>(window.top + kScrollY), kScrollLength, 0, kRows, 0);
  // Comes last because it needs the shop number and the created bar: it replaces the total of 0
  // given above.
  refresh_shop_stock();
}

void refresh_shop_stock() {
  for (int16_t s = 0; s < kShopCount; ++s) {
    const shop_template_row& row = kShopTemplates[static_cast<size_t>(s)];
    int16_t* stock = g_party.shop_stock[s];
    // Entry 24 and entries 0..7 decide whether a shop counts as empty. Shop 35 starts with 7259,
    // eight of type 259; after eight sales its code is -1 and the next call fills it again. A shop
    // with an empty template row is left as it is.
    bool gone = stock[kShopRowEntries - 1] < 0;
    for (int j = 0; j < 8; ++j) gone = gone && stock[j] < 0;
    if (!gone || row[0] < 0) continue;
    for (int j = 0; j < kShopRowEntries; ++j) stock[j] = stock_from_template(row[static_cast<size_t>(j)]);
    stock[kShopRowEntries - 1] = row[kShopRowEntries - 1];
  }
  int16_t total = 0;
  if (g_shop_number >= 0 && g_shop_number < kShopCount)
    for (int16_t j = 0; j < kShopRowEntries; ++j)
      if (g_party.shop_stock[g_shop_number][j] >= 0) total = static_cast<int16_t>(j + 1);
  // Read before the total changes, because the bar reports 0 when the list fits.
  // set_scroll_position then limits it to the new range: with 25 entries and 12 rows, at most 13.
  const int16_t old_position = get_scroll_position(g_shop_scroll_bar);
  g_shop_scroll_bar.total = total;
  set_scroll_position(g_shop_scroll_bar, old_position < 0 ? 0 : old_position);
}

void click_shop_window(int16_t key, int16_t x, int16_t y) {
  // The close box starts at x 633 and the buy buttons end at 626, so a click that closes the
  // window and runs on into the loop below meets no button.
  if (key == kKeyClose || (key < 0 && point_in_rect(x, y, kCloseBox))) {
    press_feedback(16);
    if (g_ui_state == kUiShop) {
      g_ui_state = g_shop_return_state;
      reset_all_timers();
      close_window(kWinShop);
      g_return_ui_state = kUiNone;
    }
  }
  if (key >= 0) return;  // a key holds no row's point
  const int16_t first = first_row();
  for (int16_t i = 0; i < kRows; ++i) {
    const int16_t entry = static_cast<int16_t>(first + i);
    // Keeps the index within the 25 entries whatever the bar's position; at the last position, 13,
    // row 11 shows entry 24.
    if (entry >= kShopRowEntries) break;
    const int16_t code = stock_entry(entry);
    if (code < 0 || !point_in_rect(x, y, price_button(i))) continue;
    const int32_t price = shop_entry_price(code);
    // A button the party cannot pay for does nothing: no sound and no message. The test belongs
    // here because buy does not repeat it.
    if (g_party.coins < price) continue;
    buy(entry, price);
    return;
  }
}

void draw_shop_window(screen_rect rect) {
  const draw_origin origin = {rect.top, rect.left};
  reset_draw_state();
  draw_window_background(kBackgroundLargeScreen, rect);
  draw_graphic(g_picture_slots[132], kCloseFace, offset_screen_rect(kCloseBox, rect.top, rect.left),
               kBlitPlain, 0, 0);
  char line[kDialogTextBytes];
  std::snprintf(line, sizeof line, "Shopping for %.*s", static_cast<int>(sizeof g_chars[0].name),
                g_chars[g_shop_char].name);
  draw_text_in_rect_at(line, kTextCentred, 24, 31, 27, 27, origin, kTitleRect);
  draw_text_in_rect_at(g_shop_title, kTextOneLine, 24, 3, 2, 1, origin, kShopTitleRect);
  draw_text_in_rect_at(g_shop_description, kTextWrapped, 12, 3, 2, 1, origin, kDescriptionRect);
  draw_frame_box(kFrameHeavyBackdrop, 1.0f, rect, kListFrame);
  const int16_t first = first_row();
  for (int16_t i = 0; i < kRows; ++i) {
    const int16_t entry = static_cast<int16_t>(first + i);
    if (entry >= kShopRowEntries) break;
    const int16_t code = stock_entry(entry);
    // An empty entry leaves its row blank, and the rows after it keep their places, which is where
    // click_shop_window looks for their buttons.
    if (code >= 0) draw_row(i, code, rect);
  }
  const int16_t level = g_shop_price_level >= 0 && g_shop_price_level <= 6 ? g_shop_price_level : 0;
  std::snprintf(line, sizeof line, "Prices: %s.", kPriceLevelNames[level]);
  draw_text_in_rect_at(line, kTextOneLine, 16, 3, 2, 1, origin, kPriceLineRect);
  std::snprintf(line, sizeof line, "Your Coins: %d", static_cast<int>(g_party.coins));
  draw_text_in_rect_at(line, kTextOneLine, 16, 3, 2, 1, origin, kCoinLineRect);
  draw_text_in_rect_at(g_shop_message, kTextWrapped, 14, 3, 2, 1, origin, kMessageRect);
  draw_text_in_rect_at(
      "Press the Buy button to purchase an item. To have a new character start shopping, click "
      "on its portrait.",
      kTextWrapped, 14, 3, 2, 1, origin, kHelpRect);
  draw_scroll_bar(g_shop_scroll_bar);
}

KEEP_SESSION_STATE(g_shop_char, g_shop_description, g_shop_message, g_shop_number,
                   g_shop_return_state, g_shop_title);
