// The text-entry dialog driven by key presses in the sample world: a rename, a typed command
// (as Shift+D opens it) or a count for part of a stack. The first byte picks the kind and the
// party member, the second the pack slot a count is asked for; every later byte is one key
// press (bit 7: Shift held, bits 0..6: the key code, 101..127 being no key at all) until the
// dialog closes, and Return closes it when the input runs out. Whatever is typed, the field
// holds at most its length of the characters it takes, names stay terminated, a command never
// ends the game and nothing reads outside a table.
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_world.h"
#include "shell/key_commands.h"
#include "shell/keys.h"
#include "ui/inventory_screen.h"
#include "ui/text_entry_dialog.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"

namespace {

constexpr int kLeftShiftKey = 160;  // the Windows virtual key the keys read Shift from
constexpr int16_t kKinds[4] = {kEntryRename, kEntryCommand, kEntryTakeCount, kEntrySellCount};

void check_field(const text_field_record& field) {
  if (field.length < 0 || field.length > field.max_length || field.max_length >= kTextFieldBytes ||
      field.text[field.length] != 0 || std::strlen(field.text) != static_cast<size_t>(field.length))
    __builtin_trap();
  if (field.digits_only)
    for (int i = 0; i < field.length; ++i)
      if (field.text[i] < '0' || field.text[i] > '9') __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_world::start();
  if (size < 2) return 0;
  fuzz_world::load_start_save();

  const int16_t kind = kKinds[data[0] & 3];
  const int16_t member = static_cast<int16_t>((data[0] >> 2) & 7);
  g_rename_char = member;
  g_inventory_char = member;
  open_text_entry_dialog(data[1], kUiNone, kind);
  if (g_ui_state != kUiTextEntry) __builtin_trap();  // free play always takes it

  for (size_t i = 2; i < size && g_ui_state == kUiTextEntry; ++i) {
    g_key_states[kLeftShiftKey] = static_cast<int16_t>(data[i] & 0x80 ? 0x8000 : 0);
    handle_key_command(static_cast<int16_t>(data[i] & 0x7F), 1);
    if (g_ui_state == kUiTextEntry) check_field(g_text_entry_field);
  }
  g_key_states[kLeftShiftKey] = 0;
  if (g_ui_state == kUiTextEntry) handle_key_command(kit_key::kReturn, 1);

  for (const char_record& ch : g_chars)
    if (strnlen(ch.name, sizeof ch.name) == sizeof ch.name) __builtin_trap();
  if (g_carried_item.item_type >= 0 && g_carried_item.amount < 1) __builtin_trap();
  fuzz_world::check_still_running();
  return 0;
}
