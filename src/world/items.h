// Item instances: the item record (on the floor, in packs, in the town item store and the junk
// bag), the values derived from its definition, the items lying on the floor of the current
// zone, selling and the junk bag. The item icons and help lines are drawn by shell/item_draw.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "world/geometry.h"

// One item. Stored raw in saved games (floor items, town item store, junk bag), so the layout,
// offsets included, is a file format.
struct item_record {
  int16_t item_type;  // item_def index 0..599; -1 empty; 600 and above shop pseudo-items
  int16_t reserved_2;
  pos_record pos;     // on the floor: world position, level, 64 x 64 box, 36 x 36 screen box
  int16_t amount;     // charges, or units of a stackable item
  uint16_t flags;     // kItemFlag* and the bounce countdown in bits 4..7
};
static_assert(sizeof(item_record) == 60);
static_assert(offsetof(item_record, pos) == 4);
static_assert(offsetof(item_record, amount) == 56);
static_assert(offsetof(item_record, flags) == 58);

inline constexpr uint16_t kItemFlagNotYours = 1;  // owned by the townsfolk
inline constexpr uint16_t kItemFlagHidden = 2;    // never drawn, dropped exactly where asked
inline constexpr uint16_t kItemFlagSell = 4;      // marked to sell
inline constexpr uint16_t kItemFlagUsedToday = 8;
inline constexpr uint16_t kItemBounceMask = 0xF0;  // bits 4..7: drop bounce countdown 0..15
inline constexpr int kItemBounceShift = 4;
inline constexpr uint16_t kItemFlagBlessed = 256;

// The drop bounce countdown 0..15 of a floor item.
inline int item_bounce(const item_record& item) {
  return (item.flags & kItemBounceMask) >> kItemBounceShift;
}

inline constexpr int kFloorItems = 600;
inline constexpr int kJunkBagSlots = 600;
inline constexpr int kStoreTowns = 181;
inline constexpr int16_t kSkillPseudoItem = 699;  // a skill offered by a trainer
inline constexpr int16_t kCoinsVariety = 14;

extern item_record g_floor_items[kFloorItems];
extern item_record g_town_item_store[kStoreTowns][kFloorItems];
extern item_record g_junk_bag[kJunkBagSlots];
extern item_record g_carried_item;  // on the mouse pointer
// The price level 0..6 of the open shop (the shop screens set it).
extern int16_t g_shop_price_level;

// ---- Record and class tests (an empty record answers the value named last) ----

// item_type -1, position record, amount and flags 0.
void reset_item(item_record& item);
int16_t item_variety(const item_record& item);  // -1
int16_t item_ability(const item_record& item);  // -1
int16_t item_value(const item_record& item);    // 0; within 0..30000
int32_t item_buy_price(const item_record& item);
int16_t item_sale_price(const item_record& item);
int32_t item_weight(const item_record& item);   // tenths of a pound; 0
int16_t item_stat_bonus(const item_record& item, int16_t key);  // 0
int16_t item_protection(const item_record& item);  // blessed: x 5 / 4 + 4
int16_t item_level(const item_record& item);       // blessed: x 5 / 4 + 4
// Spends one charge (or marks an once-a-day item used); a charge count reaching 0 empties the
// record unless the item is a hand weapon (variety 3).
void use_item_charge(item_record& item);
// Whether the item can be used now; place_check also applies the outdoor and town limits.
bool item_can_be_used(const item_record& item, bool place_check);
bool item_is_stackable(const item_record& item);
bool item_is_weapon(const item_record& item);
bool item_is_armor(const item_record& item);
int16_t item_equip_sound(const item_record& item);
void play_item_equip_sound(const item_record& item);
bool item_usable_outdoors(const item_record& item);
bool item_is_common(const item_record& item);
bool item_is_quest_item(const item_record& item);
// The item's definition, or nullptr for an empty record or a shop pseudo-item.
struct item_def;
const item_def* item_def_of(const item_record& item);

// ---- Floor items (g_floor_items, current zone) ----

// Places a copy near world point (x, y) on the level; false when there is no room.
bool drop_item(const item_record& item, int16_t level, bool bounce, int32_t x, int32_t y);
// A new item of the type with the definition's charges, dropped without bounce.
bool put_item_on_spot(int16_t item_type, int16_t level, int32_t x, int32_t y);
// Index of the first floor item on the party's level lying exactly at (x, y); -1 when none.
int16_t find_floor_item_at(int32_t x, int32_t y);
// An item of the type (any type when below 0) within one square of the tile on the party's
// level; take removes it (every such item for type below 0, answering false).
bool find_floor_item_near(int16_t item_type, bool take, int32_t tile_x, int32_t tile_y);
// Blesses the first suitable floor item on the tile; true when one was blessed.
bool run_bless_on_space(int32_t tile_x, int32_t tile_y);
// Recomputes the screen box of a floor item for drawing.
void set_floor_item_rect(item_record& item);
// Counts the drop bounce down; coins near the party fly to the purse when it runs out.
void tick_coin_pickup(item_record& item);

// ---- Selling and the junk bag ----

void sell_item(int16_t units, int16_t slot, int16_t item_slot);
bool add_to_junk_bag(const item_record& item);
void remove_from_junk_bag(int16_t index);
void compact_junk_bag();
// Sells everything sellable in the junk bag; returns the coins.
int16_t sell_junk_bag();
