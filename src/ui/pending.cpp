// Stand-ins for user-interface pieces not written yet, grouped by the header that declares them.
// Each does the least harmless thing; a piece that lands deletes its group here.
#include <cstdio>

#include "shell/frame_loop.h"
#include "shell/sound.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/screen_overlays.h"
#include "ui/screens.h"
#include "ui/scroll_bar.h"
#include "ui/text_field.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

// ---- ui/scroll_bar.h ----

// Missing: the real scroll-bar file; creation stores the rectangles and numbers only.
void create_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length,
                       int16_t total, int16_t visible, int16_t position) {
  bar.created = 1;
  bar.enabled = 1;
  place_scroll_bar(bar, x, y, length);
  bar.total = total;
  bar.visible = visible;
  bar.position = position;
}
// Missing: the real scroll-bar file; placement moves the three rectangles only.
void place_scroll_bar(scroll_bar_record& bar, int16_t x, int16_t y, int16_t length) {
  bar.bar = {y, x, static_cast<int16_t>(y + length), static_cast<int16_t>(x + 14)};
  bar.up_arrow = {y, x, static_cast<int16_t>(y + 14), static_cast<int16_t>(x + 14)};
  bar.down_arrow = {static_cast<int16_t>(y + length - 14), x, static_cast<int16_t>(y + length),
                    static_cast<int16_t>(x + 14)};
}
// Missing: the real scroll-bar file; the clamp is kept so owners see sane positions.
void set_scroll_position(scroll_bar_record& bar, int16_t value) {
  if (!bar.created) return;
  if (bar.visible >= bar.total || value < 0)
    bar.position = 0;
  else
    bar.position = value < bar.total - bar.visible ? value
                                                   : static_cast<int16_t>(bar.total - bar.visible);
}
// Missing: the real scroll-bar file.
int16_t get_scroll_position(const scroll_bar_record& bar) {
  if (!bar.created) return -1;
  if (bar.visible >= bar.total) return 0;
  return bar.position;
}
// Missing: drawing the scroll bar's pieces from interface picture 133.
void draw_scroll_bar(const scroll_bar_record&) {}
// Missing: scroll-bar clicks (arrows and paging); no click is taken.
bool click_scroll_bar(scroll_bar_record&, int16_t, int16_t) { return false; }
scroll_bar_record g_training_scroll_bar{};
scroll_bar_record g_notebook_scroll_bar{};
scroll_bar_record g_shop_scroll_bar{};

// ---- ui/screens.h ----

int16_t g_dialog_fade = 100;
int16_t g_action_bar_flash[15] = {};
int16_t g_menu_button_flash[4] = {};
int32_t g_pressed_point_x = -1;
int32_t g_pressed_point_y = -1;
int16_t g_pressed_target_phase = 0;
int16_t g_training_swap_slot = -1;
// Missing: the save screen and the text-entry dialog that set up their fields; never active.
text_field_record g_save_name_field{};
text_field_record g_text_entry_field{};
// Missing: the buttons that set the pressed highlight; its state and test live here until then.
bool pressed_highlight_pending() {
  return !((g_pressed_point_x >> 16) == -1 && (g_pressed_point_y >> 16) == -1);
}
void clear_pressed_highlight() {
  g_pressed_point_x = -1;
  g_pressed_point_y = -1;
}
// Missing: init action bar rects.
void init_action_bar_rects() {}
// Missing: init screen layouts.
void init_screen_layouts() {}
// Missing: layout game panels.
void layout_game_panels() {}
// Missing: update action bar icons.
void update_action_bar_icons() {}
// Missing: reload party portraits.
void reload_party_portraits() {}
// Missing: follow selected char.
void follow_selected_char() {}
// Missing: drawing this window.
void draw_roster_title(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
bool click_roster_title(int16_t, int16_t, int16_t) { return false; }
// Missing: drawing this window.
void draw_char_panel(int16_t, screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
bool click_char_panel(int16_t, int16_t, int16_t, int16_t) { return false; }
// Missing: drawing this window.
void draw_map_title(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
bool click_map_title(int16_t, int16_t, int16_t) { return false; }
// Missing: drawing this window.
void draw_map_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
bool click_map_window(int16_t, int16_t, int16_t) { return false; }
// Missing: drawing this window.
void draw_action_bar(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
int16_t click_action_bar(int16_t, int16_t, int16_t) { return 0; }
// Missing: this screen's clicks and keys; nothing is taken.
int16_t right_click_action_bar(int16_t, int16_t) { return 0; }
// Missing: the title pictures and buttons; enters game mode 0 with fresh timers and no
// background sound.
void enter_title_screen() {
  g_game_mode = kModeTitle;
  reset_all_timers();
  stop_background_sounds();
}
// Missing: animate title screen.
void animate_title_screen() {}
// Missing: drawing this window.
void draw_title_screen() {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_title_screen(int16_t, int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_confirm_dialog(int16_t, int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_text_entry_dialog(int16_t, int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_game_menu() {}
// Missing: this screen; nothing opens.
void open_save_load_screen(int16_t, int16_t) {}
// Missing: load game from slot.
bool load_game_from_slot(int16_t) { return false; }
// Missing: this screen; nothing opens.
void open_training_screen(int16_t, int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_inventory_screen(int16_t, int16_t, int16_t, int32_t, int32_t) {}
// Missing: animate inventory items.
void animate_inventory_items() {}
// Missing: close how many dialog.
void close_how_many_dialog() {}
// Missing: this screen; nothing opens.
void begin_shop_mode(int16_t, int16_t, int16_t, int16_t, const char*, const char*) {}
// Missing: this screen; nothing opens.
void begin_talk_mode(int16_t, const char*, int16_t, int16_t, int16_t, int16_t) {}
// Missing: free dialogue nodes.
void free_dialogue_nodes() {}
// Missing: this screen; nothing opens.
void open_board_screen(int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_choice_panel(int16_t, int16_t) {}
// Missing: this screen; nothing opens.
void open_picture_pages(int16_t, int16_t) {}
// Missing: bind pressed key.
void bind_pressed_key(int16_t) {}
// Missing: show combat turn hints.
void show_combat_turn_hints() {}
// Missing: drawing this window.
void draw_save_load_screen(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_save_load_screen(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_inventory_screen(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_inventory_screen(int16_t, int16_t, int16_t, int16_t) {}
// Missing: this screen's clicks and keys; nothing is taken.
void right_click_inventory_screen(int16_t, int16_t) {}
// Missing: drawing this window.
void draw_confirm_dialog(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_confirm_dialog(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_text_entry_dialog(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_text_entry_dialog(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_game_menu(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_game_menu(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_choice_panel(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_choice_panel(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_encounter_dialog(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_encounter_dialog(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_training_screen(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_training_screen(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_talk_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_talk_window(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_notebook(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_notebook(int16_t, int16_t, int16_t) {}
// Missing: notebook list scrolled.
void notebook_list_scrolled() {}
// Missing: drawing this window.
void draw_shop_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_shop_window(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_spell_choice(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_spell_choice(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_medals_screen(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_medals_screen(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_world_map(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_world_map(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_picture_pages(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_picture_pages(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_settings_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_settings_window(int16_t, int16_t, int16_t) {}
// Missing: drawing this window.
void draw_party_window(screen_rect) {}
// Missing: this screen's clicks and keys; nothing is taken.
void click_party_window(int16_t, int16_t, int16_t) {}
// Missing: the screen border pieces; nothing is drawn.
void draw_screen_border(float, screen_rect, screen_rect) {}

// ---- ui/hint_callouts.h ----

// Missing: the outdoor section names and the memory of the last two; towns below the battle
// zones are announced by name.
void announce_area_entered() {
  if (g_game_mode != kModeTown && g_game_mode != kModeCombat) return;
  if (g_party.cur_zone >= kFirstBattleZone) return;
  add_log_message_num_kind("Now entering: ", g_town.name, "", "", -1, "", kLogNotice);
}
// Missing: the memory of announced names; there is nothing to forget.
void forget_announced_areas() {}
// Missing: the tutorial hint callouts.
void draw_hint_callouts() {}

// ---- ui/text_field.h ----

// Missing: the one-line text field; typing and deleting change nothing.
void text_field_add_char(text_field_record&, char) {}
void text_field_backspace(text_field_record&) {}

// ---- ui/screen_overlays.h ----

// Missing: the Tab name labels.
void draw_tab_labels() {}
// Missing: the cutscene text lines; nothing fades.
void step_cutscene_text_fades() {}
// Missing: the terrain-string caption; nothing is shown.
void set_terrain_string(int16_t, const char*, int32_t, int32_t) {}
// Missing: the cutscene text lines; nothing is shown.
void set_cutscene_text(const char*, int16_t) {}

// ---- ui/mouseover.h ----

// Missing: the mouseover box.
void draw_mouseover() {}
char g_mouseover_lines[kMouseoverLines][kMouseoverLineBytes];
int16_t g_mouseover_count = 0;
// Missing: the anchor, side, width and the drawing of the box; only its lines are kept.
void begin_mouseover(const screen_rect*, int16_t, int16_t, int16_t) { g_mouseover_count = 0; }
void add_mouseover_line(const char* text) {
  if (text == nullptr || text[0] == 0) return;
  if (g_mouseover_count >= kMouseoverLines) {
    add_log_message("Too many lines in mouseover text.", kLogOrdinary);
    return;
  }
  std::snprintf(g_mouseover_lines[g_mouseover_count++], kMouseoverLineBytes, "%s", text);
}

// ---- ui/cursor.h ----

// Missing: the game's pointer.
void draw_cursor() {}
