/*
 * Moves the story on by one turn: run_world_events calls the helpers in a fixed order, and they
 * test the game mode, the day, stored counters or a roll before they act. Progress is kept in
 * g_party, mostly in the byte table reached through sdf, while vehicles are in g_map_objects and
 * statuses in g_chars. Steps can share a byte: open_chapters and fade_blessing both lower column
 * 28 of the countdown row.
 */
#include "encounters/world_events.h"

#include <algorithm>

#include "encounters/encounter_helpers.h"
#include "encounters/party_actions.h"
#include "rules/combat_rounds.h"
#include "rules/statuses.h"
#include "script/text_libraries.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/choice_panel.h"
#include "ui/encounter_window.h"
#include "ui/message_log.h"
#include "world/calendar.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/town_setup.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kOwnSlots = 8;
constexpr int16_t kOkLabel = 1;
constexpr int16_t kPlotLibrary = 19;
constexpr int16_t kChapterLibrary = 22;
constexpr int16_t kHelpPages = 16;
constexpr int16_t kCountdownRow = 300;
constexpr int16_t kMirthRow = 301;
constexpr int16_t kVehicleType = 252;

// A vehicle that lies in a town; x 0 = no vehicle for this slot.
struct vehicle_home {
  int16_t x, y;
  int16_t not_ours;
  int16_t town;
};
// Indexed by vehicle slot, with positions in tiles. Slot 4 shows why x and not town marks an empty
// row: its town is 0, yet its home is (8, 48).
constexpr vehicle_home kVehicleHomes[kVehicleSlots] = {
    {0, 0, 0, 0},   {49, 27, 0, 44}, {54, 37, 1, 42}, {53, 28, 0, 49}, {8, 48, 1, 0},
    {52, 45, 0, 46}, {0, 0, 0, 0},   {0, 0, 0, 0},   {40, 40, 0, 97}, {32, 43, 0, 97},
    {60, 33, 0, 31}, {48, 56, 0, 36}, {47, 4, 0, 37},  {58, 4, 0, 37},  {0, 0, 0, 0},
    {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},   {0, 0, 0, 0},
};

// Chance 1 in n.
bool one_in(int16_t n) { return get_ran(1, 0, static_cast<int16_t>(n - 1)) == 0; }

// Returns a reference to a byte, so writes land in the party record and lowering a 0 gives 255;
// hence the tests before most decrements below.
uint8_t& sdf(int16_t row, int16_t column) { return g_party.sdf[row][column]; }

// Days count from 1: a game_time below kTicksPerDay divides to 0, and the result is 1.
int32_t today() { return static_cast<int32_t>(g_party.game_time / kTicksPerDay + 1); }
bool outdoors() { return g_game_mode == kModeOutdoors; }
bool in_town_mode() { return g_game_mode == kModeTown; }

bool carries(const char_record& ch, int16_t item_type) {
  return remove_char_item(false, const_cast<char_record&>(ch), item_type, false);
}

template <typename Act>
void each_present_member(int16_t slots, Act act) {
  for (int16_t slot = 0; slot < slots; ++slot)
    if (char_slot_ok(slot)) act(slot, g_chars[slot]);
}

void show_two_lines(const char* first, const char* second) {
  clear_encounter_dialog();
  set_encounter_dialog_text(first, 0);
  set_encounter_dialog_text(second, 1);
  set_encounter_dialog_button_text(0, kOkLabel);
  run_encounter_dialog(true);
}

void count_down_encounter_repeat() {
  if (g_party.encounter_repeat_countdown <= 0) return;
  if (--g_party.encounter_repeat_countdown == 0) g_party.last_encounter_number = -1;
}

void open_chapters() {
  // The roll is made for each column before its value is looked at. A running counter loses 1 in
  // about five turns.
  for (int16_t c = 0; c < kSdfCols; ++c)
    if (one_in(5) && sdf(kCountdownRow, c) > 0) --sdf(kCountdownRow, c);
  if (sdf(307, 3) > 0 || sdf(307, 5) > 0 || sdf(307, 8) > 0 || sdf(308, 0) > 0) sdf(308, 10) = 1;
  if (outdoors()) {
    if (today() >= 75 || sdf(307, 5) > 1 || sdf(307, 3) > 1 || sdf(43, 9) != 0) {
      // Setting 43,9 makes the test above hold on later outdoor turns too, so 43,8 stays 0 even if
      // the other causes lapse.
      sdf(43, 8) = 0;
      sdf(43, 9) = 1;
      g_party.town_visible[86] = 1;
    } else {
      sdf(43, 8) = 1;
    }
  }
  if ((today() >= 110 || sdf(307, 8) > 0 || sdf(307, 5) != 0) && sdf(308, 6) == 0) sdf(308, 6) = 1;
}

void run_invasion_countdown() {
  uint8_t& state = sdf(308, 5);
  uint8_t& counter = sdf(308, 11);
  if (state == 0) {
    // Zone 24 only delays the start. Once the state is 1, control goes straight on to the roll, so
    // the first step can come in the same call.
    if (today() < 160 || g_party.cur_zone == 24) return;
    state = 1;
    counter = 250;
  }
  // At one step in about 81 turns, the first message, at 247, comes after three steps or some 243
  // turns, and the ending, at 1, after 249 steps.
  if (state >= 3 || !one_in(81)) return;
  --counter;  // a byte: after 0 comes 255, and the messages come round again
  switch (counter) {
    case 247: show_special_text(kChapterLibrary, 65); break;
    case 242: show_special_text(kChapterLibrary, 66); break;
    case 237: show_special_text(kChapterLibrary, 67); break;
    case 190: show_special_text(kChapterLibrary, 69); break;
    case 120: show_special_text(kChapterLibrary, 70); break;
    case 70: show_special_text(kChapterLibrary, 71); break;
    case 230:
      if (!(in_town_mode() && g_party.cur_zone == 25)) show_special_text(kChapterLibrary, 68);
      break;
    case 1:
      // Being in zone 25 at this step skips the ending, and the count goes on.
      if (g_party.cur_zone == 25) break;
      show_two_lines(
          "From below you, in Quellan, your mind is bombarded with images, send to you mentally "
          "by the now triumphant Drav-Koth. A portal has been opened, and hordes of demons are "
          "flowing into Quellan. The portal to the surface has been destroyed.",
          "You cannot go help now. Nothing can be done. By the time Quellan can fight of the "
          "invasion, there will be little left. Maybe, someday, the few survivors will return "
          "to the surface. It will, however, be hard to take much satisfaction in it.");
      remove_whole_party();
      break;
    default: break;
  }
}

void run_nightmares() {
  if (sdf(52, 9) != 1 || g_party.game_time % 500 != 0 || !one_in(6)) return;
  if (outdoors()) {
    show_special_text(61, 25);
    return;
  }
  show_special_text(61, 24);
  struct { int16_t status, amount; } constexpr kHarm[] = {{7, 5}, {39, 5}, {38, 3}, {36, 3}};
  each_present_member(4, [&](int16_t slot, char_record&) {
    // Each harm rolls on its own: 25 of the 101 values from 0 to 100 hit, so a member may get none
    // or all four.
    for (const auto& h : kHarm)
      if (get_ran(1, 0, 100) < 25) give_char_status(slot, h.status, h.amount, 1, 0);
  });
}

void fade_blessing() {
  if (g_party.spec_items[62] <= 0) return;
  uint8_t& left = sdf(kCountdownRow, 28);
  // open_chapters has already had its 1 in 5 chance at this byte in the same call, so together
  // they lower it about 0.325 times a turn.
  if (one_in(8) && left > 0) --left;
  // The counter is not refilled here, so while it stays at 0 any further charges go one per call.
  if (left == 0) {
    add_log_message("One of your blessings fades away.", kLogNotice);
    change_spec_item(62, -1);
  }
}

void run_illness() {
  if (outdoors()) return;
  each_present_member(kOwnSlots, [](int16_t slot, char_record& ch) {
    if (!one_in(201) || !(carries(ch, 489) || carries(ch, 490))) return;
    // The flag is shared by the party, so a second carrier who falls ill gets the log line without
    // the box.
    if (sdf(190, 10) == 0) {
      sdf(190, 10) = 1;
      show_message_box(
          "You suddenly fall ill. You are doubled over with nausea. When you rise again and run "
          "your fingers through your hair, clumps of it fall out. This is worrying. You wonder "
          "what is causing this new illness, and you hope it doesn't continue.");
    }
    add_log_message("One of your characters suddenly falls ill for some reason!", kLogNotice);
    give_char_status(slot, kStatusAcid, 3, 1, 0);
  });
}

void run_curiosities() {
  // The five effects roll separately, so one member may set off several in a call.
  each_present_member(kOwnSlots, [](int16_t slot, char_record& ch) {
    if (!is_modal_screen_open() && one_in(301) && carries(ch, 550)) {
      char quip[kTextStringBytes];
      get_text_string(kPlotLibrary, static_cast<int16_t>(201 + get_ran(1, 0, 35)), quip);
      show_two_lines("The Quen Skull Says:", quip);
    }
    if (one_in(201) && carries(ch, 551)) {
      add_log_message("Your coin pouch grows a tiny bit heavier.", kLogNotice);
      ++g_party.coins;  // past the usual cap: the pouch does not know it
    }
    // give_char_item acts as well as tests, so it must stay last, after the roll and the carry
    // test.
    if (one_in(401) && carries(ch, 554) && give_char_item(new_item(192), ch)) {
      play_sound(static_cast<int16_t>(get_ran(1, 324, 325)), 255);
      add_log_message("You hear a crunching sound.", kLogNotice);
    }
    // Only floor 0 sprouts, and it becomes one of 50 to 59, so a square does not sprout again
    // unless its floor is set back to 0.
    if (one_in(41) && carries(ch, 556) && !outdoors() &&
        get_floor_at(ch.pos.tile_x, ch.pos.tile_y) == 0) {
      add_log_message("Some plants spontaneously sprout from the ground!", kLogNotice);
      set_floor(ch.pos.tile_x, ch.pos.tile_y, g_party.cur_level,
                static_cast<int16_t>(50 + get_ran(1, 0, 9)));
    }
    if (one_in(501) && carries(ch, 559) && !outdoors()) {
      add_log_message("Some dust leaks from the strange pouch. You feel woozy.", kLogNotice);
      give_char_status(slot, get_ran(1, 0, 5), 8, 1, 0);
    }
  });
}

void drop_waiting_rewards() {
  if (!in_town_mode()) return;
  for (int16_t* reward : {&g_party.pending_reward_1, &g_party.pending_rewards_23[0],
                          &g_party.pending_rewards_23[1]}) {
    if (*reward <= 0) continue;
    // A reward that finds no leader to stand by, or no room on the floor, keeps waiting.
    const int16_t leader = first_active_pc();
    if (leader < 0 ||
        !put_item_on_spot(*reward, g_party.cur_level, g_chars[leader].pos.x, g_chars[leader].pos.y))
      continue;
    add_log_message("A reward item you couldn't carry earlier is now at your feet.", kLogRefusal);
    *reward = 0;
  }
}

void restore_town_vehicles() {
  if (!in_town_mode()) return;
  for (int16_t slot = 1; slot < kVehicleSlots; ++slot) {
    map_object_record& obj = g_map_objects[slot];
    const vehicle_home& home = kVehicleHomes[slot];
    // A vehicle that exists is left where it stands. Its home need not be the present town, since
    // the town is recorded on the object below.
    if (obj.id < kNoObjectId || home.x == 0) continue;
    // Tiles become map units of 256 each: slot 1 at (49, 27) is created at (12544, 6912).
    if (!create_object(obj, 0, "", 0, kVehicleType, static_cast<uint16_t>(kFirstVehicleTag + slot),
                       nullptr, home.x * 256, home.y * 256))
      continue;
    obj.outdoors = 0;
    obj.ownership = home.not_ours;
    obj.town = home.town;
  }
}

// The mirthwort habit: its periods pass with the turns; a pending withdrawal strikes in a fight.
void run_mirthwort() {
  // Read before the period step, so a withdrawal that falls due in this call cannot strike until a
  // later one.
  const bool withdrawal_pending = sdf(kMirthRow, 4) > 0;
  uint8_t& turns = sdf(kMirthRow, 2);
  turns = static_cast<uint8_t>(std::min(turns + 1, 255));
  if (turns == 250) {
    sdf(kMirthRow, 3) = static_cast<uint8_t>(std::min(sdf(kMirthRow, 3) + 1, 255));
    turns = 0;
    // Column 5 is a delay counted in periods. With column 5 at 2 and column 1 at 3, two periods
    // use up the delay, and the third makes a withdrawal pending and leaves column 1 at 2. While
    // one is pending column 1 does not fall, and at 1 this branch stops.
    if (sdf(kMirthRow, 1) > 1) {
      if (sdf(kMirthRow, 5) != 0) {
        --sdf(kMirthRow, 5);
      } else if (sdf(kMirthRow, 4) == 0) {
        sdf(kMirthRow, 4) = 1;
        --sdf(kMirthRow, 1);
      }
    }
  }
  if (withdrawal_pending && is_combat() && one_in(3) && hostile_in_sight()) {
    const bool first = sdf(kMirthRow, 6) == 0;
    sdf(kMirthRow, 4) = 0;
    sdf(kMirthRow, 6) = 1;
    add_log_message("You are struck by mirthwort withdrawal symptoms! Your stomach cramps up",
                    kLogDebug);
    add_log_message("  and your strength seems to flow out of you.", kLogDebug);
    each_present_member(kOwnSlots, [](int16_t slot, char_record& ch) {
      for (int16_t status : {0, 2, 4}) {
        // Wiping a positive value first makes the -7 start from 0 at most, so a +5 cannot cushion
        // it.
        if (ch.statuses[status] > 0) ch.statuses[status] = 0;
        give_char_status(slot, status, -7, 1, 1);
      }
    });
    // Column 6 is already set, so if another screen blocks this page it is not offered at a later
    // strike; the page below waits instead, setting its flag only when it can open.
    if (first && (!is_modal_screen_open() || g_ui_state == kUiChoice))
      open_choice_panel(kHelpPages, 4);
  }
  if (sdf(kMirthRow, 7) == 0 && sdf(kMirthRow, 0) > 0 && !is_modal_screen_open()) {
    sdf(kMirthRow, 7) = 1;
    open_choice_panel(kHelpPages, 3);
  }
}

}  // namespace

void run_world_events() {
  check_medals();
  count_down_encounter_repeat();
  open_chapters();
  run_invasion_countdown();
  run_nightmares();
  if (g_party.spec_items[17] > 0) g_party.town_visible[78] = 1;
  fade_blessing();
  run_illness();
  // This count comes to rest at 1, not 0.
  if (sdf(148, 8) > 1 && one_in(11)) --sdf(148, 8);
  run_curiosities();
  drop_waiting_rewards();
  restore_town_vehicles();
  run_mirthwort();
  if (get_holiday() == 0 && g_party.game_time % 10 == 0 && one_in(201)) show_vision();
}
