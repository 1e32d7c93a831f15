/*
 * Carries out party-wide actions for encounters by walking the slots of g_chars and changing the
 * party record, the map or the encounter dialog. Sending a member ahead takes two calls:
 * send_char_ahead negates the creature types of those left behind, and rejoin_sent_chars must
 * later turn them back. The negated types in g_chars are the record that links the two.
 */
#include "encounters/party_actions.h"

#include <cstdio>

#include "rules/char_placement.h"
#include "rules/damage.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/town_setup.h"
#include "world/zones.h"

namespace {

constexpr int16_t kRestLabel = 49;
constexpr int16_t kLeaveLabel = 2;
// A hidden member's creature type t is stored as -t - 2000.
constexpr int16_t kHiddenBase = -2000;

// The formula undoes itself, so one function both hides and restores: type 5 becomes -2005, and
// -2005 becomes 2005 - 2000 = 5.
int16_t hidden_type(int16_t type) { return static_cast<int16_t>(-type + kHiddenBase); }

bool member_present(int16_t slot) { return char_slot_ok(slot); }
// In a town, a present member must also stand on the current level.
bool member_on_level(int16_t slot) { return char_slot_present(slot); }

}  // namespace

bool offer_beds_rest(int32_t x, int32_t y) {
  clear_encounter_dialog();
  set_encounter_dialog_text(
      "There are several comfortable, unused beds in this room. You could probably get a few "
      "hours of uninterrupted rest here, if you wanted.",
      0);
  set_encounter_dialog_button_text(0, kLeaveLabel);
  set_encounter_dialog_button_text(1, kRestLabel);
  // Buttons are numbered from 1, so 2 is the rest button set in slot 1, and any other result
  // declines.
  if (run_encounter_dialog(true) != 2) return true;
  rest_party();
  teleport_party(x, y, g_party.cur_level, 2);
  return false;
}

bool species_in_party(int16_t species) {
  bool found = false;
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (member_present(slot) && get_char_species(g_chars[slot]) == species) found = true;
  return found;
}

bool pay_coins(int16_t amount) {
  if (g_party.coins < amount) return false;
  change_coins(-amount, 1);
  return true;
}

void damage_whole_party(int16_t amount, int16_t damage_type) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (member_present(slot)) damage_char(slot, amount, damage_type, 0, 0, 1);
}

void remove_whole_party() {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (member_present(slot)) g_chars[slot].creature_type = -1;
}

void open_concealed_passage(int32_t x, int32_t y) {
  if (get_terrain_at(x, y) == 0) return;
  set_terrain(g_party.cur_level, x, y, 0);
  add_log_message("You find a concealed passage in the cliff face!", kLogOrdinary);
  play_sound(20, 255);
}

bool send_char_ahead(int32_t x, int32_t y) {
  clear_encounter_dialog();
  set_encounter_dialog_text("Select a character to send on ahead.", 0);
  set_encounter_dialog_button("Don't send anyone.", 0);
  int16_t candidates[kPartySlots];
  int16_t count = 0;
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!member_on_level(slot)) continue;
    candidates[count] = slot;
    // A candidate whose line would fall outside the dialog gets no button but is still recorded,
    // so it is hidden with the others when someone is sent.
    if (count + 1 < kDialogLines) {
      char label[kDialogTextBytes];
      std::snprintf(label, sizeof label, "Send %s.", g_chars[slot].name);
      set_encounter_dialog_button(label, static_cast<int16_t>(count + 1));
    }
    ++count;
  }
  const int16_t button = run_encounter_dialog(false);
  // Button 1 is the refusal and button 2 the first candidate. With slots 0, 2 and 5 on the level,
  // button 3 gives pick 1, which is slot 2.
  const int16_t pick = static_cast<int16_t>(button - 2);
  if (pick < 0 || pick >= count) return false;
  const int16_t chosen = candidates[pick];
  select_active_char(chosen, 1);
  for (int16_t k = 0; k < count; ++k) {
    char_record& ch = g_chars[candidates[k]];
    if (candidates[k] != chosen) ch.creature_type = hidden_type(ch.creature_type);
  }
  run_group_teleport(g_party.cur_level, x, y);
  return true;
}

void rejoin_sent_chars(int32_t x, int32_t y) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    char_record& ch = g_chars[slot];
    // An empty slot's -1 is above -2000 and is skipped. A hidden type 0 is exactly -2000 and must
    // pass, hence the strict comparison.
    if (member_on_level(slot) || ch.creature_type > kHiddenBase) continue;
    ch.creature_type = hidden_type(ch.creature_type);
  }
  run_group_teleport(g_party.cur_level, x, y);
  reload_party_portraits();
}
