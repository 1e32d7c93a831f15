/*
 * Matches a typed line against a chain of command words and carries out the first that fits. Short
 * commands act right in the chain, longer ones have a helper, and the helpers that change the
 * whole party go through for_each_member. The work is done on shared game state: the live party
 * records, the flags written by store_sdf, a few debug switches and the map objects. Nothing is
 * returned, so log messages are how most commands answer, and text that fits no command falls out
 * of the chain without effect.
 */
#include "ui/typed_commands.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "rules/statuses.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/message_log.h"
#include "ui/same_string.h"
#include "ui/screens.h"
#include "ui/training_screen.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/zones.h"

uint8_t g_show_all_creatures = 0;

namespace {

// strncmp stops at the end of the shorter string, so text shorter than the prefix fails: "sd"
// differs from "sdf" at the third character. Whatever follows the prefix is ignored.
bool begins_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Every party slot 0..7 holding a usable character.
template <typename F>
void for_each_member(F f) {
  // f gets the live record by reference, so what heal_party and restore_energy write takes effect
  // at once.
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (char_slot_ok(slot)) f(slot, g_chars[slot]);
}

void set_flag_command(const char* text) {
  int row = -1, column = -1, value = 0;
  // text + 4 skips "sdf" and one separator, and the length test keeps that pointer inside the
  // string when just "sdf" was typed. Numbers that are not given keep their defaults, so "sdf 42
  // 14" stores 0.
  if (std::strlen(text) >= 4) std::sscanf(text + 4, "%d %d %d", &row, &column, &value);
  // The cast keeps the low byte of the value: 300 is stored as 44.
  store_sdf(static_cast<int16_t>(row), static_cast<int16_t>(column), static_cast<uint8_t>(value));
}

void get_flag_command(const char* text) {
  int row = -1, column = -1;
  // The blank in the format also matches no space at all, so "gsdf42 14" reads the same flag as
  // "gsdf 42 14".
  std::sscanf(text, "gsdf %d %d", &row, &column);
  const int16_t value = get_sdf(static_cast<int16_t>(row), static_cast<int16_t>(column));
  add_log_message_num_kind("Current value of sdf:", "", "", "", value, ".", kLogRefusal);
}

void character_editor() {
  if (g_settings.char_editing != 0) {
    // Passing the current g_ui_state as the return state brings the player back to where the
    // command was typed.
    open_training_screen(kTrainingEditor, g_ui_state, g_active_char);
    return;
  }
  add_log_message(
      "Character Editor: The Character Editor has not been activated yet. To turn it",
      kLogRefusal);
  add_log_message("  on, return to the game title screen and select Character Editor.",
                  kLogRefusal);
}

void heal_party() {
  add_log_message("Mystical energy heals you.", kLogRefusal);
  for_each_member([](int16_t slot, char_record& ch) {
    // Added in 32 bits and limited before narrowing. Health 30 of 75 gives 430 and then 75; health
    // already above the maximum, say 90 of 75, comes down to 75.
    const int32_t health = ch.health + 400;
    ch.health = static_cast<int16_t>(health < ch.max_health ? health : ch.max_health);
    cure_char(slot, 200, 0, kCureHostile);
    cure_char(slot, 200, 0, kCureMental);
  });
}

void shield_party() {
  add_log_message("A shield of mystical energy surrounds you.", kLogRefusal);
  for_each_member([](int16_t slot, char_record&) {
    for (int16_t status : {0, 2, 4, 20, 21}) give_char_status(slot, status, 20, 1, 0);
  });
}

void free_minds() {
  add_log_message("A cloud of mystical energy frees your mind.", kLogRefusal);
  for_each_member([](int16_t slot, char_record&) {
    cure_char(slot, 200, 0, kCureMental);
    give_char_status(slot, kStatusDeathCurse, -100, 1, 0);
  });
}

void restore_energy() {
  add_log_message("Mystical energy restores your power.", kLogRefusal);
  for_each_member([](int16_t, char_record& ch) {
    int32_t energy = ch.energy + 500;
    // The maximum is applied first and the floor of 0 last, so the result cannot be negative.
    // Energy 10 of 40 gives 510 and then 40; -600 gives -100 and then 0.
    if (energy > ch.max_energy) energy = ch.max_energy;
    ch.energy = static_cast<int16_t>(energy < 0 ? 0 : energy);
  });
}

void back_to_start_town() {
  // Tested before anything changes, so a refusal leaves maps and position as they were.
  if (g_party.boat_in_use > 0) {
    add_log_message("You can't do this when you're in a boat.", kLogNotice);
    return;
  }
  clear_sight_maps();
  // The sections and outdoor_loc must use the same coordinates, or the party's recorded position
  // would not belong to the sections loaded.
  load_outdoor_sections(kFallbackOutdoorX, kFallbackOutdoorY);
  g_party.outdoor_loc = {kFallbackOutdoorX, kFallbackOutdoorY};
  enter_town(kFallbackTown, 3, 0);
}

// X and Y come from the leader's own position, but the section comes from the party's outdoor_loc,
// divided by kSectionSize with the remainder dropped. With no active member the report ends after
// its heading.
void report_location() {
  add_log_message("Your lead character's current location is:", kLogDebug);
  const int16_t leader = first_active_pc();
  if (leader < 0) return;
  const char_record& ch = g_chars[leader];
  char line[kLogLineBytes];
  if (g_game_mode == kModeOutdoors)
    std::snprintf(line, sizeof line, "  X = %d, Y = %d (Section X = %d, Y = %d)", ch.pos.tile_x,
                  ch.pos.tile_y, g_party.outdoor_loc.x / kSectionSize,
                  g_party.outdoor_loc.y / kSectionSize);
  else
    std::snprintf(line, sizeof line, "  X = %d, Y = %d (Town = %d)", ch.pos.tile_x,
                  ch.pos.tile_y, g_party.cur_zone);
  add_log_message(line, kLogDebug);
}

void give_leader_item() {
  constexpr int16_t kItemType = 284;
  const int16_t leader = first_active_pc();
  if (leader < 0) return;
  item_record item{};
  reset_item(item);
  item.item_type = kItemType;
  // The amount is read from the definition of the same item type, so changing kItemType brings the
  // matching charges along.
  item.amount = g_item_defs[kItemType].charges;
  give_char_item(item, g_chars[leader]);
}

void reset_boats() {
  // Zones from kFirstBattleZone up are refused like the outdoors, with the same message.
  if (g_game_mode == kModeOutdoors || g_party.cur_zone >= kFirstBattleZone) {
    add_log_message("Reset Boats: You can't use this cheat when outdoors.", kLogNotice);
    return;
  }
  add_log_message("All of the boats have been restored to their starting positions.", kLogNotice);
  // The word quoted here has to match the one run_typed_command compares with for
  // back_to_start_town.
  add_log_message("If you are now trapped, use the 'miretundolv' cheat.", kLogNotice);
  // Starts at 1, so slot 0 is left alone. In the other slots just the type and the id change.
  for (int16_t slot = 1; slot < kVehicleSlots; ++slot) {
    g_map_objects[slot].object_type = -1;
    g_map_objects[slot].id = 61000;
  }
  store_sdf(42, 14, 0);
}

}  // namespace

void run_typed_command(const char* text) {
  if (text == nullptr) return;
  // The two flag commands are matched by their beginning because numbers follow; the others must
  // equal the whole text. A new command whose word starts with "sdf" or "gsdf" has to be tested
  // before these two, or they would take it.
  if (begins_with(text, "sdf")) {
    set_flag_command(text);
  } else if (begins_with(text, "gsdf")) {
    get_flag_command(text);
  } else if (same_string(text, "reportsound")) {
    g_report_sound = g_report_sound ? 0 : 1;
    add_log_message("Debug: report_sound has been toggled..", kLogRefusal);
  } else if (same_string(text, "fps")) {
    g_show_fps = g_show_fps ? 0 : 1;
    // Chosen after the switch, so the text names the new state.
    add_log_message(g_show_fps ? "FPS Meter: On." : "FPS Meter: Off.", kLogRefusal);
  } else if (same_string(text, "flinde")) {
    character_editor();
  } else if (same_string(text, "frobnitzmalk")) {
    heal_party();
  } else if (same_string(text, "zentrapol")) {
    shield_party();
  } else if (same_string(text, "glasborink")) {
    free_minds();
  } else if (same_string(text, "voskelarp")) {
    restore_energy();
  } else if (same_string(text, "miretundolv")) {
    back_to_start_town();
  } else if (same_string(text, "yoskafrelm")) {
    add_log_message("You gain experience!", kLogNotice);
    award_party_xp(200, 25, 1);
  } else if (same_string(text, "drenvik")) {
    add_log_message("You gain cash!", kLogNotice);
    change_coins(500, 1);
  } else if (same_string(text, "pirosundekla")) {
    add_log_message("The Tower of Adepts disaster timer has been reset.", kLogNotice);
    store_sdf(308, 11, 250);
  } else if (same_string(text, "quombarilesto")) {
    add_log_message("Angry people are now less angry.", kLogNotice);
    add_log_message("If you are in an angry town, leave and reenter for this to take effect.",
                    kLogNotice);
    store_sdf(4, 4, 0);
    store_sdf(104, 9, 0);
    store_sdf(260, 11, 0);
    store_sdf(260, 12, 0);
  } else if (same_string(text, "location")) {
    report_location();
  } else if (same_string(text, "tralomepix")) {
    give_leader_item();
  } else if (same_string(text, "brankolut")) {
    // Sets a fixed value instead of toggling, so repeating the word changes nothing; velquistarona
    // turns it off.
    g_show_all_creatures = 1;
  } else if (same_string(text, "velquistarona")) {
    g_show_all_creatures = 0;
  } else if (same_string(text, "kumiplendo")) {
    reset_boats();
  }
}

KEEP_SESSION_STATE(g_show_all_creatures);
