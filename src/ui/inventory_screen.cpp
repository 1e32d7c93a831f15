/*
 * Runs the inventory window: opening it, drawing it, handling left and right clicks, and closing
 * it. Items move between the floor or a container, the junk bag, a character's slots and
 * g_carried_item, the item held on the pointer. Floor items are reached through g_reachable_items,
 * a list of indexes rebuilt on opening and after a drop, and shortened when an item is taken.
 * Click handlers report through g_inventory_help, which the next drawing shows. In the selling
 * view a slot item is just marked; the sale of marked items happens on closing, so closing must go
 * through close_inventory_screen.
 */
#include "ui/inventory_screen.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "rules/monster_ai.h"
#include "rules/threat_memory.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/item_draw.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/roster_panels.h"
#include "ui/screen_layout.h"
#include "ui/text_draw.h"
#include "ui/text_entry_dialog.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

// Index into g_chars of the character shown. It may name a slot that can't act, so handlers that
// need an able character test it first.
int16_t g_inventory_char = 0;
int16_t g_inventory_mode = kInventoryGroundMode;
location g_inventory_point = {0, 0};
// Index into g_map_objects of the container being looked into, or -1 when no object lies under
// g_inventory_point; build_reachable_items finds it anew in container mode.
int16_t g_inventory_container = -1;
// The g_ui_state found on opening, either kUiNone or kUiTalk, which closing puts back.
int16_t g_inventory_return_state = kUiNone;
// 0 is the inventory itself; 1 and 2 are help pages that cover it and block its clicks until OK is
// pressed.
int16_t g_inventory_page = 0;
int16_t g_inventory_sell_mode = 0;
// Nonzero makes the getting area show and serve the junk bag instead of the floor list.
int16_t g_junk_bag_open = 0;
// Counted in steps of ten entries: cell i shows entry scroll * 10 + i, so at scroll 1 cell 3 shows
// entry 13. The floor list and the junk bag share it.
int16_t g_inventory_scroll = 0;
char g_inventory_help[kInventoryHelpBytes] = "";
// Indexes into g_floor_items, packed from the front; the first -1 ends the list, so a removal must
// close the gap.
int16_t g_reachable_items[kReachableItems];

namespace {

constexpr int16_t kBackgroundPicture = 141;
constexpr int16_t kIconPicture = 132;
constexpr int16_t kPiecesPicture = 133;
constexpr int16_t kCost = 1000;
constexpr int16_t kGroundReach = 1280;
constexpr int16_t kEquipSlotsShown = 12;  // slot 12 has no cell
// Slots below 13 are worn, 13 to 20 are quick use and 21 upwards are the pack; the handlers choose
// their rules by these bounds.
constexpr int16_t kFirstQuickSlot = 13, kLastQuickSlot = 20, kPackStart = 21;
constexpr int16_t kMainHand = 0, kOffHand = 3;
constexpr int16_t kVarietyOneHanded = 3, kVarietyShield = 4, kVarietyTwoHanded = 18;
constexpr int16_t kVarietyCoins = 14;
// Marks a floor item as lying inside a container. The ground list skips flagged items and the
// container list requires the flag, so it must come off once an item leaves its container.
constexpr uint16_t kInContainer = kItemFlagHidden;
constexpr int16_t kHelpPageItem = 328;
constexpr int16_t kOffHandWeightLimit = 70;
// Limits both a merged stack and the party's coins. It is below 32767, so a sum that passes the
// check fits an int16_t amount.
constexpr int16_t kStackMax = 30000;

constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kEquippedLabel = {59, 70, 76, 370};
constexpr screen_rect kGettingLabel = {42, 481, 59, 621};
constexpr screen_rect kPackLabel = {236, 481, 253, 621};
constexpr screen_rect kQuickLabel = {452, 166, 469, 280};
constexpr screen_rect kCoinsLine = {414, 57, 518, 457};
constexpr screen_rect kHelpLine = {534, 28, 563, 426};
constexpr screen_rect kPortraitRect = {146, 130, 400, 312};
constexpr screen_rect kPortraitSource = {2, 1, 256, 183};
constexpr screen_rect kDualWieldRect = {175, 42, 216, 98};
constexpr screen_rect kUpArrowSource = {161, 124, 180, 143};
constexpr screen_rect kDownArrowSource = {161, 144, 180, 163};
constexpr screen_rect kOkFace = {142, 48, 188, 94};
constexpr screen_rect kWindowRect = {0, 0, 608, 697};
// Indexed by cell; g is left out, so cell 5 shows f and cell 6 shows h.
constexpr char kCellLetters[] = "abcdefhijklmnop";

const char* const kJunkBagPut = "You put an item in your junk bag. (You can also Control-click an item to put it here.)";
// The pack's own wording of the same line.
const char* const kJunkBagPutFromPack = "You put an item in your junk bag. (You can also Control-click an item put it here.)";
const char* const kJunkBagFull = "Your junk bag is full.";
const char* const kArtifactRefusal = "You can't drop or stow away this vitally important artifact.";
const char* const kFoeNearby = "You can't change armor when a foe is nearby.";

kit::KGraphic* g_background = nullptr;

draw_origin at(screen_rect origin) { return {origin.top, origin.left}; }

// The text goes through "%s", so a percent sign in it is plain text, and a text longer than the
// buffer is cut.
void set_help(const char* text) { std::snprintf(g_inventory_help, sizeof g_inventory_help, "%s", text); }

// An index out of range falls back to slot 0, so the reference is valid even when g_inventory_char
// is not. Getting a record here therefore doesn't show that the character may act.
char_record& inv_char() {
  const int16_t slot = g_inventory_char >= 0 && g_inventory_char < kCharSlots ? g_inventory_char : 0;
  return g_chars[slot];
}

// These types can't be dropped, discarded or put in the junk bag; drop_carried and lift_from_slot
// both ask here.
bool is_artifact(const item_record& item) {
  return item.item_type == 304 || item.item_type == 492 || item.item_type == 546;
}

// Counts up to the first -1, which is right because the list is kept without gaps.
int16_t reachable_count() {
  int16_t n = 0;
  while (n < kReachableItems && g_reachable_items[n] >= 0) ++n;
  return n;
}

// The getting area and the pack slots answer only for a usable character (outdoors a party slot).
bool char_usable() {
  const int16_t slot = g_inventory_char;
  if (!char_slot_ok(slot)) return false;
  return g_game_mode != kModeOutdoors || slot < kPartySlots;
}

void pick_up_help() {
  set_help(g_inventory_mode == kInventoryContainerMode
               ? "Click on Container area to drop item. Click on character picture to equip item. Click on Pack area to put item away."
               : "Click on On Ground area to drop item. Click on character picture to equip item. Click on Pack area to put item away.");
}

bool pointer_on(int16_t x, int16_t y, screen_rect r) { return point_in_rect(x, y, r); }

// A use button's hit area: its square less the top row and the right column.
bool on_use_button(int16_t x, int16_t y, int16_t slot) {
  const screen_rect r = g_inventory_use_rects[slot];
  return x >= r.left && x < r.right - 1 && y >= r.top + 1 && y < r.bottom;
}

// Run on opening the selling view and again after the sale, so marks from one visit can't sell
// items in a later one.
void clear_sale_marks() {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    for (item_record& item : g_chars[slot].items) item.flags = static_cast<uint16_t>(item.flags & ~kItemFlagSell);
}

// ---- Drawing ----

void draw_label(const char* text, int16_t size, int16_t r, int16_t g, int16_t b, screen_rect rect,
                screen_rect origin) {
  draw_text_in_rect_at(text, kTextCentred, size, r, g, b, at(origin), rect);
}

void draw_getting_area(screen_rect origin) {
  for (int16_t i = 0; i < kGroundCells; ++i) {
    const screen_rect cell = offset_screen_rect(g_inventory_ground_rects[i], origin.top, origin.left);
    // Scrolling moves ten entries at a time, so consecutive views overlap when there are more than
    // ten cells.
    const int n = g_inventory_scroll * 10 + i;
    // Bag entries get an icon but no letter, "Steal" or amount; those belong to floor items.
    if (g_junk_bag_open) {
      if (n < kJunkBagSlots && g_junk_bag[n].item_type >= 0)
        draw_item_icon(g_junk_bag[n], g_inventory_char, &cell, &cell);
      continue;
    }
    if (n >= kReachableItems || g_reachable_items[n] < 0) continue;
    const item_record& item = g_floor_items[g_reachable_items[n]];
    draw_item_icon(item, g_inventory_char, &cell, &cell);
    const char letter[2] = {kCellLetters[i], 0};
    draw_outlined_text(kTextOneLine, 12, letter, 1,
                       make_screen_rect(cell.bottom - 16, cell.left + 1, cell.bottom, cell.right - 18));
    if (item.flags & kItemFlagNotYours) draw_outlined_text(kTextOneLine, 10, "Steal", 1, cell);
    if (item.amount > 1) {
      char amount[16];
      std::snprintf(amount, sizeof amount, "%d", item.amount);
      // Shifts the number left to make room for its digits: 7 shifts by 0, 42 by 12 and 250 by 20.
      const int16_t shift = item.amount >= 100 ? 20 : item.amount >= 10 ? 12 : 0;
      draw_outlined_text(kTextOneLine, 12, amount, 1,
                         make_screen_rect(cell.bottom - 15, cell.right - 10 - shift, cell.bottom, cell.right - shift));
    }
  }
}

void draw_slots(screen_rect origin) {
  const char_record& ch = inv_char();
  for (int16_t slot = 0; slot < kCharItemSlots; ++slot) {
    if (slot == 12) continue;
    const screen_rect cell = offset_screen_rect(g_inventory_item_rects[slot], origin.top, origin.left);
    const item_record& item = ch.items[slot];
    if (item.item_type >= 0) {
      draw_pack_item(item, g_inventory_char, slot, cell, g_inventory_sell_mode ? kPackDrawSell : kPackDrawPlain);
      continue;
    }
    // An empty pack slot draws nothing, while empty worn and quick slots go on to show a spell
    // icon or a faint placeholder.
    if (slot >= kPackStart) continue;
    if (slot >= kFirstQuickSlot && ch.quick_spells[slot - kFirstQuickSlot] >= 0) {
      // The icon the action bar shows for the quick spell.
      const int16_t quick = ch.quick_spells[slot - kFirstQuickSlot];
      // Icons sit ten to a row, with six used per row for spells; values from 100 start at row 13,
      // lower ones at row 4. Quick value 8 gives 40 + 10 + 2 = 52, and 107 gives 130 + 10 + 1 =
      // 141.
      const int16_t icon = quick >= 100 ? static_cast<int16_t>(130 + 10 * ((quick - 100) / 6) + (quick - 100) % 6)
                                        : static_cast<int16_t>(40 + 10 * (quick / 6) + quick % 6);
      // The tens of the icon number are the row and the units the column, on a 47-pixel grid. Icon
      // 52 is row 5, column 2: top 236, left 95, bottom 282, right 141.
      const screen_rect source = make_screen_rect(icon / 10 * 47 + 1, icon % 10 * 47 + 1, icon / 10 * 47 + 47,
                                                  icon % 10 * 47 + 47);
      draw_graphic(g_picture_slots[kIconPicture], source, cell, kBlitTinted, 0, 0);
      continue;
    }
    // Each worn slot has its own placeholder, 37 pixels apart, so slot 3 starts at 112; the quick
    // slots share the one at 445.
    const int16_t left = slot < kFirstQuickSlot ? static_cast<int16_t>(37 * slot + 1) : 445;
    const screen_rect source = make_screen_rect(503, left, 539, left + 36);
    // Centres the 36-pixel placeholder in the cell: a cell 44 high leaves 4 pixels above it.
    const int16_t top = static_cast<int16_t>(cell.top + (cell.bottom - cell.top - 36) / 2);
    const int16_t cleft = static_cast<int16_t>(cell.left + (cell.right - cell.left - 36) / 2);
    set_draw_alpha(0.5f);
    draw_graphic(g_picture_slots[kPiecesPicture], source, make_screen_rect(top, cleft, top + 36, cleft + 36),
                 kBlitTinted, 0, 0);
    // Alpha, rotation and tint are shared drawing state, so they are put back before the next slot
    // is drawn.
    set_draw_alpha(1.0f);
    g_draw_rotation = 0.0f;
    g_draw_tint = {1.0f, 1.0f, 1.0f};
  }
}

// ---- Getting area ----

void finish_drop() {
  play_sound(25, 255);
  reset_item(g_carried_item);
  build_reachable_items();
}

void drop_carried() {
  // Tested before the destination is chosen, so the refusal covers the junk bag, the outdoors,
  // containers and the ground alike.
  if (is_artifact(g_carried_item)) {
    set_help(kArtifactRefusal);
    return;
  }
  if (g_junk_bag_open) {
    if (add_to_junk_bag(g_carried_item)) {
      reset_item(g_carried_item);
      set_help(kJunkBagPut);
    } else {
      set_help(kJunkBagFull);
    }
    return;
  }
  // Outdoors nothing is laid on a floor; the dialog asks about discarding, and the item is still
  // on the pointer when this returns.
  if (g_game_mode == kModeOutdoors) {
    open_confirm_dialog(g_ui_state, kConfirmDiscardItem, 0);
    return;
  }
  const int16_t level = g_party.cur_level;
  if (g_inventory_mode == kInventoryContainerMode) {
    // No object was found under the point, so there is no place to put the item; it stays on the
    // pointer.
    if (g_inventory_container < 0 || g_inventory_container >= kMapObjects) {
      set_help("Can't put any more items in here.");
      return;
    }
    const pos_record& box = g_map_objects[g_inventory_container].pos;
    // The flag must be set before drop_item, or the dropped item would be missing from the
    // container's list and appear on the ground. If the drop fails the item stays on the pointer,
    // so the flag is taken off again.
    g_carried_item.flags = static_cast<uint16_t>(g_carried_item.flags | kInContainer);
    if (!drop_item(g_carried_item, level, false, box.x, box.y)) {
      g_carried_item.flags = static_cast<uint16_t>(g_carried_item.flags & ~kInContainer);
      set_help("Can't put any more items in here.");
      return;
    }
    set_help("You put the item away.");
  } else {
    const char_record& ch = inv_char();
    if (!drop_item(g_carried_item, level, true, ch.pos.x, ch.pos.y)) {
      set_help("Can't drop any more items here.");
      return;
    }
    set_help("You put the item onto the ground.");
  }
  finish_drop();
}

void take_from_junk_bag(int16_t n) {
  // In the selling view the bag is sold as a whole by its button, so single items are not taken
  // out.
  if (g_inventory_sell_mode) {
    set_help("Select 'Sell All In Bag' to sell stuff in your Junk Bag.");
    return;
  }
  if (n < 0 || n >= kJunkBagSlots) return;
  // Copied to the pointer first, because remove_from_junk_bag then takes the entry out of the bag.
  g_carried_item = g_junk_bag[n];
  if (g_cur_actor >= 0 && g_cur_actor < kCharSlots) spend_action_points(g_chars[g_cur_actor], kCost);
  if (g_carried_item.item_type >= 0) play_item_equip_sound(g_carried_item);
  remove_from_junk_bag(n);
}

// A friendly townsperson who is not summoned sees the party.
bool owner_watching() {
  for (int16_t slot = kPartySlots; slot < kCharSlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (!char_record_present(ch) || ch.attitude >= 4 || ch.summon_timer != 0) continue;
    // Sight is tested from the party's side: if a party member sees the townsperson's box, the
    // townsperson is taken to see the theft.
    if (any_pc_sees_rect(ch.pos.box, false)) return true;
  }
  return false;
}

// Closes the gap by moving later entries down one place and ends the list with -1, which keeps it
// packed for reachable_count.
void remove_reachable(int16_t n) {
  for (int i = n; i < kReachableItems - 1; ++i) g_reachable_items[i] = g_reachable_items[i + 1];
  g_reachable_items[kReachableItems - 1] = -1;
  // Scroll 1 begins at entry 10, so with ten entries or fewer it would show an empty area; the
  // view goes back to the top.
  if (reachable_count() < 11) g_inventory_scroll = 0;
}

// Takes list entry n: coins go to the party's purse, other items to the junk bag with Control
// held, else to the character, or to the pointer when give_char_item refuses.
void take_from_floor(int16_t n) {
  if (n < 0 || n >= kReachableItems) return;
  const int16_t f = g_reachable_items[n];
  if (f < 0 || f >= kFloorItems) return;
  char_record& ch = inv_char();
  if (is_combat()) {
    if (ch.action_points < kCost) {
      set_help("Get Item: You don't have enough action points.");
      return;
    }
    spend_action_points(ch, kCost);
  }
  item_record& item = g_floor_items[f];
  // A watched theft leaves the item on the floor with its flag; an unwatched one goes on as an
  // ordinary pick-up.
  if (item.flags & kItemFlagNotYours) {
    if (owner_watching()) {
      set_help("Get Item: You can't take this item. It isn't yours, and its owner would see you.");
      return;
    }
    set_help("Get Item: You stole the item without anyone seeing you.");
  }
  if (item_variety(item) == kVarietyCoins) {
    play_sound(5, 255);
    // Coins never become an inventory item. The sum is held between 0 and 30000, so 29900 plus 250
    // becomes 30000 and the excess is lost.
    const int32_t coins = g_party.coins + item_value(item);
    g_party.coins = coins < 0 ? 0 : coins > kStackMax ? kStackMax : coins;
  } else {
    // Cleared before the item is handed on, so that the receiver gets it as the party's own.
    item.flags = static_cast<uint16_t>(item.flags & ~kItemFlagNotYours);
    play_item_equip_sound(item);
    if (is_control_down()) {
      if (!add_to_junk_bag(item)) {
        set_help(kJunkBagFull);
        return;
      }
      set_help(kJunkBagPut);
    } else if (!give_char_item(item, ch)) {
      g_carried_item = item;
      g_carried_item.flags = static_cast<uint16_t>(g_carried_item.flags & ~kInContainer);
    }
  }
  // item refers to the floor record itself, so it is emptied after the bag, character or pointer
  // has been given the item.
  reset_item(item);
  remove_reachable(n);
}

// Serves the cell keys as well as the mouse (key -1). It returns true for any cell chosen, even an
// empty one or a refused move, so the caller stops handling the click.
bool click_getting_area(int16_t key, int16_t x, int16_t y) {
  if (!char_usable()) return false;
  for (int16_t i = 0; i < kGroundCells; ++i) {
    if (key != kInventoryCellKey + i && !(key == -1 && pointer_on(x, y, g_inventory_ground_rects[i]))) continue;
    const int16_t n = static_cast<int16_t>(g_inventory_scroll * 10 + i);
    // A carried item comes first: with something on the pointer any cell means drop, whichever
    // entry it shows.
    if (g_carried_item.item_type >= 0)
      drop_carried();
    else if (g_junk_bag_open)
      take_from_junk_bag(n);
    else
      take_from_floor(n);
    return true;
  }
  return false;
}

// ---- Slots ----

// Control: into the junk bag; Shift on a stack: ask how many; else onto the pointer.
void lift_from_slot(int16_t slot) {
  char_record& ch = inv_char();
  item_record& item = ch.items[slot];
  // Control is tested first and returns, so a stack goes into the bag whole, without the question
  // about how many.
  if (is_control_down()) {
    if (is_artifact(item)) {
      set_help(kArtifactRefusal);
    } else if (add_to_junk_bag(item)) {
      reset_item(item);
      set_help(slot >= kPackStart ? kJunkBagPutFromPack : kJunkBagPut);
    } else {
      set_help(kJunkBagFull);
    }
    return;
  }
  if (is_shift_down() && item.amount > 1) {
    // The item stays in its slot; the dialog gets the slot number so the count can be applied to
    // it.
    open_text_entry_dialog(slot, g_ui_state, kEntryTakeCount);
    return;
  }
  // Applies to worn armor; armor in the pack or a quick slot can still be moved.
  if (slot < kFirstQuickSlot && item_is_armor(item) && hostile_in_sight()) {
    set_help(kFoeNearby);
    return;
  }
  // Copied before the slot is emptied, since item refers to the slot itself.
  g_carried_item = item;
  reset_item(item);
  pick_up_help();
}

// The carried item into a slot: an empty slot takes it, an equal stack takes its units while the
// sum stays within the limit, anything else swaps.
void put_into_slot(item_record& slot) {
  play_item_equip_sound(g_carried_item);
  if (slot.item_type < 0) {
    slot = g_carried_item;
    reset_item(g_carried_item);
  } else if (slot.item_type == g_carried_item.item_type && item_is_stackable(g_carried_item) &&
             slot.amount + g_carried_item.amount <= kStackMax) {
    slot.amount = static_cast<int16_t>(slot.amount + g_carried_item.amount);
    reset_item(g_carried_item);
  } else {
    // The swap leaves the former content on the pointer, so a full slot never loses its item.
    const item_record held = slot;
    slot = g_carried_item;
    g_carried_item = held;
  }
  g_inventory_help[0] = '\0';
}

// In the selling view this toggles the sale mark; otherwise it uses the item, which closes the
// window.
void use_or_mark(int16_t slot) {
  char_record& ch = inv_char();
  item_record& item = ch.items[slot];
  if (g_inventory_sell_mode) {
    // A price below 1 can't be marked, so such items never reach the sale made on closing.
    if (item_sale_price(item) < 1) {
      set_help("You can't sell this item.");
    } else if (item.flags & kItemFlagSell) {
      item.flags = static_cast<uint16_t>(item.flags & ~kItemFlagSell);
      set_help("This item will no longer be sold.");
    } else if (item.amount > 1) {
      // A stack is not marked here; the dialog asks how many to sell.
      open_text_entry_dialog(slot, g_ui_state, kEntrySellCount);
    } else {
      play_sound(5, 255);
      item.flags = static_cast<uint16_t>(item.flags | kItemFlagSell);
      set_help("This item is marked for sale. (Press the OK button to sell marked items. Select an item again to unmark it.)");
    }
    return;
  }
  // In battle the window can show someone other than the acting character; that one's items may be
  // looked at but not used.
  if (is_combat() && g_inventory_char != g_cur_actor) {
    set_help("Use Item: To use an item in combat, the character must be active.");
    return;
  }
  if (!char_slot_ok(g_inventory_char)) {
    set_help("Use Item: Unconscious characters can't use items.");
    return;
  }
  // User and ability are read while the window is still open, because closing can select another
  // character.
  const int16_t user = g_inventory_char;
  const int16_t ability = item_ability(item);
  close_inventory_screen();
  use_abil(user, slot, -1, ability);
}

// Step 5: the use buttons (in the selling view the whole cell). True when the click was taken.
bool click_use_buttons(int16_t x, int16_t y) {
  // With an item on the pointer a click means equip or place, so it is left to the later handlers.
  if (g_carried_item.item_type >= 0) return false;
  const char_record& ch = inv_char();
  for (int16_t slot = 0; slot < kCharItemSlots; ++slot) {
    if (slot == 12 || ch.items[slot].item_type < 0) continue;
    // In the selling view the whole cell counts, so a click on a filled slot marks the item and is
    // not passed on to lift it.
    const bool hit = g_inventory_sell_mode ? pointer_on(x, y, g_inventory_item_rects[slot]) : on_use_button(x, y, slot);
    if (!hit) continue;
    // Passes over an item that has no usable ability, or any item while a boat is in use; the
    // click then falls through to click_slots.
    if (!g_inventory_sell_mode && (!item_can_be_used(ch.items[slot], true) || g_party.boat_in_use > 0)) continue;
    use_or_mark(slot);
    return true;
  }
  return false;
}

// The equip refusals shared by the character picture and the right click; true when refused.
bool equip_refused(const item_record& item) {
  const char_record& ch = inv_char();
  const int16_t variety = item_variety(item);
  // Whatever fills the off hand blocks a two-handed weapon, be it a shield or a second weapon.
  if (variety == kVarietyTwoHanded && ch.items[kOffHand].item_type >= 0) {
    set_help("You can't equip a two-handed weapon when you are using a shield.");
  } else if (variety == kVarietyShield && item_variety(ch.items[kMainHand]) == kVarietyTwoHanded) {
    set_help("You can't equip a shield when you are using a two-handed weapon.");
  } else if (is_combat() && ch.action_points < kCost) {
    set_help("You can't equip this item. Not enough action points.");
  } else if (item_is_armor(item) && hostile_in_sight()) {
    set_help(kFoeNearby);
  } else {
    return false;
  }
  return true;
}

// Dropping a one-handed weapon on the off-hand cell asks for dual wielding; anywhere else on the
// picture is an ordinary equip. A refusal leaves the item on the pointer.
void equip_carried(int16_t x, int16_t y) {
  char_record& ch = inv_char();
  g_inventory_help[0] = '\0';
  g_carried_item.flags = static_cast<uint16_t>(g_carried_item.flags & ~kInContainer);
  if (equip_refused(g_carried_item)) return;
  item_record returned;
  // Must start empty, because it becomes the carried item at the end: if nothing was displaced,
  // the pointer is left empty.
  reset_item(returned);
  bool done = false;
  if (item_variety(g_carried_item) == kVarietyOneHanded && pointer_on(x, y, g_inventory_item_rects[kOffHand])) {
    // The off hand takes a second weapon only beside a main-hand one, and not beside a two-handed
    // one.
    if (ch.items[kMainHand].item_type < 0) {
      set_help("You need to equip a weapon in your main hand first.");
      return;
    }
    if (item_variety(ch.items[kMainHand]) == kVarietyTwoHanded) {
      set_help("You can't Dual Wield when you have a two-handed weapon equipped.");
      return;
    }
    if (item_weight(g_carried_item) > kOffHandWeightLimit) {
      set_help("This weapon is too heavy to be used by your off hand.");
      return;
    }
    set_help("You equip a second weapon. (Both weapons will be less effective when you have a second blade equipped.)");
    done = equip_item(ch, g_carried_item, returned, true);
    if (!done) return;
  } else {
    done = equip_item(ch, g_carried_item, returned, false);
    if (!done) {
      set_help("You can't equip this item. Put it in your pack.");
      return;
    }
  }
  // Played while g_carried_item is still the item just equipped; the next step replaces it with
  // what was displaced.
  play_item_equip_sound(g_carried_item);
  g_carried_item = returned;
}

void click_slots(int16_t x, int16_t y) {
  char_record& ch = inv_char();
  for (int16_t slot = 0; slot < kCharItemSlots; ++slot) {
    if (slot == 12 || !pointer_on(x, y, g_inventory_item_rects[slot])) continue;
    item_record& item = ch.items[slot];
    const bool carrying = g_carried_item.item_type >= 0;
    if (slot < kFirstQuickSlot) {
      // Worn slots give items up but don't take them here; a carried item is worn through
      // equip_carried instead.
      if (carrying || item.item_type < 0) return;
      play_sound(25, 255);
      lift_from_slot(slot);
      return;
    }
    if (slot <= kLastQuickSlot) {
      if (carrying) {
        // Weapons are let in even without a usable ability.
        const bool fits = item_can_be_used(g_carried_item, false) || item_is_weapon(g_carried_item);
        if (!fits)
          set_help("Only weapons or items with usable abilities can go into Quick Use slots.");
        else
          put_into_slot(item);
      } else if (item.item_type >= 0) {
        play_sound(25, 255);
        lift_from_slot(slot);
      }
    } else {
      if (carrying) {
        put_into_slot(item);
      } else if (item.item_type >= 0) {
        play_item_equip_sound(item);
        lift_from_slot(slot);
      }
    }
    // Reached after a click on a quick or pack slot; clicks on worn slots have already returned.
    merge_pack_stacks(ch);
    return;
  }
}

void scroll_by(int16_t x, int16_t y) {
  // A scroll above 0 keeps the arrows working however short the list has become, so the view can
  // still be brought back up.
  const bool active = g_junk_bag_open || reachable_count() >= 13 || g_inventory_scroll > 0;
  if (!active) return;
  if (g_inventory_scroll > 0 && pointer_on(x, y, kInventoryScrollUp)) {
    // One step per click at most; the caller compares the scroll before and after to see whether
    // the click was used up.
    play_sound(16, 255);
    --g_inventory_scroll;
  } else if (g_inventory_scroll < kInventoryMaxScroll && pointer_on(x, y, kInventoryScrollDown)) {
    play_sound(16, 255);
    ++g_inventory_scroll;
  }
}

void junk_bag_button() {
  // The button can change which list the area shows, and an old scroll could point past the end of
  // the other one.
  g_inventory_scroll = 0;
  if (g_inventory_sell_mode) {
    // Unlike marked slot items, the bag is sold at once and not on closing.
    if (sell_junk_bag() > 0) {
      play_sound(5, 255);
      set_help("You sell everything in your Junk Bag.");
    } else {
      set_help("Your Junk Bag is now empty. There was nothing in it of value.");
      play_sound(10, 255);
    }
    return;
  }
  play_sound(10, 255);
  g_junk_bag_open = static_cast<int16_t>(!g_junk_bag_open);
  if (g_junk_bag_open)
    set_help("Put items you don't want here. Control-click an item to move it here.");
  else
    set_inventory_help();
}

// Run after handled clicks, since an item lifted from a container may still carry the flag. Left
// on, it would hide the item from the ground list when dropped there.
void clear_container_flag() {
  if (g_carried_item.item_type >= 0)
    g_carried_item.flags = static_cast<uint16_t>(g_carried_item.flags & ~kInContainer);
}

}  // namespace

void open_inventory_screen(int16_t sell_flag, int16_t char_slot, int16_t mode, int32_t x, int32_t y) {
  const bool play_mode = in_game_mode();
  // A pending letter choice is dropped, so that opening the inventory takes its place.
  if (g_ui_state == kUiUseLetter) g_ui_state = kUiNone;
  // Opens from plain play or from a conversation; in any other state the call does nothing.
  if (!((play_mode && g_ui_state == kUiNone) || g_ui_state == kUiTalk)) return;
  if (no_active_pc()) return;
  g_inventory_mode = mode;
  g_inventory_point = {x, y};
  g_inventory_sell_mode = sell_flag;
  g_inventory_container = -1;
  g_inventory_page = 0;
  g_junk_bag_open = 0;
  if (sell_flag) {
    // Clears old marks so that closing sells just what was marked during this visit, and starts
    // with the junk bag showing.
    clear_sale_marks();
    g_junk_bag_open = 1;
  }
  open_window(kWinInventory, 697, 608);
  g_inventory_char = char_slot;
  // In battle the acting character replaces the one asked for, provided its slot field is a party
  // slot and, for a party member, its health is not below 0.
  if (is_combat() && char_slot_used(g_cur_actor) && g_chars[g_cur_actor].slot < kPartySlots &&
      !(g_cur_actor < kPartySlots && g_chars[g_cur_actor].health < 0))
    g_inventory_char = g_cur_actor;
  // A flag of 1 shows the page on this opening and is moved to 2, so the page comes up once.
  if (get_sdf(296, 17) == 1) {
    store_sdf(296, 17, 2);
    g_inventory_page = 1;
  }
  if (get_sdf(296, 18) == 1) {
    store_sdf(296, 18, 2);
    g_inventory_page = 2;
  }
  // Needs the mode and point set above, and must run before set_inventory_help, which picks its
  // text by the number of reachable items.
  build_reachable_items();
  set_inventory_help();
  // Must be saved before g_ui_state changes, or closing would return to the inventory state.
  g_inventory_return_state = g_ui_state;
  g_ui_state = kUiInventory;
  g_inventory_scroll = 0;
  load_pict(g_background, kBackgroundPicture);
  // Kept in a local and written back at the end, so the window keeps showing this slot whatever
  // the two selections do to g_inventory_char.
  const int16_t shown = g_inventory_char;
  if (!char_slot_used(shown) || (g_game_mode == kModeOutdoors && shown >= kPartySlots))
    select_active_char(first_active_pc(), 1);
  select_active_char(shown, 0);
  g_inventory_char = shown;
}

// Sells the marked items first, then frees the picture, restores the earlier state and makes sure
// a usable character is selected.
void close_inventory_screen() {
  if (g_inventory_sell_mode) {
    bool sold = false;
    for (int16_t slot = 0; slot < kPartySlots; ++slot)
      for (int16_t i = 0; i < kCharItemSlots; ++i) {
        item_record& item = g_chars[slot].items[i];
        if (item.item_type < 0 || !(item.flags & kItemFlagSell)) continue;
        sell_item(item.amount, slot, i);
        sold = true;
      }
    // One sound covers the whole sale, and none is added if that sound is already playing.
    if (sold && !sound_is_playing(5)) play_sound(5, 255);
    clear_sale_marks();
  }
  delete g_background;
  // Nulled so that closing again would delete nothing.
  g_background = nullptr;
  g_ui_state = g_inventory_return_state;
  reset_all_timers();
  play_sound(10, 255);
  close_window(kWinInventory);
  clear_screen_sparkles();
  clear_hint_callouts();
  // Once the party has item 328, hint topic 0 is done; a topic that was never armed (0) is left as
  // it is.
  if (find_party_item(kHelpPageItem, true, false) && get_sdf(296, 0) != 0) store_sdf(296, 0, 2);
  if (g_ui_state == kUiTalk) g_return_ui_state = kUiNone;
  // The window can show a character who can't act, so play needs an able one selected again; in
  // battle that is the acting character if able.
  if (!char_slot_ok(g_active_char) && !no_active_pc()) {
    select_active_char(first_active_pc(), 0);
    if (is_combat()) select_active_char(char_slot_ok(g_cur_actor) ? g_cur_actor : first_active_pc(), 0);
  }
}

// Fills the list for the current mode and stops when it is full. With no active party member it
// returns before clearing, so the old list stays.
void build_reachable_items() {
  if (no_active_pc()) return;
  for (int16_t& entry : g_reachable_items) entry = -1;
  // In a boat nothing is within reach, so the list stays empty.
  if (g_party.boat_in_use > 0) return;
  int16_t n = 0;
  const int16_t level = g_party.cur_level;
  if (g_inventory_mode == kInventoryContainerMode) {
    // Searched for on each rebuild; the first object whose box holds the point wins. Left and top
    // edges count as inside, right and bottom do not.
    g_inventory_container = -1;
    for (int16_t slot = 0; slot < kMapObjects; ++slot) {
      const map_object_record& obj = g_map_objects[slot];
      if (!object_ok(obj)) continue;
      const world_rect& b = obj.pos.box;
      if (g_inventory_point.x >= b.left && g_inventory_point.x < b.right && g_inventory_point.y >= b.top &&
          g_inventory_point.y < b.bottom) {
        g_inventory_container = slot;
        break;
      }
    }
    if (g_inventory_container < 0) return;
    const world_rect& c = g_map_objects[g_inventory_container].pos.box;
    for (int16_t f = 0; f < kFloorItems && n < kReachableItems; ++f) {
      const item_record& item = g_floor_items[f];
      if (item.item_type < 0 || item.pos.level != level || !(item.flags & kInContainer)) continue;
      const world_rect& b = item.pos.box;
      // The item's whole box must lie within the container's; touching edges count as inside.
      if (b.left >= c.left && b.right <= c.right && b.top >= c.top && b.bottom <= c.bottom) g_reachable_items[n++] = f;
    }
    return;
  }
  const bool battle = in_battle_zone();
  for (int16_t f = 0; f < kFloorItems && n < kReachableItems; ++f) {
    const item_record& item = g_floor_items[f];
    if (item.item_type < 0 || item.pos.level != level || (item.flags & kInContainer)) continue;
    // Ordinarily an item must be close, seen by a party member and less than 2 apart in height. In
    // a battle zone every uncontained item on the level qualifies, as far as the list has room.
    const bool near = party_dist_to_rect(item.pos.box) <= kGroundReach && any_pc_sees_rect(item.pos.box, false) &&
                      party_height_diff(item.pos.tile_x, item.pos.tile_y) < 2;
    if (near || battle) g_reachable_items[n++] = f;
  }
}

void set_inventory_help() {
  if (g_inventory_sell_mode)
    set_help("Select an item to mark it for sale. Press the 'OK' button to sell all marked items.");
  else if (reachable_count() > 0 && g_inventory_mode == kInventoryContainerMode)
    set_help("Select an item in the getting area (upper right) to get it. Shift-Click a stack of items to split it up.");
  else
    set_help("Press the Sun button by an item to use it. Shift-Click a stack of items to split it up.");
}

// A help page replaces the whole window and returns early. Otherwise the background goes down
// before the labels, items and help line, which would be hidden under it if drawn sooner.
void draw_inventory_screen(screen_rect origin) {
  draw_window_background(2, origin);
  if (g_inventory_page == 1) {
    draw_info_page(
        "This is the Inventory screen, where you will pick items up off the ground and use them. Items like potions and wands, you can use. Items like weapons and armor, you can equip (i.e. wear or ready them).",
        "Items you can pick up are in the Ground area to the upper right. Click on an item to pick it up. You can only pick up items you are close to. (If you don't see the weapons there, move closer to them and bring up this window again.)",
        "Once you pick up an item, click on your character's graphic to equip it. To have a different character get an item, click on his or her portrait (or type '1' - '4').",
        "Press the OK button to the lower right when you're done.", 190, 0, 0, origin);
    return;
  }
  if (g_inventory_page == 2) {
    draw_info_page("You can use, trade, and drop items on the Inventory screen.",
                   "To use an item (like a lamp or potion), put it in your pack and press the little Sun button by it.",
                   "To get rid of an item you don't want, click on it to pick it up. Then click on the Ground area to set the item on the ground.",
                   "To give an item to another character, click on it to pick it up and then click on that character's portrait. To switch to someone else's inventory, click on his or her portrait (or type '1' - '4').",
                   214, 0, 0, origin);
    return;
  }
  // The hint points at the first getting cell until the party has item 328 or something is on the
  // pointer, then at the character's picture, where the item is to be equipped.
  const screen_rect anchor =
      offset_screen_rect(find_party_item(kHelpPageItem, true, false) || g_carried_item.item_type >= 0
                             ? kInventoryCharPicture
                             : g_inventory_ground_rects[0],
                         origin.top, origin.left);
  // Asked for on each drawing, so the callout follows the anchor as it changes. It is not forced,
  // so it appears only while topic 0 is armed.
  assert_hint(&anchor, 0, false);
  draw_graphic_at(g_background, kBlitTinted, 0, at(origin), kWindowRect, kWindowRect);
  const char_record& ch = inv_char();
  char text[128];
  std::snprintf(text, sizeof text, "%s Inventory:", ch.name);
  draw_outlined_text_at(kTextCentred, 24, text, 0, at(origin), kTitleRect);
  draw_label("Equipped:", 14, 3, 2, 1, kEquippedLabel, origin);
  // The getting area is labelled and drawn only for a character who can act.
  const bool usable = char_slot_ok(g_inventory_char);
  if (usable)
    draw_label(g_junk_bag_open ? "In Junk Bag:"
               : g_inventory_mode == kInventoryGroundMode ? "On Ground:"
                                                          : "You Find:",
               14, 31, 27, 27, kGettingLabel, origin);
  draw_label(g_inventory_sell_mode ? "Sell All In Bag" : g_junk_bag_open ? "Close Junk Bag" : "Open Junk Bag", 12, 31,
             27, 27, kInventoryJunkButton, origin);
  if (usable) draw_getting_area(origin);
  if (g_junk_bag_open || reachable_count() >= 16 || g_inventory_scroll > 0) {
    if (g_inventory_scroll > 0)
      draw_graphic_at(g_picture_slots[kPiecesPicture], kBlitTinted, 0, at(origin), kUpArrowSource, kInventoryScrollUp);
    if (g_inventory_scroll < kInventoryMaxScroll)
      draw_graphic_at(g_picture_slots[kPiecesPicture], kBlitTinted, 0, at(origin), kDownArrowSource,
                      kInventoryScrollDown);
  }
  draw_label("Quick Use Items:", 14, 3, 2, 1, kQuickLabel, origin);
  draw_label("Your Pack:", 14, 31, 27, 27, kPackLabel, origin);
  // Weights are held in tenths of a pound and the division drops the remainder, so 1234 shows as
  // 123 lbs.
  std::snprintf(text, sizeof text, "Coins: %d   Wearing %d lbs.  Encumbered at %d lbs.", static_cast<int>(g_party.coins),
                static_cast<int>(char_equipped_weight(ch) / 10), static_cast<int>(char_carry_capacity(ch) / 10));
  draw_text_in_rect_at(text, kTextOneLine, 10, 3, 2, 1, at(origin), kCoinsLine);
  if (g_inventory_char >= 0 && g_inventory_char < 4)
    draw_graphic_at(g_party_portraits[g_inventory_char], kBlitTinted, 0, at(origin), kPortraitSource, kPortraitRect);
  draw_slots(origin);
  if (item_variety(g_carried_item) == kVarietyOneHanded || item_variety(ch.items[kOffHand]) == kVarietyOneHanded)
    draw_outlined_text_at(kTextWrapped, 14, "Dual Wield", 1, at(origin), kDualWieldRect);
  draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, at(origin), kOkFace, kInventoryOkButton);
  draw_text_in_rect_at(g_inventory_help, kTextWrapped, 12, 3, 2, 1, at(origin), kHelpLine);
}

void animate_inventory_items() {
  if (g_ui_state != kUiInventory || g_inventory_page != 0) return;
  const screen_rect window = get_window_rect(kWinInventory);
  const char_record& ch = inv_char();
  for (int16_t slot = 0; slot < kCharItemSlots; ++slot) {
    const item_record& item = ch.items[slot];
    // Each item is drawn for separately, at a chance of about 1 in 65 per call, so the sparkles
    // come scattered and not all together.
    if (item.item_type < 0 || get_ran(1, 0, 32767) % 65 != 16) continue;
    int16_t kind = 0, count = 0;
    const int16_t t = item.item_type;
    if (t >= 550 && t <= 559) {
      kind = 1021, count = 10;
    } else if (t >= 590 && t <= 594) {
      kind = 1057, count = 10;
    } else if (t >= 530 && t <= 543) {
      kind = 1059, count = 3;
    } else if (item.amount <= 1 && (is_artifact(item) || item_value(item) >= 3000)) {
      kind = 1020, count = 10;
    }
    if (count == 0) continue;
    for (int twice = 0; twice < 2; ++twice)
      add_screen_sparkles_at(kind, 0, 20, 20, 9, count, 0, window, g_inventory_item_rects[slot]);
  }
}

void click_inventory_screen(int16_t key, int16_t from_key, int16_t x, int16_t y) {
  // A key press has no position, so the point is moved outside every rectangle.
  if (from_key) x = y = -1000;
  const bool carrying = g_carried_item.item_type >= 0;
  const bool ok = (key == -1 && !from_key && pointer_on(x, y, kInventoryOkButton)) || key == kInventoryOkKey;
  // With an item on the pointer OK neither closes the window nor removes a help page, so the item
  // can't be left hanging.
  if (ok && !carrying) {
    if (g_inventory_page == 0) {
      close_inventory_screen();
      return;
    }
    g_inventory_page = 0;
    x = y = -1000;  // the press only removed the page
  }
  if (g_inventory_page != 0) return;
  if (key == -1 && !from_key) {
    const int16_t before = g_inventory_scroll;
    scroll_by(x, y);
    // A changed scroll means an arrow took the click; without this return the same click could act
    // on what lies beneath.
    if (before != g_inventory_scroll) return;
    if (pointer_on(x, y, kInventoryJunkButton)) {
      junk_bag_button();
      return;
    }
  }
  if (click_getting_area(key, x, y)) {
    clear_container_flag();
    return;
  }
  // The cell keys were served above; everything below needs a pointer position.
  if (key != -1 || from_key) return;
  // Tried before the slots, or in the selling view a click would lift the item instead of marking
  // it.
  if (click_use_buttons(x, y)) return;
  // Must come before click_slots, which ignores a carried item over the worn slots.
  if (g_carried_item.item_type >= 0 && pointer_on(x, y, kInventoryCharPicture)) {
    equip_carried(x, y);
    clear_container_flag();
    return;
  }
  click_slots(x, y);
  clear_container_flag();
}

// A shortcut that skips the pointer: a worn or quick-slot item goes to the pack and a pack item is
// equipped. With an item already carried it acts as a left click.
void right_click_inventory_screen(int16_t x, int16_t y) {
  if (g_inventory_page != 0) return;
  if (g_carried_item.item_type >= 0) {
    click_inventory_screen(-1, 0, x, y);
    return;
  }
  if (click_getting_area(-1, x, y)) {
    clear_container_flag();
    return;
  }
  char_record& ch = inv_char();
  for (int16_t slot = 0; slot < kCharItemSlots; ++slot) {
    if (slot == 12 || !pointer_on(x, y, g_inventory_item_rects[slot])) continue;
    item_record& item = ch.items[slot];
    if (slot < kPackStart) {
      if (item.item_type < 0) continue;
      play_item_equip_sound(item);
      const item_record taken = item;
      // The slot is emptied before the item is given, so the item is never held twice; if the pack
      // refuses, the copy is put back in its old slot.
      reset_item(item);
      if (!give_char_item(taken, ch)) {
        item = taken;
        set_help("You don't have room in your pack.");
      }
      return;
    }
    if (item.item_type < 0 || equip_refused(item)) return;
    item_record returned;
    reset_item(returned);
    if (!equip_item(ch, item, returned, false)) {
      set_help("You can't equip this item.");
      return;
    }
    play_item_equip_sound(item);
    // The pack slot is emptied first, then takes whatever the new item displaced, so a replaced
    // item needs no other free slot.
    reset_item(item);
    // Equipping by this route also completes hint topic 0, if it was ever armed.
    if (get_sdf(296, 0) != 0) store_sdf(296, 0, 2);
    if (returned.item_type >= 0) item = returned;
    return;
  }
}

KEEP_SESSION_STATE(g_inventory_char, g_inventory_container, g_inventory_help, g_inventory_mode,
                   g_inventory_page, g_inventory_point, g_inventory_return_state,
                   g_inventory_scroll, g_inventory_sell_mode, g_junk_bag_open, g_reachable_items);
// The picture is an owned pointer, loaded on opening and deleted on closing, unlike the plain
// values listed above.
KEEP_LOADED_OWNED(g_background);
