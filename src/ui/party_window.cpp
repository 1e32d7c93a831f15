/*
 * Runs the window in which a party is created or, during play, edited. Opening it sets
 * g_party_window_mode, which decides the captions drawn, the clicks accepted and whether closing
 * leads on to the difficulty choice. Drawing and clicking take their rectangles from the same
 * table through panel_rect, so a caption and its hit area stay together. Clicks change the records
 * in g_chars directly or open another dialog for the slot. Each panel's standing figure is cached,
 * so code that changes a character's looks must call free_figure. follow_selected_char stands
 * apart and keeps the shop, inventory and training screens on the active character.
 */
#include "ui/party_window.h"

#include <cstdio>

#include "platform/platform.h"
#include "rules/char_placement.h"
#include "script/definition_parser.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/inventory_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/screen_layout.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/text_entry_dialog.h"
#include "ui/training_screen.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/placement.h"
#include "world/session_state.h"
#include "world/utilities.h"

int16_t g_party_window_mode = 0;
// Non-zero while the slot's character may still change its type: set for all when a party is
// created, and for a single slot when a new character is started in it. The second button tests
// it.
int16_t g_new_char_flags[8] = {};

namespace {

// Each slot's standing figure, loaded when its panel is first drawn.
kit::KGraphic* g_party_figure_pictures[kPartyPanels] = {};

constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kHelpRect = {529, 54, 563, 574};

// The default party: the character type of each slot.
constexpr int16_t kDefaultTypes[kPartyPanels] = {0, 6, 2, 3};

// Appearance ranges (graphic templates, in steps of 5) of the races.
constexpr int16_t kFirstHuman = 150, kLastHuman = 224;
// Each last value closes a group of five, so the highest template reached lies four below it:
// Kethri use 225, 230, 235 and 240, Saurk 250, 255, 260 and 265.
constexpr int16_t kFirstKethri = 225, kLastKethri = 244;
constexpr int16_t kFirstSaurk = 250, kLastSaurk = 269;

screen_rect panel_rect(int16_t panel, int16_t element) { return g_party_block_rects[panel][element]; }

// Relies on the order of the game modes: kModeOutdoors and those after it count as play.
bool in_play() { return g_game_mode >= kModeOutdoors; }

// The slot holds a character the window shows and edits.
bool holds_character(int16_t slot) {
  const char_record& ch = g_chars[slot];
  // In play the creature type alone decides, so a character with health below 1 still keeps its
  // panel and is shown as dead.
  return in_play() ? ch.creature_type >= 0 : char_record_ok(ch);
}

// The null pointer is what makes draw_figure load the picture again.
void free_figure(int16_t slot) {
  delete g_party_figure_pictures[slot];
  g_party_figure_pictures[slot] = nullptr;
}

void open_type_page(int16_t slot) {
  g_new_char_slot = slot;
  // If a choice panel is already up, only the slot it works for changes.
  if (g_ui_state != kUiChoice) open_choice_panel(kChoiceCharType, 0);
}

// The portrait picture of party slot 0..3, or nullptr.
kit::KGraphic* portrait_of(int16_t slot) { return g_party_portraits[slot]; }

// ---- Clicks on a panel ----

// True when the click is done with (the search for further elements stops).
bool click_character(int16_t p, int16_t j) {
  char_record& ch = g_chars[p];
  switch (j) {
    case kPanelName:
    case kPanelFirstButton:
      play_sound(27, 255);
      g_rename_char = p;
      open_text_entry_dialog(0, g_ui_state, kEntryRename);
      return true;
    case kPanelRace:
      if (g_party_window_mode != kPartyCreate) return false;
      play_sound(27, 255);
      // The race must change first, because template_for_race fits the appearance to the new race.
      // A Human with template 160 who becomes Kethri gets 225.
      ch.species = next_race(ch.species);
      ch.graphic.template_num = template_for_race(ch.species, ch.graphic.template_num);
      free_figure(p);
      reload_party_portraits();
      return false;
    case kPanelSecondButton:
      if (g_new_char_flags[p] == 0) return false;
      free_figure(p);
      play_sound(27, 255);
      open_type_page(p);
      return true;
    case kPanelThirdButton:
      // At least two active characters are needed, so this button cannot offer to remove the last
      // one.
      if (count_active_pcs() < 2) return false;
      play_sound(27, 255);
      // A holder of a quest item gets a notice instead, and g_delete_char is left alone. Otherwise
      // the slot is only noted here and a confirmation is opened; nothing is removed yet.
      if (char_has_quest_item(ch)) {
        open_confirm_dialog(g_ui_state, kNoticeQuestItem, 0);
      } else {
        g_delete_char = p;
        open_confirm_dialog(g_ui_state, kConfirmRemoveMember, 0);
      }
      return false;
    case kPanelUpperPart:
      play_sound(27, 255);
      ch.graphic.template_num = next_appearance(ch.species, ch.graphic.template_num);
      free_figure(p);
      reload_party_portraits();
      return false;
    default:
      return false;
  }
}

bool click_empty_slot(int16_t p, int16_t j) {
  if (j != kPanelFirstButton) return false;
  // New characters can be started only while creating a party or in kPartyEditTown.
  if (g_party_window_mode != kPartyCreate && g_party_window_mode != kPartyEditTown) return false;
  free_figure(p);
  play_sound(27, 255);
  // Lets the second button open the type page again for this slot later on.
  g_new_char_flags[p] = 1;
  open_type_page(p);
  return true;
}

// ---- Drawing ----

void draw_centred(const char* text, int16_t size, screen_rect origin, screen_rect rect) {
  draw_text_in_rect_at(text, kTextCentred, size, 3, 2, 1, origin_of(origin), rect);
}

void draw_portrait(int16_t p, screen_rect origin) {
  kit::KGraphic* picture = portrait_of(p);
  if (picture == nullptr) return;
  const screen_rect area = panel_rect(p, kPanelPortrait);
  draw_graphic_at(picture, kBlitTinted, 0, origin_of(origin), {1, 1, 126, 183}, area);
  // A fading reflection: the picture's next rows in strips below the portrait.
  const float alphas[4] = {0.3f, 0.2f, 0.1f, 0.05f};
  // Strip k shows picture rows 126 + 20k to 146 + 20k, directly below the strip before: the last,
  // k = 3, takes rows 186 to 206 and lands 60 to 80 pixels under the portrait.
  for (int16_t k = 0; k < 4; ++k) {
    set_draw_alpha(alphas[k]);
    draw_graphic_at(
        picture, kBlitTinted, 0, origin_of(origin),
        {static_cast<int16_t>(126 + 20 * k), 1, static_cast<int16_t>(146 + 20 * k), 183},
        {static_cast<int16_t>(area.bottom + 20 * k), area.left,
         static_cast<int16_t>(area.bottom + 20 * (k + 1)), area.right});
  }
  // Back to full opacity, or whatever is drawn next would come out faded too.
  set_draw_alpha(1.0f);
}

// The standing figure: cell (column 0, row 3) of the character's sheet, its bottom on the
// portrait's, 70 pixels left of it.
void draw_figure(int16_t p, screen_rect origin) {
  const char_record& ch = g_chars[p];
  const int16_t tmpl = ch.graphic.template_num;
  // Guards both the picture number and the lookup in g_template_defs below.
  if (tmpl < 0 || tmpl >= kNumTemplateDefs) return;
  // Loaded once and then reused. The picture number is ten times the template plus 1000, so
  // template 225 loads 3250. The colour adjustment goes in at loading, so a new colour shows only
  // after free_figure.
  if (g_party_figure_pictures[p] == nullptr)
    load_pict_file(static_cast<int16_t>(tmpl * 10 + 1000), g_party_figure_pictures[p],
                   ch.graphic.coloradj);
  const int16_t w = g_template_defs[tmpl].icon_width, h = g_template_defs[tmpl].icon_height;
  const screen_rect area = panel_rect(p, kPanelPortrait);
  const int16_t left = static_cast<int16_t>(area.left - 70);
  draw_graphic_at(
      g_party_figure_pictures[p], kBlitTinted, 0, origin_of(origin),
      {static_cast<int16_t>(3 * h), 0, static_cast<int16_t>(4 * h), w},
      {static_cast<int16_t>(area.bottom - h), left, area.bottom, static_cast<int16_t>(left + w)});
}

void draw_race_button(int16_t p, screen_rect origin) {
  const char_record& ch = g_chars[p];
  // Any race other than Kethri or Saurk falls back to column 0 and the name Human. The faces lie
  // side by side, 46 pixels wide, so Saurk is cut from 92 to 138.
  const int16_t column = ch.species == kRaceKethri ? 1 : ch.species == kRaceSaurk ? 2 : 0;
  const char* name = column == 1 ? "Kethri" : column == 2 ? "Saurk" : "Human";
  const screen_rect r = panel_rect(p, kPanelRace);
  draw_graphic_at(
      g_picture_slots[133], kBlitTinted, 0, origin_of(origin),
      {78, static_cast<int16_t>(46 * column), 127, static_cast<int16_t>(46 * column + 46)}, r);
  draw_centred(name, 12, origin,
               {static_cast<int16_t>(r.top + 51), static_cast<int16_t>(r.left - 6),
                static_cast<int16_t>(r.top + 63), static_cast<int16_t>(r.right - 6)});
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, r)) return;
  begin_mouseover(&r, &o, 1, 240);
  add_mouseover_line("Human: Get a bonus trait every 4 levels.");
  add_mouseover_spacer(7);
  add_mouseover_line("Kethri: +10% to missile damage and cold resistance.");
  add_mouseover_spacer(7);
  add_mouseover_line("Saurk: +10% to spear damage and fire resistance.");
}

void draw_character(int16_t p, screen_rect origin) {
  const char_record& ch = g_chars[p];
  draw_text_in_rect_at(ch.name, kTextWrapped, 20, 3, 2, 1, origin_of(origin),
                       panel_rect(p, kPanelName));
  char type_name[kTextBufferBytes];
  // Type names are consecutive strings starting at 210, so class 6 reads string 216.
  get_text_string(4, static_cast<int16_t>(210 + ch.char_class), type_name);
  char line[kTextBufferBytes];
  std::snprintf(line, sizeof line, ch.health < 1 ? "  Dead %s" : "  %s", type_name);
  draw_text_in_rect_at(line, kTextOneLine, 18, 3, 2, 1, origin_of(origin),
                       panel_rect(p, kPanelType));
  draw_portrait(p, origin);
  draw_figure(p, origin);
  draw_race_button(p, origin);
  draw_centred("Change Name", 18, origin, panel_rect(p, kPanelFirstButton));
  if (g_party_window_mode == kPartyCreate)
    draw_centred("New Character Type", 18, origin, panel_rect(p, kPanelSecondButton));
  // The same limit as in click_character, so the caption appears just when the button works.
  if (count_active_pcs() > 1)
    draw_centred("Delete Character", 18, origin, panel_rect(p, kPanelThirdButton));
}

void draw_panel(int16_t p, screen_rect origin) {
  const screen_rect frame = panel_rect(p, kPanelFrame);
  draw_frame_box(1, 1.0f, origin, frame);
  if (holds_character(p)) {
    draw_character(p, origin);
  } else {
    draw_centred("(Empty Slot)", 24, origin, panel_rect(p, kPanelName));
    // No caption in kPartyEditField, where click_empty_slot refuses the click.
    if (g_party_window_mode != kPartyEditField)
      draw_centred("Make New Character", 18, origin, panel_rect(p, kPanelFirstButton));
  }
  const screen_rect upper = panel_rect(p, kPanelUpperPart);
  draw_divider_bar(0.6f, origin,
                   {upper.bottom, static_cast<int16_t>(frame.left + 10),
                    static_cast<int16_t>(upper.bottom + 4), static_cast<int16_t>(frame.right - 10)});
}

}  // namespace

int16_t next_race(int16_t race) {
  // Counts round through four values, with 1 replaced by kRaceKethri: race 0 leads to kRaceKethri
  // and race 3 back to 0.
  const int16_t next = static_cast<int16_t>((race + 1) % 4);
  return next == 1 ? kRaceKethri : next;
}

int16_t template_for_race(int16_t race, int16_t t) {
  // A template fits only if it lies in the range and on a step of five from its start: for Kethri
  // 235 is kept, while 232 is replaced by 225.
  const auto in_steps = [t](int16_t first, int16_t last) {
    return t >= first && t <= last && (t - first) % 5 == 0;
  };
  switch (race) {
    case kRaceHuman:
      // Only templates above the human range are sent back to its start, so 265 becomes 150; lower
      // ones are kept.
      return t > kLastHuman ? kFirstHuman : t;
    case kRaceKethri:
      return in_steps(kFirstKethri, kLastKethri) ? t : kFirstKethri;
    case kRaceSaurk:
      return in_steps(kFirstSaurk, kLastSaurk) ? t : kFirstSaurk;
    default:
      return t;
  }
}

int16_t next_appearance(int16_t race, int16_t t) {
  // Steps by five and wraps past the race's last value: Kethri 240 gives 245, which is over 244,
  // so 225 comes next. Races without a case of their own wrap like Humans, from 220 to 150.
  const int16_t next = static_cast<int16_t>(t + 5);
  switch (race) {
    case kRaceKethri:
      return next > kLastKethri ? kFirstKethri : next;
    case kRaceSaurk:
      return next > kLastSaurk ? kFirstSaurk : next;
    default:
      return next > kLastHuman ? kFirstHuman : next;
  }
}

void open_party_window(int16_t mode) {
  // The refusals all come before any state is touched, so a refused call leaves the game as it
  // was. This one gives no message: away from the title screen, the world view must have the
  // focus.
  if (g_game_mode != kModeTitle && !world_view_has_focus()) return;
  if (g_carried_item.item_type >= 0) {
    add_log_message("Save Game: Drop your carried item first.", kLogRefusal);
    return;
  }
  if (mode != kPartyCreate && is_combat()) {
    add_log_message("Edit Party: You can't edit your party during combat.", kLogRefusal);
    return;
  }
  g_ui_state = kUiPartyEdit;
  open_window(kWinPartyEdit, kLargeScreenSize.right, kLargeScreenSize.bottom);
  g_party_window_mode = mode;
  for (int16_t& flag : g_new_char_flags) flag = mode == kPartyCreate ? 1 : 0;
  if (mode == kPartyCreate) {
    load_scen_data();
    reset_party_record();
    // Every party slot is cleared before the panels' slots get their default characters; in the
    // other order the reset would wipe them.
    for (int16_t slot = 0; slot < kPartySlots; ++slot) reset_char_record(g_chars[slot]);
    for (int16_t slot = 0; slot < kPartyPanels; ++slot) create_pc(kDefaultTypes[slot], slot, 1);
    assert_hint(nullptr, 6, true);
  }
  // Comes after the default characters are made, so the portraits match the records now in
  // g_chars.
  reload_party_portraits();
}

void close_party_window(int16_t cancelled) {
  g_ui_state = kUiNone;
  reset_all_timers();
  clear_hint_callouts();
  close_window(kWinPartyEdit);
  for (int16_t slot = 0; slot < kPartyPanels; ++slot) free_figure(slot);
  // Only an accepted new party goes on to the difficulty choice. Cancelling skips this and does
  // not bring back the records replaced at opening.
  if (g_party_window_mode == kPartyCreate && !cancelled) {
    reset_zone_transients();
    open_choice_panel(kChoiceDifficulty, 0);
  }
}

// A code of -1 means a mouse click at x, y; for other codes the position is ignored. 100 accepts
// and 101 cancels.
void click_party_window(int16_t code, int16_t x, int16_t y) {
  const bool mouse = code == -1;
  const bool creating = g_party_window_mode == kPartyCreate;
  // Editing has no Cancel, since its changes are already in the records, so 101 closes the window
  // just as OK does.
  if (code == 100 || (mouse && point_in_rect(x, y, kPartyOk)) || (!creating && code == 101)) {
    play_sound(16, 255);
    close_party_window(0);
    return;
  }
  if (creating && (code == 101 || (mouse && point_in_rect(x, y, kPartyCancel)))) {
    play_sound(16, 255);
    close_party_window(1);
    return;
  }
  if (!mouse) return;
  for (int16_t p = 0; p < kPartyPanels; ++p) {
    for (int16_t j = 0; j < kPanelElements; ++j) {
      if (!point_in_rect(x, y, panel_rect(p, j))) continue;
      // Elements are tried in index order, and a false result lets the search go on, so one click
      // can reach several overlapping elements. True ends it for all panels, which keeps a click
      // that opened the name entry or the type page from acting further.
      const bool done = holds_character(p) ? click_character(p, j) : click_empty_slot(p, j);
      if (done) return;
    }
  }
}

void draw_party_window(screen_rect origin) {
  if (g_ui_state == kUiTraining) return;
  draw_window_background(2, origin);
  draw_text_in_rect_at(
      g_party_window_mode == kPartyCreate ? "Create Your Group" : "Edit Your Group", kTextCentred,
      24, 31, 27, 27, origin_of(origin), kTitleRect);
  if (g_party_window_mode == kPartyCreate)
    draw_text_in_rect_at(
        "Select a race button to change a character's race. Select a portrait "
        "to change a character's appearance.",
        kTextWrapped, 12, 3, 2, 1, origin_of(origin), kHelpRect);
  for (int16_t p = 0; p < kPartyPanels; ++p) draw_panel(p, origin);
  draw_button_face(kOkButtonFace, origin, kPartyOk);
  if (g_party_window_mode == kPartyCreate) draw_button_face(kCancelButtonFace, origin, kPartyCancel);
  reset_draw_state();
}

void follow_selected_char() {
  const int16_t ch = g_active_char;
  if (!is_combat()) {
    if (char_slot_ok(ch)) g_shop_char = ch;
    // The range test has to come before g_chars is indexed. During text entry the inventory stays
    // with its present character.
    if (ch >= 0 && ch < kPartySlots && g_chars[ch].creature_type >= 0 && g_ui_state != kUiTextEntry)
      g_inventory_char = ch;
  }
  // While points are being spent the training screen keeps its character. Otherwise it follows the
  // selection, and the trait list is rebuilt after g_training_char is set.
  if (g_ui_state == kUiTraining && g_training_mode != kTrainingSpend && ch >= 0 && ch < 4 &&
      char_slot_ok(ch)) {
    g_training_char = ch;
    build_trait_list();
  }
}

KEEP_SESSION_STATE(g_new_char_flags, g_party_window_mode);
KEEP_LOADED_OWNED(g_party_figure_pictures);
