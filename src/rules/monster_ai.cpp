// Monster decisions and ability actions: what a character's ability slots hold.
#include "rules/monster_ai.h"

#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/items.h"

namespace {
constexpr int16_t kWeaponItemSlot = 0;
constexpr int16_t kMissileItemSlot = 10;
}  // namespace

int16_t get_abil_slot_ability(int16_t slot, int16_t ch) {
  if (slot >= kCharAbilSlots) {
    add_log_message("Abil slot out of range.", kLogRefusal);
    return -1;
  }
  if (slot < 0 || ch < 0 || ch >= kCharSlots) return -1;
  const char_record& c = g_chars[ch];
  if (ch >= kPartySlots || slot >= 2) return c.abil_slots[slot].num;
  const item_record& item = c.items[slot == 0 ? kWeaponItemSlot : kMissileItemSlot];
  if (item.item_type < 0) return -1;
  return item_ability(item);
}
