/*
 * Carries out the encounter vocabulary by forwarding each word to the world, rules or dialog
 * routine that does the work, filling in fixed arguments and reordering others. The words share
 * one piece of state, g_case, which a case_scope installs for the length of a case and puts back
 * afterwards. Flag defaults, herb patches, area marking, group removal and the run_row tables read
 * it, so they mean something only while a scope is alive. Each run_row overload looks for the
 * running code in a table and acts on the first row that matches.
 */
#include "encounters/encounter_terms.h"

#include "encounters/encounter_helpers.h"
#include "encounters/party_actions.h"
#include "encounters/spell_study.h"
#include "rules/char_placement.h"
#include "rules/statuses.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/shop_window.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/inventory.h"
#include "world/map_geometry.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/town_setup.h"
#include "world/zones.h"

namespace terms {

namespace {

constexpr int16_t kNatureLore = 26;
constexpr int16_t kKethri = 2;
constexpr int16_t kSaurk = 3;
constexpr uint8_t kHerbsPicked = 250;
constexpr int16_t kSectionEncounters = 16;

// Every field starts at -1, which the words below take as "none": no flag, no group, and a code
// that no special should use.
case_frame g_case;

}  // namespace

const case_frame& current_case() { return g_case; }

// saved_ copies g_case before the body overwrites it, since member initialisers run first. Scopes
// may therefore nest, for example when a dialog's nested frame loop starts another case, as long
// as they end in reverse order.
case_scope::case_scope(const case_frame& frame) : saved_(g_case) { g_case = frame; }
case_scope::~case_scope() { g_case = saved_; }

uint8_t sdf(int16_t row, int16_t column) { return get_sdf(row, column); }
void set_sdf(int16_t row, int16_t column, uint8_t value) { store_sdf(row, column, value); }
void add_sdf(int16_t row, int16_t column, int16_t amount) { inc_flag(row, column, amount); }
uint8_t* flag(int16_t row, int16_t column) { return sdf_flag(row, column); }

// Row 204 with code 4 gives SDF 204,4. As a default argument this is evaluated afresh at each
// call, so it follows the case running at that moment.
uint8_t* the_flag() {
  if (g_case.flag_row < 0 || g_case.code < 0) return nullptr;
  return flag(g_case.flag_row, g_case.code);
}

int16_t text(int16_t library, int16_t string) { return show_special_text(library, string); }
int16_t texts(int16_t library, int16_t string, int16_t second) {
  return show_special_text_pair(library, string, library, second);
}
// The final 0 stands for "no second text", because the helper shows a second string only when it
// is above 0.
void once_text(int16_t library, int16_t string, uint8_t* once) {
  show_special_text_once(once, library, string, 0);
}
void once_texts(int16_t library, int16_t string, int16_t second, uint8_t* once) {
  show_special_text_once(once, library, string, second);
}
// Passing nullptr as the once flag makes the dialog appear on each call, and -1 means no picture.
int16_t dialog(int16_t first, int16_t count, int16_t a, int16_t b, int16_t d) {
  return show_special_dialog(nullptr, first, count, a, b, d, -1);
}
int16_t message(int16_t first, int16_t count) { return show_special_texts(count, -1, first); }
void message_once(int16_t first, int16_t count, uint8_t* once) {
  show_special_once(once, count, -1, first);
}
bool yes_no(int16_t first, int16_t count) { return ask_special_yes_no(first, count); }
void log_text(const char* line, int16_t kind) { add_log_message(line, kind); }

// With a flag, the byte itself decides the answer: offer_pickup also returns true when the item
// found no room and nothing was given, and the flag then stays 0. Without a flag only that looser
// result is available.
bool find(int16_t first, int16_t count, find_of what, uint8_t* once) {
  const bool result = offer_pickup(what.special_item, what.item, once, first, count, what.coins);
  return once != nullptr ? *once != 0 : result;
}

// The flag is known to be 0 when find is reached, so a true answer from it means picked just now,
// not earlier. The 1 left by the offer is then replaced by kHerbsPicked; any nonzero value leads
// to the picked text next time.
bool herb_patch(int16_t row, int16_t column, int16_t picked_text, int16_t first, int16_t count,
                int16_t item) {
  if (sdf(row, column) != 0) {
    text(g_case.library, picked_text);
    return false;
  }
  if (!find(first, count, {.item = item}, flag(row, column))) return false;
  set_sdf(row, column, kHerbsPicked);
  return true;
}

// The record comes from the section under the party, even when x and y lie in another section.
// Without a section, or with a record outside 0..15, nothing is created and no message appears.
void group_at(int16_t record, int32_t x, int32_t y) {
  const outdoor_section_record* section = section_of_loc(g_party.outdoor_loc.x,
                                                         g_party.outdoor_loc.y);
  if (section == nullptr || record < 0 || record >= kSectionEncounters) return;
  // Copied by value, so the creation below does not depend on the section staying in place.
  const encounter_record copy = section->encounters[record];
  create_outdoor_group_near(copy, x, y);
}
void group(int16_t record) { group_at(record, g_party.outdoor_loc.x, g_party.outdoor_loc.y); }
void move_to(int32_t x, int32_t y) { place_party_outdoors(x, y, 0); }
void passage(int32_t x, int32_t y) { open_concealed_passage(x, y); }
void terrain(int32_t x, int32_t y, int16_t type) { set_terrain(0, x, y, type); }
void enter_town_at(int16_t town, int32_t x, int32_t y, int16_t entrance) {
  const location at{x, y};
  enter_town(town, entrance, 0, &at);
}
void hidden_group(int16_t group) { activate_hidden_group(group); }
void control_panel(int16_t town) {
  if (g_ui_state == kUiNone) open_notebook(kUiNone, control_panel_page(town), 0);
}
void mark_area() { g_party.last_special_rect = g_case.code; }
bool in_boat() { return g_party.boat_in_use > 0; }
// The revealed places are the towns and places shown on the outdoor map.
bool revealed(int16_t i) { return i >= 0 && i < kPartyTowns && g_party.town_visible[i] != 0; }
void teleport(int32_t x, int32_t y, bool sparkles) {
  teleport_party(x, y, g_party.cur_level, sparkles ? 1 : 0);
}
// The outdoor position and its sections are set before the town is entered, so the entry already
// runs with the new surroundings loaded.
void enter_town_at(int16_t town, int32_t x, int32_t y, int16_t entrance, int32_t outdoor_x,
                   int32_t outdoor_y) {
  g_party.outdoor_loc = {outdoor_x, outdoor_y};
  load_outdoor_sections(outdoor_x, outdoor_y);
  enter_town_at(town, x, y, entrance);
}

int16_t nature_lore() { return party_stat_total(kNatureLore); }
int16_t statistic(int16_t stat) { return party_stat_total(stat); }
int16_t mean_level() { return mean_party_level(); }
bool kethri() { return species_in_party(kKethri); }
bool saurk() { return species_in_party(kSaurk); }
bool kethri_or_saurk() { return kethri() || saurk(); }
// day_reached takes the override first. Both arguments are int16_t, so the compiler would not
// notice them being swapped.
bool day(int16_t day_number, int16_t override_event) {
  return day_reached(override_event, day_number);
}
int32_t party_coins() { return g_party.coins; }
int16_t party_reputation() { return g_party.reputation; }

// Hands out the live counter, so writing through it skips change_spec_item and its message. For a
// bad number the caller gets a shared dummy, reset to 0 on each such call so that an earlier stray
// write is not read back.
int16_t& special_item_count(int16_t item) {
  static int16_t nowhere = 0;
  if (item < 0 || item >= kSpecItems) {
    add_log_message("Error: Special item out of range.", kLogRefusal);
    nowhere = 0;
    return nowhere;
  }
  return g_party.spec_items[item];
}

// Each copy is a separate reward; a count of 0 or less gives nothing.
void give(int16_t item_type, int16_t times) {
  for (int16_t i = 0; i < times; ++i) reward_give(item_type);
}
void coins(int16_t amount) { change_coins(amount, 1); }
bool pay(int16_t amount) { return pay_coins(amount); }
void special_item(int16_t item, int16_t amount) { change_spec_item(item, amount); }
void reputation(int16_t amount) { change_reputation(amount); }
void xp(int16_t amount, int16_t level) { award_party_xp(amount, level, 1); }
void quest_received(int16_t quest) { toggle_quest(quest, 1); }
void quest_completed(int16_t quest) { toggle_quest(quest, 3); }

void status_to_members(int16_t status, int16_t amount, int16_t flag) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_ok(slot)) give_char_status(slot, status, amount, flag, 0);
}

// The requirement moves from last place to first for study_spell; all four are int16_t, so a wrong
// order would still compile.
void study(int16_t school, int16_t spell, int16_t level, int16_t requirement) {
  study_spell(requirement, school, spell, level);
}
void revive() { revive_party(3, 0, 1); }
void shop(int16_t shop, int16_t adjustment, const char* title, const char* description) {
  begin_shop_mode(g_ui_state, shop, adjustment, title, description);
}
void status_to_present_members(int16_t status, int16_t amount, int16_t flag) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_present(slot)) give_char_status(slot, status, amount, flag, 0);
}

// The frame keeps the group number after the removal, so later words in the same case still see
// it.
void remove_group() {
  if (g_case.group >= 0) remove_outdoor_group(g_case.group);
}

bool run_row(std::span<const door_row> rows) {
  for (const door_row& row : rows) {
    if (row.special != g_case.code) continue;
    enter_town_at(row.town, row.x, row.y, row.entrance);
    return true;
  }
  return false;
}

// Returns true for a matching row even when its day has not come: the answer says the code belongs
// to this table, not that a message was shown.
bool run_row(std::span<const notice_row> rows) {
  for (const notice_row& row : rows) {
    if (row.special != g_case.code) continue;
    if (day(row.day, row.override_event)) {
      // kThe is resolved separately for row and column. With frame row 204 and code 12, a row
      // leaving both at kThe uses SDF 204,12, while one naming only column 30 uses SDF 204,30.
      const int16_t flag_row = row.flag_row == kThe ? g_case.flag_row : row.flag_row;
      const int16_t flag_column = row.flag_column == kThe ? g_case.code : row.flag_column;
      message_once(row.first, row.count, flag(flag_row, flag_column));
    }
    return true;
  }
  return false;
}

// The find uses the case's own flag by default. Its answer is dropped, so true means a row
// existed, even if the player declined.
bool run_row(std::span<const find_row> rows) {
  for (const find_row& row : rows) {
    if (row.special != g_case.code) continue;
    find(row.first, row.count, {.item = row.item, .coins = row.coins});
    return true;
  }
  return false;
}

bool run_row(std::span<const way_row> rows) {
  for (const way_row& row : rows) {
    if (row.special != g_case.code) continue;
    enter_town_at(row.town, row.x, row.y, row.entrance, row.outdoor_x, row.outdoor_y);
    return true;
  }
  return false;
}

}  // namespace terms

KEEP_SESSION_STATE(terms::g_case);
