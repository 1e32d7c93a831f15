// The action bar: every command button pressed for a character who can use it and for one who
// cannot, by click and by key; the quick-use buttons with items, quick spells and empty slots;
// the menu and combat buttons; the click-through corners and the icons of the shown character.
// A party of the sample world in a headless window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "rules/ability_engine.h"
#include "rules/combat_rounds.h"
#include "shell/keys.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "ui/action_bar.h"
#include "ui/bar_party.h"
#include "ui/choice_panel.h"
#include "ui/inventory_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/party_in_window.h"
#include "ui/screen_layout.h"
#include "ui/scroll_bar.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/party_record.h"

namespace {

using qtest::make_caster;
using qtest::make_fighter;
using qtest::make_plain;

// These are indexes into g_item_defs, while the constants below are positions in a character's
// items.
constexpr int16_t kShortSword = 31, kWoodenShield = 259, kHuntingBow = 221, kHerbBundle = 227;
constexpr int16_t kMainHand = 0, kShield = 3, kMissile = 10, kFirstQuickUseSlot = 13;

// The slot is reset before it is filled, so no other field of an item that lay there before
// carries over.
void give(int16_t slot, int16_t item_slot, int16_t type, int16_t amount = 1) {
  item_record& item = g_chars[slot].items[item_slot];
  reset_item(item);
  item.item_type = type;
  item.amount = amount;
}
// Sets the combat globals directly, without starting a round through the game. Everyone gets 5000
// action points, so a test that needs fewer must set them after this call.
void enter_combat(int16_t actor) {
  g_game_mode = kModeCombat;
  g_cur_actor = actor;
  g_active_char = actor;
  for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot].action_points = 5000;
}

class ActionBar : public qtest::BarParty {
 protected:
  // The newest line lies one slot before the next one to write. Adding kLogLines first keeps the
  // index from going negative: with g_log_next at 0 it reads the last slot.
  static std::string newest_log() { return g_log_lines[(g_log_next + kLogLines - 1) % kLogLines]; }
  // This is the log's write position, not the number of lines it holds. Tests compare it before
  // and after a press to see whether a line was added.
  static int log_count() { return g_log_next; }
  // A key of -1 makes the call a mouse click, aimed at the middle of the button. The rectangles
  // are relative to the bar, as are the coordinates click_action_bar takes.
  static bool click_button(int16_t b) {
    const screen_rect r = g_action_bar_rects[b];
    return click_action_bar(-1, static_cast<int16_t>((r.left + r.right) / 2),
                            static_cast<int16_t>((r.top + r.bottom) / 2));
  }
  // The icons are brought up to date first because the greyed state of a button is worked out
  // there, and a greyed button does not react. The position is 0, 0 since the key names the
  // button.
  static void press(int16_t key) {
    update_action_bar_icons();
    click_action_bar(key, 0, 0);
  }
};

// ---- Each command button for a character who can and one who cannot use it ----

struct ButtonCase {
  const char* name;
  int16_t button;
  void (*set_up)();
  const char* log;        // the newest log line after the press; nullptr: none added
  int16_t choice_mode;    // the choice panel page opened; -1: none
};

class CommandButtons : public ActionBar, public ::testing::WithParamInterface<ButtonCase> {};

// Runs each case twice from the same starting state, first by key and then by click, and expects
// the same log line, panel and flash from both.
TEST_P(CommandButtons, PressedByKeyAndByClickAlike) {
  const ButtonCase& c = GetParam();
  for (int by_click = 0; by_click <= 1; ++by_click) {
    SCOPED_TRACE(by_click ? "click" : "key");
    g_ui_state = kUiNone;
    g_game_mode = kModeTown;
    g_active_char = 0;
    g_abil_in_use = 0;  // an ability left pending by the first press would be cancelled
    reset_abil_engine();
    // The characters are made plain before set_up runs, so a case only states how it differs from
    // a plain party in town and nothing it gave them in the first pass is left for the second.
    for (int16_t slot = 0; slot < 4; ++slot) make_plain(slot);
    c.set_up();
    update_action_bar_icons();
    // Taken after set_up, so a line logged while the case is being prepared is not counted as
    // coming from the press.
    const int before = log_count();
    const std::string last = newest_log();
    if (by_click)
      EXPECT_TRUE(click_button(c.button));
    else
      click_action_bar(c.button, 0, 0);
    if (c.log != nullptr) {
      EXPECT_EQ(newest_log(), c.log);
    } else {
      EXPECT_EQ(log_count(), before) << newest_log();
      EXPECT_EQ(newest_log(), last);
    }
    if (c.choice_mode >= 0) {
      EXPECT_EQ(g_ui_state, kUiChoice);
      EXPECT_EQ(g_choice_mode, c.choice_mode);
      close_choice_panel();
    } else {
      EXPECT_NE(g_ui_state, kUiChoice);
    }
    // Get Items opens the inventory: closed again for the next press.
    if (g_ui_state == kUiInventory) close_inventory_screen();
    // A refused press flashes its button too, since the cases with a refusal message pass through
    // here as well. The flash is cleared so that the second pass has to set it again by itself.
    EXPECT_EQ(g_action_bar_flash[c.button], 30);
    g_action_bar_flash[c.button] = 0;
  }
}

// Buttons 7 to 14 are the quick-use buttons: button b reads quick_spells[b - 7] and, in the cases
// with items, slot b + 6, so button 8 goes with slot 14. A message spread over several log lines
// is matched by its last line only, which is why two entries begin with spaces.
const ButtonCase kButtonCases[] = {
    {"MeleeWithAMemberSelected", 0, [] { g_chars[0].attack_mode = 1; },
     "Default attack is now melee weapon.", -1},
    {"MeleeWithNobodySelectedInCombat", 0, [] { enter_combat(0); g_active_char = -1; },
     "Weapon Mode: Select a character first. (Click portrait or type '1'-'4')", -1},
    {"MissileWithABow", 1, [] { give(0, kMissile, kHuntingBow); }, "Default attack is now missile weapon.",
     -1},
    {"MissileWithoutABow", 1, [] {}, "Weapon Mode: You need to equip a missile weapon.", -1},
    {"MageSpellForAMage", 2, [] { make_caster(0, true); }, nullptr, kChoiceMageSpells},
    {"MageSpellOutdoors", 2, [] { g_game_mode = kModeOutdoors; },
     "You can't cast spells when wandering the outdoors.", -1},
    {"MageSpellUnderTheAsharaBonds", 2, [] { make_caster(0, true); store_sdf(4, 0, 3); },
     "Mage Spell: Not while the bonds of the Ashara are upon you.", -1},
    {"MageSpellUnderNullity", 2, [] { make_caster(0, true); g_chars[0].statuses[39] = 2; },
     "Mage Spell: You can't cast spells while afflicted by Nullity.", -1},
    {"MageSpellInABoat", 2, [] { make_caster(0, true); g_party.boat_in_use = 1; },
     "Mage Spell: You can't cast spells when you're in a boat.", -1},
    {"MageSpellForANonCasterInCombat", 2, [] { enter_combat(1); },
     "Mage Spell: This character can't cast any mage spells now.", -1},
    {"PriestSpellForAPriest", 3, [] { make_caster(0, false); }, nullptr, kChoicePriestSpells},
    {"PriestSpellForANonCasterInCombat", 3, [] { enter_combat(1); },
     "Priest Spell: This character can't cast any priest spells now.", -1},
    {"DisciplineForAFighter", 4, [] { make_fighter(0); }, nullptr, kChoiceDisciplines},
    {"DisciplineWithoutSkill", 4, [] {}, "  for you to use any Battle Disciplines.", -1},
    {"DisciplineWhileFatigued", 4, [] { make_fighter(0); g_chars[0].statuses[27] = 3; },
     "  are no longer fatigued.", -1},
    {"GetItemsForTheActiveMember", 5, [] {}, nullptr, -1},
    {"GetItemsForAnotherMemberInCombat", 5, [] { enter_combat(1); g_active_char = 0; },
     "Get Items: A character must be active to get items.", -1},
    {"JournalInFreePlay", 6, [] {}, nullptr, -1},
    {"QuickUseItemThatCanBeUsed", 7, [] { give(0, kFirstQuickUseSlot, kHerbBundle); },
     "Herbal Remedy: Select friendly character (or hit Escape to cancel).", -1},
    {"QuickUseBowCannotBeReadied", 7, [] { give(0, kFirstQuickUseSlot, kHuntingBow); },
     "Quick Use: You can't use this item yet.", -1},
    {"QuickUseItemOutdoors", 8, [] { give(0, 14, kHerbBundle); g_game_mode = kModeOutdoors; },
     "Quick Use: You can't use items when wandering the outdoors.", -1},
    {"QuickUseWhileInABoat", 9, [] { g_party.boat_in_use = 2; },
     "Quick Use: You can't do this when you're in a boat.", -1},
    {"QuickUseEmptyForACaster", 10, [] { make_caster(0, false); }, nullptr, -1},
    {"QuickUseEmptyForANonCaster", 10, [] {},
     "Set Quick Use: This character can't cast any spells. Choose someone who can.", -1},
    {"QuickSpellOutdoors", 11,
     [] { make_caster(0, true); g_chars[0].quick_spells[4] = 0; g_game_mode = kModeOutdoors; },
     "You can't use abilities when wandering the outdoors.", -1},
    {"QuickSpellUnderNullity", 12,
     [] { make_caster(0, true); g_chars[0].quick_spells[5] = 0; g_chars[0].statuses[39] = 1; },
     "Quickspell: You can't use abilities while afflicted by Nullity.", -1},
    {"QuickSpellMageUnderTheAsharaBonds", 13,
     [] { make_caster(0, true); g_chars[0].quick_spells[6] = 0; store_sdf(4, 0, 3); },
     "Mage Spell: Not while the bonds of the Ashara are upon you.", -1},
    {"QuickDisciplineForAFighter", 14, [] { make_fighter(0); g_chars[0].quick_spells[7] = 100; },
     "Starting new round.", -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandButtons, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                           // GoogleTest makes this part of the test's name, so the names in the
                           // table must be unique and consist of letters and digits.
                           return std::string(info.param.name);
                         });

// Missile is pressed first so that the melee press has something to change back; attack_mode is 1
// for missile and 0 for melee.
TEST_F(ActionBar, MeleeAndMissileSetTheDefaultAttack) {
  give(0, kMissile, kHuntingBow);
  press(1);
  EXPECT_EQ(g_chars[0].attack_mode, 1);
  press(0);
  EXPECT_EQ(g_chars[0].attack_mode, 0);
}

// The press does two things here: it makes slot 2, the caster, the active character and then opens
// the mage page for that character.
TEST_F(ActionBar, AMageSpellFromANonCasterHandsTheListToTheFirstCaster) {
  make_caster(2, true);
  press(2);
  EXPECT_EQ(g_active_char, 2);
  EXPECT_EQ(g_choice_mode, kChoiceMageSpells);
}

TEST_F(ActionBar, QuickSpellsMarkTheSpellHintsDone) {
  make_caster(0, false);
  g_chars[0].quick_spells[0] = 25;
  // The three topics are set to 1 beforehand, so a 2 afterwards can only come from the press.
  for (int16_t topic = 2; topic <= 4; ++topic) store_sdf(296, topic, 1);
  press(7);
  for (int16_t topic = 2; topic <= 4; ++topic) EXPECT_EQ(get_sdf(296, topic), 2) << topic;
}

// Quick spell values from 100 up stand for disciplines, so 111 is discipline 11. Skills 4 to 7 are
// cleared and one of them raised to 1, which leaves it far out of reach. The log and the flash
// both stay untouched, unlike a press that is refused with a message, which flashes at 30.
TEST_F(ActionBar, AQuickDisciplineNeedsTheSkillForIt) {
  make_fighter(0);
  for (int16_t s = 4; s <= 7; ++s) g_chars[0].stats_acquired[s] = 0;
  g_chars[0].stats_acquired[4] = 1;  // enough for nothing past the first discipline
  g_chars[0].quick_spells[0] = 111;
  update_action_bar_icons();
  // The discipline is out of reach: greyed, and neither a click nor its key presses it.
  ASSERT_EQ(g_action_bar_greyed[7], kBarButtonGreyed);
  const int before = log_count();
  click_action_bar(7, 0, 0);
  click_button(7);
  EXPECT_EQ(g_action_bar_flash[7], 0);
  EXPECT_EQ(log_count(), before);
}

// What a quick-use press sets going: the item's ability waits for its friendly target, and a
// battle discipline in town opens combat, where it is chosen again.
TEST_F(ActionBar, AQuickUseItemWaitsForAFriendWithTheItemAsItsSource) {
  // The press only prepares the ability: user, ability and source slot are recorded and the
  // interface waits for a target. Button 7 belongs to slot 13, so that is the slot expected as the
  // source.
  give(0, kFirstQuickUseSlot, kHerbBundle);
  press(7);
  EXPECT_EQ(g_ui_state, kUiTargetFriend);
  EXPECT_EQ(g_abil_in_use, 1);
  EXPECT_EQ(g_abil_user, 0);
  EXPECT_EQ(ability_used, g_item_defs[kHerbBundle].ability);
  EXPECT_EQ(g_abil_item_slot, kFirstQuickUseSlot);
}

// The value 100 is discipline 0. The press changes the mode to combat but leaves no ability
// pending and asks for no target, so the player has to press again once combat has begun.
TEST_F(ActionBar, AQuickDisciplineInTownStartsCombatWithoutUsingIt) {
  make_fighter(0);
  g_chars[0].quick_spells[7] = 100;
  press(14);
  EXPECT_EQ(g_game_mode, kModeCombat);
  EXPECT_EQ(g_abil_in_use, 0);
  EXPECT_NE(g_ui_state, kUiTargetCreature);
}

// ---- Quick-use weapons ----

class QuickWeapons : public ActionBar {
 protected:
  // The base SetUp has to run first: the changes to the staff's definition must come after the
  // sample world's party and tables are in place. GoogleTest calls only this override, so leaving
  // the base call out would skip that preparation altogether.
  void SetUp() override {
    ActionBar::SetUp();
    // A staff that readies from the quick-use button: a two-handed weapon with an ability.
    item_def& staff = g_item_defs[kStaff];
    staff.variety = 18;
    staff.ability = kHerbAbility();
    staff.charges = 1;
  }
  // A function rather than a constant because the definitions are filled while the program runs;
  // the value is read at the time of the call.
  static int16_t kHerbAbility() { return g_item_defs[kHerbBundle].ability; }
  static constexpr int16_t kStaff = 232;
};

// Three items move in one press: the staff goes from slot 13 to the main hand, the sword takes its
// place in 13, and the shield leaves slot 3, as a two-handed weapon needs that hand.
TEST_F(QuickWeapons, ATwoHandedWeaponSwapsInAndMovesTheShieldToThePack) {
  give(0, kMainHand, kShortSword);
  give(0, kShield, kWoodenShield);
  give(0, kFirstQuickUseSlot, kStaff);
  // Slots 21 to 55 are the pack. Emptying all of them makes 21 the first free one, which is where
  // the shield is expected.
  for (int16_t s = 21; s < 56; ++s) reset_item(g_chars[0].items[s]);
  press(7);
  EXPECT_EQ(g_chars[0].items[kMainHand].item_type, kStaff);
  EXPECT_EQ(g_chars[0].items[kFirstQuickUseSlot].item_type, kShortSword);
  EXPECT_EQ(g_chars[0].items[kShield].item_type, -1);
  EXPECT_EQ(g_chars[0].items[21].item_type, kWoodenShield);
  EXPECT_EQ(newest_log(), "(Shield moved to pack.)");
}

// With all 35 pack slots taken the shield has nowhere to go, so the swap must be refused as a
// whole: the staff may not leave its slot while the shield stays on.
TEST_F(QuickWeapons, NoRoomForTheShieldLeavesEverythingInPlace) {
  give(0, kShield, kWoodenShield);
  give(0, kFirstQuickUseSlot, kStaff);
  for (int16_t s = 21; s < 56; ++s) give(0, s, kHerbBundle);
  press(7);
  EXPECT_EQ(newest_log(), "Equip Weapon: Couldn't equip two-handed weapon. No room for shield in pack.");
  EXPECT_EQ(g_chars[0].items[kShield].item_type, kWoodenShield);
  EXPECT_EQ(g_chars[0].items[kFirstQuickUseSlot].item_type, kStaff);
}

TEST_F(QuickWeapons, InCombatReadyingCostsAThousandActionPoints) {
  give(0, kFirstQuickUseSlot, kStaff);
  enter_combat(0);
  // One point short of the cost of 1000, set after enter_combat because that gives 5000. The
  // refused press must leave the main hand empty; with 1500 the same press succeeds and 500
  // remain.
  g_chars[0].action_points = 999;
  press(7);
  EXPECT_EQ(newest_log(), "Equip Weapon: You don't have enough action points.");
  EXPECT_EQ(g_chars[0].items[kMainHand].item_type, -1);
  g_chars[0].action_points = 1500;
  press(7);
  EXPECT_EQ(newest_log(), "Equip Weapon: You equip a new weapon.");
  EXPECT_EQ(g_chars[0].items[kMainHand].item_type, kStaff);
  EXPECT_EQ(g_chars[0].action_points, 500);
}

// ---- Menu and combat buttons ----

TEST_F(ActionBar, MenuButtonsByKey) {
  // Menu buttons are pressed with keys counted from kBarFirstMenuKey, so + 3 is the button whose
  // flash is g_menu_button_flash[3].
  press(kBarFirstMenuKey + 3);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
  EXPECT_EQ(g_menu_button_flash[3], 30);
  // The state is set by hand to a target being picked, replacing the party editor the first press
  // opened. The world map button then refuses with a message.
  g_ui_state = kUiTargetSpace;
  press(kBarFirstMenuKey + 2);
  EXPECT_EQ(newest_log(), "World Map: Finish what you're doing first.");
}

TEST_F(ActionBar, CombatButtonRefusals) {
  g_party.boat_in_use = 1;
  press(kBarCombatKey);
  EXPECT_EQ(newest_log(), "Start Combat: You can't do this when you're in a boat.");
  // The boat is put away before the second refusal is tried, so that message can only be due to
  // being outdoors.
  g_party.boat_in_use = 0;
  g_game_mode = kModeOutdoors;
  EXPECT_TRUE(click_action_bar(-1, (kCombatButtonClicked.left + kCombatButtonClicked.right) / 2,
                               (kCombatButtonClicked.top + kCombatButtonClicked.bottom) / 2));
  EXPECT_EQ(newest_log(), "Start Combat: Not when you are outdoors.");
}

// ---- What the bar takes ----

TEST_F(ActionBar, ClicksInTheUpperCornersGoThrough) {
  // False means the bar did not take the click and it is left for whatever lies behind. The point
  // at 500 has the same height as the one at 900 but is taken, so the open areas are at the
  // corners and not along the whole upper edge.
  EXPECT_FALSE(click_action_bar(-1, 50, 50));
  EXPECT_FALSE(click_action_bar(-1, 900, 10));
  EXPECT_TRUE(click_action_bar(-1, 500, 10));
}

// The bar still takes these clicks, so they do not fall through, but it does nothing with them.
// Button 1 shows this well: it logs a line with or without a bow, so an unchanged log position
// proves that it did not act. Each obstacle is tried alone.
TEST_F(ActionBar, NothingActsWithAnItemOnThePointerOrAScreenOpen) {
  const int before = log_count();
  g_carried_item.item_type = kShortSword;
  EXPECT_TRUE(click_button(1));
  g_carried_item.item_type = -1;
  g_ui_state = kUiInventory;
  EXPECT_TRUE(click_button(1));
  EXPECT_EQ(log_count(), before);
}

TEST_F(ActionBar, ControlClickAndRightClickClearAQuickSpell) {
  make_caster(0, true);
  g_chars[0].quick_spells[1] = 3;
  g_chars[0].quick_spells[2] = 4;
  constexpr int kVkLeftControl = 162;
  // The value is negative as a signed 16-bit number; its high bit marks the key as held down, in
  // the way of Windows key states.
  g_key_states[kVkLeftControl] = static_cast<int16_t>(0xFF00);
  update_action_bar_icons();
  click_button(8);
  // Released before the right click, so that the second quick spell is cleared by the mouse button
  // alone.
  g_key_states[kVkLeftControl] = 0;
  EXPECT_EQ(g_chars[0].quick_spells[1], -1);
  const screen_rect r = g_action_bar_rects[9];
  EXPECT_TRUE(right_click_action_bar(static_cast<int16_t>(r.left + 5), static_cast<int16_t>(r.top + 5)));
  EXPECT_EQ(g_chars[0].quick_spells[2], -1);
}

// ---- Icons ----

TEST_F(ActionBar, IconsFollowTheShownCharacter) {
  // Buttons 7 to 10 show the four kinds of content in turn: a spell, a discipline, an item from
  // slot 15 and nothing at all. The discipline keeps its icon although the caster lacks the skill
  // for it; being out of reach only shows in the greyed state.
  make_caster(0, true);
  give(0, kMainHand, kShortSword);
  g_chars[0].quick_spells[0] = 7;    // spell 7: row 1, column 1
  g_chars[0].quick_spells[1] = 103;  // discipline 3
  give(0, kFirstQuickUseSlot + 2, kHerbBundle);
  update_action_bar_icons();
  EXPECT_EQ(g_action_bar_char, 0);
  EXPECT_EQ(g_action_bar_icons[0], 25);
  EXPECT_EQ(g_action_bar_icons[1], 1);
  EXPECT_EQ(g_action_bar_icons[7], 51);
  EXPECT_EQ(g_action_bar_icons[8], 133);
  EXPECT_EQ(g_action_bar_greyed[8], kBarButtonGreyed);  // no weapon skill
  EXPECT_EQ(g_action_bar_icons[9], 34);
  EXPECT_EQ(g_action_bar_icons[10], 10);
}

// Updating the icons is not just drawing work: it also corrects attack_mode when the missile
// weapon is gone. Button 1 shows 25 while missile is the default and 1 once it is not.
TEST_F(ActionBar, LosingTheBowTurnsTheDefaultBackToMelee) {
  give(0, kMissile, kHuntingBow);
  g_chars[0].attack_mode = 1;
  update_action_bar_icons();
  EXPECT_EQ(g_action_bar_icons[1], 25);
  reset_item(g_chars[0].items[kMissile]);
  update_action_bar_icons();
  EXPECT_EQ(g_chars[0].attack_mode, 0);
  EXPECT_EQ(g_action_bar_icons[1], 1);
}

TEST_F(ActionBar, ButtonHelpNamesTheBoundKey) {
  set_default_key_bindings(g_settings);
  char key[kBindingNameBytes];
  // The key's name is taken from the settings instead of being written out, so the test still
  // holds if the default binding changes.
  get_binding_name(g_settings.binding_codes[1], key, g_settings.modifiers[1]);
  ASSERT_NE(key[0], '\0');
  update_action_bar_icons();
  const screen_rect bar = {581, 35, 768, 988};
  const screen_rect r = g_action_bar_rects[2];
  // The button's rectangle is relative to the bar, so the bar's corner is added to get a window
  // position. The order matters: the motion is injected, the events are processed so that the
  // pointer has moved, the help text is begun anew, and drawing the bar then fills in the line for
  // what lies under the pointer.
  kit::inject_motion(bar.left + (r.left + r.right) / 2, bar.top + (r.top + r.bottom) / 2);
  kit::window()->process_events(0);
  begin_mouseover(nullptr, nullptr, 0, 0);
  draw_action_bar(bar);
  EXPECT_EQ(std::string(g_mouseover_lines[0]), std::string("Mage Spell (") + key + ")");
  kit::inject_motion(bar.left + 120, bar.top + 40);
  kit::window()->process_events(0);
  begin_mouseover(nullptr, nullptr, 0, 0);
  draw_action_bar(bar);
  EXPECT_EQ(std::string(g_mouseover_lines[0]), "Save/Load/Quit Menu (Escape)");
}

}  // namespace
namespace {

// The log scrolls back through the player's clicks on its bar in the action bar: an arrow moves
// it one line, the track above the thumb a page less one line; the view follows.
TEST_F(ActionBar, TheLogScrollsBackByClicksOnItsBar) {
  // The panels must be laid out before any click, since the arrows and the track are aimed at by
  // their rectangles.
  layout_game_panels();
  for (int i = 0; i < 20; ++i) {
    char line[24];
    std::snprintf(line, sizeof line, "line %d", i);
    add_log_message(line, kLogOrdinary);
  }
  const scroll_bar_record& bar = g_log_scroll_bar;
  ASSERT_EQ(bar.position, 54);
  // Goes through the general left-click handler and not click_action_bar, so the way from the
  // window to the scroll bar is tested too.
  const auto click_in = [](const screen_rect& r, int dy) {
    handle_left_click(static_cast<int16_t>((r.left + r.right) / 2 - 3),
                      static_cast<int16_t>(r.top + dy - 3));
  };
  struct Step {
    const char* what;
    int16_t expected;
    const char* first_row;  // the top row of the view afterwards
  };
  const Step steps[] = {{"up arrow", 53, "line 13"}, {"track above the thumb", 48, "line 8"},
                        {"down arrow", 49, "line 9"}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (std::strcmp(step.what, "up arrow") == 0)
      click_in(bar.up_arrow, 5);
    else if (std::strcmp(step.what, "down arrow") == 0)
      click_in(bar.down_arrow, 5);
    else
      click_in(bar.bar, 16);  // just below the up arrow, above the thumb near the bottom
    EXPECT_EQ(bar.position, step.expected);
    // Receives indexes into g_log_lines for the rows in view, the top row first.
    int16_t rows[6];
    ASSERT_EQ(visible_log_lines(rows), 6);
    EXPECT_STREQ(g_log_lines[rows[0]], step.first_row);
  }
  // A new message brings the newest lines back.
  add_log_message("line 20", kLogOrdinary);
  // bar is a reference to the game's own record, so this reads the position after the new message
  // moved it from 49 back to the end.
  EXPECT_EQ(bar.position, 54);
}

}  // namespace
