// Inventory operations on the item slots of a character and on the party's packs.
#include "world/inventory.h"

#include <cstdio>
#include <iterator>

#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/feedback_port.h"
#include "world/game_state.h"
#include "world/inventory_tables.h"
#include "world/log_lines.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kCoinSound = 5;
constexpr int16_t kEquipCost = 1000;  // thousandths of an action point
constexpr uint16_t kKeptGiftFlags = 0x1FE;  // bits 1..8: ownership and bits 9..15 are dropped

// After the pack changed: a party member's stacks merge; the maxima follow the equipment.
void pack_changed(char_record& ch) {
  if (char_record_in_party(ch)) merge_pack_stacks(ch);
  recalc_max_health_energy(ch);
}

// Adds units to a stack unless the result would pass the stack limit.
bool add_to_stack(item_record& stack, int16_t amount) {
  // The sum is computed as int, so two large 16-bit amounts cannot wrap before the test. It is all
  // or nothing: 29990 + 10 gives exactly 30000 and is accepted, while 29990 + 20 is refused and
  // leaves the stack at 29990.
  if (stack.amount + amount > kStackLimit) return false;
  stack.amount = static_cast<int16_t>(stack.amount + amount);
  return true;
}

// The callback returns true to stop the walk and false to go on to the next slot. It gets the
// record in g_chars itself, so its changes stick.
template <typename F>
void for_each_active_member(F&& f) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot) && f(g_chars[slot])) return;
}

}  // namespace

// A type outside 0..kNumItemDefs - 1 gives the reset item, whose type is -1; callers detect the
// failure by testing for a negative item_type.
item_record new_item(int16_t item_type) {
  item_record item;
  reset_item(item);
  if (item_type < 0 || item_type >= kNumItemDefs) return item;
  item.item_type = item_type;
  item.amount = g_item_defs[item_type].charges;
  return item;
}

int16_t variety_equip_slot(int16_t variety) {
  if (variety < 0 || variety >= static_cast<int16_t>(std::size(kVarietyEquipSlots))) return -1;
  return kVarietyEquipSlots[variety];
}

bool give_char_item(item_record item, char_record& ch) {
  // Shop pseudo-items and damaged types have no definition and are never stored.
  if (item_def_of(item) == nullptr) return false;
  // This runs before room is looked for, so the flag is set even if the function then returns
  // false. Type 553 sets column 3 of the row.
  if (item.item_type >= kFirstFlagItem && item.item_type <= kLastFlagItem)
    store_sdf(kFlagItemRow, static_cast<int16_t>(item.item_type - kFirstFlagItem), 1);
  // The item is a by-value copy, so the caller's record keeps its flags. When units join a held
  // stack only the amount is added, and that stack's own flags stay.
  item.flags &= kKeptGiftFlags;
  const int16_t variety = item_variety(item);

  if (char_record_in_party(ch) && variety == kCoinsVariety) {
    g_feedback.play_sound(kCoinSound, 255);
    change_coins(item_value(item), 1);
    return true;
  }
  // The search covers the equipment slots too, so given units can top up a worn stack before any
  // in the pack.
  if (item.amount > 0 && item_is_stackable(item)) {
    // A stack that would pass the limit is left alone; the next one, or the pack, takes it.
    for (item_record& held : ch.items)
      if (held.item_type == item.item_type && add_to_stack(held, item.amount)) return true;
  }
  for (int i = kFirstPackSlot; i < kCharItemSlots; ++i) {
    item_record& slot = ch.items[i];
    if (slot.item_type >= 0) continue;
    slot = item;
    slot.flags &= static_cast<uint16_t>(~kItemFlagHidden);
    pack_changed(ch);
    return true;
  }
  return false;
}

bool remove_char_item(bool equipped_only, char_record& ch, int16_t item_type, bool take) {
  // Empty slots have type -1, so a negative type would otherwise match the first empty slot and
  // count as found.
  if (item_type < 0) return false;
  const int last = equipped_only ? kFirstPackSlot : kCharItemSlots;
  for (int i = 0; i < last; ++i) {
    item_record& item = ch.items[i];
    if (item.item_type != item_type) continue;
    if (take) {
      // A stack of 5 becomes 4. An amount of 1 or less empties the slot, and so does an item of
      // variety 3, whatever its amount.
      if (item.amount >= 2 && item_variety(item) != 3)
        --item.amount;
      else
        reset_item(item);
      pack_changed(ch);
    }
    return true;
  }
  return false;
}

bool char_has_quest_item(const char_record& ch) {
  for (const item_record& item : ch.items)
    if (item_is_quest_item(item)) return true;
  return false;
}

int32_t char_equipped_weight(const char_record& ch) {
  int32_t weight = 0;
  for (int i = 0; i < kEquipSlots; ++i) weight += item_weight(ch.items[i]);
  return weight;
}

// In tenths of a pound, like the weights it is compared with: Strength 10 without trait 40 gives
// 500 + 300 = 800, and each level of the trait adds 200.
int32_t char_carry_capacity(const char_record& ch) {
  // The full Strength: both parts, the equipment and trait 0, never below 0.
  return 50 * get_char_stat(ch, kStatStrength, true) + 300 + 200 * ch.traits[40];
}

int16_t char_encumbrance(const char_record& ch) {
  const int32_t over = char_equipped_weight(ch) - char_carry_capacity(ch);
  // Being over by 1 to 49 gives 1, and each further 50 adds one: weight 925 against capacity 800
  // is 125 over, so 125 / 50 + 1 = 3. A weight equal to the capacity gives 0.
  return over <= 0 ? 0 : clamp_to_short(over / 50 + 1);
}

bool armor_blocks_mage_spells(const char_record& ch) {
  // Each level of trait 35 offsets 10 points of penalty: a bonus of -25 still blocks at level 1
  // (-15) but no longer at level 2 (-5).
  return equipped_item_bonus(202, ch, nullptr, 0) + 10 * ch.traits[35] <= -10;
}

void equip_new_item(char_record& ch, int16_t item_type) {
  const item_record item = new_item(item_type);
  if (item.item_type < 0) return;
  const int16_t slot = variety_equip_slot(item_variety(item));
  // Slot 0, the weapon hand, goes the same way as -1: such items are given to the character rather
  // than put in the hand.
  if (slot > 0)
    ch.items[slot] = item;
  else
    give_char_item(item, ch);
}

bool equip_item(char_record& ch, item_record item, item_record& returned, bool off_hand) {
  if (item.item_type < 0) return false;
  const bool combat = is_combat();
  if (combat && ch.action_points < kEquipCost) {
    add_log_message("Equip: Failed. Not enough action points.", kLogRefusal);
    return false;
  }
  const int16_t target = off_hand ? kOffHandSlot : variety_equip_slot(item_variety(item));
  if (target < 0) return false;
  item_record& slot = ch.items[target];

  if (slot.item_type == item.item_type && item_is_stackable(slot)) {
    // Units beyond the stack limit stay where they came from.
    if (!add_to_stack(slot, item.amount)) return false;
    recalc_max_health_energy(ch);
    return true;
  }
  if (slot.item_type >= 0) {
    if (!combat) {
      returned = slot;
      slot = item;
      recalc_max_health_energy(ch);
      return true;
    }
    const item_record old = slot;
    // The slot must be emptied before the old item is given away, because give_char_item also
    // searches the equipment slots: a stack of 20 left here would be joined to itself and become
    // 40. The copy in old restores the slot if the pack has no room, and no action points have
    // been spent by then.
    reset_item(slot);
    if (!give_char_item(old, ch)) {
      add_log_message("Equip: Failed. No room in pack to replace equipped item.", kLogRefusal);
      slot = old;
      return false;
    }
  }
  slot = item;
  // The slot was empty or its old item has gone to the pack, so the caller gets an empty record
  // and has nothing to put back.
  reset_item(returned);
  spend_action_points(ch, kEquipCost);
  recalc_max_health_energy(ch);
  return true;
}

// The earlier slot absorbs the later one, and worn items are not touched. Stacks of 20000, 15000
// and 5000 become 25000 and 15000, since the first pair would pass the limit. Each merge empties a
// slot, so the passes must end.
void merge_pack_stacks(char_record& ch) {
  bool changed = true;
  while (changed) {
    changed = false;
    for (int i = kFirstPackSlot; i < kCharItemSlots - 1; ++i) {
      item_record& into = ch.items[i];
      if (into.item_type < 0 || !item_is_stackable(into)) continue;
      for (int j = i + 1; j < kCharItemSlots; ++j) {
        item_record& from = ch.items[j];
        if (from.item_type != into.item_type || into.amount + from.amount > kStackLimit) continue;
        into.amount = static_cast<int16_t>(into.amount + from.amount);
        reset_item(from);
        changed = true;
      }
    }
  }
}

bool find_party_item(int16_t item_type, bool equipped_only, bool take) {
  bool found = false;
  for_each_active_member([&](char_record& ch) {
    found = remove_char_item(equipped_only, ch, item_type, take);
    return found;
  });
  return found;
}

// All members' slots, worn ones included, are searched before the junk bag, and the first food
// found is used.
bool party_take_food() {
  bool eaten = false;
  for_each_active_member([&](char_record& ch) {
    for (item_record& item : ch.items) {
      if (item_ability(item) != kFoodAbility) continue;
      use_item_charge(item);
      eaten = true;
      return true;
    }
    return false;
  });
  if (eaten) return true;
  for (int16_t i = 0; i < kJunkBagSlots; ++i) {
    item_record& item = g_junk_bag[i];
    if (item_ability(item) != kFoodAbility) continue;
    // The function returns right after the removal, so the loop never relies on the bag's slots
    // staying in place.
    if (item.amount < 2)
      remove_from_junk_bag(i);
    else
      --item.amount;
    return true;
  }
  return false;
}

namespace {

// Outdoors and in battle zones a reward nobody can carry waits for the next town.
bool keep_pending_reward(int16_t item_type) {
  add_log_message("You don't have room to carry a reward item. It will appear at your feet",
                  kLogRefusal);
  add_log_message("  the next time you are in town.", kLogRefusal);
  // A place holding 0 or less is free. Three rewards can wait; with all places taken the result is
  // false, which reward_give passes on.
  int16_t* places[3] = {&g_party.pending_reward_1, &g_party.pending_rewards_23[0],
                        &g_party.pending_rewards_23[1]};
  for (int16_t* place : places) {
    if (*place > 0) continue;
    *place = item_type;
    return true;
  }
  return false;
}

}  // namespace

bool reward_give(int16_t item_type) {
  const item_record item = new_item(item_type);
  if (item.item_type < 0) {
    add_log_message("Error: Reward item out of range.", kLogRefusal);
    return false;
  }
  bool given = false;
  // Each member is offered a fresh copy of the item, and the first who can take it ends the walk.
  for_each_active_member([&](char_record& ch) {
    given = give_char_item(item, ch);
    return given;
  });
  if (given) {
    char line[kLogLineBytes + 40];
    std::snprintf(line, sizeof line, "You receive: %s", g_item_defs[item_type].name);
    add_log_message(line, kLogOrdinary);
    return true;
  }
  // A negative result means no active member; it has to be ruled out before it indexes g_chars
  // below.
  const int16_t leader = first_active_pc();
  // Without anyone to drop it beside, a reward waits like one found outdoors.
  if (g_game_mode == kModeOutdoors || in_battle_zone() || leader < 0)
    return keep_pending_reward(item_type);
  add_log_message("You don't have room to carry this item. It falls to the floor.", kLogRefusal);
  const pos_record& at = g_chars[leader].pos;
  put_item_on_spot(item_type, g_party.cur_level, at.x, at.y);
  return true;
}
