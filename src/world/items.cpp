// Item records: derived values, floor items, selling, the junk bag and the help lines.
#include "world/items.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "world/blockage.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/item_tables.h"
#include "world/log_lines.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Derives an item's price, weight, bonuses and usability from its definition, and moves item
// records between packs, the floor and the junk bag. A record is empty when item_type is below 0:
// item_def_of then gives nullptr, the derived values fall back to their empty answers, and the
// storing functions treat the slot as free. drop_item settles a copy on a 64-unit grid spot,
// set_floor_item_rect works out where it is drawn, and tick_coin_pickup runs the bounce countdown
// that turns nearby coins into purse money. Both ways of selling take their price from
// item_sale_price.
item_record g_floor_items[kFloorItems];
item_record g_town_item_store[kStoreTowns][kFloorItems];
item_record g_junk_bag[kJunkBagSlots];
item_record g_carried_item;
int16_t g_shop_price_level = 0;

namespace {

// The party's total of this trait is added to a base of 10 in item_sale_price, so a total of 0
// pays a fifth of the value.
constexpr int16_t kSaleTrait = 56;
constexpr int16_t kCoinSound = 5;

bool in_list(int16_t type, const int16_t* first, const int16_t* last) {
  return std::find(first, last, type) != last;
}

// Replaces bits 4..7 and leaves the other flags alone. The count is cut to four bits, so 16 would
// be stored as 0.
void set_bounce(item_record& item, int count) {
  item.flags = static_cast<uint16_t>((item.flags & ~kItemBounceMask) |
                                     ((count & 0x0F) << kItemBounceShift));
}

// The type test is needed beside the level test: reset_item leaves the level at 0, so empty slots
// would otherwise match while the party is on level 0.
bool on_party_level(const item_record& item) {
  return item.item_type >= 0 && item.pos.level == g_party.cur_level;
}

// Rounds down to a multiple of 64 (toward minus infinity).
int32_t quarter_floor(int32_t v) { return v - (((v % 64) + 64) % 64); }

}  // namespace

// ---- Record and class tests -----------------------------------------------------------------

const item_def* item_def_of(const item_record& item) {
  // Types 600 and above are the shops' pseudo-items and have no definition.
  return item.item_type >= 0 && item.item_type < kNumItemDefs ? &g_item_defs[item.item_type] : nullptr;
}

// Zeroing alone would not empty the record, because type 0 is a valid definition index.
void reset_item(item_record& item) {
  std::memset(&item, 0, sizeof item);
  item.item_type = -1;
}

int16_t item_variety(const item_record& item) {
  const item_def* d = item_def_of(item);
  return d ? d->variety : -1;
}

int16_t item_ability(const item_record& item) {
  const item_def* d = item_def_of(item);
  return d ? d->ability : -1;
}

int16_t item_value(const item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return 0;
  int32_t v;
  // Variety 3 keeps its full base value and gains a sixth of it per charge, the sixth rounded down
  // first: value 100 with 3 charges gives 100 + 3 * 16 = 148. Other items multiply by the amount,
  // and an amount of 0 counts as one.
  if (d->variety == 3) {
    v = d->value + item.amount * (d->value / 6);
  } else {
    v = item.amount > 0 ? d->value * item.amount : d->value;
  }
  // The sum is 32 bits wide, so a large stack is caught here before the narrowing. A negative
  // result also ends up at 30000.
  if (v > 30000 || v < 0) return 30000;
  return static_cast<int16_t>(v);
}

int32_t item_buy_price(const item_record& item) {
  const int16_t level = std::clamp<int16_t>(g_shop_price_level, 0, 6);
  // Multiplied before dividing to keep the tenths: value 105 at level 3 gives 105 * 16 / 10 = 168,
  // and the holiday cut below makes that 151.
  int32_t price = item_value(item) * kBuyPriceFactors[level] / 10;
  if (get_holiday() == kNewMonthHoliday) price = price * 9 / 10;
  return price;
}

int16_t item_sale_price(const item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr || item_is_quest_item(item)) return 0;
  // Coins are worth their count, untouched by the trait or the minimum value below.
  if (d->variety == kCoinsVariety) return item.amount;
  // The test is on the definition's value for one unit, so a big stack of cheap items still sells
  // for nothing.
  if (d->value < 20) return 0;
  // The fifth is rounded down before the trait applies: value 148 with a trait total of 2 gives 29
  // * 12 * 10 / 100 = 34.
  return clamp_to_short(item_value(item) / 5 * (party_trait_total(kSaleTrait) + 10) * 10 / 100);
}

int32_t item_weight(const item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return 0;
  // A stack weighs by its units. A variety 11 item with amount 0 is not stackable, so it falls
  // through to the weight of one.
  if (d->variety != 3 && item_is_stackable(item)) return d->weight * item.amount;
  return d->weight;
}

int16_t item_stat_bonus(const item_record& item, int16_t key) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return 0;
  int32_t sum = 0;
  // The same key may stand in several of the four places; their additions are summed.
  for (int i = 0; i < 4; ++i)
    if (d->stats_to_affect[i] == key) sum += d->stats_addition[i];
  return clamp_to_short(sum);
}

namespace {
int16_t blessed_value(const item_record& item, int16_t v) {
  // A zero stays zero, so blessing gives no protection or level to an item that has none. A value
  // of 10 becomes 50 / 4 + 4 = 16.
  if (v != 0 && (item.flags & kItemFlagBlessed)) return clamp_to_short(v * 5 / 4 + 4);
  return v;
}
}  // namespace

int16_t item_protection(const item_record& item) {
  const item_def* d = item_def_of(item);
  return d ? blessed_value(item, d->protection) : 0;
}

int16_t item_level(const item_record& item) {
  const item_def* d = item_def_of(item);
  return d ? blessed_value(item, d->level) : 0;
}

void use_item_charge(item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr) return;
  if (d->usable_each_day) {
    item.flags |= kItemFlagUsedToday;
    return;
  }
  if (d->variety == 15 && item.amount == 0) return;
  // Emptying by type alone leaves the other fields as they were, which is enough for code that
  // tests item_type. A variety 3 item stays in place with amount 0.
  if (item.amount > 0 && --item.amount == 0 && d->variety != 3) item.item_type = -1;
}

bool item_can_be_used(const item_record& item, bool place_check) {
  if (place_check) {
    if (g_game_mode == kModeOutdoors && !item_usable_outdoors(item)) return false;
    // Item 492 works outdoors only, the reverse of the limit above.
    if (g_game_mode != kModeOutdoors && item.item_type == 492) return false;
  }
  const item_def* d = item_def_of(item);
  if (d == nullptr) return false;
  // Variety 15 is accepted before the ability and charge tests, so it needs neither.
  if (d->variety == 15) return true;
  // Abilities past the table count as none.
  if (d->ability < 0 || d->ability >= kNumAbilityDefs) return false;
  if (g_ability_defs[d->ability].abil_type < 0) return false;
  const bool each_day = d->usable_each_day != 0;
  if (each_day && (item.flags & kItemFlagUsedToday)) return false;
  // These varieties are refused even when they have an ability and a positive amount; for 10 and
  // 12 the amount is the size of the stack.
  if (d->variety == 3 || d->variety == 10 || d->variety == 12 || d->variety == 19) return false;
  // A once-a-day item needs no charges, as its used-today flag has already been tested.
  return item.amount > 0 || each_day;
}

bool item_is_stackable(const item_record& item) {
  const int16_t v = item_variety(item);
  return v == 9 || v == 10 || v == 12 || v == 13 || (v == 11 && item.amount > 0);
}

bool item_is_weapon(const item_record& item) {
  const int16_t v = item_variety(item);
  return v == 3 || v == 12 || v == 18 || v == 19;
}

bool item_is_armor(const item_record& item) {
  const int16_t v = item_variety(item);
  return v == 1 || v == 2 || (v >= 4 && v <= 8) || v == 16 || v == 17 || v == 20;
}

int16_t item_equip_sound(const item_record& item) {
  const item_def* d = item_def_of(item);
  if (d == nullptr || d->variety < 0 || d->variety >= 30) return 200;
  if (d->variety == 2) {
    // The blessed protection decides the sound: a raw 13 keeps the table's 202, but blessed it
    // becomes 20 and gives 203. A value of 15 or less falls through to the table.
    const int16_t p = item_protection(item);
    if (p > 27) return 205;
    if (p > 21) return 204;
    if (p > 15) return 203;
  }
  if (d->variety == 8) return d->extra_description == 37 ? 213 : 214;
  return kEquipSounds[d->variety];
}

void play_item_equip_sound(const item_record& item) {
  g_feedback.play_sound(item_equip_sound(item), 255);
}

bool item_usable_outdoors(const item_record& item) {
  return in_list(item.item_type, std::begin(kOutdoorUsableItems), std::end(kOutdoorUsableItems));
}

bool item_is_common(const item_record& item) {
  for (const auto& r : kCommonItemRanges)
    if (item.item_type >= r[0] && item.item_type <= r[1]) return true;
  return false;
}

bool item_is_quest_item(const item_record& item) {
  return in_list(item.item_type, std::begin(kQuestItems), std::end(kQuestItems));
}

// ---- Floor items ----------------------------------------------------------------------------

bool drop_item(const item_record& item, int16_t level, bool bounce, int32_t x, int32_t y) {
  if (item.item_type < 0) return false;
  // Snapping to the 64-unit grid lets find_floor_item_at detect an occupied spot by exact
  // comparison. Negative coordinates go down too: -10 becomes -64.
  const int32_t bx = quarter_floor(x), by = quarter_floor(y);
  if (!pos_in_area_rect(bx, by)) return false;
  auto free_slot = [] {
    for (int i = 0; i < kFloorItems; ++i)
      if (g_floor_items[i].item_type < 0) return i;
    return -1;
  };
  // A full floor gives up its first common item to make room. With none to give up, the second
  // search for a slot fails and nothing is dropped.
  if (free_slot() < 0) {
    for (auto& f : g_floor_items) {
      if (item_is_common(f)) {
        reset_item(f);
        break;
      }
    }
  }
  const int slot = free_slot();
  if (slot < 0) return false;

  const bool hidden = (item.flags & kItemFlagHidden) != 0;
  const int last = static_cast<int>(std::size(kDropSearch)) - 1;
  int32_t cx = 0, cy = 0;
  bool found = false;
  for (int i = 0; i <= last && !found; ++i) {
    cx = bx + kDropSearch[i][0] * 64;
    cy = by + kDropSearch[i][1] * 64;
    // A hidden item takes the first offset, (0, 0), without testing for obstacles or other items.
    if (hidden) {
      found = true;
      break;
    }
    if (!box_is_clear(nullptr, 0, {cy, cx, cy + 64, cx + 64})) continue;
    // A spot holding another item is passed over. At the last offset an item that is not common
    // may be piled on top, while a common one is refused.
    found = find_floor_item_at(cx, cy) < 0 || (i == last && !item_is_common(item));
  }
  if (!found) return false;

  item_record& f = g_floor_items[slot];
  // The whole record is copied, so amount and flags come along; the position fields are then
  // written over for the new spot.
  f = item;
  pos_record& p = f.pos;
  p.x = cx;
  p.y = cy;
  // A tile is 256 units, four quarters a side: x 700 snaps to 640, which is tile 2, quarter 2.
  p.tile_x = cx / 256;
  p.tile_y = cy / 256;
  p.level = level;
  p.speed = p.vel_x = p.vel_y = 0;
  p.box = {cy, cx, cy + 64, cx + 64};
  const location centre = world_to_screen(cx + 32, cy + 32, p.tile_x, p.tile_y);
  const location foot = world_to_screen(cx + 64, cy + 64, p.tile_x, p.tile_y);
  p.screen_box = {static_cast<int16_t>(foot.y - 36), static_cast<int16_t>(centre.x - 18),
                  static_cast<int16_t>(foot.y), static_cast<int16_t>(centre.x + 18)};
  // Must come before set_floor_item_rect, which lifts the item according to this countdown. The
  // four-bit field holds at most 15.
  if (bounce) set_bounce(f, 11 + get_ran(1, 0, 4));
  set_floor_item_rect(f);
  return true;
}

bool put_item_on_spot(int16_t item_type, int16_t level, int32_t x, int32_t y) {
  item_record item;
  reset_item(item);
  item.item_type = item_type;
  const item_def* d = item_def_of(item);
  // Types without a definition, shop pseudo-items included, are refused before their charges are
  // read.
  if (d == nullptr) return false;
  item.amount = d->charges;
  return drop_item(item, level, false, x, y);
}

int16_t find_floor_item_at(int32_t x, int32_t y) {
  for (int i = 0; i < kFloorItems; ++i) {
    const item_record& f = g_floor_items[i];
    if (on_party_level(f) && f.pos.x == x && f.pos.y == y) return static_cast<int16_t>(i);
  }
  return -1;
}

bool find_floor_item_near(int16_t item_type, bool take, int32_t tile_x, int32_t tile_y) {
  for (item_record& f : g_floor_items) {
    if (!on_party_level(f) || (item_type >= 0 && f.item_type != item_type)) continue;
    // The limit applies to each axis separately, so the search covers a 3 x 3 block of tiles,
    // diagonals included.
    if (std::abs(f.pos.tile_x - tile_x) > 1 || std::abs(f.pos.tile_y - tile_y) > 1) continue;
    if (take) reset_item(f);
    if (item_type >= 0) return true;
  }
  return false;
}

bool run_bless_on_space(int32_t tile_x, int32_t tile_y) {
  for (item_record& f : g_floor_items) {
    if (!on_party_level(f) || f.pos.tile_x != tile_x || f.pos.tile_y != tile_y) continue;
    // An item with charges or stack units is passed over, as is one already blessed, so a repeated
    // call moves on to the next suitable item.
    if (item_is_common(f) || f.amount != 0 || (f.flags & kItemFlagBlessed)) continue;
    f.flags |= kItemFlagBlessed;
    return true;
  }
  return false;
}

void set_floor_item_rect(item_record& item) {
  if (item.item_type < 0) return;
  pos_record& p = item.pos;
  shift_pos_record(p, 0, 0);
  int32_t dx = 0, dy = 9;
  // The added 4 keeps the index within 0..15 for negative positions too. For x 448 and y 640 the
  // quarters are 3 and 2, giving index 11 and the offset (0, 9).
  const int quarter = (((p.y / 64) % 4 + 4) % 4) * 4 + ((p.x / 64) % 4 + 4) % 4;
  dx += kFloorPlacement[quarter][0];
  dy += kFloorPlacement[quarter][1];
  const int16_t raise = terrain_offset_under_box(p.box, p.tile_x, p.tile_y);
  // A raise of 25 or more is ignored; a negative one moves the item down.
  if (raise != 0 && raise < 25) dy -= raise;
  // Three pixels of lift per countdown step, so the item sinks to its resting place as
  // tick_coin_pickup counts down.
  dy -= 3 * item_bounce(item);
  screen_rect& s = p.screen_box;
  s = {static_cast<int16_t>(s.top + dy), static_cast<int16_t>(s.left + dx),
       static_cast<int16_t>(s.bottom + dy), static_cast<int16_t>(s.right + dx)};
}

void tick_coin_pickup(item_record& item) {
  if (g_game_mode == kModeOutdoors || item.item_type < 0) return;
  int count = item_bounce(item);
  // An item at rest stops here. Coins dropped without a bounce are therefore not collected by this
  // function.
  if (count <= 0) return;
  --count;
  // The distance is tested only on the step that reaches 0. Coins farther away than 2048, eight
  // tiles of 256 units, then stay on the floor with their countdown spent.
  if (count == 0 && item_variety(item) == kCoinsVariety &&
      party_dist(item.pos.x, item.pos.y) <= 2048) {
    // Read before reset_item clears the record.
    const int16_t value = item_value(item);
    const int16_t amount = clamp_to_short(value + count_percent_successes(value, 20));
    g_feedback.play_sound(kCoinSound, 255);
    change_coins(amount, 1);
    reset_item(item);
    char text[40];
    std::snprintf(text, sizeof text, "%d coins", amount);
    const int16_t leader = first_active_pc();
    if (leader >= 0) g_feedback.add_floating_text(leader, text, 4);
    return;
  }
  set_bounce(item, count);
}

// ---- Selling and the junk bag ---------------------------------------------------------------

void sell_item(int16_t units, int16_t slot, int16_t item_slot) {
  if (slot < 0 || slot >= kCharSlots || item_slot < 0 || item_slot >= kCharItemSlots) return;
  char_record& ch = g_chars[slot];
  item_record& item = ch.items[item_slot];
  const item_def* d = item_def_of(item);
  if (d == nullptr) return;
  // An item with amount 0 gives 0 units here. It is then priced as a single item and removed whole
  // below.
  units = std::min(units, item.amount);
  const int16_t had = item.amount;
  item.amount = units;  // priced for the units sold
  const int16_t price = item_sale_price(item);
  // Nothing is sold at a price of 0, so the borrowed amount has to be put back.
  if (price < 1) {
    item.amount = had;
    return;
  }
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "You Sell: %s for %d coins.", d->name, price);
  add_log_message(line, kLogOrdinary);
  // Selling 4 of 10 units with a value of 50 prices 4 * 50 = 200, pays 40 coins at trait total 0
  // and leaves 6 units.
  item.amount = static_cast<int16_t>(had - units);
  if (item.amount <= 0) reset_item(item);
  merge_pack_stacks(ch);
  // The purse holds at most 30000; coins beyond that are lost.
  g_party.coins = std::clamp<int32_t>(g_party.coins + price, 0, 30000);
  g_feedback.play_sound(kCoinSound, 255);
}

bool add_to_junk_bag(const item_record& item) {
  for (item_record& j : g_junk_bag) {
    if (j.item_type < 0) {
      j = item;
      return true;
    }
  }
  return false;
}

void remove_from_junk_bag(int16_t index) {
  if (index < 0 || index >= kJunkBagSlots) return;
  reset_item(g_junk_bag[index]);
  compact_junk_bag();
}

// Slides the filled slots to the front in their old order, so the free ones lie together at the
// end.
void compact_junk_bag() {
  int to = 0;
  for (int from = 0; from < kJunkBagSlots; ++from) {
    if (g_junk_bag[from].item_type < 0) continue;
    // A record already in place must be skipped, or the reset after the copy would erase it.
    if (from != to) {
      g_junk_bag[to] = g_junk_bag[from];
      reset_item(g_junk_bag[from]);
    }
    ++to;
  }
}

int16_t sell_junk_bag() {
  int32_t total = 0;
  bool sold = false;
  for (item_record& j : g_junk_bag) {
    // Quest items and worthless ones stay in the bag.
    if (j.item_type < 0 || item_value(j) <= 0 || item_is_quest_item(j)) continue;
    const int16_t price = item_sale_price(j);
    total += price;
    if (price > 0) sold = true;
    // An item with a value but a sale price of 0 is cleared as well. If nothing brought a price,
    // no coins change hands and no line is logged.
    reset_item(j);
  }
  // Compacted once after the loop, so no record moves while the bag is being walked.
  compact_junk_bag();
  total = std::min<int32_t>(total, 30000);
  if (sold) {
    change_coins(total, 1);
    add_log_message("You sell everything in your junk bag.", kLogOrdinary);
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "You receive: %d coins.", static_cast<int>(total));
    add_log_message(line, kLogOrdinary);
  }
  return static_cast<int16_t>(total);
}

KEEP_SESSION_STATE(g_carried_item, g_floor_items, g_junk_bag, g_shop_price_level,
                   g_town_item_store);
