/*
 * Draws the party roster and takes its clicks: a title bar with fold and move buttons, and a panel
 * for each of the four party slots. Panels are drawn from the character records on each call, and
 * the same pass adds the mouseover help for the part under the pointer. A click on a panel gives
 * away a carried item, opens the skills or the inventory, or selects the member, and g_ui_state
 * decides which of these is allowed. The portraits are held here and must be reloaded when a
 * slot's member or appearance changes.
 */
#include "ui/roster_panels.h"

#include <cstdio>

#include "platform/platform.h"
#include "rules/combat_rounds.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "script/text_libraries.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/inventory_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/screen_layout.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/training_screen.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

kit::KGraphic* g_party_portraits[4] = {};

namespace {

constexpr int16_t kPanelPicture = 128;
constexpr int16_t kPiecesPicture = 133;
constexpr screen_rect kTitleBarSource = {298, 699, 329, 895};
constexpr screen_rect kFoldedSource = {172, 203, 191, 227};
constexpr screen_rect kExpandedSource = {172, 228, 191, 252};
constexpr screen_rect kMoveSource = {172, 253, 191, 277};
constexpr screen_rect kPanelSource = {330, 699, 432, 895};
constexpr screen_rect kActivePanelSource = {447, 699, 549, 895};
constexpr screen_rect kPanelRect = {0, 0, 102, 196};
constexpr screen_rect kPortraitSource = {0, 60, 60, 146};
constexpr screen_rect kGreyPortraitSource = {0, 50, 60, 136};
constexpr screen_rect kTrainingFaceSource = {192, 246, 224, 278};
constexpr screen_rect kHealthEmptySource = {127, 327, 135, 487};
constexpr screen_rect kHealthFullSource = {118, 327, 126, 487};
constexpr screen_rect kEnergyEmptySource = {145, 327, 153, 487};
constexpr screen_rect kEnergyFullSource = {136, 327, 144, 487};
constexpr screen_rect kFatigueRect = {14, 82, 34, 196};
constexpr screen_rect kActionPointsRect = {46, 20, 76, 196};
constexpr int16_t kIconSize = 32;
constexpr int16_t kFatigue = 27;
constexpr int16_t kInventoryBinding = 5;

// The statuses a panel shows, in the order shown, and the icon of each.
struct status_icon {
  int16_t status;
  int16_t icon;
};
// The order here decides which cell an icon gets. A status without a row shows no icon; fatigue
// (27) is one of these, as the panel writes it out as text.
constexpr status_icon kStatusIcons[] = {
    {19, 32}, {26, 29}, {25, 28}, {17, 4},  {28, 30}, {38, 3},  {8, 26},  {7, 2},
    {6, 6},   {40, 36}, {41, 37}, {42, 38}, {39, 35}, {36, 7},  {35, 5},  {37, 19},
    {4, 8},   {5, 10},  {1, 11},  {0, 0},   {3, 22},  {2, 1},   {24, 27}, {18, 20},
    {20, 24}, {21, 40}, {30, 33}, {31, 34}, {9, 9},   {13, 15}, {14, 16}, {15, 12},
    {16, 31}, {10, 17}, {29, 18}, {11, 13}, {12, 14}, {43, 25},
};

// The target rect is relative to the top left corner of origin, so callers pass panel coordinates
// and not window ones.
void piece(int16_t picture, screen_rect source, screen_rect origin, screen_rect rect) {
  draw_graphic_at(g_picture_slots[picture], kBlitTinted, 0, origin_of(origin), source, rect);
}

// A mouseover at rect of the panel when the pointer lies in it.
bool hover(screen_rect origin, screen_rect rect, int16_t side, int16_t width) {
  // A true result has already begun the mouseover, so the caller adds its lines right after.
  // Callers test the interface state before calling, since the call itself has this effect.
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, rect)) return false;
  begin_mouseover(&rect, &o, side, width);
  return true;
}

// In the party, with health: the panel shows it whole.
bool present(const char_record& ch) { return ch.creature_type >= 0 && ch.health >= 0; }

// A bar: the empty piece, then the full piece over the part value / max of its width.
void draw_bar(screen_rect origin, screen_rect bar, screen_rect empty, screen_rect full,
              int16_t value, int16_t max, const char* label) {
  piece(kPiecesPicture, empty, origin, bar);
  // The value is held to 0..max, and a max of 0 or less counts as empty, which also avoids the
  // division by zero below. The mouseover shows this held value, not the raw one.
  const int16_t shown = max <= 0 ? 0 : value < 0 ? 0 : value > max ? max : value;
  // A bar 160 wide at 30 of 40 gets 160 * 30 / 40 = 120 pixels. The source is cut to the same
  // width, so the full piece is uncovered rather than squeezed.
  const int width = max <= 0 ? 0 : (bar.right - bar.left) * shown / max;
  if (width > 0)
    piece(kPiecesPicture, make_screen_rect(full.top, full.left, full.bottom, full.left + width), origin,
          make_screen_rect(bar.top, bar.left, bar.bottom, bar.left + width));
  if (g_ui_state == kUiNone && hover(origin, bar, kMouseoverAbove, 200))
    add_mouseover_numbers_line(shown, label, "/", max, "");
}

void draw_buttons_help(int16_t panel, screen_rect origin) {
  const char_record& ch = g_chars[panel];
  const bool free_play = g_ui_state == kUiNone;
  if (free_play && hover(origin, kCharPanelPortrait, kMouseoverBelow, 200))
    add_mouseover_line("              Select This Character");
  if (ch.skill_points > 0) {
    piece(kPiecesPicture, kTrainingFaceSource, origin, kCharPanelStatsButton);
    // Only one value of the roll starts sparkles, so they come now and then instead of on every
    // frame.
    if (get_ran(1, 0, 100) == 5 && !is_modal_screen_open())
      add_screen_sparkles_at(1024, 15, -10, 32, 15, 1, 5, origin, kCharPanelStatsButton);
    if (free_play && hover(origin, kCharPanelStatsButton, kMouseoverAbove, 200))
      add_mouseover_line("Train This Character");
  } else if (free_play && hover(origin, kCharPanelStatsButton, kMouseoverAbove, 200)) {
    add_mouseover_line("See Character Skills");
  }
}

void draw_inventory_help(screen_rect origin) {
  if (g_ui_state != kUiNone || !hover(origin, kCharPanelInventoryButton, kMouseoverAbove, 200)) return;
  char key[kBindingNameBytes];
  get_binding_name(g_settings.binding_codes[kInventoryBinding], key, g_settings.modifiers[kInventoryBinding]);
  char text[64];
  // A binding without a name leaves out the brackets.
  if (key[0] != '\0')
    std::snprintf(text, sizeof text, "See Inventory (%s)", key);
  else
    std::snprintf(text, sizeof text, "See Inventory");
  add_mouseover_line(text);
}

// Equipment counts as well: a bonus to skill 18 or 19 from a worn item is enough to make the
// energy bar appear for a character with no such skill.
bool casts_spells(const char_record& ch) {
  for (int16_t skill = 18; skill <= 19; ++skill)
    if (get_char_stat(ch, skill, false) + equipped_item_bonus(skill, ch, nullptr, 0) > 0) return true;
  return false;
}

// Text library 8 holds three entries per status: the heading at status * 3, then two lines of
// description. Status 5 reads 15, 16 and 17. An empty description line is left out.
void draw_status_help(int16_t slot, int16_t status) {
  char text[kTextStringBytes];
  get_text_string(8, static_cast<int16_t>(status * 3), text);
  add_mouseover_line(text);
  set_mouseover_large(1);
  const int16_t value = get_char_status(slot, status);
  // Statuses that wear off turn by turn show the turns left, those that keep a level the level;
  // the long-lasting ones (kind 2) show neither.
  const int16_t decay = status_decay_kind(status);
  if (decay == 0 || decay == 1) {
    char line[64];
    std::snprintf(line, sizeof line, decay == 0 ? "Turns Remaining: %d." : "Level: %d.", value);
    add_mouseover_line(line);
    set_mouseover_indent(12);
  }
  for (int16_t k = 1; k <= 2; ++k) {
    get_text_string(8, static_cast<int16_t>(status * 3 + k), text);
    if (text[0] == '\0') continue;
    add_mouseover_line(text);
    set_mouseover_indent(12);
  }
}

void log_refusal(const char* text) { add_log_message(text, kLogRefusal); }

// The carried item is cleared, by type -1, only once the pack has taken it. After a refusal it
// stays in hand.
void give_carried_item(char_record& ch) {
  if (!present(ch)) {
    log_refusal("Give Item: You can't give items to unconscious characters.");
    return;
  }
  if (give_char_item(g_carried_item, ch))
    g_carried_item.item_type = -1;
  else
    log_refusal("Give Item: Your pack is full.");
}

void open_stats(int16_t panel) {
  // Only a modal screen blocks this, while the inventory needs the state to be kUiNone.
  if (is_modal_screen_open()) {
    log_refusal("See Statistics: Finish what you're doing first.");
    return;
  }
  play_sound(11, 255);
  open_training_screen(kTrainingView, g_ui_state, panel);
}

void open_inventory(int16_t panel) {
  // The sound comes before the checks, so a refused click is heard too.
  play_sound(10, 255);
  if (g_ui_state != kUiNone) {
    log_refusal("Inventory: Finish what you're doing first.");
    return;
  }
  // In combat only the character whose turn it is may open the inventory.
  if (is_combat() && panel != g_cur_actor) {
    log_refusal("Inventory: This character must be active to see their inventory.");
    return;
  }
  const char_record& ch = g_chars[panel];
  open_inventory_screen(0, panel, kInventoryGroundMode, ch.pos.x, ch.pos.y);
}

// While a friend is being targeted, the click names the target and ends the targeting. Otherwise
// it makes the member active, except in combat or during text entry, where it does nothing and
// logs nothing.
void select_member(int16_t panel) {
  char_record& ch = g_chars[panel];
  if (g_ui_state == kUiTargetFriend) {
    if (!present(ch)) {
      log_refusal("You can't use this ability on an unconscious character.");
      return;
    }
    // The active character's number can lie outside the slots, so it is checked before it is used
    // as an index.
    if (g_active_char >= 0 && g_active_char < kCharSlots) g_chars[g_active_char].friend_target = panel;
    interact_with_char(g_active_char, panel, 16);
    // Set after the interaction, so the targeting state still holds while that runs. The refusal
    // above leaves without reaching this, and the player can pick another member.
    g_ui_state = kUiNone;
    return;
  }
  if (is_combat() || g_ui_state == kUiTextEntry) return;
  ch.acted_mark = 0;
  select_leader_char();
  select_active_char(panel, 1);
  // The view stays put for an empty slot or a fallen member, and behind a modal screen.
  if (!is_modal_screen_open() && present(ch)) center_view_on_pc(panel);
}

}  // namespace

void reload_party_portraits() {
  for (int16_t slot = 0; slot < 4; ++slot) {
    delete g_party_portraits[slot];
    // Cleared before the test for an empty slot, so a slot whose member has left does not keep a
    // deleted portrait.
    g_party_portraits[slot] = nullptr;
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0) continue;
    // Five templates in a row share a portrait: 150 to 154 give picture 220, and 157 gives 7 / 5 =
    // 1, so 221.
    load_pict(g_party_portraits[slot], static_cast<int16_t>((ch.graphic.template_num - 150) / 5 + 220));
  }
}

void draw_roster(screen_rect rect) {
  // Only the size of rect is used here, because piece adds its corner.
  piece(kPanelPicture, kTitleBarSource, rect, make_screen_rect(0, 0, rect.bottom - rect.top, rect.right - rect.left));
  piece(kPiecesPicture, g_party.roster_shown == 1 ? kExpandedSource : kFoldedSource, rect, kRosterFoldButton);
  piece(kPiecesPicture, kMoveSource, rect, kRosterMoveButton);
}

// Reports the click as taken even when it hits neither button.
bool click_roster(int16_t x, int16_t y) {
  if (point_in_rect(x, y, kRosterFoldButton)) {
    play_sound(210, 255);
    // The stored flag is brought into 0..1 before it is flipped, so a stray value still ends as 0
    // or 1: 7 becomes 0 and -1 becomes 1.
    const int16_t flag = g_party.roster_shown < 0 ? 0 : g_party.roster_shown > 1 ? 1 : g_party.roster_shown;
    g_party.roster_shown = static_cast<int16_t>(1 - flag);
  }
  if (point_in_rect(x, y, kRosterMoveButton)) {
    if (g_ui_state != kUiNone) {
      log_refusal("Move Roster Window: Finish what you're doing first.");
    } else {
      // This is a prompt, not a refusal; it only shares the log style. The state set next marks
      // that the roster is waiting for its new place.
      log_refusal("Move Roster Window: Click where you would like to place the roster window.");
      g_ui_state = kUiPlaceRoster;
      for (uint8_t& shown : g_hint_callout_shown) shown = 0;
    }
  }
  return true;
}

// How much is drawn depends on the slot. An empty one gets only the background, and a member with
// health below 0 gets a half-transparent grey portrait and the inventory help. The rest see bars,
// fatigue, status icons and, on their own turn in combat, action points.
void draw_char_panel(int16_t panel, screen_rect rect) {
  if (panel < 0 || panel >= 4) return;
  const char_record& ch = g_chars[panel];
  piece(kPanelPicture, panel == g_active_char ? kActivePanelSource : kPanelSource, rect, kPanelRect);
  if (ch.creature_type < 0) return;  // an empty slot
  if (present(ch)) {
    draw_graphic_at(g_party_portraits[panel], kBlitTinted, 0, origin_of(rect), kPortraitSource,
                    kCharPanelPortrait);
    draw_buttons_help(panel, rect);
  }
  // Stands outside the test for health because the inventory button also works for a fallen
  // member.
  draw_inventory_help(rect);
  if (!present(ch)) {
    set_draw_alpha(0.5f);
    draw_graphic_at(g_party_portraits[panel], kBlitTinted, 0, origin_of(rect), kGreyPortraitSource,
                    kCharPanelPortrait);
    // The alpha is shared drawing state; left at a half, it would fade whatever is drawn next.
    set_draw_alpha(1.0f);
    return;
  }
  draw_bar(rect, kCharPanelHealthBar, kHealthEmptySource, kHealthFullSource, ch.health, ch.max_health,
           "    Health: ");
  const int16_t fatigue = get_char_status(panel, kFatigue);
  if (fatigue > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "Fatigue: %d", fatigue);
    draw_outlined_text_at(kTextOneLine, 16, text, 1, origin_of(rect), kFatigueRect);
  }
  if (casts_spells(ch))
    draw_bar(rect, kCharPanelEnergyBar, kEnergyEmptySource, kEnergyFullSource, ch.energy, ch.max_energy,
             "    Spell Energy: ");
  draw_status_icons(panel, rect);
  if (is_combat() && panel == g_cur_actor && is_player_controlled(panel)) {
    // Points are kept in thousandths and cut to whole ones: 4500 shows as 4. The division rounds
    // towards zero, so -500 shows as 0, and from -1000 down nothing is shown.
    const int points = ch.action_points / 1000;
    if (points >= 0) {
      char text[32];
      std::snprintf(text, sizeof text, "AP: %d", points);
      draw_outlined_text_at(kTextWrapped, 24, text, 1, origin_of(rect), kActionPointsRect);
    }
  }
}

void draw_status_icons(int16_t slot, screen_rect origin) {
  int16_t index = 0;
  for (const status_icon& entry : kStatusIcons) {
    if (get_char_status(slot, entry.status) <= 0) continue;
    draw_status_icon(slot, entry.status, entry.icon, index, origin);
    // Counts only the icons shown, so they close up without gaps when a status ends.
    ++index;
  }
}

void draw_status_icon(int16_t slot, int16_t status, int16_t icon, int16_t index, screen_rect origin) {
  if (status < 0 || status >= kCharStatuses || icon < 0) return;
  // Icons fill columns of three from the top: index 4 is column 1, row 1, with its top at 3 + 32 =
  // 35.
  const int16_t column = static_cast<int16_t>(index / 3), row = static_cast<int16_t>(index % 3);
  const int16_t top = static_cast<int16_t>(3 + kIconSize * row);
  // The columns grow away from the panel towards the middle of the window: to the right of a
  // roster in the left half, otherwise to the left, where the offsets are negative.
  const bool left_half = origin.left < (g_window_rect.right - g_window_rect.left) / 2;
  const int16_t left = left_half ? static_cast<int16_t>(kRosterWidth + kIconSize * column)
                                 : static_cast<int16_t>(-kIconSize - kIconSize * column);
  // The sheet has 12 icons to a row, 33 pixels apart. Icon 29 is row 2, column 5, so its piece
  // starts at top 361 + 66 = 427 and left 1 + 165 = 166.
  const int16_t source_top = static_cast<int16_t>(361 + 33 * (icon / 12));
  const int16_t source_left = static_cast<int16_t>(1 + 33 * (icon % 12));
  const screen_rect cell = make_screen_rect(top, left, top + kIconSize, left + kIconSize);
  piece(kPiecesPicture, make_screen_rect(source_top, source_left, source_top + kIconSize, source_left + kIconSize),
        origin, cell);
  // Status help is wider than the rest: it shows in any state below kUiFirstModal, not just in
  // free play.
  if (g_ui_state < kUiFirstModal && hover(origin, cell, kMouseoverRight, 200)) draw_status_help(slot, status);
}

bool click_char_panel(int16_t panel, int16_t key, int16_t x, int16_t y) {
  if (panel < 0 || panel >= 4) return true;
  // A key has no point on the panel. This x keeps it off both buttons, so it gives the carried
  // item or selects the member.
  if (key != -1) x = -1000;
  char_record& ch = g_chars[panel];
  // During a choice, an empty slot or a member at 0 health or less swallows the click. This is
  // stricter than present, which still accepts a health of 0.
  if (g_ui_state == kUiChoice && (ch.creature_type < 0 || ch.health <= 0)) return true;
  // A carried item comes before the buttons: while one is in hand, a click anywhere on the panel
  // tries to give it.
  if (g_carried_item.item_type >= 0) {
    give_carried_item(ch);
  } else if (point_in_rect(x, y, kCharPanelStatsButton)) {
    open_stats(panel);
  } else if (point_in_rect(x, y, kCharPanelInventoryButton)) {
    open_inventory(panel);
  } else {
    select_member(panel);
  }
  return true;
}
KEEP_LOADED_OWNED(g_party_portraits);
