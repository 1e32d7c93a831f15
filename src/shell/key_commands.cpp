/*
 * Turns a key press into commands and carries them out. key_command_steps looks at the cutscene,
 * quit, control-key, game-mode and UI state and only lists steps; handle_key_command then hands
 * them in order to run_step, which does the work, mostly by pressing the same buttons a mouse
 * click would. Because the list is complete before the first step runs, a step that changes
 * g_ui_state can't change which steps follow. The letter commands span two presses: the first
 * fills g_target_letters and sets a prompt state, the second picks from that list.
 */
#include "shell/key_commands.h"

#include <cstdio>

#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/movement_tick.h"
#include "rules/statuses.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"  // g_cutscene_mode, g_cutscene_skip
#include "shell/frame_loop.h"
#include "shell/game_ticks.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/save_thumbnail.h"
#include "shell/settings.h"
#include "ui/action_bar.h"
#include "ui/choice_panel.h"
#include "ui/confirm_dialog.h"
#include "ui/encounter_window.h"
#include "ui/game_menu.h"
#include "ui/inventory_screen.h"
#include "ui/medals_screen.h"
#include "ui/message_log.h"
#include "ui/party_window.h"
#include "ui/picture_pages.h"
#include "ui/roster_panels.h"
#include "ui/save_load_screen.h"
#include "ui/screen_overlays.h"
#include "ui/screens.h"
#include "ui/settings_window.h"
#include "ui/spell_choice.h"
#include "ui/world_map.h"
#include "ui/text_entry_dialog.h"
#include "ui/text_field.h"
#include "ui/title_screen.h"
#include "ui/training_screen.h"
#include "world/char_actions.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/saved_games.h"
#include "world/session_state.h"
#include "world/utilities.h"
#include "world/who.h"

// Holds one key pressed during a walk; a further press replaces it, together with its data below.
int16_t g_queued_key = kit_key::kNone;
uint32_t g_queued_key_data = 0;
// Set by the first quickload press, which only warns; a press that finds it set goes on to load.
uint8_t g_quickload_armed = 0;

namespace {

// The key-binding indexes of the commands.
enum binding : int16_t {
  // The values index g_settings.binding_codes and g_settings.modifiers, so renumbering one would
  // make the command answer another command's key. item_draw.cpp relies on 9 to 16 and on 21 for
  // its shortcut lines.
  kBindPartyWindow = 0,
  kBindMageSpell = 1,
  kBindPriestSpell = 2,
  kBindDiscipline = 3,
  kBindAskAttack = 4,
  kBindGetItems = 5,
  kBindTextWindow = 6,
  kBindCombat = 7,
  kBindCombatToo = 8,
  kBindFirstQuickUse = 9,  // 9..16
  kBindLastQuickUse = 16,
  kBindGameMenu = 17,
  kBindInstructions = 18,
  kBindWorldMap = 19,
  kBindWeaponMode = 21,
  kBindQuicksave = 23,
  kBindQuickload = 24,
  kBindWait = 25,
  kBindFirstMember = 26,  // 26..29
  kBindLastMember = 29,
  kBindUse = 30,
  kBindStats = 31,
};

// Action-bar buttons the keys press.
constexpr int16_t kBarMelee = 0;
// Pressing the melee or the missile button is how toggle_weapon_mode switches weapons.
constexpr int16_t kBarMissile = 1;
constexpr int16_t kBarInstructions = 101;
constexpr int16_t kBarWorldMap = 102;
constexpr int16_t kBarPartyWindow = 103;

// Buttons of the modal screens.
constexpr int16_t kButtonOk = 100;
// These numbers mean something only to the screen that receives them: 100 is OK on most screens
// but the first letter on the choice panel, whose own accept and cancel are 0 and 1.
constexpr int16_t kButtonCancel = 101;
constexpr int16_t kButtonFirstAnswer = 200;
constexpr int16_t kChoiceAccept = 0;
constexpr int16_t kChoiceCancel = 1;
constexpr int16_t kChoiceFirstLetter = 100;
constexpr int16_t kMedalsClose = 0;
constexpr int16_t kTitleAnyKey = 200;

constexpr int16_t kStatsViewMode = 2;
// The inventory's getting-area cells answer the letters a..p without g.
constexpr char kInventoryLetters[] = "abcdefhijklmnop";

// The key and the modifier stored at the same index belong together and are tested together.
bool bound(int16_t code, int16_t index) {
  return key_matches_binding(code, g_settings.binding_codes[index], g_settings.modifiers[index]);
}

bool is_letter(int16_t code) { return code >= kit_key::kA && code <= kit_key::kZ; }
// Counts from 0, so C gives 2. Valid only after is_letter, since the result indexes the letter
// list.
int16_t letter_index(int16_t code) { return static_cast<int16_t>(code - kit_key::kA); }
// The digit keys 1..8 of the main row (not the keypad) answer 200 + digit - 1.
bool is_answer_digit(int16_t code) {
  return code >= kit_key::kDigit0 + 1 && code <= kit_key::kDigit0 + 8;
}

// Appends steps to an array the caller owns, which must have room for kMaxKeySteps. Steps beyond
// that are dropped without notice.
class step_list {
 public:
  explicit step_list(key_step* steps) : steps_(steps) {}
  void add(key_command command, int16_t value = 0, screen_click screen = nullptr) {
    if (count_ < kMaxKeySteps) steps_[count_++] = {command, value, screen};
  }
  int count() const { return count_; }

 private:
  key_step* steps_;
  int count_ = 0;
};

// The number keys: bindings 26..29 select the 1st to 4th party member (not in combat).
void member_keys(int16_t code, step_list& out) {
  // In combat these keys select nobody. The loop doesn't stop at a match, so a key bound to two
  // members adds a step for each; binding 27 gives member 1, counting from 0.
  if (is_combat()) return;
  for (int16_t b = kBindFirstMember; b <= kBindLastMember; ++b)
    if (bound(code, b)) out.add(key_command::kSelectMember, static_cast<int16_t>(b - kBindFirstMember));
}

// Escape and Return as a screen's cancel and OK buttons.
void esc_return(int16_t code, screen_click screen, int16_t esc, int16_t ret, step_list& out) {
  if (code == kit_key::kEscape)
    out.add(key_command::kScreenButton, esc, screen);
  else if (code == kit_key::kReturn)
    out.add(key_command::kScreenButton, ret, screen);
}

// A screen with a one-line text field: Escape, Return, typing and deleting.
void typing_keys(int16_t code, screen_click screen, bool typing, step_list& out) {
  // The buttons come first and work even when typing is false, as on the load screen, which has no
  // name to enter. Backspace and Delete both remove a character in the same way.
  esc_return(code, screen, kButtonCancel, kButtonOk, out);
  if (!typing) return;
  const uint8_t ch = key_to_char(code);
  if (ch != kNoChar) out.add(key_command::kTypeChar, ch);
  if (code == kit_key::kBackspace || code == kit_key::kDelete) out.add(key_command::kBackspace);
}

// While the party walks, the key is only queued. Otherwise wait, member and stats keys add their
// steps and the checks carry on, but from the bar keys down the first match ends the search, so
// the order settles which command wins when one key is bound twice.
void free_play_keys(int16_t code, step_list& out) {
  if (g_walk_in_progress) {
    out.add(key_command::kQueueKey);
    return;
  }
  if (bound(code, kBindWait) || code == kit_key::kSpace || code == kit_key::kPad5)
    out.add(key_command::kWait);
  member_keys(code, out);
  if (bound(code, kBindStats)) out.add(key_command::kShowStats);  // the checks go on

  struct bar_binding {
    int16_t binding, button;
  };
  static constexpr bar_binding kBarKeys[] = {
      {kBindMageSpell, 2}, {kBindPriestSpell, 3}, {kBindDiscipline, 4}, {kBindGetItems, 5},
      {kBindTextWindow, 6}};
  for (const bar_binding& k : kBarKeys) {
    if (bound(code, k.binding)) {
      out.add(key_command::kActionBar, k.button);
      return;
    }
  }
  if (bound(code, kBindWeaponMode)) {
    out.add(key_command::kToggleWeapon);
    return;
  }
  // Asking and attacking by letter isn't offered outdoors; the key then falls through to the later
  // checks.
  if (bound(code, kBindAskAttack) && g_game_mode != kModeOutdoors) {
    out.add(key_command::kAskByLetter);
    return;
  }
  if (bound(code, kBindUse)) {
    out.add(key_command::kUseByLetter);
    return;
  }
  // The eight bindings map in order onto the quick-use buttons: binding 12 presses the one 3 after
  // kBarFirstQuickUse.
  for (int16_t b = kBindFirstQuickUse; b <= kBindLastQuickUse; ++b) {
    if (bound(code, b)) {
      out.add(key_command::kActionBar, static_cast<int16_t>(kBarFirstQuickUse + b - kBindFirstQuickUse));
      return;
    }
  }
  // Both combat bindings press the same button, so either key will do.
  static constexpr bar_binding kMenuKeys[] = {{kBindInstructions, kBarInstructions},
                                              {kBindWorldMap, kBarWorldMap},
                                              {kBindPartyWindow, kBarPartyWindow},
                                              {kBindCombat, kBarCombatKey},
                                              {kBindCombatToo, kBarCombatKey}};
  for (const bar_binding& k : kMenuKeys) {
    if (bound(code, k.binding)) {
      out.add(key_command::kActionBar, k.button);
      return;
    }
  }
  // This key is fixed, not bound, and comes after the bar and menu bindings, so a command bound to
  // it takes precedence.
  if (is_shift_down() && key_is_char(code, 'd', false)) {
    out.add(key_command::kTypedCommand);
    return;
  }
  if (code == kit_key::kEscape || bound(code, kBindGameMenu)) {
    out.add(key_command::kGameMenu);
    return;
  }
  if (bound(code, kBindQuicksave)) {
    out.add(key_command::kQuicksave);
    return;
  }
  if (bound(code, kBindQuickload)) out.add(key_command::kQuickload);
}

// The screens and prompts of play (modes 10, 11, 15) by UI state.
void play_screen_keys(int16_t code, step_list& out) {
  const bool esc = code == kit_key::kEscape;
  const bool ret = code == kit_key::kReturn;
  // While a target is being chosen other keys do nothing, so no command can start in the middle of
  // an ability. Member keys count only when a friend is wanted, letters only in the two states
  // that use lettered targets.
  if (g_ui_state >= kUiFirstTarget && g_ui_state <= kUiLastTarget) {
    if (g_ui_state == kUiTargetFriend) member_keys(code, out);
    if (esc) out.add(key_command::kCancelTarget);
    if ((g_ui_state == kUiTargetCreature || g_ui_state == kUiTargetSpaceLetters) && is_letter(code))
      out.add(key_command::kPickCreature, letter_index(code));
    return;
  }
  switch (g_ui_state) {
    case kUiAskLetter:
      if (esc)
        out.add(key_command::kCancelAsk);
      else if (is_letter(code))
        out.add(key_command::kPickCreature, letter_index(code));
      break;
    case kUiUseLetter:
      if (esc)
        out.add(key_command::kCancelUse);
      else if (is_letter(code))
        out.add(key_command::kPickObject, letter_index(code));
      break;
    // The closing keys are tested before the letters, so the get-items key closes the screen even
    // when it is bound to one of them. An entry is the letter's place in kInventoryLetters, not in
    // the alphabet: with g left out, f is 5 and h is 6.
    case kUiInventory:
      if (esc || ret || bound(code, kBindGetItems)) {
        out.add(key_command::kCloseInventory);
        break;
      }
      member_keys(code, out);
      for (int16_t n = 0; kInventoryLetters[n] != '\0'; ++n)
        if (key_is_char(code, kInventoryLetters[n], false)) out.add(key_command::kInventoryEntry, n);
      break;
    case kUiNumberKeysOnly:
      member_keys(code, out);
      break;
    case kUiTraining:
    case kUiTrainingAlt:
      esc_return(code, click_training_screen, kButtonCancel, kButtonOk, out);
      member_keys(code, out);
      break;
    case kUiMedals:
      if (esc || ret) out.add(key_command::kScreenButton, kMedalsClose, click_medals_screen);
      break;
    case kUiTalk:
      esc_return(code, click_talk_window, kButtonCancel, kButtonOk, out);
      // Digit 3 becomes 200 + 3 - 1 = 202, the third answer.
      if (is_answer_digit(code))
        out.add(key_command::kScreenButton,
                static_cast<int16_t>(kButtonFirstAnswer + code - kit_key::kDigit0 - 1), click_talk_window);
      break;
    // Escape presses OK here, and Return does nothing.
    case kUiGameMenu:
      if (esc) out.add(key_command::kScreenButton, kButtonOk, click_game_menu);
      break;
    case kUiConfirm:
      esc_return(code, click_confirm_dialog, kButtonCancel, kButtonOk, out);
      break;
    case kUiSave:
    case kUiLoad:
      typing_keys(code, click_save_load_screen, g_ui_state == kUiSave, out);
      break;
    case kUiTextEntry:
      typing_keys(code, click_text_entry_dialog, true, out);
      break;
    // The upper bound leaves out z, so the letters press buttons 100 to 124.
    case kUiChoice:
      member_keys(code, out);
      esc_return(code, click_choice_panel, kChoiceCancel, kChoiceAccept, out);
      if (code >= kit_key::kA && code < kit_key::kZ)  // a..y
        out.add(key_command::kScreenButton, static_cast<int16_t>(kChoiceFirstLetter + letter_index(code)),
                click_choice_panel);
      break;
    case kUiNotebook:
      if (esc || ret) out.add(key_command::kScreenButton, kButtonOk, click_notebook_window);
      break;
    case kUiShop:
      member_keys(code, out);
      if (esc || ret) out.add(key_command::kScreenButton, kButtonOk, click_shop_window);
      break;
    case kUiPicturePages:
      if (esc || ret) out.add(key_command::kScreenButton, kButtonOk, click_picture_pages);
      break;
    case kUiSpellChoice:
      esc_return(code, click_spell_choice_window, kButtonCancel, kButtonOk, out);
      break;
    case kUiPartyEdit:
      esc_return(code, click_party_window, kButtonCancel, kButtonOk, out);
      break;
    case kUiWorldMap:
      if (esc || ret) out.add(key_command::kScreenButton, kButtonOk, click_world_map);
      break;
    // Escape and Return keep their meaning as buttons and so can't be bound here; any other key is
    // passed on to be bound.
    case kUiSettings:
      if (esc || ret)
        esc_return(code, click_settings_window, kButtonCancel, kButtonOk, out);
      else
        out.add(key_command::kBindKey, code);
      break;
    // Escape is deliberately absent from the choices: the encounter takes an answer digit or
    // Return.
    case kUiSpecial:
      if (is_answer_digit(code))
        out.add(key_command::kScreenButton,
                static_cast<int16_t>(kButtonFirstAnswer + code - kit_key::kDigit0 - 1),
                click_encounter_dialog);
      else if (ret)
        out.add(key_command::kScreenButton, kButtonOk, click_encounter_dialog);
      break;
    default:
      break;
  }
}

// The title screen and its menus (mode 0) by UI state.
void title_keys(int16_t code, step_list& out) {
  const bool esc_or_ret = code == kit_key::kEscape || code == kit_key::kReturn;
  switch (g_ui_state) {
    case kUiNone:
      // Every key counts as the title's any key. The quickload key adds its step after that one,
      // so the title screen has reacted before the load is tried.
      out.add(key_command::kTitleKey);
      if (bound(code, kBindQuickload)) out.add(key_command::kTitleQuickload);
      break;
    case kUiTraining:
      esc_return(code, click_training_screen, kButtonCancel, kButtonOk, out);
      break;
    case kUiMedals:
      if (esc_or_ret) out.add(key_command::kScreenButton, kMedalsClose, click_medals_screen);
      break;
    case kUiConfirm:
      esc_return(code, click_confirm_dialog, kButtonCancel, kButtonOk, out);
      break;
    case kUiSave:
    case kUiLoad:
      // No typing at the title, not even in the save state; only the buttons answer.
      typing_keys(code, click_save_load_screen, false, out);
      break;
    case kUiPartyEdit:
      esc_return(code, click_party_window, kButtonCancel, kButtonOk, out);
      break;
    case kUiTextEntry:
      typing_keys(code, click_text_entry_dialog, true, out);
      break;
    case kUiChoice:
      esc_return(code, click_choice_panel, kChoiceCancel, kChoiceAccept, out);
      break;
    case kUiNotebook:
      if (esc_or_ret) out.add(key_command::kScreenButton, kButtonOk, click_notebook_window);
      break;
    case kUiPicturePages:
      if (esc_or_ret) out.add(key_command::kScreenButton, kButtonOk, click_picture_pages);
      break;
    case kUiSettings:
      if (esc_or_ret)
        esc_return(code, click_settings_window, kButtonCancel, kButtonOk, out);
      else
        out.add(key_command::kBindKey, code);
      break;
    default:
      break;
  }
}

// ---- The doing ----

bool party_slot(int16_t slot) { return slot >= 0 && slot < kPartySlots; }

// In combat waiting costs the acting member the turn; elsewhere it runs one turn of the outdoor or
// town world.
void wait_a_turn() {
  if (is_combat()) {
    const int16_t actor = g_cur_actor;
    // The actor may be someone outside the party, whose turn the player must not end, or a member
    // still in mid-step.
    if (!party_slot(actor) || char_is_moving(g_chars[actor])) return;
    g_ui_state = kUiNone;
    char line[kLogLineBytes];
    std::snprintf(line, sizeof line, "%s%s%s%s%s", g_chars[actor].name, " waits.", "", "", "");
    add_log_message(line, kLogNotice);
    lose_turn(actor);
    return;
  }
  add_log_message("You wait.", kLogNotice);
  if (g_game_mode == kModeOutdoors) {
    run_outdoor_turn();
    visible_move_in_progress();
  } else if (g_game_mode == kModeTown) {
    run_town_turn();
    visible_move_in_progress();
    // Checked after the turn has run and its moves are shown, and only in town.
    check_town_special_rects();
  }
}

// Compares n with the member count for each slot, not with the slot number, and goes through the
// same click as the character panel.
void select_member(int16_t n) {
  for (int16_t slot = 0; slot < 4; ++slot)
    if (char_slot_ok(slot) && count_party_members(slot) == n) click_char_panel(slot, 0, 0, 0);
}

// In combat the weapon switched is that of the character whose turn it is, not of the selected
// one. A nonzero attack_mode presses the melee button, zero the missile button.
void toggle_weapon_mode() {
  const int16_t ch = is_combat() ? g_cur_actor : g_active_char;
  if (!party_slot(ch) || !char_slot_ok(ch)) return;
  click_action_bar(g_chars[ch].attack_mode != 0 ? kBarMelee : kBarMissile, 0, 0);
}

// Builds the letter list before entering the prompt state, because the next key press reads it.
// Kind 0 lists characters and 1 lists objects. When the first entry is -1 there is nothing to
// pick, so only the message appears and the state stays as it was.
void start_by_letter(int16_t kind, int16_t state, const char* none, const char* prompt) {
  if (others_still_acting()) return;
  build_target_letters(kind);
  if (g_target_letters[0] == -1) {
    add_log_message(none, kLogNotice);
    return;
  }
  g_ui_state = state;
  add_log_message(prompt, kLogNotice);
  add_log_message("  (Press Escape to cancel.)", kLogNotice);
}

// With cheat codes off the key only explains itself; otherwise a text entry dialog opens for the
// command.
void typed_command() {
  if (g_settings.cheat_codes_off > 0) {
    add_log_message("Cheat codes have been deactivated. To learn how to turn them back on,", kLogNotice);
    add_log_message("go to Tallowick Software's web site and look at the Marrowdeep tech", kLogNotice);
    add_log_message("support page.", kLogNotice);
    return;
  }
  open_text_entry_dialog(0, g_ui_state, kEntryCommand);
}

// The headers are read again on each call, so the answer doesn't rest on an older reading. A null
// header means an empty slot.
bool quicksave_there() {
  read_save_slot_headers();
  return g_save_slot_headers[kQuicksaveSlot] != nullptr;
}

// Needs two presses: the first sets g_quickload_armed and warns, the next loads. With an empty
// slot the flag stays set, so a later press looks again without repeating the warning.
void quickload() {
  if (!g_quickload_armed) {
    g_quickload_armed = 1;
    add_log_message("Load Quicksave: This will cause you to lose your progress.", kLogRefusal);
    add_log_message("  Press F4 again to load your Quicksave game.", kLogRefusal);
    return;
  }
  if (!quicksave_there()) {
    add_log_message("Load Quicksave: Nothing in Quicksave slot. Press F3 to quicksave game.", kLogRefusal);
    return;
  }
  load_game_from_slot(kQuicksaveSlot);
}

// Moves each running counter to the end of its stretch: a story value of 37 becomes 199 and 230
// becomes 255, while 0, 199, 200 and 255 stay. The scene value goes to 200 only from 1 to 199. A
// scene that hasn't begun, at 0, is therefore not marked as over.
void jump_cutscene() {
  const uint8_t story = get_sdf(21, 9);
  if (story >= 1 && story <= 198)
    store_sdf(21, 9, 199);
  else if (story >= 201 && story <= 254)
    store_sdf(21, 9, 255);
  const uint8_t scene = get_sdf(38, 26);
  if (scene >= 1 && scene <= 199) store_sdf(38, 26, 200);
  for (int16_t line = 0; line < 3; ++line) set_cutscene_text("", line);
}

void cancel_target() {
  // The floating text is placed before the engine is reset, while it still holds the ability whose
  // user abil_user_or_leader looks for.
  add_floating_text(abil_user_or_leader(), "Action cancelled.", 0);
  add_log_message("Action canceled.", kLogOrdinary);
  g_abil_in_use = 0;
  reset_abil_engine();
  g_ui_state = kUiNone;
}

// The n-th letter of the Ask/Attack list (and of the target states 3 and 7).
void pick_creature(int16_t n) {
  const int16_t who = g_target_letters[n];
  // A letter without a usable character is ignored and the prompt stays open for another try.
  if (!char_slot_ok(who)) return;
  const pos_record& pos = g_chars[who].pos;
  // Aims at the middle of the character's tile, 256 units wide: tile 10 gives 2560 + 128 = 2688.
  act_at_map_spot(who, 0, 0, pos.tile_x * 256 + 128, pos.tile_y * 256 + 128);
  // The state is cleared only if it is still the prompt; when the act has opened another screen,
  // such as a talk, that state must survive. Target states are left alone here.
  if (g_ui_state == kUiAskLetter) g_ui_state = kUiNone;
}

void pick_object(int16_t n) {
  const int16_t who = g_target_letters[n];
  // Only entries classified as objects that still exist are used, since the subtraction of
  // kWhoObjectBase below is a valid index for no others.
  if (classify_who(who) != 2 || !who_exists(who)) return;
  // Objects are hit at the centre of their box rather than of a tile: edges at 512 and 768 give
  // 640.
  const world_rect box = g_map_objects[who - kWhoObjectBase].pos.box;
  act_at_map_spot(who, 0, 0, (box.left + box.right) / 2, (box.top + box.bottom) / 2);
  if (g_ui_state == kUiUseLetter) g_ui_state = kUiNone;
}

// Null in other states, where the typing steps then do nothing.
text_field_record* open_text_field() {
  if (g_ui_state == kUiSave) return &g_save_name_field;
  if (g_ui_state == kUiTextEntry) return &g_text_entry_field;
  return nullptr;
}

// Carries out one step. Some commands test the state again here, such as quicksave in combat,
// because the listing doesn't look at it.
void run_step(const key_step& step, int16_t code, uint32_t key_data) {
  switch (step.command) {
    case key_command::kQueueKey:
      g_queued_key = code;
      g_queued_key_data = key_data;
      break;
    case key_command::kJumpCutscene:
      jump_cutscene();
      break;
    case key_command::kSkipCutscene:
      g_cutscene_skip = 1;
      break;
    case key_command::kQuit:
      // Cleared before the request, so the next key press is no longer taken as the quit key.
      g_quit_key = 0;
      request_quit();
      break;
    case key_command::kSaveLoadShortcut:
      // Saving and loading wait until no ability is running, because the world would otherwise
      // change under it.
      if (!abil_is_running()) save_load_shortcut(code);
      break;
    case key_command::kWait:
      wait_a_turn();
      break;
    case key_command::kSelectMember:
      select_member(step.value);
      break;
    case key_command::kShowStats:
      if (char_slot_ok(g_active_char)) open_training_screen(kStatsViewMode, g_ui_state, g_active_char);
      break;
    case key_command::kActionBar:
      click_action_bar(step.value, 0, 0);
      break;
    case key_command::kToggleWeapon:
      toggle_weapon_mode();
      break;
    case key_command::kAskByLetter:
      start_by_letter(0, kUiAskLetter, "Ask/Attack: Canceled. No targets visible on screen.",
                      "Ask/Attack: Type letter of character to talk to/attack.");
      break;
    case key_command::kUseByLetter:
      start_by_letter(1, kUiUseLetter, "Use: Canceled. No usable objects visible on screen.",
                      "Use: Type letter of object to search/use.");
      break;
    case key_command::kTypedCommand:
      typed_command();
      break;
    case key_command::kGameMenu:
      open_game_menu();
      break;
    case key_command::kQuicksave:
      if (is_combat())
        add_log_message("Can't Quicksave during combat.", kLogOrdinary);
      else
        quicksave();
      break;
    case key_command::kQuickload:
      quickload();
      break;
    case key_command::kCancelTarget:
      cancel_target();
      break;
    case key_command::kPickCreature:
      pick_creature(step.value);
      break;
    case key_command::kPickObject:
      pick_object(step.value);
      break;
    case key_command::kCancelAsk:
      g_ui_state = kUiNone;
      add_log_message("Ask/Attack: Canceled.", kLogNotice);
      break;
    case key_command::kCancelUse:
      g_ui_state = kUiNone;
      add_log_message("Use: Canceled.", kLogNotice);
      break;
    case key_command::kScreenButton:
      step.screen(step.value, 0, 0);
      break;
    case key_command::kCloseInventory:
      click_inventory_screen(kInventoryOkKey, 1, 0, 0);
      break;
    case key_command::kInventoryEntry:
      click_inventory_screen(static_cast<int16_t>(kInventoryCellKey + step.value), 0, 0, 0);
      break;
    case key_command::kTypeChar:
      if (text_field_record* field = open_text_field()) text_field_add_char(*field, static_cast<char>(step.value));
      break;
    case key_command::kBackspace:
      if (text_field_record* field = open_text_field()) text_field_backspace(*field);
      break;
    case key_command::kBindKey:
      bind_pressed_key(step.value);
      break;
    case key_command::kTitleKey:
      click_title_screen(kTitleAnyKey, 0, 0);
      break;
    case key_command::kTitleQuickload:
      // No warning and no arming at the title, unlike quickload in play; an empty slot simply does
      // nothing.
      if (quicksave_there()) load_game_from_slot(kQuicksaveSlot);
      break;
  }
}

}  // namespace

// Fills the caller's array, which must hold kMaxKeySteps entries, and gives the number used; 0
// means the key does nothing now.
int key_command_steps(int16_t code, key_step* steps) {
  step_list out(steps);
  // The first condition that holds takes the key: a cutscene hides all else, then a pending quit,
  // then the control key, and only then the mode and the open screen.
  if (g_cutscene_mode) {
    out.add(code == kit_key::kEscape ? key_command::kJumpCutscene : key_command::kSkipCutscene);
  } else if (g_quit_key) {
    out.add(key_command::kQuit);
  } else if (is_control_down() && g_ui_state != kUiSettings) {
    // The settings screen is left out so that a key pressed with control can reach its binding
    // step instead of opening a save screen.
    out.add(key_command::kSaveLoadShortcut);
  } else if (in_game_mode()) {
    if (g_ui_state == kUiNone)
      free_play_keys(code, out);
    else
      play_screen_keys(code, out);
  } else if (g_game_mode == kModeTitle) {
    title_keys(code, out);
  }
  return out.count();
}

// The steps are all chosen before any runs, so each was picked for the state at the moment of the
// press.
void handle_key_command(int16_t kit_code, uint32_t key_data) {
  key_step steps[kMaxKeySteps];
  const int n = key_command_steps(kit_code, steps);
  for (int i = 0; i < n; ++i) run_step(steps[i], kit_code, key_data);
}

void save_load_shortcut(int16_t kit_code) {
  // Saving needs a game in progress with no screen open; loading asks for neither, so it also
  // works from the title.
  if (key_is_char(kit_code, 's', false) && in_game_mode() && g_ui_state == kUiNone) {
    // Taken before the save screen opens, while the state is still that of play.
    capture_save_thumbnail();
    open_save_load_screen(0, g_ui_state);
  } else if (key_is_char(kit_code, 'o', false)) {
    open_save_load_screen(1, g_ui_state);
  }
}

// Leaves the ability and the UI state as cancel_target does, but without a floating text over the
// character.
void cancel_action() {
  add_log_message("Action cancelled.", kLogOrdinary);
  g_abil_in_use = 0;
  reset_abil_engine();
  g_ui_state = kUiNone;
}

KEEP_SESSION_STATE(g_queued_key, g_queued_key_data, g_quickload_armed);
