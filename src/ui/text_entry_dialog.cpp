/*
 * Asks the player for one line of text and, on OK, applies it as a name, a command or a count,
 * according to g_text_entry_type. open_text_entry_dialog fills the field with a starting text and
 * records the type; click_text_entry_dialog closes the dialog and hands the text to the matching
 * handler. The request lives in globals between the two, so g_rename_char, or g_inventory_char for
 * a count, must be set before opening and still hold at OK.
 */
#include "ui/text_entry_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/typed_commands.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/session_state.h"
#include "world/utilities.h"

int16_t g_text_entry_type = 0;
text_field_record g_text_entry_field = {};
int16_t g_rename_char = -1;
int16_t g_count_max = 0;
int16_t g_count_slot = -1;

namespace {

constexpr screen_rect kPromptRect = {35, 42, 53, 299};
// The field's row is 81; the field reaches 15 pixels above it and is 30 high.
constexpr screen_rect kFieldRect = {66, 56, 96, 313};

const char* prompt_of(int16_t type) {
  switch (type) {
    case kEntryRename:
      return "New character name:";
    case kEntryCommand:
      return "What do you want?";
    case kEntryTakeCount:
      return "Pick up how many?";
    case kEntrySellCount:
      return "Sell how many?";
    default:
      return "";
  }
}

char_record* party_member(int16_t slot) {
  if (slot < 0 || slot >= kPartySlots) return nullptr;
  return &g_chars[slot];
}

// The pack item a count is asked for, or nullptr when the slots are out of range.
item_record* counted_item() {
  char_record* ch = party_member(g_inventory_char);
  if (ch == nullptr || g_count_slot < 0 || g_count_slot >= kCharItemSlots) return nullptr;
  return &ch->items[g_count_slot];
}

void rename(const char* text) {
  char_record* ch = party_member(g_rename_char);
  if (ch == nullptr || text[0] == 0) return;  // an empty name changes nothing
  // One byte is kept back for the terminating zero, so a longer name is cut to fit the record.
  const size_t length = strnlen(text, sizeof ch->name - 1);
  std::memcpy(ch->name, text, length);
  ch->name[length] = 0;
}

// The count typed, at most the stack's size; 0 for an empty text or a count below 1.
int16_t typed_count(const char* text) {
  if (text[0] == 0) return 0;
  // The cap at g_count_max comes before the cast, so the result fits int16_t. For a stack of 12,
  // "40" gives 12, "5" gives 5 and "0" gives 0.
  const long n = std::strtol(text, nullptr, 10);
  if (n < 1) return 0;
  return static_cast<int16_t>(n > g_count_max ? g_count_max : n);
}

void take_part(int16_t count) {
  item_record* item = counted_item();
  if (item == nullptr || count < 1) return;
  // The whole record is copied, then only the amount is changed. From a stack of 10, a count of 4
  // leaves 6 in the pack, while 10 sets the slot's item_type to -1.
  g_carried_item = *item;
  g_carried_item.amount = count;
  if (count >= item->amount)
    item->item_type = -1;
  else
    item->amount = static_cast<int16_t>(item->amount - count);
}

void sell_part(int16_t count) {
  item_record* item = counted_item();
  if (item == nullptr || count < 1) return;
  // With a stack of 10 at opening, a count of 10 only marks the item, while 4 calls sell_item for
  // those four at once.
  if (count >= g_count_max)
    item->flags |= kItemFlagSell;  // the shop sells marked items when its OK is pressed
  else
    sell_item(count, g_inventory_char, g_count_slot);
}

}  // namespace

void open_text_entry_dialog(int16_t slot, int16_t return_state, int16_t type) {
  if (!world_view_has_focus() && g_ui_state != kUiInventory && g_ui_state != kUiPartyEdit) return;
  char start[kTextFieldBytes] = "";
  if (type == kEntryRename) {
    if (const char_record* ch = party_member(g_rename_char))
      std::snprintf(start, sizeof start, "%s", ch->name);
  } else if (type == kEntryTakeCount || type == kEntrySellCount) {
    // counted_item reads g_count_slot, so it is set first. Without an item the maximum is 0, and
    // typed_count then turns any answer into 0.
    g_count_slot = slot;
    const item_record* item = counted_item();
    g_count_max = item != nullptr ? item->amount : 0;
    std::snprintf(start, sizeof start, "%d", g_count_max);
  }
  open_window(kWinTextEntry, kSmallDialogSize.right, kSmallDialogSize.bottom);
  const screen_rect window = get_window_rect(kWinTextEntry);
  // The field is kept in window coordinates because draw_text_field takes no origin.
  const screen_rect field = offset_screen_rect(kFieldRect, window.top, window.left);
  // Clearing the record also clears digits_only, so the flag is set afterwards; init_text_field
  // leaves it alone.
  g_text_entry_field = {};
  g_text_entry_field.digits_only =
      static_cast<int16_t>(type == kEntryTakeCount || type == kEntrySellCount);
  init_text_field(g_text_entry_field, "", field,
                  type == kEntryCommand ? kCommandMaxLength : kEntryMaxLength);
  set_text_field(g_text_entry_field, start);
  g_return_ui_state = return_state;
  g_text_entry_type = type;
  g_ui_state = kUiTextEntry;
}

void close_text_entry_dialog() { close_small_dialog(kUiTextEntry, kWinTextEntry); }

void click_text_entry_dialog(int16_t code, int16_t x, int16_t y) {
  const int16_t answer = answer_small_dialog(code, x, y, true);
  if (answer == kAnswerCancel) close_text_entry_dialog();
  if (answer != kAnswerOk) return;
  // The text is copied out before the close, and the handler runs with the dialog already gone.
  // g_text_entry_type is read after the close, so closing must not change it.
  char text[kTextFieldBytes];
  std::snprintf(text, sizeof text, "%s", g_text_entry_field.text);
  close_text_entry_dialog();
  switch (g_text_entry_type) {
    case kEntryRename:
      rename(text);
      break;
    case kEntryCommand:
      run_typed_command(text);
      break;
    case kEntryTakeCount:
      take_part(typed_count(text));
      break;
    case kEntrySellCount:
      sell_part(typed_count(text));
      break;
    default:
      break;
  }
}

void draw_text_entry_dialog(screen_rect origin) {
  draw_window_background(0, origin);
  draw_button_face(kOkButtonFace, origin, kSmallDialogOk);
  draw_button_face(kCancelButtonFace, origin, kSmallDialogCancel);
  draw_text_in_rect_at(prompt_of(g_text_entry_type), kTextOneLine, 18, 3, 2, 1,
                       {origin.top, origin.left}, kPromptRect);
  draw_text_field(g_text_entry_field);
}

KEEP_SESSION_STATE(g_count_max, g_count_slot, g_rename_char, g_text_entry_field, g_text_entry_type);
