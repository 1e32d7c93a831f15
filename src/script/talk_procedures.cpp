// The procedures that talk to the player: message-log lines, captions and text bubbles,
// conversations and their answers, cutscene lines, the view, the modal screens and the
// hard-coded story events. The ones that open a screen or a conversation end the calling state,
// so the script goes on in a later run.
#include <cstdio>
#include <cstring>

#include "encounters/diary.h"
#include "encounters/encounter_helpers.h"
#include "encounters/energy_beams.h"
#include "encounters/specials.h"
#include "encounters/spell_study.h"
#include "encounters/story_events.h"
#include "rules/ability_engine.h"
#include "rules/char_placement.h"
#include "rules/combat_start.h"
#include "rules/player_orders.h"
#include "rules/threat_memory.h"
#include "script/dialogue.h"
#include "script/procedures.h"
#include "script/script_hosts.h"
#include "script/script_object.h"
#include "shell/camera.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/notebook.h"
#include "ui/screen_overlays.h"
#include "ui/encounter_window.h"
#include "ui/inventory_screen.h"
#include "ui/screens.h"
#include "ui/talk_window.h"
#include "ui/title_screen.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/sight.h"
#include "world/utilities.h"
#include "world/zones.h"

namespace {

// ---- Log lines ----

void log_formatted(int16_t kind, const char* format, int16_t a, int16_t b) {
  // snprintf cuts a line that is too long and still terminates it. A format with a single %d
  // ignores b.
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, format, a, b);
  add_log_message(line, kind);
}

// A handler's result tells whether the calling state ends: false lets the script go on with its
// next statement, true stops it there.
bool print_num(proc_call& call) {
  log_formatted(kLogDebug, "Debug Value: %d", call.a[0], 0);
  return false;
}

// The logging helper takes four numbers; the script gives three and the last is filled with 0.
bool print_three_nums(proc_call& call) {
  print_nums(call.a[0], call.a[1], call.a[2], 0);
  return false;
}

bool print_str(proc_call& call) {
  add_log_message(procedure_text(call, 0), kLogOrdinary);
  return false;
}

// The second argument is the log kind, handed on as the script gives it.
bool print_str_color(proc_call& call) {
  add_log_message(procedure_text(call, 0), call.a[1]);
  return false;
}

// Reads the location left in argument place 0 instead of the numbers in call.a.
bool print_loc(proc_call&) {
  const location loc = procedure_location(0);
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "Debug location: %d %d", static_cast<int>(loc.x),
                static_cast<int>(loc.y));
  add_log_message(line, kLogDebug);
  return false;
}

// Joins text, number and text from arguments 0, 1 and 2: "Found ", 5 and " coins" give "Found 5
// coins". The colour variant takes its log kind from argument 3.
void print_big(proc_call& call, int16_t kind) {
  char line[kLogLineBytes];
  std::snprintf(line, sizeof line, "%s%d%s", procedure_text(call, 0), call.a[1],
                procedure_text(call, 2));
  add_log_message(line, kind);
}

bool print_big_str(proc_call& call) {
  print_big(call, kLogOrdinary);
  return false;
}

bool print_big_str_color(proc_call& call) {
  print_big(call, call.a[3]);
  return false;
}

// Only when the owner stands near the party and someone in it sees the owner.
bool player_see_text(proc_call& call) {
  // The distance is measured to the centre of the owner's box, 2048 itself included. The sight
  // test runs only for owners near enough, and an owner without a position prints nothing.
  constexpr int32_t kHearing = 2048;
  const pos_record* pos = owner_pos(call);
  if (pos == nullptr) return false;
  const world_rect& box = pos->box;
  const int32_t centre_x = (box.left + box.right) / 2;
  const int32_t centre_y = (box.top + box.bottom) / 2;
  if (party_dist(centre_x, centre_y) <= kHearing && any_pc_sees_rect(box, false))
    add_log_message(procedure_text(call, 0), kLogOrdinary);
  return false;
}

// ---- Conversations ----

// A creature script talks as its creature; other scripts as nobody.
bool start_talk(proc_call& call, int16_t no_exit) {
  // The extra byte and the zeroed array keep the name terminated even when the record's name field
  // is full. Name, slot and personality keep these defaults when the script is no creature script
  // or its owner is out of range.
  char name[sizeof(char_record::name) + 1] = "";
  int16_t slot = -1;
  int16_t personality = -1;
  const int16_t owner = call.script.owner;
  if (call.script.kind == kScriptCreature && owner >= 0 && owner < kCharSlots) {
    const char_record& ch = g_chars[owner];
    std::memcpy(name, ch.name, sizeof ch.name);
    slot = owner;
    personality = ch.personality;
  }
  begin_talk_mode(name, slot, personality, call.a[0], no_exit);
  return true;
}

bool begin_talk(proc_call& call) { return start_talk(call, 0); }
bool talk_no_exit(proc_call& call) { return start_talk(call, 1); }

// Nothing is closed here: the flag is raised and the calling state ends.
bool end_talk(proc_call&) {
  g_talk_ending = 1;
  return true;
}

bool set_dialogue_pic(proc_call& call) {
  set_encounter_dialog_picture(call.a[0]);
  return false;
}

// The answer lines 1..8 of the conversation a dialogue script runs.
bool change_choice(proc_call& call, void (*change)(int16_t)) {
  // Both answer handlers come through here and differ only in the function passed in. Scripts
  // count answers from 1 and the flags from 0, so answer 3 changes flag 2; 0 or 9 is reported as
  // an error.
  if (call.script.kind != kScriptDialogue) return dialogue_only_error(call);
  const int16_t choice = call.a[0];
  if (choice < 1 || choice > 8) return procedure_call_error(call);
  change(static_cast<int16_t>(choice - 1));
  return false;
}

bool add_string(proc_call& call) { return change_choice(call, set_talk_choice_flag); }
bool remove_string(proc_call& call) { return change_choice(call, clear_talk_choice_flag); }

bool clear_strings(proc_call& call) {
  if (call.script.kind != kScriptDialogue) return dialogue_only_error(call);
  clear_talk_flags();
  return false;
}

// ---- Captions, bubbles, cutscenes ----

// The caption belongs to the square of the party's lead.
void set_caption(proc_call& call, int16_t radius) {
  // With no character in the lead slot there is no square to attach the caption to, so nothing is
  // set.
  if (!char_slot_used(call.lead)) return;
  const pos_record& at = g_chars[call.lead].pos;
  set_terrain_string(radius, procedure_text(call, 0), at.tile_x, at.tile_y);
}

bool set_terrain_string_here(proc_call& call) {
  // The variant without a range uses this fixed radius; the other takes it from argument 1.
  constexpr int16_t kCaptionRadius = 200;
  set_caption(call, kCaptionRadius);
  return false;
}

bool set_terrain_string_range(proc_call& call) {
  set_caption(call, call.a[1]);
  return false;
}

bool create_text_bubble(proc_call& call) {
  constexpr int16_t kBubble = 1000;
  constexpr int16_t kBubbleLift = 30;
  // A dialogue or town script gets an error here, while a call during combat is silently ignored.
  if (in_dialogue_or_town_script(call)) return procedure_call_error(call);
  if (is_combat()) return false;
  const pos_record* pos = owner_pos(call);
  // The free effect is looked up before the old bubble is removed, so when none is free the owner
  // keeps the bubble it has.
  const int16_t e = first_free_effect();
  if (pos == nullptr || e < 0) return false;
  const int16_t who = owner_who(call);
  // Removing the owner's earlier bubble first keeps a second call from stacking another on top of
  // it.
  remove_text_bubble(who);
  create_sfx(e, kBubble, who, pos->x, pos->y, 0, procedure_text(call, 0), kBubbleLift, 0);
  return false;
}

bool toggle_cutscene(proc_call& call) {
  // The value is narrowed to one byte, so 256 would switch the mode off. The skip flag is cleared
  // on each call so that an earlier skip does not carry over.
  g_cutscene_mode = static_cast<uint8_t>(call.a[0]);
  g_cutscene_skip = 0;
  return false;
}

bool set_cutscene_line(proc_call& call) {
  // The script gives line, visibility, text in that order, so the text is argument 2.
  set_cutscene_text(procedure_text(call, 2), call.a[0]);
  set_cutscene_text_vis(call.a[0], call.a[1]);
  return false;
}

bool set_cutscene_line_vis(proc_call& call) {
  set_cutscene_text_vis(call.a[0], call.a[1]);
  return false;
}

// ---- View and timing ----

bool shift_view_to_char(proc_call& call) {
  // An invalid slot leaves the view where it is.
  if (char_slot_ok(call.character)) {
    const pos_record& at = g_chars[call.character].pos;
    center_view_on(at.x, at.y);
  }
  return false;
}

bool set_view_center(proc_call& call) {
  // Script squares are turned into map coordinates here, since the view is centred on a point and
  // not on a square.
  const location at = tile_centre(call.a[0], call.a[1]);
  center_view_on(at.x, at.y);
  return false;
}

// A negative wait would read as days: it waits nothing.
bool pause(proc_call& call) {
  // The sign is tested before the cast because -1 would become 4294967295 ms, about 49 days.
  if (call.a[0] > 0) wait_ms(static_cast<uint32_t>(call.a[0]));
  return false;
}

// ---- Screens ----

bool begin_shop(proc_call& call) {
  // The two texts come first in the script's call, the two numbers after them. The state ends
  // here, so statements behind this call do not run in this pass.
  begin_shop_mode(g_ui_state, call.a[2], call.a[3], procedure_text(call, 0),
                  procedure_text(call, 1));
  return true;
}

bool begin_sell(proc_call& call) {
  constexpr int16_t kSelling = 1;
  // Without a lead character no screen opens, yet the state ends all the same.
  if (char_slot_used(call.lead)) {
    const pos_record& at = g_chars[call.lead].pos;
    open_inventory_screen(kSelling, call.lead, kInventoryGroundMode, at.x, at.y);
  }
  return true;
}

// Boards open only over the map (outdoors, in a town or in combat) with no screen open.
bool board_may_open() {
  return world_view_has_focus();
}

bool start_job_board(proc_call& call) {
  // The state goes on whether or not the board opened.
  if (board_may_open()) open_notebook(g_ui_state, kNotebookJobBoardPage, call.a[0]);
  return false;
}

bool run_teleport(proc_call&) {
  // Actions are stopped before the portal page is tried, and also when it may not open. The state
  // ends in either case.
  for (int16_t slot = 0; slot < kCharSlots; ++slot)
    if (char_record_ok(g_chars[slot])) stop_char_action(slot);
  if (board_may_open()) open_notebook(g_ui_state, kNotebookPortalPage, 0);
  return true;
}

bool ok_dlog(proc_call& call) {
  constexpr int16_t kOkButton = 1001;
  show_special_dialog(nullptr, call.a[0], call.a[1], kOkButton, 0, 0, -1);
  return false;
}

bool show_hint(proc_call& call) {
  assert_hint(nullptr, call.a[0], false);
  return false;
}

// ---- Story and hard-coded events ----

bool run_special_here(proc_call& call) {
  // The message names the cause for the player's log, then the call is reported as a script error.
  // In the other modes the special is looked up by the current zone and the script's number.
  if (g_game_mode == kModeOutdoors) {
    add_log_message("Error: run_special called outdoors.", kLogRefusal);
    return procedure_call_error(call);
  }
  run_special(g_party.cur_zone, call.a[0]);
  return true;
}

bool run_hardcoded_event(proc_call& call) {
  run_hardcode(call.a[0]);
  return false;
}

bool telep_to_ft_quel(proc_call&) {
  play_sound(189, 255);
  // The outdoor position is changed before the town is entered. Entering a town can free the
  // scripts, the running one included, so the handler touches nothing of the call afterwards.
  g_party.outdoor_loc = {324, 279};
  const location square{30, 41};
  enter_town(3, 0, 0, &square);
  return true;
}

// Day 1 covers times 0 to 4999, so a game time of 12000 gives 12000 / 5000 + 1 = 3.
int16_t today() { return static_cast<int16_t>(g_party.game_time / 5000 + 1); }

// The four beam squares of the puzzle: each powered one sets its flag (64, 20..23) and counts
// in flag (64, 7); all four set flag (64, 9).
void check_energy_beams() {
  constexpr location kBeamSquares[4] = {{27, 29}, {40, 27}, {39, 38}, {30, 38}};
  constexpr int16_t kRow = 64;
  // All six flags are cleared first, so a beam that has lost its power leaves no old flag behind.
  // With squares 0 and 2 powered, flags 20 and 22 become 1, flag 7 becomes 2 and flag 9 stays 0.
  for (int16_t column : {7, 9, 20, 21, 22, 23}) store_sdf(kRow, column, 0);
  int16_t powered = 0;
  for (int16_t i = 0; i < 4; ++i) {
    const location& at = kBeamSquares[i];
    if (g_energy_beam_maps[1][town_square_index(at.x, at.y)] == 0) continue;
    store_sdf(kRow, static_cast<int16_t>(20 + i), 1);
    ++powered;
  }
  store_sdf(kRow, 7, static_cast<uint8_t>(powered));
  if (powered == 4) store_sdf(kRow, 9, 1);
}

// The ending: the party stands before the throne and the view turns to it.
void play_ending() {
  // Medals add up with the counter: 3 gives medals 16 and 17, 4 or more gives 18 as well, and
  // below 2 gives none.
  for (int16_t level = 2; level <= 4; ++level)
    if (g_party.medal_counter >= level) award_medal(static_cast<int16_t>(14 + level));
  // Combat is ended and the level changed before anyone is placed, so that neither step comes
  // after the party has been lined up.
  end_combat(false);
  store_sdf(38, 26, 1);
  change_level(30, 27, 0);
  constexpr location kPlaces[4] = {{36, 32}, {36, 33}, {36, 31}, {36, 34}};
  for (int16_t slot = 0; slot < 4; ++slot) {
    char_record& pc = g_chars[slot];
    // Empty slots and members with health below 0 are not moved; a member at exactly 0 still is.
    // Each slot has its own fixed place, so a skipped one leaves a gap.
    if (pc.creature_type < 0 || pc.health < 0) continue;
    relocate_char(slot, kPlaces[slot].x, kPlaces[slot].y, 0);
  }
  // This runs over all four slots, including those skipped above.
  for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].facing = 5;
  const location centre = tile_centre(38, 32);
  center_view_on(centre.x, centre.y);
  g_visibility_center.x = 10000;
  update_visibility();
}

// The town is a direct index into the party record, so it must be a valid town number; the callers
// here pass constants.
void set_town_visible(int16_t town, uint8_t value) { g_party.town_visible[town] = value; }

bool run_game_hardcode(proc_call& call) {
  const int16_t n = call.a[0];
  // Numbers from 1000 up are medals: 1003 awards medal 3. Below that, a number without a case does
  // nothing and is not reported.
  if (n >= 1000) {
    award_medal(static_cast<int16_t>(n - 1000));
    return false;
  }
  switch (n) {
    case 1:
      run_leader_hardcoded_abil();
      break;
    case 2:
      // The cutscene mode and its flag are reset before the level changes, so the party does not
      // arrive with the cutscene still on.
      g_cutscene_mode = 0;
      store_sdf(21, 9, 0);
      change_level(62, 5, 0);
      break;
    case 3:
      set_town_visible(70, 1);
      break;
    case 4:
      // The event's day is stored in slot 0 as today's number, and towns 22 and 23 are marked as
      // changed together with it. Case 10 does the same kind of bookkeeping in slot 3, without
      // marking towns.
      add_diary_entry(6);
      g_party.event_day_override[0] = today();
      g_party.town_changed[22] = 1;
      g_party.town_changed[23] = 1;
      award_medal(1);
      break;
    case 5:
      add_diary_entry(26);
      break;
    case 6:
      set_town_visible(26, 1);
      break;
    case 7:
      set_town_visible(76, 1);
      break;
    case 8:
      // The one case that hides a town; the others that touch this table pass 1.
      set_town_visible(56, 0);
      break;
    case 9:
      set_town_visible(32, 1);
      break;
    case 10:
      add_diary_entry(13);
      g_party.event_day_override[3] = today();
      award_medal(6);
      break;
    case 11:
      study_spell(1, 24, 2, 0);
      break;
    case 12:
      check_energy_beams();
      break;
    case 13:
      // Returning to the title frees the scripts while this one is running. Its object is then
      // only marked as dropped, and its state ends after this procedure although false is returned
      // below.
      return_to_title();
      break;
    case 14:
      play_ending();
      break;
    default:
      break;
  }
  return false;
}

// Ties the names used in scripts to their handlers. Some handlers have a second, short name, such
// as "as" for "add_string", and a name may differ from its handler's, as "end" does. A new handler
// needs a line here to be reached.
constexpr proc_binding kBindings[] = {
    {"print_num", print_num},
    {"print_nums", print_three_nums},
    {"print_str", print_str},
    {"print_str_color", print_str_color},
    {"print_loc", print_loc},
    {"print_big_str", print_big_str},
    {"print_big_str_color", print_big_str_color},
    {"player_see_text", player_see_text},
    {"begin_talk_mode", begin_talk},
    {"talk_no_exit", talk_no_exit},
    {"end", end_talk},
    {"set_dialogue_pic", set_dialogue_pic},
    {"add_string", add_string},
    {"as", add_string},
    {"remove_string", remove_string},
    {"rs", remove_string},
    {"clear_strings", clear_strings},
    {"cs", clear_strings},
    {"set_terrain_string", set_terrain_string_here},
    {"set_terrain_string_range", set_terrain_string_range},
    {"create_text_bubble", create_text_bubble},
    {"toggle_cutscene", toggle_cutscene},
    {"set_cutscene_text", set_cutscene_line},
    {"set_cutscene_text_vis", set_cutscene_line_vis},
    {"shift_view_to_char", shift_view_to_char},
    {"set_view_center", set_view_center},
    {"pause", pause},
    {"begin_shop_mode", begin_shop},
    {"begin_sell_mode", begin_sell},
    {"start_job_board", start_job_board},
    {"run_teleport", run_teleport},
    {"ok_dlog", ok_dlog},
    {"assert_hint", show_hint},
    {"run_special", run_special_here},
    {"run_hardcode", run_hardcoded_event},
    {"run_game_hardcode", run_game_hardcode},
    {"telep_to_ft_quel", telep_to_ft_quel},
};

// Being constexpr, the binding is worked out while compiling, not at start-up.
constexpr proc_handlers kHandlers = bind_procedures('T', kBindings);

}  // namespace

// The handlers are local to this unit, so calls from elsewhere come in through here.
bool run_talk_procedure(proc_call& call) { return run_bound_procedure(kHandlers, call); }
