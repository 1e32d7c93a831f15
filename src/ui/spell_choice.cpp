/*
 * Lets the player fill one quick spell slot from a fixed list of spells and disciplines.
 * open_spell_choice records the slot, clears the pick and sets the UI state that clicks, the two
 * buttons and the close test for. Clicks only move g_spell_choice_selected, a position in
 * g_spell_list_entries, and nothing reaches the character until OK turns that position into a
 * code. Drawing reads the same table and the same pick, so a click shows at the next draw.
 */
#include "ui/spell_choice.h"

#include <cstdio>

#include "rules/combat_rounds.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/map_clicks.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/message_log.h"
#include "ui/screen_layout.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

// A position here also indexes g_spell_choice_rects, so the order must stay in step with the
// boxes. Positions and codes differ: position 27 holds code 25, because two heading rows stand
// before it.
const int16_t g_spell_list_entries[kSpellListLength] = {
    -1,  0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,
    16,  17,  18,  19,  20,  21,  22,  23,  24,  -1,  25,  26,  27,  28,  29,  30,  31,
    32,  33,  34,  35,  36,  37,  38,  39,  40,  41,  42,  43,  44,  45,  46,  47,  48,
    49,  -1,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111};

int16_t g_spell_choice_slot = 0;
int16_t g_spell_choice_selected = -1;

namespace {

constexpr int16_t kInterfacePicture = 132;
// Top edges of the two icon grids in the interface picture; icon_source counts its rows down from
// them.
constexpr int16_t kSpellIconsTop = 189, kDisciplineIconsTop = 612;
constexpr int16_t kClickSound = 16;
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kHelpRect = {541, 54, 575, 574};
constexpr const char* kHeadings[kSpellChoiceColumns] = {"Mage Spells", "Priest Spells",
                                                          "Battle Disciplines"};

// Neither slot is checked here, so callers test the result before they index g_chars with it.
int16_t caster() {
  return is_combat() ? g_cur_actor : g_active_char;
}

// Tests the range only, which is enough to index g_chars; it does not tell whether anybody
// occupies the slot.
bool slot_in_table(int16_t slot) { return slot >= 0 && slot < kCharSlots; }

// Whether the caster may take the entry's spell or discipline into a quick slot now.
bool may_take(int16_t code, int16_t who) {
  if (!slot_in_table(who)) return false;
  if (code < kFirstDisciplineCode) return char_knows_spell(code, who) > 0;
  // Disciplines are numbered from 0 in the rules, so code 103 asks about discipline 3.
  return char_can_use_discipline(who, static_cast<int16_t>(code - kFirstDisciplineCode), nullptr, 1);
}

// The state test makes a second close do nothing, so it cannot clear a UI state that something
// else has set since.
void close_spell_choice() {
  if (g_ui_state != kUiSpellChoice) return;
  close_window(kWinSpellChoice);
  g_ui_state = kUiNone;
  reset_all_timers();
}

void press_ok() {
  play_sound(kClickSound, 255);
  if (g_ui_state != kUiSpellChoice) return;
  // The window closes before the pick is checked, so OK with nothing picked still closes it.
  // Closing leaves the slot and the pick alone, and both are read below.
  close_spell_choice();
  const int16_t who = caster();
  if (!char_slot_ok(who) || g_spell_choice_selected < 0 || g_spell_choice_slot < 0 ||
      g_spell_choice_slot >= kQuickSpells)
    return;
  // The code is stored, not the list position: picking position 53 stores 100, the first
  // discipline.
  g_chars[who].quick_spells[g_spell_choice_slot] = g_spell_list_entries[g_spell_choice_selected];
  add_log_message("QuickSpell button set. To change it later, Right-click it.", kLogNotice);
}

void press_cancel() {
  play_sound(kClickSound, 255);
  close_spell_choice();
}

// The 46 x 46 icon cell of a spell or discipline in the interface picture, six to a column.
screen_rect icon_source(int16_t top, int16_t n) {
  // Cells are 47 apart, one pixel more than their size. With top 189, n = 8 is row 1, column 2:
  // top 189 + 47 = 236, left 1 + 94 = 95, and the cell ends at 282, 141.
  const int16_t t = static_cast<int16_t>(top + 47 * (n / 6)), l = static_cast<int16_t>(1 + 47 * (n % 6));
  return make_screen_rect(t, l, t + 46, l + 46);
}

// Draws one row: the name, a spell's level at the right, and the icon at the left. A slot outside
// the table is allowed and shows the row as unusable, without a level.
void draw_entry(int16_t entry, int16_t code, int16_t who, bool selected, screen_rect origin) {
  const screen_rect box = g_spell_choice_rects[entry];
  const screen_rect text_box = offset_screen_rect(box, 4, 0);
  const draw_origin o = origin_of(origin);
  const bool spell = code < kFirstDisciplineCode;
  const int16_t n = spell ? code : static_cast<int16_t>(code - kFirstDisciplineCode);
  char name[kTextStringBytes];
  // Spell n is string 40 + n of list 3, and discipline n is string n + 1 of list 14: code 102
  // gives n = 2 and string 3.
  get_text_string(spell ? 3 : 14, static_cast<int16_t>(spell ? 40 + n : n + 1), name);
  char line[kTextStringBytes + 8];
  // The seven leading spaces keep the name clear of the icon, which is drawn over the left end of
  // the same box.
  std::snprintf(line, sizeof line, "       %s", name);
  bool usable = false;
  if (slot_in_table(who))
    usable = spell ? char_knows_spell(n, who) > 0 : char_can_use_discipline(who, n, nullptr, 0);
  const float alpha = usable ? 1.0f : spell ? 0.7f : 0.5f;
  set_draw_alpha(alpha);
  const int16_t dim = spell ? 18 : 15;
  // The selection colour comes before the usable test, so a selected row keeps it even when it is
  // drawn faint.
  if (selected)
    draw_text_in_rect_at(line, kTextOneLine, 12, 30, 5, 5, o, text_box);
  else if (usable)
    draw_text_in_rect_at(line, kTextOneLine, 12, 3, 2, 1, o, text_box);
  else
    draw_text_in_rect_at(line, kTextOneLine, 12, dim, dim, dim, o, text_box);
  if (spell && slot_in_table(who)) {
    // A spell's level is statistic 40 + n, the same offset as its name string.
    const int16_t level = get_char_stat(g_chars[who], static_cast<int16_t>(40 + n), true);
    if (level > 0) {
      std::snprintf(line, sizeof line, "%d ", level);
      draw_text_in_rect_at(line, kTextOneLine, 14, 3, 2, 1, o, offset_screen_rect(text_box, 0, 165));
    }
  }
  set_draw_alpha(alpha);
  // The icon is a square as wide as the row is high, so the 46 x 46 cell is fitted to the row.
  const screen_rect icon =
      make_screen_rect(box.top, box.left, box.bottom, box.left + (box.bottom - box.top));
  draw_graphic_at(g_picture_slots[kInterfacePicture], kBlitTinted, 0, o,
                  icon_source(spell ? kSpellIconsTop : kDisciplineIconsTop, n), icon);
  // Without this the faint alpha of an unusable row would carry over into whatever is drawn next.
  reset_draw_state();
}

}  // namespace

void open_spell_choice(int16_t slot) {
  // The slot is stored unchecked; press_ok tests its range before it writes.
  g_spell_choice_slot = slot;
  g_spell_choice_selected = -1;
  g_ui_state = kUiSpellChoice;
  open_window(kWinSpellChoice, 697, 608);
}

void click_spell_choice_window(int16_t key, int16_t x, int16_t y) {
  if (g_ui_state != kUiSpellChoice) return;
  if (key == kSpellChoiceOkKey || (key == -1 && point_in_rect(x, y, kSpellChoiceOk))) {
    press_ok();
    return;
  }
  if (key == kSpellChoiceCancelKey || (key == -1 && point_in_rect(x, y, kSpellChoiceCancel))) {
    press_cancel();
    return;
  }
  if (key != -1) return;
  const int16_t who = caster();
  // The heading rows have code -1 and are passed over. An entry the caster may not take is skipped
  // too, so the earlier pick stays.
  for (int16_t entry = 0; entry < kSpellListLength; ++entry) {
    const int16_t code = g_spell_list_entries[entry];
    if (code < 0 || !point_in_rect(x, y, g_spell_choice_rects[entry])) continue;
    if (!may_take(code, who)) continue;
    play_sound(kClickSound, 255);
    g_spell_choice_selected = entry;
  }
}

void draw_spell_choice_window(screen_rect origin) {
  draw_window_background(kBackgroundLargeScreen, origin);
  draw_text_in_rect_at("What Spell In This Slot?", kTextCentred, 20, 31, 27, 27, origin_of(origin),
                       kTitleRect);
  draw_button_face(kOkButtonFace, origin, kSpellChoiceOk);
  draw_button_face(kCancelButtonFace, origin, kSpellChoiceCancel);
  // The caster is looked up at each draw, so the list follows a change of actor or active
  // character.
  draw_spell_list(caster(), g_spell_choice_selected, origin);
  draw_text_in_rect_at("What spell goes into this slot? To change it later, Right-click.",
                       kTextWrapped, 12, 3, 2, 1, origin_of(origin), kHelpRect);
}

// Takes the character and the pick as arguments instead of reading the window's own state, so
// another screen can show the list for any slot. The headings have boxes of their own, which is
// why the -1 rows draw nothing.
void draw_spell_list(int16_t char_slot, int16_t selected, screen_rect origin) {
  for (int16_t column = 0; column < kSpellChoiceColumns; ++column)
    draw_text_in_rect_at(kHeadings[column], kTextWrapped, 16, 3, 2, 1, origin_of(origin),
                         g_spell_choice_headings[column]);
  for (int16_t entry = 0; entry < kSpellListLength; ++entry) {
    const int16_t code = g_spell_list_entries[entry];
    if (code >= 0) draw_entry(entry, code, char_slot, entry == selected, origin);
  }
}

KEEP_SESSION_STATE(g_spell_choice_selected, g_spell_choice_slot);
