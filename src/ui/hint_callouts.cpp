/*
 * Shows up to three short help callouts that tell the player what to do next, and logs the name of
 * an area the party enters. A caller names a topic to assert_hint, which hides the old callouts,
 * checks the topic's flag in the party record and lets the topic's builder fill slots through
 * set_hint_callout; draw_hint_callouts later paints the slots marked as shown. A topic flag goes
 * from 0 (not raised) to 1 (active) to 2 (done), and a done topic builds nothing more.
 * check_combat_hints chooses the topic or help page for a combat turn. The area announcements at
 * the end share none of this state.
 */
#include "ui/hint_callouts.h"

#include <cstdio>
#include <cstring>

#include "rules/combat_rounds.h"  // g_cur_actor
#include "rules/statuses.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"  // g_picture_slots
#include "shell/startup.h"     // g_window_inner_rect
#include "ui/choice_panel.h"
#include "ui/message_log.h"
#include "ui/same_string.h"
#include "ui/screen_layout.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/training_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/utilities.h"

uint8_t g_hint_callout_shown[kHintCallouts] = {0, 0, 0};
char g_hint_callout_texts[kHintCallouts][kHintTextBytes];
screen_rect g_hint_callout_rects[kHintCallouts];
// An x1 of 0 or less means that the slot has no line; the other three values are then not read.
hint_line g_hint_callout_lines[kHintCallouts] = {{-1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}};
// Number of the layout built last. It is only compared with the next one, to tell whether the
// advice has changed and the sparkles should play again.
int16_t g_hint_layout = -1;
uint8_t g_hint_sparkles_done = 0;
char g_last_area_names[2][kAreaNameBytes];
// Index of the remembered name that the next new area overwrites.
int16_t g_last_area_slot = 0;

namespace {

constexpr const char* kFlagReadError = "Error: Accessed out of range Stuff Done Flag.";
constexpr const char* kFlagWriteError = "Error: Attempted to change out of range Stuff Done Flag.";

constexpr int16_t kNoLine = -1;
// Directions run from the box to its target: with kLineRight the box stands left of the target and
// the line joins its right edge. set_hint_callout also handles side 2, a box below its target,
// which has no name here.
constexpr int16_t kLineDown = 0, kLineRight = 1, kLineLeft = 3;
constexpr int16_t kNoLayout = -1;
constexpr int16_t kCalloutTextSize = 12;
constexpr float kPanelAlpha = 0.75f;

// Help pages of the choice panel opened by the combat-turn checks, and their flags.
constexpr int16_t kHelpPageMode = 16;
// These flags lie in the same row as the topic flags, so their numbers must stay clear of topics 0
// to 11, which build callouts.
constexpr int16_t kFlagHelpPage1 = 12, kFlagHelpPage2 = 13, kFlagHelpPage0 = 14;

constexpr int16_t kHelmetType = 328, kOtherHelmetType = 62;

// The statistics button of a character panel.
constexpr screen_rect kPanelInfoButton = {39, 140, 71, 172};
constexpr screen_rect kCombatButton = {102, 453, 162, 513};
constexpr screen_rect kGameMenuButton = {23, 105, 63, 147};

bool topic_in_range(int16_t topic) { return topic >= 0 && topic < kHintTopics; }

// Makes no range check: callers pass a constant or a topic already tested with topic_in_range.
uint8_t& hint_flag(int16_t topic) { return g_party.sdf[kHintFlagRow][topic]; }

screen_rect widened(screen_rect r, int by) { return make_screen_rect(r.top, r.left - by, r.bottom, r.right + by); }

screen_rect window_of(int16_t kind) { return get_window_rect(kind); }

// "Above button n by d, widened by w": a callout over an action-bar button with a line down to
// it (the target stops 20 pixels above the button's bottom).
void above_action_button(const char* text, int16_t button, int16_t lift, int16_t widen) {
  const screen_rect button_rect = g_action_bar_rects[button];
  screen_rect target = button_rect;
  target.bottom = static_cast<int16_t>(target.bottom - 20);
  // Cutting 20 pixels off the target raises its centre by 10, and that is where the line starts.
  // The box is made from the uncut button rectangle.
  set_hint_callout(text, 0, kLineDown, window_of(kWinActionBar), target,
                   widened(offset_screen_rect(button_rect, -lift, 0), widen));
}

// The choice panel's three callouts beside its first icon (the anchor): slot 0 with a line
// from the anchor, slots 1 and 2 lower, without lines.
void choice_panel_callouts(const screen_rect& anchor, const char* first, const char* second,
                           int16_t second_drop, const char* third, int16_t third_drop) {
  const screen_rect origin = window_of(kWinChoicePanel);
  // The box is 100 wider than the anchor and lies to its left. An anchor from column 300 to 340
  // gives a box from 50 to 190, and the line runs from the anchor's centre at 320 to the box edge
  // at 190.
  const screen_rect box = make_screen_rect(anchor.top, anchor.left - 250, anchor.bottom, anchor.right - 150);
  set_hint_callout(first, 0, kLineRight, origin, anchor, box);
  set_hint_callout(second, 1, kNoLine, origin, anchor, offset_screen_rect(box, second_drop, 0));
  set_hint_callout(third, 2, kNoLine, origin, anchor, offset_screen_rect(box, third_drop, 0));
}

constexpr const char* kInventoryWindowText =
    "This window is where you can pick up (and drop) items, equip (or remove) them, or use them.";

// Follows the player through fetching helmets, with a layout number for each step: 2 points at the
// get button, 0 asks for an item to be picked up, 1 asks for the carried helmet to be equipped,
// and 3 asks for more helmets for the others. The search for a helmet the party already has comes
// first, so it wins over whatever is being carried. Carrying some other item builds nothing.
int16_t build_topic_0(const screen_rect& anchor) {
  if (g_ui_state == kUiNone || g_ui_state == kUiTalk) {
    above_action_button(
        "Stand near the helmets on the table. Then press this button (or type 'g') to get them.", 5,
        260, 50);
    return 2;
  }
  if (g_ui_state != kUiInventory) return kNoLayout;
  const screen_rect origin = window_of(kWinInventory);
  // Box columns count from the window's left edge, so -200 to 0 lies just outside it on the left.
  const screen_rect side_box = {100, -200, 250, 0};
  if (find_party_item(kOtherHelmetType, true, false) || find_party_item(kHelmetType, true, false)) {
    set_hint_callout(
        "You should get helmets for your group. Click on the portraits to the upper left to "
        "switch to other characters. Get all of the helmets.",
        0, kNoLine, origin, anchor, {50, 700, 250, 900});
    set_hint_callout(kInventoryWindowText, 1, kNoLine, origin, anchor, side_box);
    return 3;
  }
  if (g_carried_item.item_type < 0) {
    set_hint_callout(
        "Click on an item (or type the letter by it) on the ground to move it to your pack. "
        "Click on it again to pick it up.",
        0, kNoLine, origin, anchor, make_screen_rect(anchor.top, 700, anchor.top + 200, 900));
    set_hint_callout(kInventoryWindowText, 1, kNoLine, origin, anchor, side_box);
    return 0;
  }
  if (g_carried_item.item_type == kHelmetType) {
    // The box starts 25 above the anchor's middle, so the level line meets its left edge 25 below
    // the top. An anchor from row 100 to 140 has its middle at 120 and gets a box from 95 to 295.
    const int middle = anchor.top + (anchor.bottom - anchor.top) / 2;
    set_hint_callout("Now that you have the helmet, click here to have your character equip it ...",
                     0, kLineLeft, origin, anchor, make_screen_rect(middle - 25, 700, middle + 175, 900));
    set_hint_callout(kInventoryWindowText, 1, kNoLine, origin, anchor, side_box);
    return 1;
  }
  return kNoLayout;
}

// Leads through casting in two steps: first the action bar button, then, once the choice panel is
// open, the spell inside it. The second step returns kNoLayout, so it starts no new sparkles.
int16_t build_spell_topic(int16_t topic, const screen_rect& anchor) {
  if (g_ui_state == kUiChoice) {
    choice_panel_callouts(anchor,
                          topic == 2 ? "Press this button to select Minor Heal. Then click on the "
                                       "wounded character to cast the spell."
                                     : "Press this button to select Bolt of Fire. Then click on a "
                                       "target to cast the spell.",
                          "Casting spells uses up your Spell Energy.", 80,
                          "Your Spell Energy is restored when you return to a friendly town.", 135);
    return kNoLayout;
  }
  if (topic == 2) {
    above_action_button(
        "You have a wounded character. Now is a good time to try a healing spell. Press this "
        "button to cast a Priest spell.",
        3, 220, 50);
    return 202;
  }
  above_action_button(
      "You can use magic to destroy your foes. Why not try it? Press this button to cast a Mage "
      "spell.",
      2, 260, 50);
  return 302;
}

// Takes the same two steps as build_spell_topic, here for disciplines: the action bar button
// first, the choice panel after it.
int16_t build_topic_4(const screen_rect& anchor) {
  if (g_ui_state == kUiChoice) {
    choice_panel_callouts(anchor,
                          "Press this button to select Well-Aimed Blow. Then attack a foe. The "
                          "attack will do extra damage.",
                          "Using a battle discipline fatigues you for a short time.", 85,
                          "When you use a discipline, you won't be able to use another for "
                          "several turns.",
                          140);
    return kNoLayout;
  }
  above_action_button(
      "Warriors can use battle disciplines to harm foes. Why not try it? Press this button to use "
      "a discipline.",
      4, 260, 50);
  return 402;
}

int16_t build_topic_5() {
  const screen_rect origin = window_of(kWinActionBar);
  // The two targets are shifted apart, 11 to the right and 16 to the left, and their boxes sit 220
  // and 300 above them. The third box goes another 80 higher, so the three texts are stacked
  // instead of sharing one height.
  const screen_rect missile = offset_screen_rect(g_action_bar_rects[1], 0, 11);
  const screen_rect melee = offset_screen_rect(g_action_bar_rects[0], 0, -16);
  const screen_rect melee_box = widened(offset_screen_rect(melee, -300, 0), 40);
  set_hint_callout(
      "... or press this button to use your missile weapon. (You can also press 's' to switch.) "
      "Try it now.",
      0, kLineDown, origin, missile, widened(offset_screen_rect(missile, -220, 0), 40));
  set_hint_callout("Press this button to attack with your melee weapon ...", 1, kLineDown, origin,
                   melee, melee_box);
  set_hint_callout("When you click on an enemy, you will attack it with your current weapon.", 2,
                   kNoLine, origin, melee, offset_screen_rect(melee_box, -80, 0));
  return 500;
}

// Neither callout has a line, so the empty target rectangles are not used. The boxes overlap, but
// a drawn panel is only as tall as its text: with tops at 90 and 200, the upper panel stays clear
// of the lower one while its text is at most 98 high.
int16_t build_topic_6() {
  const screen_rect origin = window_of(kWinPartyEdit);
  set_hint_callout(
      "Select the sort of characters you would like to play. If you aren't sure, just take the "
      "party that's already been created for you. When you're ready, press the 'OK' button.",
      0, kNoLine, origin, {}, {200, -215, 400, -15});
  set_hint_callout(
      "Welcome to Quellan! Quellan 3 is a fantasy role-playing game. You will control a band of "
      "wandering adventurers, meeting strange people, fighting monsters, and trying to survive.",
      1, kNoLine, origin, {}, {90, -215, 290, -15});
  return 600;
}

int16_t build_topic_7() {
  if (g_ui_state == kUiSave) {
    // The box tops are 75 and 90 rows apart, which limits the texts: counting the panel borders,
    // the first may be 63 high and the second 78 before it touches the next panel.
    const screen_rect origin = window_of(kWinSaveLoad);
    set_hint_callout(
        "Click on one of these slots, type the name for your saved game, and press the 'OK' "
        "button to save your game.",
        0, kNoLine, origin, {}, {100, -200, 250, 0});
    set_hint_callout(
        "Later, you can use the File Menu (or type Command-O) to bring up the Load Game window "
        "and load your saved game.",
        1, kNoLine, origin, {}, {175, -200, 325, 0});
    set_hint_callout(
        "Finally, if you're in a hurry, you can type F3 to save your game in the Quick Save slot. "
        "Later, you can type F4 to load that game.",
        2, kNoLine, origin, {}, {265, -200, 415, 0});
    return kNoLayout;
  }
  set_hint_callout(
      "Now that you have played for a while, you should save the game. Press this button to bring "
      "up the file menu. (Or type Command-S to save the game directly.) Then select 'Save Game.'",
      0, kLineDown, window_of(kWinActionBar), kGameMenuButton,
      widened(offset_screen_rect(kGameMenuButton, -220, 0), 60));
  return kNoLayout;
}

int16_t build_level_up_topic(int16_t topic, const screen_rect& anchor) {
  if (g_ui_state == kUiTraining) {
    const screen_rect origin = window_of(kWinTraining);
    const screen_rect right_box = make_screen_rect(anchor.top, 700, anchor.top + 200, 900);
    // Each training stage has its own advice; a stage other than 0, 1 or 2 leaves the callouts
    // hidden.
    if (g_training_stage == 0) {
      const screen_rect box = make_screen_rect(anchor.top, -210, anchor.top + 200, -10);
      set_hint_callout(
          "Press the '+' buttons to increase your base statistics (Strength, Dexterity, etc.). "
          "Then select the skills to the right you wish to increase.",
          0, kNoLine, origin, anchor, box);
      set_hint_callout(
          "You gain levels by completing quests and defeating foes. When you gain a level, you "
          "gain skill points. You can spend skill points to improve your skills.",
          1, kNoLine, origin, anchor, offset_screen_rect(box, -110, 0));
    } else if (g_training_stage == 1) {
      set_hint_callout(
          "Now choose the skills you wish to increase. Use the tabs at the top to change the set "
          "of skills you are looking at.",
          0, kNoLine, origin, anchor, right_box);
    } else if (g_training_stage == 2) {
      set_hint_callout(
          "Finally, use the '+' buttons to choose Traits. These special abilities help you to "
          "customize your character. The grayed out traits will become available as you gain "
          "skills and levels. When you are done, press the OK button.",
          0, kNoLine, origin, anchor, right_box);
    }
    return kNoLayout;
  }
  // Topics 8 to 11 map to window kinds 1 to 4, so each topic points at its own character panel.
  const screen_rect panel = window_of(static_cast<int16_t>(topic - 7));
  const screen_rect& t = kPanelInfoButton;
  // The callout goes to the right of the panel's button unless the panel starts beyond column 500,
  // and then to the left. Both boxes are 132 wide and equally far away: from the button's centre
  // at column 156 the line runs to 290 or to 22.
  const bool room_right = panel.left <= 500;
  const screen_rect box = room_right ? make_screen_rect(t.top, t.left + 150, t.bottom, t.right + 250)
                                     : make_screen_rect(t.top, t.left - 250, t.bottom, t.right - 150);
  set_hint_callout("This character has gained a level! Press the Info button to learn how to "
                   "train your character.",
                   0, room_right ? kLineLeft : kLineRight, panel, t, box);
  return kNoLayout;
}

// Builds the callouts of the topic for the current situation; the layout number.
int16_t build_layout(int16_t topic, const screen_rect& anchor) {
  // The layout numbers returned here carry no order. They only have to differ between pieces of
  // advice that should each get fresh sparkles.
  switch (topic) {
    case 0:
      return build_topic_0(anchor);
    case 1:
      set_hint_callout(
          "When no more enemies are visible, you can end combat mode by pressing this button (or "
          "typing 'f').",
          0, kLineDown, window_of(kWinActionBar), kCombatButton,
          widened(offset_screen_rect(kCombatButton, -200, 0), 60));
      return 100;
    case 2:
    case 3:
      return build_spell_topic(topic, anchor);
    case 4:
      return build_topic_4(anchor);
    case 5:
      return build_topic_5();
    case 6:
      return build_topic_6();
    case 7:
      return build_topic_7();
    case 8:
    case 9:
    case 10:
    case 11:
      return build_level_up_topic(topic, anchor);
    default:
      return kNoLayout;  // topics 12..29 and out-of-range ones build nothing
  }
}

// The line clipped to the panel's border edge by edge, one coordinate at a time, so that it
// stops at the border and never runs inside the panel.
void clip_line_to_panel(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, const screen_rect& p) {
  // Changing one coordinate without the other works because set_hint_callout makes only level and
  // upright lines; a slanted line would be bent. For a line from row 600 up to 500 and a panel
  // whose bottom is at 520, the last test moves the end from 500 to 520. With the bottom at 480
  // the line already ends outside and stays as it is.
  const int32_t right = p.right, left = p.left, top = p.top, bottom = p.bottom;
  if (x1 < right && x2 >= right) x1 = right;
  else if (x2 < right && x1 >= right) x2 = right;
  if (x1 < left && x2 >= left) x2 = left;
  else if (x2 < left && x1 >= left) x1 = left;
  if (y1 < top && y2 >= top) y2 = top;
  else if (y2 < top && y1 >= top) y1 = top;
  if (y1 < bottom && y2 >= bottom) y1 = bottom;
  else if (y2 < bottom && y1 >= bottom) y2 = bottom;
}

void sparkle_over(const screen_rect& r) {
  add_screen_sparkles(24, 15, 10, 10, 40, 6, 9, r);
  add_screen_sparkles(24, 15, -10, 10, 40, 6, 9, r);
}

// A present party member: in use with health 0 or more.
bool present(const char_record& ch) { return ch.creature_type >= 0 && ch.health >= 0; }

bool any_party(bool (*test)(int16_t slot)) {
  for (int16_t slot = 0; slot < kPartySlots; ++slot)
    if (test(slot)) return true;
  return false;
}

void open_help_page(int16_t page) {
  // The game menu uses the same two picture slots and empties 203 when it closes, so each slot is
  // tested before loading.
  for (int16_t n : {int16_t{140}, int16_t{203}})
    if (g_picture_slots[n] == nullptr) load_pict(g_picture_slots[n], n);
  if (g_ui_state != kUiChoice) open_choice_panel_without_hint(kHelpPageMode, page);
  // check_combat_hints returns right after opening a page, before its own clearing, so older
  // callouts have to be hidden here.
  clear_hint_callouts();
}

// A help page not shown yet this game, when no screen is open and the situation calls for it.
bool help_page_due(int16_t flag, bool (*situation)(int16_t slot)) {
  // The flag is set only after all three tests pass, so a page held back by an open screen stays
  // due for a later check.
  if (hint_flag(flag) != 0 || is_modal_screen_open() || !any_party(situation)) return false;
  hint_flag(flag) = 1;
  return true;
}

}  // namespace

// Only hides the slots. Their contents and g_hint_layout stay, so building the same layout again
// does not replay the sparkles.
void clear_hint_callouts() {
  for (uint8_t& shown : g_hint_callout_shown) shown = 0;
}

// Fills one slot, replacing what it held; a slot number out of range is ignored. Both target and
// box are given relative to origin, usually the corner of a window, and are stored in screen
// coordinates. A negative side means no line.
void set_hint_callout(const char* text, int16_t slot, int16_t side, screen_rect origin,
                      screen_rect target, screen_rect box) {
  if (slot < 0 || slot >= kHintCallouts) return;
  g_hint_callout_rects[slot] =
      move_screen_rect_inside(offset_screen_rect(box, origin.top, origin.left), g_window_inner_rect);
  g_hint_callout_shown[slot] = 1;
  // Copies the text, so the caller's string need not outlive the call. Text too long for the slot
  // is cut to fit with its terminator, and null becomes an empty text.
  std::snprintf(g_hint_callout_texts[slot], kHintTextBytes, "%s", text == nullptr ? "" : text);
  hint_line& line = g_hint_callout_lines[slot];
  if (side < 0) {
    line.x1 = -1;
    return;
  }
  // The line starts at the target's centre; the sum is made in 32 bits so that two 16-bit edges
  // cannot overflow. For kCombatButton the centre is column 483, row 132, and its box, 200 higher,
  // has its bottom at row -38, so the line runs from 132 up to -38 before the origin is added.
  line.x1 = (int32_t{target.left} + target.right) >> 1;
  line.y1 = (int32_t{target.top} + target.bottom) >> 1;
  // The end lies on the box as given, before it was kept inside the window.
  switch (side) {
    case 0:
      line.x2 = line.x1, line.y2 = box.bottom;
      break;
    case 1:
      line.x2 = box.right, line.y2 = line.y1;
      break;
    case 2:
      line.x2 = line.x1, line.y2 = box.top;
      break;
    default:
      line.x2 = box.left, line.y2 = line.y1;
      break;
  }
  line.x1 += origin.left + 1;
  line.x2 += origin.left + 1;
  line.y1 += origin.top;
  line.y2 += origin.top;
}

// Raises or refreshes a topic. Unforced calls only refresh a topic whose flag is already set,
// while forced ones also start a new topic; neither revives one that is done. A forced topic out
// of range logs both the read and the write error and builds nothing.
void assert_hint(const screen_rect* anchor, int16_t topic, bool forced) {
  // Hiding comes first, so each early return below leaves the screen without stale callouts.
  clear_hint_callouts();
  const bool in_range = topic_in_range(topic);
  if (!forced) {
    if (!in_range) {
      add_log_message(kFlagReadError, kLogRefusal);
      return;
    }
    if (hint_flag(topic) == 0) return;
  }
  if (!in_range)
    add_log_message(kFlagReadError, kLogRefusal);
  else if (hint_flag(topic) == 2)
    return;
  if (!in_range)
    add_log_message(kFlagWriteError, kLogRefusal);
  else
    hint_flag(topic) = 1;
  const screen_rect where = anchor != nullptr ? *anchor : screen_rect{0, 0, 0, 0};
  const int16_t layout = in_range ? build_layout(topic, where) : kNoLayout;
  // Callers may assert the same topic repeatedly. The sparkles restart only when the advice
  // changes to a numbered layout, as when topic 0 moves from layout 2 to 0; a change to kNoLayout
  // is remembered but restarts nothing.
  if (layout != g_hint_layout) {
    g_hint_layout = layout;
    if (layout >= 0) g_hint_sparkles_done = 0;
  }
}

void mark_hint_done(int16_t topic) {
  // Topic 7 is marked done even if it was not raised yet, so that it will not come up later. Other
  // topics still at 0 are left alone by the test further down.
  if (topic == 7) hint_flag(7) = 2;
  if (!topic_in_range(topic)) {
    add_log_message(kFlagReadError, kLogRefusal);
    return;
  }
  if (hint_flag(topic) == 0) return;
  // Only topic 1 takes its callouts off the screen at once; those of other topics stay until the
  // next clearing.
  if (topic == 1 && hint_flag(topic) == 1) clear_hint_callouts();
  hint_flag(topic) = 2;
  // The four level-up topics give the same advice for different characters, so finishing one
  // finishes them all, including those not raised yet.
  if (topic >= 8 && topic <= 11)
    for (int16_t t = 8; t <= 11; ++t) hint_flag(t) = 2;
}

void draw_hint_callouts() {
  // Returning here leaves g_hint_sparkles_done untouched, so sparkles still due wait until
  // callouts can be drawn again.
  if ((g_game_mode == kModeTitle && g_ui_state == kUiNone) || g_ui_state == kUiTalk ||
      g_ui_state == kUiSpecial)
    return;
  for (int slot = 0; slot < kHintCallouts; ++slot) {
    if (!g_hint_callout_shown[slot]) continue;
    const screen_rect& box = g_hint_callout_rects[slot];
    const char* text = g_hint_callout_texts[slot];
    set_draw_alpha(0.0f);  // measures: sets g_text_height, draws nothing
    draw_text_in_rect(kTextWrapped, text, kCalloutTextSize, 31, 31, 31, box);
    set_draw_alpha(1.0f);
    // The panel's height comes from the text just measured, not from the box's bottom: a box top
    // of 100 and a text height of 60 give a panel from row 96 to 168. The text must therefore be
    // laid out twice, and the second time it goes on top of the filled panel.
    const screen_rect panel =
        make_screen_rect(box.top - 4, box.left - 4, box.top + g_text_height + 8, box.right + 4);
    fill_rect(panel, 0, 0, 0, kPanelAlpha);
    frame_rect(panel, 31, 31, 31, kPanelAlpha);
    draw_text_in_rect(kTextWrapped, text, kCalloutTextSize, 31, 31, 31, box);
    // Clipping works on a copy, so the stored line stays whole for the next draw.
    hint_line line = g_hint_callout_lines[slot];
    if (line.x1 > 0) {
      clip_line_to_panel(line.x1, line.y1, line.x2, line.y2, panel);
      draw_line(static_cast<int16_t>(line.x1), static_cast<int16_t>(line.y1),
                static_cast<int16_t>(line.x2), static_cast<int16_t>(line.y2), 31, 31, 31, 1.0f);
    }
    if (!g_hint_sparkles_done) sparkle_over(panel);
  }
  // Set after the loop, so that every callout shown in this draw gets its sparkles and not just
  // the first.
  g_hint_sparkles_done = 1;
}

// Shows at most one piece of advice per call. The help pages come first, each shown once per game,
// for a fallen member, then for poison or acid, then for a level above 1. After them come the
// callout topics in order of priority: ending combat, healing, attack magic, disciplines and
// missile weapons.
void check_combat_hints() {
  if (help_page_due(kFlagHelpPage1, [](int16_t s) {
        return g_chars[s].creature_type >= 0 && g_chars[s].health < 0;
      })) {
    open_help_page(1);
    return;
  }
  if (help_page_due(kFlagHelpPage2, [](int16_t s) {
        return present(g_chars[s]) && (get_char_status(s, kStatusPoisoned) > 0 || get_char_status(s, kStatusAcid) > 0);
      })) {
    open_help_page(2);
    return;
  }
  if (help_page_due(kFlagHelpPage0,
                    [](int16_t s) { return present(g_chars[s]) && g_chars[s].level > 1; })) {
    open_help_page(0);
    return;
  }
  clear_hint_callouts();
  if (is_combat() && get_sdf(21, 15) == 1) {
    assert_hint(nullptr, 1, true);
    return;
  }
  const int16_t actor = g_cur_actor;
  // Guards the index into g_chars and the ability checks below, since g_cur_actor may hold no
  // valid slot.
  const bool actor_ok = actor >= 0 && actor < kCharSlots;
  // Any present party member below full health counts, not just the one acting. Fallen members,
  // with health below 0, do not.
  const bool wounded = any_party(
      [](int16_t s) { return present(g_chars[s]) && g_chars[s].health < g_chars[s].max_health; });
  // Testing for a flag below 2 here, although assert_hint tests it too, lets a finished topic give
  // way to the next one in the chain. Topic 5 is last and needs no such test.
  if (wounded && hint_flag(2) < 2 && actor_ok && char_can_cast_spell(25, nullptr, actor)) {
    assert_hint(nullptr, 2, true);
  } else if (hint_flag(3) < 2 && actor_ok && char_can_cast_spell(0, nullptr, actor)) {
    assert_hint(nullptr, 3, true);
  } else if (get_sdf(21, 3) > 0 && hint_flag(4) < 2 && actor_ok &&
             char_can_use_discipline(actor, 0, nullptr, 1)) {
    assert_hint(nullptr, 4, true);
  } else if (actor_ok && g_chars[actor].items[kMissileSlot].item_type >= 0) {
    assert_hint(nullptr, 5, true);
  }
}

// ---- Area announcements ----

namespace {

void log_entering(const char* name, size_t max_length) {
  char line[kLogLineBytes];
  // The precision stops the read at max_length, so a name that fills its whole array without a
  // terminator is still handled.
  std::snprintf(line, sizeof line, "Now entering: %.*s", static_cast<int>(strnlen(name, max_length)),
                name);
  add_log_message(line, kLogNotice);
}

}  // namespace

void announce_area_entered() {
  // A battle zone counts as outdoors even in town mode or combat, so its name comes from the
  // outdoor section and not from g_town.
  const bool outdoors = g_game_mode == kModeOutdoors ||
                        ((g_game_mode == kModeTown || is_combat()) &&
                         g_party.cur_zone >= kFirstBattleZone);
  if (!outdoors) {
    log_entering(g_town.name, sizeof g_town.name);
    return;
  }
  // Sections are 48 squares wide, and the origin is the first loaded section of a 3 by 3 block. An
  // x of 130 with origin 1 gives 130 / 48 - 1 = 1; column 1 and row 2 then select entry 5. The
  // range test must come before the array is indexed.
  const int32_t column = g_party.outdoor_loc.x / 48 - g_party.outdoor_origin.x;
  const int32_t row = g_party.outdoor_loc.y / 48 - g_party.outdoor_origin.y;
  if (column < 0 || column > 2 || row < 0 || row > 2) return;
  const outdoor_section_record& area = g_outdoor_sections[column * 3 + row];
  char name[sizeof area.name + 1];
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(strnlen(area.name, sizeof area.name)),
                area.name);
  // Remembering two names keeps the log quiet while the party walks back and forth between two
  // areas. After A and B, a return to A logs nothing; entering C replaces A, so A would be
  // announced again.
  if (same_string(name, g_last_area_names[0]) || same_string(name, g_last_area_names[1])) return;
  // Any value other than 1 counts as 0, which keeps the index within the two names.
  const int16_t slot = g_last_area_slot == 1 ? 1 : 0;
  std::snprintf(g_last_area_names[slot], kAreaNameBytes, "%s", name);
  log_entering(name, sizeof name);
  g_last_area_slot = static_cast<int16_t>(1 - slot);
}

// Makes the next outdoor area count as new. The slot index may stay as it is, since both names are
// emptied.
void forget_announced_areas() {
  g_last_area_names[0][0] = '\0';
  g_last_area_names[1][0] = '\0';
}

KEEP_SESSION_STATE(g_hint_callout_lines, g_hint_callout_rects, g_hint_callout_shown,
                   g_hint_callout_texts, g_hint_sparkles_done, g_last_area_names,
                   g_last_area_slot);
KEEP_LOADED_STATE(g_hint_layout);
