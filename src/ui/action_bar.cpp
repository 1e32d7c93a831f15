/*
 * Runs the command bar: it picks the icons for one character, draws them with pointer help and
 * press flashes, and turns clicks and keys into orders. update_action_bar_icons chooses the
 * character and fills the shared icon and greyed arrays, which drawing and clicking then read, so
 * it must run again after a change of character, items or quick spells. click_action_bar asks
 * bar_blocked first, then matches the click or key to a button and passes it to run_command,
 * press_menu_button or press_combat_button. The commands test their conditions one by one and stop
 * at the first that fails, mostly with a line in the message log.
 */
#include "ui/action_bar.h"

#include <cstdio>

#include "rules/ability_descriptions.h"
#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "rules/combat_start.h"
#include "rules/monster_ai.h"
#include "rules/movement_tick.h"
#include "rules/player_orders.h"
#include "rules/statuses.h"
#include "shell/camera.h"
#include "shell/drawing.h"
#include "shell/effect_records.h"
#include "shell/frame_draw.h"
#include "shell/item_draw.h"
#include "shell/key_commands.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/choice_panel.h"
#include "ui/cursor.h"
#include "ui/game_menu.h"
#include "ui/hint_callouts.h"
#include "ui/inventory_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/party_window.h"
#include "ui/screen_layout.h"
#include "ui/screen_overlays.h"
#include "ui/screens.h"
#include "ui/spell_choice.h"
#include "ui/world_map.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"
#include "world/utilities.h"

// The character whose buttons are shown, -1 for none. It can differ from g_active_char, because in
// combat a player-controlled actor takes the bar.
int16_t g_action_bar_char = -1;
int16_t g_action_bar_icons[15] = {};
int16_t g_action_bar_greyed[15] = {};
// A press sets the entry to 30, and draw_flash turns the value into a brightness; 0 or less draws
// nothing.
int16_t g_menu_button_flash[4] = {};

namespace {

constexpr int16_t kBackPicture = 128;
constexpr int16_t kIconPicture = 132;
constexpr screen_rect kBackgroundSource = {722, 1, 909, 954};
constexpr screen_rect kBarRect = {0, 0, 187, 953};
constexpr screen_rect kLeftDecoration = {34, 25, 109, 93};
constexpr screen_rect kRightDecoration = {34, 856, 109, 924};
constexpr screen_rect kRingSource = {142, 236, 188, 282};
constexpr screen_rect kCombatFaceIdle = {66, 283, 130, 347};
constexpr screen_rect kCombatFaceFighting = {1, 283, 65, 347};

// Button numbers, icons and slots.
constexpr int16_t kBarMelee = 0, kBarMissile = 1, kBarMage = 2, kBarPriest = 3;
constexpr int16_t kBarDiscipline = 4, kBarGetItems = 5, kBarJournal = 6;
constexpr int16_t kIconNoMelee = 0, kIconNoMissile = 1, kIconDefault = 25, kIconItem = 34;
constexpr int16_t kIconJournal = 12, kIconEmptyQuickUse = 10;
constexpr int16_t kFirstAbilityIcon = 40, kLastAbilityIcon = 149;
constexpr int16_t kMainHandSlot = 0, kShieldSlot = 3;
constexpr int16_t kQuickUseSlotOffset = 6;  // button i holds item slot i + 6
constexpr int16_t kFirstPackSlot = 21;
constexpr int16_t kFirstMageSpell = 0, kFirstPriestSpell = 25, kSpells = 50;
constexpr int16_t kDisciplineBase = 100;
constexpr int16_t kFatigue = 27, kNullity = 39;
constexpr int16_t kOrbOfBrask = 492;
constexpr int16_t kVarietyMissile = 12, kVarietyThrown = 19, kVarietyTwoHanded = 18;
constexpr int16_t kEquipCost = 1000;
constexpr int16_t kJournalPage = 3, kInstructionsPage = 2;

// Key bindings named in the help.
constexpr int16_t kBindPartyEdit = 0, kBindMage = 1, kBindPriest = 2, kBindDiscipline = 3;
constexpr int16_t kBindGetItems = 5, kBindJournal = 6, kBindStartCombat = 7, kBindEndCombat = 8;
constexpr int16_t kBindInstructions = 18, kBindWorldMap = 19, kBindWeaponMode = 21;
constexpr int16_t kQuickUseBindingBase = 2;  // button b answers binding b + 2

void log_refusal(const char* text) { add_log_message(text, kLogRefusal); }
void log_line(const char* text) { add_log_message(text, kLogOrdinary); }

bool is_quick_use(int16_t button) { return button >= kBarFirstQuickUse && button <= kBarLastQuickUse; }
bool in_boat() { return g_party.boat_in_use > 0; }
bool party_slot(int16_t slot) { return slot >= 0 && slot < kPartySlots; }

// The shown character may show its buttons: a usable record (outdoors only the party's slots).
bool shown_valid(int16_t slot) {
  // The slot test comes first and holds in every mode; outdoors the number must also lie within
  // the party.
  if (!char_slot_ok(slot)) return false;
  return g_game_mode != kModeOutdoors || party_slot(slot);
}

// "<text> (<key>)" for the binding, or the text alone when the binding has no name.
void with_key(char* out, size_t size, const char* text, int16_t binding, const char* after = "") {
  // The key text starts empty, so a binding outside the table, such as the -1 of the game menu
  // button, ends in the plain text. The after part goes inside the brackets: key X with " to
  // switch" gives "(X to switch)".
  char key[kBindingNameBytes] = "";
  if (binding >= 0 && binding < kBindings)
    get_binding_name(g_settings.binding_codes[binding], key, g_settings.modifiers[binding]);
  if (key[0] != '\0')
    std::snprintf(out, size, "%s (%s%s)", text, key, after);
  else
    std::snprintf(out, size, "%s", text);
}

// Abilities sit six to a row in an icon sheet of ten columns, spells from icon 40 and disciplines
// from 130. Spell 25 gives 40 + 10 * 4 + 1 = 81, and discipline 107 gives d = 7 and 130 + 10 + 1 =
// 141. The argument must have passed quick_spell_known, since -1 has no icon.
int16_t ability_icon(int16_t quick) {
  if (quick >= kDisciplineBase) {
    const int16_t d = static_cast<int16_t>(quick - kDisciplineBase);
    return static_cast<int16_t>(130 + 10 * (d / 6) + d % 6);
  }
  return static_cast<int16_t>(40 + 10 * (quick / 6) + quick % 6);
}

// A quick spell a character may hold: a spell 0..49 or a discipline 100..111.
bool quick_spell_known(int16_t quick) {
  // Both the empty mark -1 and the gap 50..99 fail. Callers test this before they use the number
  // as an index into the ability tables.
  return (quick >= 0 && quick < kSpells) ||
         (quick >= kDisciplineBase && quick < kDisciplineBase + kDisciplines);
}

screen_rect icon_source(int16_t icon) {
  // Icons are 46 pixels square with a one-pixel gap, ten to a row: icon 81 is row 8, column 1, so
  // top = 1 + 47 * 8 = 377 and left = 48.
  const int16_t top = static_cast<int16_t>(1 + 47 * (icon / 10));
  const int16_t left = static_cast<int16_t>(1 + 47 * (icon % 10));
  return make_screen_rect(top, left, top + 46, left + 46);
}

// A press highlight: the piece drawn once more, additively, fading in and out over 30 steps.
void draw_flash(int16_t counter, screen_rect source, screen_rect origin, screen_rect rect) {
  if (counter <= 0) return;
  // The two halves meet at full strength: counter 30 gives 0, 20 gives 10/15, 15 gives 1 and 5
  // gives 5/15. The alpha is put back to 1 afterwards, or whatever is drawn next would be faded
  // too.
  const float alpha = counter < 15 ? counter / 15.0f : (30 - counter) / 15.0f;
  set_draw_alpha(alpha);
  draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 1, origin_of(origin), source, rect);
  set_draw_alpha(1.0f);
}

// The rectangle is relative to the bar, so the bar's own corner has to go along as the origin.
bool pointer_on(screen_rect origin, screen_rect rect) {
  return mouse_in_rect(origin_of(origin), rect);
}

void begin_help(screen_rect origin, screen_rect rect, int16_t width) {
  const draw_origin o = origin_of(origin);
  begin_mouseover(&rect, &o, kMouseoverAbove, width);
}

// ---- Drawing ----

void draw_menu_buttons(screen_rect origin) {
  // The game menu's key is not a binding: its help names Escape itself.
  static const char* const kTexts[4] = {"Save/Load/Quit Menu (Escape)", "Instructions",
                                        "Map of Quellan", "Edit Party"};
  static constexpr int16_t kBindings4[4] = {-1, kBindInstructions, kBindWorldMap, kBindPartyEdit};
  for (int16_t k = 0; k < 4; ++k) {
    const screen_rect source = make_screen_rect(142, 283 + 47 * k, 184, 323 + 47 * k);
    draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, origin_of(origin), source,
                    kMenuButtonRects[k]);
    // Help appears only while no other interface state is active, and the flash is drawn after the
    // button so that it lies on top.
    if (g_ui_state == kUiNone && pointer_on(origin, kMenuButtonRects[k])) {
      begin_help(origin, kMenuButtonRects[k], k == 0 ? 200 : 160);
      char text[96];
      with_key(text, sizeof text, kTexts[k], kBindings4[k]);
      add_mouseover_line(text);
    }
    draw_flash(g_menu_button_flash[k], source, origin, kMenuButtonRects[k]);
  }
}

// The description of a quick spell's ability, its shortcut and how to clear it.
void quick_spell_help(int16_t button, int16_t quick, int16_t ch, screen_rect origin) {
  // The help borrows the ability engine's own globals: it resets the engine, then sets the user,
  // the slot kind and the ability. Doing that during an ability in use would overwrite it, so no
  // help is shown then.
  if (abil_in_use()) return;
  begin_help(origin, g_action_bar_rects[button], 225);
  reset_abil_engine();
  set_abil_user(ch);
  if (quick >= kDisciplineBase) {
    // Slot kind 1 stands for a discipline and 2 for a spell, the same numbers cast_quick_spell
    // passes to use_abil.
    g_abil_slot_used = 1;
    ability_used = g_discipline_abilities[quick - kDisciplineBase];
  } else {
    g_abil_slot_used = 2;
    ability_used = g_spell_abilities[quick];
  }
  abil_place_in_mouseover(1, 1, 0);
  add_mouseover_spacer(3);
  // Quick-use bindings lie two past the button number, because the bindings in between serve other
  // commands.
  const int16_t binding = static_cast<int16_t>(button + kQuickUseBindingBase);
  char key[kBindingNameBytes] = "";
  get_binding_name(g_settings.binding_codes[binding], key, g_settings.modifiers[binding]);
  if (key[0] != '\0') {
    char line[64];
    std::snprintf(line, sizeof line, "Shortcut: %s", key);
    add_mouseover_line(line);
  }
  add_mouseover_line("To clear this Quick Use button, Right-click or Control-click it.");
}

void command_help(int16_t button, int16_t ch, screen_rect origin) {
  static const char* const kTexts[7] = {"Default Attack: Melee weapon",
                                        "Default Attack: Missile weapon",
                                        "Mage Spell",
                                        "Priest Spell",
                                        "Battle Discipline",
                                        "Get Items",
                                        "See Journal/Quest Log"};
  static constexpr int16_t kCommandBindings[7] = {kBindWeaponMode, kBindWeaponMode, kBindMage,
                                                  kBindPriest,     kBindDiscipline, kBindGetItems,
                                                  kBindJournal};
  const screen_rect rect = g_action_bar_rects[button];
  // The two tables hold only the seven command buttons, so a quick-use button must never reach the
  // lookup. Both weapon buttons name the same binding, as one key switches between them.
  if (!is_quick_use(button)) {
    begin_help(origin, rect, 200);
    char text[96];
    with_key(text, sizeof text, kTexts[button], kCommandBindings[button],
             button <= kBarMissile ? " to switch" : "");
    add_mouseover_line(text);
    return;
  }
  // The icon decides which help fits. An ability icon is given only for a known quick spell, which
  // is what makes the number read from the record usable as an index; this holds as long as the
  // icons are updated after a quick spell changes.
  const int16_t icon = g_action_bar_icons[button];
  if (icon == kIconEmptyQuickUse) {
    begin_help(origin, rect, 200);
    add_mouseover_line("Empty Quick Use slot.");
  } else if (icon >= kFirstAbilityIcon && icon <= kLastAbilityIcon) {
    quick_spell_help(button, g_chars[ch].quick_spells[button - kBarFirstQuickUse], ch, origin);
  }
}

void draw_ring(screen_rect origin, screen_rect rect) {
  draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, origin_of(origin), kRingSource,
                  rect);
}

bool ability_icon_shown(int16_t icon) { return icon >= kFirstAbilityIcon && icon <= kLastAbilityIcon; }

void draw_command_button(int16_t button, int16_t ch, screen_rect origin) {
  const int16_t icon = g_action_bar_icons[button];
  const screen_rect rect = g_action_bar_rects[button];
  const screen_rect source = icon_source(icon);
  // A greyed button is drawn at about half brightness (16/31) and gets neither pointer help nor an
  // item picture.
  if (g_action_bar_greyed[button] == kBarButtonGreyed) {
    const float dark = 16.0f / 31.0f;
    g_draw_tint = {dark, dark, dark};
    draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, origin_of(origin), source, rect);
    if (ability_icon_shown(icon)) draw_ring(origin, rect);
  } else {
    draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, origin_of(origin), source, rect);
    if (g_ui_state == kUiNone && pointer_on(origin, rect)) command_help(button, ch, origin);
    // draw_action_bar_item is given screen coordinates, while the other pieces are placed relative
    // to the bar, so the rectangle is shifted by the bar's corner first.
    const screen_rect on_screen = offset_screen_rect(rect, origin.top, origin.left);
    const char_record& rec = g_chars[ch];
    // Either of these two icons means the weapon slot is filled, so the item itself is drawn over
    // the icon and the ring comes last, on top. With an empty slot the plain icon stays alone.
    if (party_slot(ch) && (button == kBarMelee || button == kBarMissile) &&
        (icon == kIconDefault || icon == kIconItem)) {
      draw_action_bar_item(button, rec.items[button == kBarMelee ? kMainHandSlot : kMissileSlot], ch,
                           on_screen);
      draw_ring(origin, rect);
    } else if (party_slot(g_active_char) && is_quick_use(button) && icon == kIconItem) {
      draw_action_bar_item(button, rec.items[button + kQuickUseSlotOffset], ch, on_screen);
    } else if (ability_icon_shown(icon)) {
      draw_ring(origin, rect);
    }
  }
  draw_flash(g_action_bar_flash[button], source, origin, rect);
}

void draw_combat_button(screen_rect origin) {
  // One button serves both ways: is_combat selects the face, the help text and the key binding
  // together.
  const bool fighting = is_combat();
  draw_graphic_at(g_picture_slots[kIconPicture], kBlitTinted, 0, origin_of(origin),
                  fighting ? kCombatFaceFighting : kCombatFaceIdle, kCombatButtonDrawn);
  if (g_ui_state != kUiNone || !pointer_on(origin, kCombatButtonDrawn)) return;
  begin_help(origin, kCombatButtonDrawn, 160);
  char text[64];
  with_key(text, sizeof text, fighting ? "End Combat" : "Start Combat",
           fighting ? kBindEndCombat : kBindStartCombat);
  add_mouseover_line(text);
}

// ---- Commands ----

// The acting character in combat takes over as the active one.
void select_actor_in_combat() {
  if (is_combat()) select_active_char(g_cur_actor, 0);
}

// In combat the actor's turn, else the active character.
int16_t acting_char() { return is_combat() ? g_cur_actor : g_active_char; }

void fatigue_refusal() {
  log_refusal("Battle Discipline: You can't use any battle disciplines until you");
  log_refusal("  are no longer fatigued.");
}

void armor_refusal(const char* first) {
  log_refusal(first);
  log_refusal("  (To fix this, unequip armor that gives a penalty to hit.)");
}

// This story flag bars mage spells only, both from the spell list and from a quick-use button;
// priest spells are not tested against it.
bool ashara_bonds() { return get_sdf(4, 0) == 3; }

void set_attack_mode(int16_t pc, int16_t mode) {
  // click_action_bar passes -1 when the active character is not a usable party member, and this
  // turns that into advice.
  if (!party_slot(pc)) {
    log_refusal("Weapon Mode: Select a character first. (Click portrait or type '1'-'4')");
    return;
  }
  char_record& ch = g_chars[pc];
  // Missile mode needs a filled missile slot, while melee mode is accepted with an empty main
  // hand. If the missile weapon goes away later, update_action_bar_icons sets the mode back to
  // melee.
  if (mode == 1 && ch.items[kMissileSlot].item_type < 0) {
    log_refusal("Weapon Mode: You need to equip a missile weapon.");
    return;
  }
  ch.attack_mode = mode;
  if (mode == 0) {
    log_line("Default attack is now melee weapon.");
    add_floating_text(pc, "Default: Melee Weapon", 0);
  } else {
    log_line("Default attack is now missile weapon.");
    add_floating_text(pc, "Default: Missile Weapon", 0);
  }
  mark_hint_done(5);
}

// The mage (mage true) or priest spell list.
void open_spell_list(bool mage) {
  const char* const name = mage ? "Mage Spell" : "Priest Spell";
  // The first spell of each kind, 0 or 25, is the probe that tells whether a character can cast
  // that kind at all.
  const int16_t first = mage ? kFirstMageSpell : kFirstPriestSpell;
  char text[96];
  if (g_game_mode == kModeOutdoors) {
    log_refusal("You can't cast spells when wandering the outdoors.");
    return;
  }
  if (mage && ashara_bonds()) {
    log_refusal("Mage Spell: Not while the bonds of the Ashara are upon you.");
    return;
  }
  select_actor_in_combat();
  // Pressing the button while an ability is being used or another state is active cancels that
  // instead of opening the list, so the same button also works as a way out.
  if (abil_in_use() || g_ui_state != kUiNone) {
    cancel_action();
    return;
  }
  if (in_boat()) {
    std::snprintf(text, sizeof text, "%s: You can't cast spells when you're in a boat.", name);
    log_refusal(text);
    return;
  }
  if (!party_is_idle()) {
    std::snprintf(text, sizeof text, "%s: Not until the current spell/ability is done.", name);
    log_refusal(text);
    return;
  }
  const int16_t actor = acting_char();
  const bool can_cast = char_can_cast_spell(first, nullptr, actor);
  // Armor is tested only for someone who could otherwise cast a mage spell. It refuses at once,
  // even outside combat, and does not hand the spell over to another member.
  if (mage && can_cast && armor_blocks_mage_spells(g_chars[actor])) {
    armor_refusal("Mage Spell: Your armor is too bulky to cast a mage spell.");
    return;
  }
  if (get_char_status(actor, kNullity) > 0) {
    std::snprintf(text, sizeof text, "%s: You can't cast spells while afflicted by Nullity.", name);
    log_refusal(text);
    return;
  }
  // In combat nobody may step in for the actor, so the command ends here. Elsewhere slots 0 to 3
  // are tried in order, passing over mages in bulky armor, and if none fits the selection stays as
  // it was.
  if (!can_cast) {
    if (is_combat()) {
      std::snprintf(text, sizeof text, "%s: This character can't cast any %s spells now.", name,
                    mage ? "mage" : "priest");
      log_refusal(text);
      return;
    }
    // Outside combat the first member who can cast takes over.
    for (int16_t slot = 0; slot < 4; ++slot) {
      if (!char_can_cast_spell(first, nullptr, slot)) continue;
      if (mage && armor_blocks_mage_spells(g_chars[slot])) continue;
      select_active_char(slot, 0);
      break;
    }
  }
  g_ui_state = kUiNone;
  open_choice_panel(mage ? kChoiceMageSpells : kChoicePriestSpells, 0);
}

void open_discipline_list() {
  if (g_game_mode == kModeOutdoors) {
    log_refusal("You can't use abilities when wandering the outdoors.");
    return;
  }
  select_actor_in_combat();
  // Here the idle test comes before the cancel test, the reverse of open_spell_list, so a party
  // that is not idle gets the refusal and nothing is cancelled.
  if (!party_is_idle()) {
    log_refusal("Battle Discipline: Not until the current spell/ability is done.");
    return;
  }
  const int16_t actor = acting_char();
  if (get_char_status(g_active_char, kFatigue) > 0) {
    fatigue_refusal();
    return;
  }
  // Discipline 0 is the probe for using any discipline at all.
  if (!char_can_use_discipline(actor, 0, nullptr, 0)) {
    log_refusal("Battle Discipline: This character's combat skills aren't high enough");
    log_refusal("  for you to use any Battle Disciplines.");
    return;
  }
  if (get_char_status(actor, kNullity) > 0) {
    log_refusal("Battle Discipline: You can't use disciplines while afflicted by Nullity.");
    return;
  }
  if (abil_in_use() || g_ui_state != kUiNone) {
    cancel_action();
    return;
  }
  if (in_boat()) {
    log_refusal("Battle Discipline: You can't do this when you're in a boat.");
    return;
  }
  g_ui_state = kUiNone;
  open_choice_panel(kChoiceDisciplines, 0);
}

void get_items(int16_t pc) {
  // An ability in use is cancelled first. If some interface state is still active after that, the
  // command ends without a message.
  if (abil_in_use()) cancel_action();
  if (g_ui_state != kUiNone) return;
  // In combat only the character whose turn it is may pick things up. This test comes before the
  // slot test, so with no party member selected combat still gives a message, while outside it
  // nothing happens.
  if (is_combat() && pc != g_cur_actor) {
    log_refusal("Get Items: A character must be active to get items.");
    return;
  }
  if (!party_slot(pc)) return;
  const char_record& ch = g_chars[pc];
  // The screen opens in its ground mode at the character's own square.
  open_inventory_screen(0, pc, kInventoryGroundMode, ch.pos.x, ch.pos.y);
}

void open_journal() {
  if (abil_in_use()) cancel_action();
  if (world_view_has_focus()) open_notebook(g_ui_state, kJournalPage, 0);
}

// The first empty pack slot, -1 when the pack is full.
int16_t free_pack_slot(const char_record& ch) {
  // A negative item_type marks an empty slot. The search starts at the pack, so an empty worn or
  // quick-use slot is never returned.
  for (int16_t slot = kFirstPackSlot; slot < kCharItemSlots; ++slot)
    if (ch.items[slot].item_type < 0) return slot;
  return -1;
}

void swap_items(item_record& a, item_record& b) {
  // Whole records change places, so this also works when one side is empty: the emptiness simply
  // moves to the other slot.
  const item_record held = a;
  a = b;
  b = held;
}

// Readies the weapon of a quick-use slot: missile weapons in the missile slot, others in the
// main hand (a two-handed one first puts the shield into the pack).
void equip_quick_weapon(int16_t actor, int16_t item_slot) {
  char_record& ch = g_chars[actor];
  item_record& weapon = ch.items[item_slot];
  const int16_t variety = item_variety(weapon);
  const bool missile = variety == kVarietyMissile || variety == kVarietyThrown;
  // Only a two-handed weapon bound for the main hand pushes the shield out, and only when there is
  // one.
  const bool moves_shield =
      !missile && variety == kVarietyTwoHanded && ch.items[kShieldSlot].item_type >= 0;
  // The place for the shield is looked up before anything changes or is paid for, so a refusal
  // leaves the items and action points as they were.
  const int16_t shield_to = moves_shield ? free_pack_slot(ch) : -1;
  if (moves_shield && shield_to < 0) {
    log_line("Equip Weapon: Couldn't equip two-handed weapon. No room for shield in pack.");
    return;
  }
  // Changing weapons costs 1000 action points in combat and nothing outside it. With 900 left the
  // change is refused; with 1500 it goes through and leaves 500.
  if (is_combat()) {
    if (ch.action_points < kEquipCost) {
      log_line("Equip Weapon: You don't have enough action points.");
      return;
    }
    ch.action_points = static_cast<int16_t>(ch.action_points - kEquipCost);
  }
  item_record& target = ch.items[missile ? kMissileSlot : kMainHandSlot];
  // The message depends on whether the target slot was filled, so it must be chosen before the
  // swap.
  log_line(target.item_type >= 0 ? "Swap Weapons: You switch to a new weapon."
                                 : "Equip Weapon: You equip a new weapon.");
  // The shield is copied to the pack and its old slot is then reset; without the reset there would
  // be two of it.
  if (moves_shield) {
    ch.items[shield_to] = ch.items[kShieldSlot];
    reset_item(ch.items[kShieldSlot]);
    log_line("(Shield moved to pack.)");
  }
  // The old weapon lands in the quick-use slot, so pressing the same button again brings it back.
  swap_items(target, weapon);
  if (missile) add_floating_text(actor, "Switch Weapon", 0);
}

void use_quick_item(int16_t actor, int16_t item_slot) {
  const item_record& item = g_chars[actor].items[item_slot];
  // The order matters: the place is judged first, then whether the item can be used at all, and
  // only then weapon or not. A weapon is readied instead of used, but it must pass the earlier
  // tests too.
  if (g_game_mode == kModeOutdoors && !item_usable_outdoors(item)) {
    log_refusal("Quick Use: You can't use items when wandering the outdoors.");
  } else if (g_game_mode != kModeOutdoors && item.item_type == kOrbOfBrask) {
    log_refusal("Quick Use: You must be outdoors to use the Orb of Brask.");
  } else if (!item_can_be_used(item, false)) {
    log_refusal("Quick Use: You can't use this item yet.");
  } else if (!item_is_weapon(item)) {
    // An item passes its slot and -1 as the slot kind; quick spells do the opposite, with slot -1
    // and kind 1 or 2.
    use_abil(actor, item_slot, -1, item_ability(item));
  } else {
    equip_quick_weapon(actor, item_slot);
  }
}

void cast_quick_spell(int16_t actor, int16_t quick) {
  if (g_game_mode == kModeOutdoors) {
    log_refusal("You can't use abilities when wandering the outdoors.");
    return;
  }
  if (!party_is_idle()) {
    log_refusal("Quickspell: Not until the current spell/ability is done.");
    return;
  }
  if (get_char_status(actor, kNullity) > 0) {
    log_refusal("Quickspell: You can't use abilities while afflicted by Nullity.");
    return;
  }
  // These hints count as done once the common tests pass, even if a later test refuses this
  // particular spell or discipline.
  for (int16_t topic = 2; topic <= 4; ++topic) mark_hint_done(topic);
  // Numbers from 100 up are disciplines, so 103 becomes index 3 of their table, and this branch
  // returns on its own. The rest are spells, mage below 25 and priest from 25 on.
  if (quick >= kDisciplineBase) {
    const int16_t d = static_cast<int16_t>(quick - kDisciplineBase);
    if (get_char_status(g_active_char, kFatigue) > 0) {
      fatigue_refusal();
    } else if (!char_can_use_discipline(actor, d, nullptr, 0)) {
      log_refusal("Battle Discipline: Your skill isn't high enough to use this discipline.");
    } else {
      use_abil(actor, -1, 1, g_discipline_abilities[d]);
    }
    return;
  }
  const bool mage = quick < kFirstPriestSpell;
  if (mage && armor_blocks_mage_spells(g_chars[actor])) {
    armor_refusal("Quickspell: Your armor is too bulky to cast a mage spell.");
  } else if (mage && ashara_bonds()) {
    log_refusal("Mage Spell: Not while the bonds of the Ashara are upon you.");
  } else {
    // Whether the spell can be cast is not asked in this function: click_action_bar has already
    // passed over the buttons that update_action_bar_icons greyed for that reason.
    use_abil(actor, -1, 2, g_spell_abilities[quick]);
  }
}

void quick_use(int16_t button) {
  // A second press during an ability cancels it, and this is settled before any refusal so that
  // the player can always back out.
  if (abil_in_use()) {
    cancel_action();
    return;
  }
  if (g_ui_state != kUiNone) {
    log_refusal("Quick Use: Finish what you're doing first.");
    return;
  }
  if (in_boat()) {
    log_refusal("Quick Use: You can't do this when you're in a boat.");
    return;
  }
  if (party_is_moving()) {
    log_refusal("Quick Use: You can't do this until you stop moving.");
    return;
  }
  select_actor_in_combat();
  const int16_t actor = acting_char();
  const int16_t item_slot = static_cast<int16_t>(button + kQuickUseSlotOffset);
  const int16_t quick = g_chars[actor].quick_spells[button - kBarFirstQuickUse];
  // A button can have both an item and a quick spell behind it. The item wins, and the quick spell
  // comes into play only when the slot is empty.
  if (g_chars[actor].items[item_slot].item_type >= 0) {
    // An empty button opens the choice of what to put there, provided the actor can cast either
    // kind of spell or use a discipline.
    use_quick_item(actor, item_slot);
  } else if (quick == -1) {
    if (char_can_cast_spell(kFirstMageSpell, nullptr, actor) ||
        char_can_cast_spell(kFirstPriestSpell, nullptr, actor) ||
        char_can_use_discipline(actor, 0, nullptr, 0))
      open_spell_choice(static_cast<int16_t>(button - kBarFirstQuickUse));
    else
      log_refusal("Set Quick Use: This character can't cast any spells. Choose someone who can.");
  } else if (!quick_spell_known(quick)) {
    add_log_message("Error: Quick Use slot holds no known spell.", kLogRefusal);
  } else {
    cast_quick_spell(actor, quick);
  }
}

void run_command(int16_t button, int16_t pc) {
  switch (button) {
    case kBarMelee:
      set_attack_mode(pc, 0);
      break;
    case kBarMissile:
      set_attack_mode(pc, 1);
      break;
    case kBarMage:
    case kBarPriest:
      open_spell_list(button == kBarMage);
      break;
    case kBarDiscipline:
      open_discipline_list();
      break;
    case kBarGetItems:
      get_items(pc);
      break;
    case kBarJournal:
      open_journal();
      break;
    // Every number not named above is taken for a quick-use button, so callers must pass only real
    // bar buttons; click_action_bar does so by looping over them.
    default:
      quick_use(button);
      break;
  }
}

void press_menu_button(int16_t k) {
  // The flash and sound come before the command, so the button responds even when the command is
  // then refused.
  g_menu_button_flash[k] = 30;
  play_sound(25, 255);
  switch (k) {
    case 0:
      open_game_menu();
      break;
    case 1:
      open_notebook(g_ui_state, kInstructionsPage, 0);
      break;
    case 2:
      if (g_ui_state != kUiNone)
        log_refusal("World Map: Finish what you're doing first.");
      else
        open_world_map();
      break;
    default:
      open_party_window(g_game_mode == kModeTown ? 1 : 2);
      break;
  }
}

void press_combat_button() {
  // The boat and outdoor refusals come before the combat test, so they apply to ending a fight as
  // well as to starting one.
  if (in_boat()) {
    log_refusal("Start Combat: You can't do this when you're in a boat.");
  } else if (g_game_mode == kModeOutdoors) {
    log_refusal("Start Combat: Not when you are outdoors.");
  } else if (is_combat()) {
    mark_hint_done(1);
    request_end_combat(false);
  } else {
    start_combat(true);
  }
}

// Nothing on the bar acts: no party, an item on the pointer, no one to act, a turn spent, others
// still acting, or a screen open.
bool bar_blocked() {
  // The tests run from general to particular: the actor's slot must be proved usable before its
  // action points are read. A turn counts as spent below 1 action point.
  if (no_active_pc() || g_carried_item.item_type >= 0) return true;
  const int16_t actor = acting_char();
  if (!char_slot_ok(actor)) return true;
  if (is_combat() && g_chars[actor].action_points < 1) return true;
  return others_still_acting() || is_modal_screen_open();
}

}  // namespace

void update_action_bar_icons() {
  // In combat the bar follows the actor only if the player controls it; during other turns it
  // keeps the active character. Outside combat, with nobody active, the first active member is
  // shown instead.
  int16_t shown = g_active_char;
  if (is_combat()) {
    if (char_slot_ok(g_cur_actor) && is_player_controlled(g_cur_actor)) shown = g_cur_actor;
  } else if (shown < 0) {
    shown = first_active_pc();
  }
  g_action_bar_char = shown;
  // All states and icons are set back to their plain values first, so nothing of the previous
  // character remains and a missing character leaves a complete, empty-looking bar.
  for (int16_t& state : g_action_bar_greyed) state = kBarButtonNormal;
  const bool valid = char_slot_ok(shown);
  int16_t* icons = g_action_bar_icons;
  icons[kBarMelee] = kIconNoMelee;
  icons[kBarMissile] = kIconNoMissile;
  icons[kBarMage] = 2;
  icons[kBarPriest] = 3;
  icons[kBarDiscipline] = 4;
  icons[kBarGetItems] = 5;
  icons[kBarJournal] = kIconJournal;
  for (int16_t b = kBarFirstQuickUse; b <= kBarLastQuickUse; ++b) icons[b] = kIconEmptyQuickUse;
  if (!valid) return;
  char_record& ch = g_chars[shown];
  // The weapon of the current attack mode gets the default icon and the other one the item icon,
  // so with both slots filled the player can tell which will be used.
  if (ch.items[kMainHandSlot].item_type >= 0) icons[kBarMelee] = ch.attack_mode == 0 ? kIconDefault : kIconItem;
  // This also writes to the character: missile mode without a missile weapon drops back to melee.
  if (ch.items[kMissileSlot].item_type >= 0)
    icons[kBarMissile] = ch.attack_mode == 1 ? kIconDefault : kIconItem;
  else if (ch.attack_mode == 1)
    ch.attack_mode = 0;
  for (int16_t b = kBarFirstQuickUse; b <= kBarLastQuickUse; ++b) {
    if (ch.items[b + kQuickUseSlotOffset].item_type >= 0) {
      icons[b] = kIconItem;
      continue;
    }
    // With the item slot empty the quick spell decides the icon. For 107 the icon is 141 and
    // discipline 7 is tested; an unknown number keeps the empty icon. A quick spell that can't be
    // used now stays visible but is greyed, which also makes a click pass it over.
    const int16_t quick = ch.quick_spells[b - kBarFirstQuickUse];
    if (!quick_spell_known(quick)) continue;
    icons[b] = ability_icon(quick);
    const bool usable = quick >= kDisciplineBase
                            ? char_can_use_discipline(shown, static_cast<int16_t>(quick - kDisciplineBase),
                                                      nullptr, 1)
                            : char_can_cast_spell(quick, nullptr, shown);
    if (!usable) g_action_bar_greyed[b] = kBarButtonGreyed;
  }
}

void draw_action_bar(screen_rect rect) {
  // The world overlays come first and are drawn even in a cutscene, when the bar itself is left
  // out.
  draw_world_overlays(rect);
  if (g_cutscene_mode) return;
  draw_graphic_at(g_picture_slots[kBackPicture], kBlitTinted, 0, origin_of(rect), kBackgroundSource,
                  kBarRect);
  // The two side pictures come as a pair, each 68 wide, the right one 69 further on: 1 and 70
  // where there is a day and night cycle, 139 and 208 elsewhere.
  const int16_t left_source = has_day_night_cycle() ? 1 : 139;
  const int16_t right_source = static_cast<int16_t>(left_source + 69);
  draw_graphic_at(g_picture_slots[kBackPicture], kBlitTinted, 0, origin_of(rect),
                  make_screen_rect(610, left_source, 685, left_source + 68), kLeftDecoration);
  draw_graphic_at(g_picture_slots[kBackPicture], kBlitTinted, 0, origin_of(rect),
                  make_screen_rect(610, right_source, 685, right_source + 68), kRightDecoration);
  draw_message_log(rect);
  draw_menu_buttons(rect);
  // Without a valid character only the command buttons are left out; the menu and combat buttons
  // are still drawn.
  if (shown_valid(g_action_bar_char))
    for (int16_t b = 0; b < kActionBarButtons; ++b) draw_command_button(b, g_action_bar_char, rect);
  draw_combat_button(rect);
}

bool click_action_bar(int16_t key, int16_t x, int16_t y) {
  // A key of -1 means a mouse click. False is returned only for the click-through corners, telling
  // the caller that the bar did not take the click; a blocked bar still takes it.
  if (key == -1)
    for (const screen_rect& corner : kBarClickThrough)
      if (point_in_rect(x, y, corner)) return false;
  if (bar_blocked()) return true;
  // For a key press x is moved far off, so no rectangle matches and only the key numbers count. In
  // the same way -1 matches no button number, so a click goes by position alone.
  if (key != -1) x = -1000;
  const int16_t pc = party_slot(g_active_char) && char_slot_ok(g_active_char) ? g_active_char : -1;

  // Control-click clears the quick spell of the acting character and uses up the click wherever on
  // the bar it falls, so no command runs with it.
  if (key == -1 && is_control_down()) {
    for (int16_t b = kBarFirstQuickUse; b <= kBarLastQuickUse; ++b)
      if (point_in_rect(x, y, g_action_bar_rects[b]))
        g_chars[acting_char()].quick_spells[b - kBarFirstQuickUse] = -1;
    return true;
  }

  for (int16_t b = 0; b < kActionBarButtons; ++b) {
    if (!point_in_rect(x, y, g_action_bar_rects[b]) && key != b) continue;
    // A greyed button is passed over without sound or flash. The click then matches nothing else
    // and still counts as taken.
    if (g_action_bar_greyed[b] == kBarButtonGreyed) continue;
    play_sound(b == kBarGetItems ? 10 : 16, 255);
    g_action_bar_flash[b] = 30;
    run_command(b, pc);
    return true;
  }
  for (int16_t k = 0; k < 4; ++k)
    if (point_in_rect(x, y, kMenuButtonRects[k]) || key == kBarFirstMenuKey + k) press_menu_button(k);
  // The clickable area of the combat button is a rectangle of its own, apart from the one used for
  // drawing and help.
  if (point_in_rect(x, y, kCombatButtonClicked) || key == kBarCombatKey) press_combat_button();
  return true;
}

bool right_click_action_bar(int16_t x, int16_t y) {
  // This works on the character the icons belong to, not on the active one, so the player clears
  // what is shown. In combat the two conditions below allow it only on that character's own turn.
  const int16_t shown = g_action_bar_char;
  if (!shown_valid(shown) || !char_slot_present(shown)) return true;
  if (is_combat() && shown != g_cur_actor) return true;
  if (g_carried_item.item_type >= 0 || is_modal_screen_open()) return true;
  // A shown character outside the party has no quick slots to set: a click on one of those buttons
  // gives the message, and elsewhere nothing happens.
  if (!party_slot(shown)) {
    for (int16_t b = kBarFirstQuickUse; b <= kBarLastQuickUse; ++b)
      if (point_in_rect(x, y, g_action_bar_rects[b])) {
        log_refusal("Quick Use: Only your characters can set Quick Use slots.");
        break;
      }
    return true;
  }
  char_record& ch = g_chars[shown];
  // A button showing an item is left alone, since the quick spell behind it is hidden and would
  // vanish without the player noticing.
  for (int16_t b = kBarFirstQuickUse; b <= kBarLastQuickUse; ++b)
    if (point_in_rect(x, y, g_action_bar_rects[b]) && ch.items[b + kQuickUseSlotOffset].item_type < 0)
      ch.quick_spells[b - kBarFirstQuickUse] = -1;
  return true;
}

KEEP_SESSION_STATE(g_action_bar_char, g_action_bar_greyed, g_action_bar_icons, g_menu_button_flash);
