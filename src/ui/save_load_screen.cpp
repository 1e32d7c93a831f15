// The save and load screens and the loading of a saved game into the running game.
#include "ui/save_load_screen.h"

#include <cstdio>
#include <cstring>

#include "encounters/energy_beams.h"
#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "script/script_hosts.h"
#include "script/text_libraries.h"
#include "shell/camera.h"
#include "shell/drawing.h"
#include "shell/frame_loop.h"
#include "shell/game_ticks.h"
#include "shell/key_commands.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "shell/sprite_cache.h"
#include "shell/startup.h"
#include "ui/confirm_dialog.h"
#include "ui/hint_callouts.h"
#include "ui/loading_screen.h"
#include "ui/message_log.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/screen_layout.h"
#include "ui/screen_overlays.h"
#include "ui/text_draw.h"
#include "ui/text_field.h"
#include "ui/title_screen.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_memory.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/saved_games.h"
#include "world/scenario_records.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

int16_t g_save_slot = -1;
char g_save_name[kSaveNameBytes] = "";
text_field_record g_save_name_field{};
// Owned here: make_thumbnail_picture deletes the old picture before building the next, and leaves
// null when the pixels can't be loaded.
kit::KGraphic* g_save_thumbnail_picture = nullptr;

namespace {

// The rectangles run top, left, bottom, right and are relative to the screen's window, so drawing
// adds the window's origin and clicks arrive already reduced by it.
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kThumbnailRect = {65, 409, 193, 580};
constexpr screen_rect kThumbnailSource = {0, 0, kThumbnailHeight, kThumbnailWidth};
constexpr screen_rect kOkRect = {567, 633, 613, 679};
constexpr screen_rect kCancelRect = {567, 587, 613, 633};
constexpr int16_t kClickCode = -1;
constexpr int16_t kOkCode = 100;
constexpr int16_t kCancelCode = 101;
constexpr int16_t kLastPickableSaveSlot = 17;  // the quicksave and autosave slots are not clicked
constexpr int16_t kSaveHintTopic = 7;
constexpr int16_t kHintLibrary = 9;
constexpr int16_t kHintTexts = 49;
constexpr int16_t kButtonSound = 16;
constexpr uint32_t kLoadedPause = 2000;  // ms the loading screen stays after a load
constexpr int16_t kLevelReminderBelow = 4;

// The range check lets callers pass g_save_slot while it is -1. Null means either no valid slot or
// an empty one, and callers treat both alike.
const save_header_record* slot_header(int16_t slot) {
  return slot >= 0 && slot < kSaveSlots ? g_save_slot_headers[slot] : nullptr;
}

// The header the screen shows: the game to be saved, or the selected slot's save.
const save_header_record* shown_header() {
  return g_ui_state == kUiSave ? &g_save_header : slot_header(g_save_slot);
}

// The name line (0) and the three information lines (1..3).
const screen_rect& info_line(int i) { return g_save_info_rects[i]; }

// The two boxes overlap without matching: the lower one is set 7 pixels further right, so a click
// just past the upper box's right edge still hits the slot.
bool on_slot(int16_t slot, int16_t x, int16_t y) {
  return point_in_rect(x, y, g_save_slot_rects[slot]) || point_in_rect(x, y, g_save_name_rects[slot]);
}

// Loading starts on the first used slot, saving on the first empty one. With no used slot a load
// keeps -1, so OK merely closes the screen; with no empty slot a save falls back to slot 0.
void preselect(int16_t mode) {
  g_save_slot = -1;
  for (int16_t slot = 0; slot < kSaveSlots && g_save_slot < 0; ++slot) {
    const bool used = g_save_slot_headers[slot] != nullptr;
    if (mode == kSaveScreenLoad ? used : !used) g_save_slot = slot;
  }
  if (mode == kSaveScreenSave && g_save_slot < 0) g_save_slot = 0;
  // A save needs no picture here, since open_save_load_screen has already built it from the header
  // of the game in play.
  if (mode == kSaveScreenLoad && g_save_slot >= 0) make_thumbnail_picture(*g_save_slot_headers[g_save_slot]);
}

// OK ends in one of four ways: the overwrite question, a save, a load, or a plain close when there
// is no usable slot. The slot is copied first because closing and loading both come before its
// last use.
void press_ok() {
  play_sound(kButtonSound, 255);
  const int16_t slot = g_save_slot;
  if (g_ui_state == kUiSave && slot >= 0 && slot < kSaveSlots) {
    // An empty name field saves under the fixed name.
    const char* typed = g_save_name_field.length > 0 ? g_save_name_field.text : "Saved Game";
    std::strncpy(g_save_name, typed, sizeof g_save_name - 1);
    // strncpy writes no end mark when the text fills the 39 bytes allowed, so the last byte is set
    // by hand.
    g_save_name[sizeof g_save_name - 1] = 0;
    mark_hint_done(kSaveHintTopic);
    // An occupied slot asks before it is overwritten. When saving before quitting the question is
    // left out, because close_save_load_screen would end the program before the dialog could open.
    if (g_save_slot_headers[slot] != nullptr && !g_quit_after_save) {
      // Closing first sets the UI state to kUiNone, and that is the state handed to the dialog on
      // the next line.
      close_save_load_screen();
      open_confirm_dialog(g_ui_state, kConfirmOverwriteSave, 0);
    } else {
      // A save before quitting that failed keeps the game going: the log says why, and the
      // player can save elsewhere.
      if (!save_game(slot, g_save_name)) g_quit_after_save = 0;
      close_save_load_screen();
    }
  } else if (g_ui_state == kUiLoad && slot_header(slot) != nullptr) {
    // The screen is gone before the load starts, so a refused load leaves the player at kUiNone
    // rather than on this screen.
    close_save_load_screen();
    load_game_from_slot(slot);
  } else {
    close_save_load_screen();
  }
}

void pick_slot(int16_t x, int16_t y) {
  const bool saving = g_ui_state == kUiSave;
  // Loading may pick any of the slots, saving stops at 17. The loop bound is inclusive, hence the
  // minus one.
  const int16_t last = saving ? kLastPickableSaveSlot : static_cast<int16_t>(kSaveSlots - 1);
  for (int16_t slot = 0; slot <= last; ++slot) {
    if (!on_slot(slot, x, y)) continue;
    const save_header_record* header = g_save_slot_headers[slot];
    // An empty slot is passed over without sound while loading. This also keeps the dereference of
    // the header below valid.
    if (!saving && header == nullptr) continue;
    play_sound(kButtonSound, 255);
    g_save_slot = slot;
    // Saving over an old game offers its name for editing and leaves the thumbnail alone, which
    // goes on showing the game in play. Loading swaps the thumbnail instead.
    if (saving)
      set_text_field(g_save_name_field, header != nullptr ? header->name : "");
    else
      make_thumbnail_picture(*header);
    return;
  }
}

// The date of a header as "month/day/year, hour:minute" with two-digit minutes.
void draw_header_details(const save_header_record& header, bool loading, screen_rect origin) {
  char line[kTextBufferBytes];
  if (loading)
    draw_text_in_rect_at(header.name, kTextOneLine, 24, 3, 2, 1, origin_of(origin), info_line(0));
  const int first = loading ? 1 : 2;
  std::snprintf(line, sizeof line, "  %s", header.place);
  draw_text_in_rect_at(line, kTextOneLine, 18, 3, 2, 1, origin_of(origin), info_line(first));
  // The format with the extra 0 pads minutes below 10: hour 14, minute 5 gives "14:05", while
  // minute 25 takes the other format and gives "14:25".
  std::snprintf(line, sizeof line, header.minute < 10 ? "  %d/%d/%d, %d:0%d" : "  %d/%d/%d, %d:%d",
                header.month, header.day, header.year, header.hour, header.minute);
  draw_text_in_rect_at(line, kTextOneLine, 14, 3, 2, 1, origin_of(origin), info_line(first + 1));
}

void draw_slot(int16_t slot, screen_rect origin) {
  const int16_t blue = slot == g_save_slot ? 15 : 1;
  const screen_rect row = g_save_slot_rects[slot];
  const save_header_record* header = g_save_slot_headers[slot];
  char line[kTextBufferBytes];
  if (header == nullptr) {
    const char* empty = slot == kQuicksaveSlot  ? "  Empty Quicksave"
                        : slot == kAutosaveSlot ? "  Empty Autosave"
                                                : "  Empty";
    draw_text_in_rect_at(empty, kTextOneLine, 12, 3, 2, blue, origin_of(origin), row);
    return;
  }
  std::snprintf(line, sizeof line, "  %s", header->name);
  // The name is lifted 8 pixels to leave the lower half of the row for place and date. For slot 0
  // the row 202..234 gives a name box of 194..226, and the second line uses 218..234.
  const screen_rect name_rect = make_screen_rect(row.top - 8, row.left, row.bottom - 8, row.right - 20);
  draw_text_in_rect_at(line, kTextCentred, 12, 3, 2, blue, origin_of(origin), name_rect);
  std::snprintf(line, sizeof line, header->minute < 10 ? "    %s, %d/%d, %d:0%d" : "    %s, %d/%d, %d:%d",
                header->place, header->month, header->day, header->hour, header->minute);
  draw_text_in_rect_at(line, kTextCentred, 10, 3, 2, blue, origin_of(origin),
                       g_save_name_rects[slot]);
}

// Ten lines lie one pixel above the slot rows, from 201 to 489, with a closing line at 525. The
// upright at 344 runs midway between the columns, which end at 339 and begin at 349. A change of
// the slot pitch in init_save_load_layout must be repeated here.
void draw_separators(screen_rect origin) {
  for (int row = 0; row < 10; ++row)
    fill_rect_at(origin_of(origin), make_screen_rect(201 + 32 * row, 55, 202 + 32 * row, 633), 20,
                 20, 20, 1.0f);
  fill_rect_at(origin_of(origin), {525, 55, 526, 633}, 20, 20, 20, 1.0f);
  fill_rect_at(origin_of(origin), {201, 344, 526, 345}, 20, 20, 20, 1.0f);
}

// ---- Loading ----

// The whole loaded area, in world units.
world_rect loaded_area() {
  // Away from the outdoors the area is 64 by 64 tiles of 256 units, so 16384 units each way.
  // Outdoors it is a window of three by three sections, whose corner is counted in sections and
  // scaled up here.
  if (g_game_mode != kModeOutdoors) return {0, 0, 64 * 256, 64 * 256};
  const int32_t left = g_party.outdoor_origin.x * kSectionSize * 256;
  const int32_t top = g_party.outdoor_origin.y * kSectionSize * 256;
  constexpr int32_t kWindowUnits = 3 * kSectionSize * 256;
  return {top, left, top + kWindowUnits, left + kWindowUnits};
}

// The seen squares, blockage, sight, light and beams of the place the save names.
void rebuild_loaded_place() {
  clear_sight_maps();
  if (g_game_mode == kModeOutdoors)
    restore_outdoor_map(0);
  else
    restore_town_map(g_party.cur_level);
  const world_rect area = loaded_area();
  // Marking the whole area makes the update below cover all of it, not just squares changed in the
  // former game.
  mark_blockage_dirty(area.top, area.left, area.bottom, area.right);
  update_dirty_blockage();
  g_visibility_center.x = 10000;
  update_visibility();
  update_town_light(0, 0, 64, 64);
  clear_hint_callouts();
  update_energy_beams(1, 0);
}

// The active character after a load: the first active member, or in combat the one whose turn
// it is; the view on it.
void select_loaded_char() {
  const int16_t first = first_active_pc();
  select_active_char(first, 0);
  // With no active member the selection is set to that negative value, and the return keeps it
  // from being used as an index.
  if (first < 0) return;
  center_view_on(g_chars[first].pos.x, g_chars[first].pos.y);
  // The saved actor number is checked before use; a bad one leaves the first active member
  // selected.
  const bool actor_ok = is_combat() && char_slot_ok(g_cur_actor);
  select_active_char(actor_ok ? g_cur_actor : first, 0);
}

// At most one line is logged, however many members qualify. Level 3 with unspent points is
// reminded, level 4 is not.
void remind_level_up() {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    const char_record& ch = g_chars[slot];
    if (!char_record_present(ch) || ch.skill_points <= 0 || ch.level >= kLevelReminderBelow) continue;
    add_log_message("Remember: Level up a character by pressing the '+' button on the roster.",
                    kLogNotice);
    return;
  }
}

// The text goes over the first occupied party slot and the search ends there, so the hint appears
// once.
void show_hint_over_party(const char* hint) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot) {
    if (!char_record_present(g_chars[slot])) continue;
    set_terrain_string(1, hint, g_chars[slot].pos.tile_x, g_chars[slot].pos.tile_y);
    return;
  }
}

}  // namespace

void make_thumbnail_picture(const save_header_record& header) {
  // Rows 192..255 are never written: they keep what they held (zero at start).
  static uint8_t pixels[kThumbnailWidth * kThumbnailWidth * 4];
  // The pointer is cleared at once, so the early return below can't leave it aimed at a deleted
  // picture.
  delete g_save_thumbnail_picture;
  g_save_thumbnail_picture = nullptr;
  const bool black = g_deliverable == kDeliverableDirectX;
  for (int r = 0; r < kThumbnailHeight; ++r) {
    for (int k = 0; k < kThumbnailWidth; ++k) {
      // The thumbnail is stored column first, the pixel buffer row first, so the indices change
      // places here.
      const uint32_t word = black ? 0u : header.thumbnail[k][r];
      uint8_t* p = &pixels[(r * kThumbnailWidth + k) * 4];
      // The colour bytes are taken from high to low and the top byte is dropped: 0x00112233
      // becomes 0x11, 0x22, 0x33, followed by a full alpha of 255.
      p[0] = static_cast<uint8_t>(word >> 16);
      p[1] = static_cast<uint8_t>(word >> 8);
      p[2] = static_cast<uint8_t>(word);
      p[3] = 255;
    }
  }
  auto* picture = new kit::KGraphic();
  picture->set_colour_key(255, 255, 255);
  picture->set_filtering(true);
  if (!picture->load_pixels(kThumbnailWidth, kThumbnailWidth, pixels)) {
    delete picture;
    return;
  }
  g_save_thumbnail_picture = picture;
}

// All refusals come before the first change of state, so a refused call leaves the window, the
// name field and the UI state as they were.
void open_save_load_screen(int16_t mode, int16_t return_state) {
  const bool bare_title = g_game_mode == kModeTitle && g_ui_state < kUiFirstModal;
  const bool free_play = world_view_has_focus();
  if (!bare_title && !free_play) return;
  // A load resets the carried item, so an item still on the pointer would be lost.
  if (g_carried_item.item_type >= 0) {
    add_log_message("Save Game: Drop your carried item first.", kLogRefusal);
    return;
  }
  if (mode == kSaveScreenSave && is_combat()) {
    add_log_message("Save Game: You can't save during combat.", kLogRefusal);
    return;
  }
  const bool saving = mode == kSaveScreenSave;
  g_return_ui_state = return_state;
  g_ui_state = saving ? kUiSave : kUiLoad;
  open_window(kWinSaveLoad, kLargeScreenSize.right, kLargeScreenSize.bottom);
  clear_hint_callouts();
  if (saving) {
    // The header must be filled first, since the thumbnail is made from it.
    fill_save_header();
    make_thumbnail_picture(g_save_header);
    // The name field is later drawn without an origin, so its rectangle is shifted to the window's
    // place here. That needs the window to be open already.
    const screen_rect window = get_window_rect(kWinSaveLoad);
    init_text_field(g_save_name_field, "", offset_screen_rect(info_line(0), window.top, window.left),
                    kSaveNameLength);
    assert_hint(nullptr, kSaveHintTopic, false);
  }
  // preselect looks at these headers, so they have to be fresh before it runs.
  read_save_slot_headers();
  preselect(mode);
}

void close_save_load_screen() {
  g_ui_state = kUiNone;
  reset_all_timers();
  close_window(kWinSaveLoad);
  // Cancel comes through here too, so with the flag set either button ends the program. press_ok
  // clears the flag after a failed save to prevent that.
  if (g_quit_after_save) end_program();
  kit::show_system_pointer(false);
  clear_hint_callouts();
}

// Keys and mouse share the OK and Cancel paths. A code other than these three does nothing, and
// slots can be picked by mouse alone.
void click_save_load_screen(int16_t code, int16_t x, int16_t y) {
  const bool mouse = code == kClickCode;
  if (code == kOkCode || (mouse && point_in_rect(x, y, kOkRect))) {
    press_ok();
    return;
  }
  if (code == kCancelCode || (mouse && point_in_rect(x, y, kCancelRect))) {
    play_sound(kButtonSound, 255);
    close_save_load_screen();
    return;
  }
  if (mouse) pick_slot(x, y);
}

void draw_save_load_screen(screen_rect origin) {
  const bool saving = g_ui_state == kUiSave;
  if (!saving && g_ui_state != kUiLoad) return;
  draw_window_background(kBackgroundLargeScreen, origin);
  draw_outlined_text_at(kTextCentred, 24, saving ? "Save Your Game" : "Load a Saved Game", 0,
                        origin_of(origin), kTitleRect);
  draw_graphic_at(g_save_thumbnail_picture, kBlitPlain, 0, origin_of(origin), kThumbnailSource,
                  kThumbnailRect);
  // No header is shown on the load screen while no slot is selected, and then the details stay
  // blank.
  if (const save_header_record* header = shown_header())
    draw_header_details(*header, !saving, origin);
  if (saving) draw_text_field(g_save_name_field);
  for (int16_t slot = 0; slot < kSaveSlots; ++slot) draw_slot(slot, origin);
  draw_separators(origin);
  draw_button_face(kOkButtonFace, origin, kOkRect);
  draw_button_face(kCancelButtonFace, origin, kCancelRect);
  reset_draw_state();
}

bool load_game_from_slot(int16_t slot) {
  // The save is read and checked whole first: a damaged one changes nothing.
  saved_game_ptr image = read_saved_game(slot);
  // This return must stay ahead of the sound, slot and title steps below, which already alter the
  // running game.
  if (!image) return false;

  char hint[kTextStringBytes];
  get_text_string(kHintLibrary, get_ran(1, 1, kHintTexts), hint);
  g_quickload_armed = 0;
  stop_background_sounds();
  reset_slot_counts();
  draw_loading_screen(5, hint);
  // Must come before make_saved_game_current, which overwrites g_game_mode and with it the sign
  // that the title screen was up.
  if (g_game_mode == kModeTitle) leave_title_screen(1);
  draw_loading_screen(25, hint);

  make_saved_game_current(*image, hint);
  // The image has been applied by now, so it is given up before the pause instead of being held
  // through it.
  image.reset();
  wait_ms(kLoadedPause);
  g_bg_sound_countdown = 0;
  update_background_sound();
  // The hint and the reminder read g_chars, which holds the loaded party only from here on.
  show_hint_over_party(hint);
  remind_level_up();
  return true;
}

void make_saved_game_current(saved_game_image& image, const char* hint) {
  // Scripts, sheets, passing zone state and the carried item of the old game are dropped before
  // the save's tables replace those they belonged to.
  free_all_scripts();
  free_section_scripts();
  flush_graphic_sheets();
  reset_zone_transients();
  reset_item(g_carried_item);
  apply_saved_game(image);
  // Set after the tables are applied and before rebuild_loaded_place, which chooses between
  // outdoor and town by it.
  g_game_mode = saved_game_mode(image);
  g_ui_state = kUiNone;
  add_log_message("Load: Game loaded.", kLogNotice);
  if (hint != nullptr) draw_loading_screen(50, hint);

  rebuild_loaded_place();
  if (hint != nullptr) {
    draw_loading_screen(75, hint);
    free_loading_pictures();
  }

  // The state was already cleared above. A confirm or save state set by the steps in between is
  // dropped, while other states are kept.
  if (g_ui_state == kUiConfirm || g_ui_state == kUiSave) g_ui_state = kUiNone;
  flush_graphic_sheets();
  unload_idle_sounds();
  reload_party_portraits();
  reset_all_timers();
  select_loaded_char();

  g_autosave_counter = 0;
  // The record of announced areas is emptied first, so an area met in the former game doesn't
  // count as already announced.
  forget_announced_areas();
  announce_area_entered();
  g_sight_request = 1;
  // 256 units make a tile, so a camera position of 1300 lies on tile 5.
  g_camera_tile = {g_camera_pos.x / 256, g_camera_pos.y / 256};
}

KEEP_SESSION_STATE(g_save_name, g_save_name_field, g_save_slot);
KEEP_LOADED_OWNED(g_save_thumbnail_picture);
