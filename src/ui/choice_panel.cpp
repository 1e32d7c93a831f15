/*
 * Drives one window that shows different pages, with the page number and its argument held in
 * globals. Opening remembers the UI state it interrupts, and closing puts that state back. Input
 * enters through click_choice_panel, which settles the Cancel and OK cases first and then hands
 * the click or key to the action of the page. The actions for spells, disciplines, character types
 * and difficulties close the panel before they do their work, because closing rewrites g_ui_state
 * and frees the list picture. Drawing takes the same mode and lays out the same icon cells and
 * rows that the click code tests, so the two sides have to change together.
 */
#include "ui/choice_panel.h"

#include <cstdio>
#include <iterator>

#include "platform/platform.h"

#include "rules/ability_descriptions.h"
#include "rules/ability_engine.h"
#include "rules/char_class_tables.h"
#include "rules/char_placement.h"
#include "rules/monster_ai.h"
#include "rules/walking.h"
#include "script/text_libraries.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/loading_screen.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/screen_layout.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/text_draw.h"
#include "ui/title_screen.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/sight.h"
#include "world/utilities.h"

int16_t g_choice_mode = 0;
int16_t g_choice_value = 0;
char g_disarm_text[256] = "";
int16_t g_choice_return_state = 0;
int16_t g_new_char_slot = 0;

// Indexed by the result of spell_of, not by the cell on the page. Cell 0 of the priest page is
// spell 25, whose ability is 6, while cell 0 of the mage page is spell 0 with ability 60.
const int16_t g_spell_abilities[2 * kSpellsPerSchool] = {
    60,  185, 149, 120, 160, 118, 129, 121, 61,  150, 186, 90,  178, 119, 66,  192, 151,
    167, 187, 123, 127, 93,  188, 152, 91,  6,   8,   62,  161, 162, 92,  189, 153, 124,
    117, 9,   7,   125, 163, 164, 154, 122, 65,  175, 169, 155, 166, 128, 165, 190};
const int16_t g_discipline_abilities[kDisciplines] = {78, 50, 79, 80,  130, 147,
                                                      81, 17, 148, 51, 82,  18};
// Runs parallel to g_discipline_abilities, so an entry added or moved in one must be added or
// moved in the other. Discipline 1 has ability 50 and needs a missile weapon (2); discipline 5 has
// ability 147 and needs none (0).
const int16_t g_discipline_weapons[kDisciplines] = {1, 2, 1, 1, 1, 0, 1, 0, 1, 2, 1, 0};

namespace {

constexpr int16_t kFramePicture = 140;
constexpr int16_t kListPicture = 203;
constexpr int16_t kIconPicture = 132;
constexpr screen_rect kTitleRect = {13, 10, 37, 440};
constexpr screen_rect kDifficultyNote = {370, 40, 423, 403};
constexpr int16_t kNoWeapon = 0;
constexpr int16_t kMeleeWeapon = 1;
constexpr int16_t kMissileWeapon = 2;
// Indexes into the items of a character record. use_discipline takes a negative item_type in these
// slots to mean that nothing is equipped there.
constexpr int16_t kMeleeSlot = 0;
constexpr int16_t kMissileSlot = 10;

// One help page: a heading line and two paragraphs. The second paragraph has no fixed place, since
// draw_paragraphs puts it below wherever the first one ends.
struct help_page {
  const char* heading;
  const char* first;
  const char* second;
};
// The position in this array is the value passed when the help page is opened, so reordering the
// entries changes which text a caller gets. New pages belong at the end; draw_help takes its bound
// from the array size.
constexpr help_page kHelpPages[] = {
    {"Using Blessings  ",
     "If you run into trouble in combat, be sure to use blessings. The Mage spell Haste and the "
     "Priest spells War Blessing and Protection will make you more effective in combat.",
     "Later, your mages and priests will be able to create Wards and Cloaks, magical shields "
     "that aid your entire group."},
    {"Unconsciousness and Death  ",
     "One of your characters has just been knocked unconscious. This happens when your Health "
     "level reaches zero. To revive your character, walk through the gate of a friendly town.",
     "A Return Life spell, cast by a powerful priest or a spell scroll, can also revive an "
     "unconscious character."},
    {"Poison and Acid  ",
     "One of your characters has been afflicted with Poison or Acid. This will damage the "
     "character every turn until it fades away or is cured.",
     "The Priest spell Curing can reduce the amount of poison or acid afflicting you. Curing "
     "potions and certain other items can also help."},
    {"Mirthwort  ",
     "Imbibing the bitter, medicinal mirthwort herb has an instant, powerful effect. Everything "
     "around you seems to slow down. You feel almost invulnerable.",
     "It's an amazing and powerful sensation. You want to feel like this all the time. It's hard "
     "to imagine anything this marvelous ever having drawbacks ..."},
    {"Mirthwort Withdrawal  ",
     "You suddenly feel very ill. Your stomach shoots through with cramps, almost doubling you "
     "over. You feel your strength flow out of you. You just want to lie down and moan.",
     "But, more than anything, you crave more mirthwort. Eating some of that herb would prevent "
     "this pain for a while. Though, if you could resist the herb, perhaps these attacks will "
     "cease ..."},
};

// The two paragraphs of the editor pages.
struct editor_page {
  const char* title;
  const char* first;
  const char* second;
};
constexpr editor_page kEditorFirstPage = {
    "Activate Character Editor",
    "You can use the Character Editor while you are playing the game. Before you can do this, "
    "you need to activate it here.",
    "Are you sure that you want to turn on the Character Editor? Press the Cancel button if you "
    "want to resist the temptation."};
constexpr editor_page kEditorSecondPage = {
    "Activate Character Editor",
    "Are you absolutely sure that you want to turn on the Character Editor? The temptation to "
    "use it can be overpowering.",
    "If you want to be sure that you play the game without extra help, press the Cancel button "
    "before it is too late!"};
constexpr editor_page kEditorUsingPage = {
    "Using the Editor",
    "The Character Editor is now active. Nearly unlimited power is within your reach. To use "
    "it, do the following:",
    "1. Load your saved game. |2. Press Shift-D to bring up the cheat code window. |3. Enter "
    "'flinde' and press Return. |4. Increase all of your skills without having to worry about "
    "a nagging lack of skill points."};

// The index is the difficulty stored in g_party.difficulty, and it also selects the mouseover text
// 70 + index, so the order is fixed by both.
constexpr const char* kDifficultyNames[4] = {"Casual", "Normal", "Hard", "Torment"};

// Returns a reference to the slot, so that a caller can delete the picture and clear the shared
// pointer through it.
kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

// Loads a picture when its slot is empty. The frame picture stays in its slot after the panel
// closes, while close_choice_panel empties the list slot, so that one is loaded again at the next
// opening.
void load_if_empty(int16_t n) {
  if (pict(n) == nullptr) load_pict(pict(n), n);
}

screen_rect row_rect(int16_t row) { return g_choice_row_rects[row]; }
screen_rect icon_rect(int16_t cell) { return g_choice_icon_rects[cell]; }

bool spell_page(int16_t mode) { return mode == kChoiceMageSpells || mode == kChoicePriestSpells; }

// Turns a cell on the page into a spell number: cell 3 is spell 3 on the mage page and 3 + 25 = 28
// on the priest page. A mode other than the mage page gets the priest offset, so call it for the
// two spell pages alone.
int16_t spell_of(int16_t mode, int16_t cell) {
  return static_cast<int16_t>(mode == kChoiceMageSpells ? cell : cell + kSpellsPerSchool);
}

// The item of a click: the cell hit by the point, or the letter key's.
int16_t cell_of_click(int16_t code, int16_t x, int16_t y, int16_t cells) {
  // With 25 cells the codes 100 to 124 give cells 0 to 24, and 125 matches nothing. Letters are
  // tested before the point because x and y have a meaning just for code -1.
  if (code >= kChoiceLetterA && code < kChoiceLetterA + cells) return code - kChoiceLetterA;
  if (code != -1) return -1;
  for (int16_t i = 0; i < cells; ++i)
    if (point_in_rect(x, y, icon_rect(i))) return i;
  return -1;
}

// The row under the point, or -1. Rows have no letter keys, so a key code gives no row.
int16_t row_of_click(int16_t code, int16_t x, int16_t y, int16_t rows) {
  if (code != -1) return -1;
  for (int16_t j = 0; j < rows; ++j)
    if (point_in_rect(x, y, row_rect(j))) return j;
  return -1;
}

// Common part of both openers. It saves the interrupted UI state before replacing it, and clears
// the old callouts here so that open_choice_panel can ask for its own hint afterwards without
// losing it.
void open_page(int16_t mode, int16_t value) {
  load_if_empty(kFramePicture);
  load_if_empty(kListPicture);
  // A request made while the panel is up leaves the current page alone. Without this return,
  // g_choice_return_state would become kUiChoice and closing would lead back into the panel. To go
  // from one page to the next, close first and then open.
  if (g_ui_state == kUiChoice) return;
  g_choice_return_state = g_ui_state;
  g_ui_state = kUiChoice;
  g_choice_mode = mode;
  g_choice_value = value;
  open_window(kWinChoicePanel, kChoiceWidth, kChoiceHeight);
  clear_hint_callouts();
}

// Marks a shown hint topic done.
void finish_hint(int16_t topic) {
  if (get_sdf(296, topic) != 0) mark_hint_done(topic);
}

// Casts the spell in a cell for the active character. A spell that cannot be cast leaves the panel
// open and logs nothing, since its mouseover already gives the reason. The armor test comes after
// closing, so that refusal goes to the message log with the panel gone.
void cast_spell(int16_t cell) {
  const int16_t ch = g_active_char;
  const int16_t spell = spell_of(g_choice_mode, cell);
  if (!char_can_cast_spell(spell, nullptr, ch)) return;
  const bool mage = g_choice_mode == kChoiceMageSpells;
  close_choice_panel();
  play_sound(16, 255);
  // Must follow close_choice_panel, which has just restored the earlier UI state; set before it,
  // this value would be overwritten and the spell would start from that earlier state.
  g_ui_state = kUiNone;
  if (mage && armor_blocks_mage_spells(g_chars[ch])) {
    add_log_message("Quickspell: Your armor is too bulky to cast a mage spell.", kLogRefusal);
    add_log_message("  (To fix this, unequip armor that gives a penalty to hit.)", kLogRefusal);
    return;
  }
  // The third argument, 2 for spells and 1 for disciplines, is the same number the drawing code
  // passes to describe_ability as the slot.
  use_abil(ch, -1, 2, g_spell_abilities[spell]);
  finish_hint(mage ? 3 : 2);
}

// Uses a discipline for the active character. As with spells, an unusable one is ignored and the
// panel stays open. The weapon test follows the closing, and the hint topic is finished whether
// the weapon was there or not.
void use_discipline(int16_t d) {
  const int16_t ch = g_active_char;
  if (!char_can_use_discipline(ch, d, nullptr, 1)) return;
  close_choice_panel();
  play_sound(16, 255);
  g_ui_state = kUiNone;
  const char_record& rec = g_chars[ch];
  // Discipline 1, for example, has weapon 2 and so is refused when slot 10 is empty; a discipline
  // with weapon 0 passes both tests.
  if (g_discipline_weapons[d] == kMeleeWeapon && rec.items[kMeleeSlot].item_type < 0) {
    add_log_message("Use Discipline: You need to have a melee weapon equipped.", kLogRefusal);
  } else if (g_discipline_weapons[d] == kMissileWeapon && rec.items[kMissileSlot].item_type < 0) {
    add_log_message("Use Discipline: You need to have a missile weapon equipped.", kLogRefusal);
  } else {
    use_abil(ch, -1, 1, g_discipline_abilities[d]);
  }
  finish_hint(4);
}

// A character type chosen for the new member of the party window's slot.
void choose_char_type(int16_t type) {
  const int16_t slot = g_new_char_slot;
  close_choice_panel();
  play_sound(16, 255);
  g_ui_state = g_choice_return_state;
  // Tested after closing, so an out-of-range slot simply dismisses the panel and creates nobody.
  if (slot < 0 || slot >= 4) return;
  char_record& ch = g_chars[slot];
  if (g_game_mode < kModeOutdoors) {
    // Race, appearance and portrait were picked in the party window and stay.
    const int16_t species = ch.species;
    // The copies have to be taken before create_pc, because ch refers to the very record that
    // create_pc fills.
    const graphic_ref graphic = ch.graphic;
    create_pc(type, slot, 0);
    ch.species = species;
    ch.graphic = graphic;
  } else {
    // A member who joins a game in progress also needs a place in the world: the party's current
    // level and a spot near the first active member. If no member is active, just the level is
    // set.
    create_pc(type, slot, 1);
    ch.pos.level = g_party.cur_level;
    const int16_t leader = first_active_pc();
    if (leader >= 0) {
      const pos_record& lead = g_chars[leader].pos;
      // Seeded with the leader's own tile before the search for a clear spot around it.
      location spot = {lead.tile_x, lead.tile_y};
      random_clear_spot_near(10, 1, 128, spot, lead.tile_x, lead.tile_y, 0, 0);
      place_char_at_loc(slot, 0, spot.x, spot.y, spot.x, spot.y);
    }
  }
  reload_party_portraits();
}

// Takes a difficulty from 0 to 3, worked out from the clicked row by click_choice_panel.
void start_new_game(int16_t difficulty) {
  g_party.difficulty = difficulty;
  close_choice_panel();
  play_sound(16, 255);
  // Replaces the state that closing restored, so the game does not begin inside the screen that
  // opened the panel.
  g_ui_state = kUiNone;
  leave_title_screen(0);  // loads the scenario data and reads its header
  reset_all_timers();
  free_loading_pictures();
  wait_ms(2000);
}

// ---- Drawing ----

void draw_title(const char* text, screen_rect origin) {
  draw_outlined_text_at(kTextCentred, 24, text, 0, origin_of(origin), kTitleRect);
}

// Two paragraphs, the second 10 pixels below the last line of the first.
void draw_paragraphs(const char* first, const char* second, int16_t size, screen_rect rect,
                     screen_rect origin) {
  draw_text_in_rect_at(first, kTextWrapped, size, 3, 2, 1, origin_of(origin), rect);
  // Uses the g_text_height left by the draw above, so the two calls cannot be swapped. A first
  // paragraph 48 pixels tall puts the second one 58 pixels below the top of rect.
  draw_text_in_rect_at(second, kTextWrapped, size, 3, 2, 1, origin_of(origin),
                       offset_screen_rect(rect, g_text_height + 10, 0));
}

// Draws one icon at half strength when it is unusable, and adds its shortcut letter when it is
// usable.
void draw_icon(int16_t number, screen_rect source, bool usable, int16_t cell, screen_rect origin) {
  set_draw_alpha(usable ? 1.0f : 0.5f);
  draw_graphic_at(pict(kIconPicture), kBlitTinted, 0, origin_of(origin), source, icon_rect(cell));
  // Drawing alpha is shared state; left at 0.5 it would fade whatever is drawn next.
  set_draw_alpha(1.0f);
  if (!usable) return;
  const screen_rect icon = icon_rect(cell);
  // The letter must agree with cell_of_click: number 0 shows 'a' for code 100, and number 24 shows
  // 'y' for code 124. It sits in the bottom 18 pixels of the icon.
  const char letter[2] = {static_cast<char>('a' + number), 0};
  draw_outlined_text_at(kTextOneLine, 12, letter, 2, origin_of(origin),
                        {static_cast<int16_t>(icon.bottom - 18), icon.left, icon.bottom,
                         static_cast<int16_t>(icon.right - 15)});
}

// The mouseover of a spell or discipline: its description, and why it cannot be used.
void describe_ability(int16_t cell, int16_t slot, int16_t ability, bool usable,
                      const char* refusal, screen_rect origin) {
  const screen_rect anchor = icon_rect(cell);
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, anchor)) return;
  begin_mouseover(&anchor, &o, 0, 250);
  // The description is built from the shared state of the ability engine, so that state is reset
  // first and then given the user, slot and ability that abil_place_in_mouseover works from.
  reset_abil_engine();
  set_abil_user(g_active_char);
  g_abil_slot_used = slot;
  ability_used = ability;
  abil_place_in_mouseover(1, 1, 0);
  if (!usable) {
    add_mouseover_line(refusal);
    set_mouseover_colour(1);
  }
}

void draw_spells(screen_rect origin) {
  const bool mage = g_choice_mode == kChoiceMageSpells;
  draw_title(mage ? "Mage Spells" : "Priest Spells", origin);
  const int16_t ch = g_active_char;
  // Without a valid active character the page shows its title and no icons, as g_chars must not be
  // indexed out of range.
  if (ch < 0 || ch >= kCharSlots) return;
  const char_record& rec = g_chars[ch];
  char line[kTextBufferBytes];
  std::snprintf(line, sizeof line, "%s: Skill - %d, Energy - %d ", rec.name,
                get_char_stat(rec, mage ? 18 : 19, true), rec.energy);
  draw_text_in_rect_at(line, kTextCentred, 16, 3, 2, 1, origin_of(origin),
                       offset_screen_rect(kTitleRect, 50, 0));
  for (int16_t cell = 0; cell < kSpellsPerSchool; ++cell) {
    const int16_t s = spell_of(g_choice_mode, cell);
    char refusal[kTextBufferBytes] = "";
    // The drawing passes a buffer for the reason of a refusal, while cast_spell asks the same
    // question with a null pointer because it shows no reason.
    const bool usable = char_can_cast_spell(s, refusal, ch);
    // The icon sheet holds six icons to a row at a spacing of 47 pixels, ordered by spell number,
    // so priest icons carry on in the same grid after the mage ones. Spell 25 is row 4, column 1:
    // top 377, left 48, bottom 423, right 94.
    const screen_rect source = {static_cast<int16_t>(189 + 47 * (s / 6)),
                                static_cast<int16_t>(1 + 47 * (s % 6)),
                                static_cast<int16_t>(235 + 47 * (s / 6)),
                                static_cast<int16_t>(47 + 47 * (s % 6))};
    draw_icon(cell, source, usable, cell, origin);
    describe_ability(cell, 2, g_spell_abilities[s], usable, refusal, origin);
  }
}

void draw_disciplines(screen_rect origin) {
  draw_title("Battle Disciplines", origin);
  const int16_t ch = g_active_char;
  if (ch < 0 || ch >= kCharSlots) return;
  const char_record& rec = g_chars[ch];
  // Adds up skills 4 to 7, with innate, acquired and item parts together. A skill that comes out
  // negative counts as 0 and takes nothing from the others: 3, -2, 5 and 0 give 8. The total is
  // for display; whether a discipline can be used is decided by char_can_use_discipline.
  int total = 0;
  for (int16_t skill = 4; skill <= 7; ++skill) {
    const int value = rec.stats_innate[skill] + rec.stats_acquired[skill] +
                      equipped_item_bonus(skill, rec, nullptr, 0);
    total += value > 0 ? value : 0;
  }
  char line[kTextBufferBytes];
  std::snprintf(line, sizeof line, "%s: Total Weapon Skills - %d", rec.name, total);
  draw_text_in_rect_at(line, kTextCentred, 16, 3, 2, 1, origin_of(origin),
                       offset_screen_rect(kTitleRect, 50, 0));
  for (int16_t d = 0; d < kDisciplines; ++d) {
    char refusal[kTextBufferBytes] = "";
    const bool usable = char_can_use_discipline(ch, d, refusal, 1);
    // Same six-column grid as the spells, starting at 612. Discipline 7 is row 1, column 1: top
    // 659, left 48, bottom 705, right 94.
    const screen_rect source = {static_cast<int16_t>(612 + 47 * (d / 6)),
                                static_cast<int16_t>(1 + 47 * (d % 6)),
                                static_cast<int16_t>(658 + 47 * (d / 6)),
                                static_cast<int16_t>(47 + 47 * (d % 6))};
    draw_icon(d, source, usable, d, origin);
    describe_ability(d, 1, g_discipline_abilities[d], usable, refusal, origin);
  }
}

void describe_char_type(int16_t type, screen_rect origin) {
  const screen_rect anchor = row_rect(type);
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, anchor)) return;
  begin_mouseover(&anchor, &o, 0, 250);
  char text[kTextBufferBytes];
  // Types 0 to 9 use strings 210 to 219 here and 220 to 229 below. The two ranges touch, so an
  // eleventh type would run into the second one.
  get_text_string(4, static_cast<int16_t>(210 + type), text);
  add_mouseover_line(text);
  set_mouseover_large(1);
  get_text_string(4, static_cast<int16_t>(220 + type), text);
  add_mouseover_line(text);
  add_mouseover_separator();
  // This type ends with one line of advice and skips the skill and trait lists.
  if (type == kUntrainedClass) {
    add_mouseover_line("You can train this character as soon as you start the game.");
    return;
  }
  for (int16_t k = 0; k < kClassSkills; ++k) {
    // Skills without a positive bonus are left out, so the list shows what the type gains.
    const int16_t bonus = kClassStatistics[type][k];
    if (bonus <= 0) continue;
    char name[kTextBufferBytes];
    get_text_string(3, k, name);
    std::snprintf(text, sizeof text, "%.400s +%d", name, bonus);
    add_mouseover_line(text);
  }
  char trait[kTextBufferBytes];
  get_text_string(7, kClassTraits[type], trait);
  std::snprintf(text, sizeof text, "Trait: %.400s", trait);
  add_mouseover_line(text);
}

void draw_char_types(screen_rect origin) {
  draw_title("Select Character Type", origin);
  for (int16_t j = 0; j < kCharTypes; ++j) {
    const screen_rect row = row_rect(j);
    // The names are strips in the list picture, one for each 29 pixels of height. Type 3 comes
    // from rows 88 to 116. Source and target are both 28 by 277 pixels, so nothing is scaled.
    draw_graphic_at(
        pict(kListPicture), kBlitTinted, 0, origin_of(origin),
        {static_cast<int16_t>(1 + 29 * j), 1, static_cast<int16_t>(29 + 29 * j), 278},
        {static_cast<int16_t>(row.top + 1), 84, static_cast<int16_t>(row.top + 29), 361});
    describe_char_type(j, origin);
  }
}

void draw_editor_page(const editor_page& page, screen_rect origin) {
  draw_title(page.title, origin);
  draw_paragraphs(page.first, page.second, 12, offset_screen_rect(row_rect(1), 8, 10), origin);
}

void draw_difficulties(screen_rect origin) {
  draw_title("Select Difficulty", origin);
  for (int16_t d = 0; d < 4; ++d) {
    // The names stand on rows 1, 3, 5 and 7 with an empty row between them, and click_choice_panel
    // accepts the same rows. Difficulty 2 is on row 5.
    const screen_rect row = row_rect(static_cast<int16_t>(1 + 2 * d));
    draw_text_in_rect_at(kDifficultyNames[d], kTextCentred, 24, 3, 2, 1, origin_of(origin), row);
    const draw_origin o = origin_of(origin);
    if (!mouse_in_rect(o, row)) continue;
    begin_mouseover(&row, &o, 1, 225);
    char text[kTextBufferBytes];
    get_text_string(4, static_cast<int16_t>(70 + d), text);
    add_mouseover_line(text);
    add_mouseover_spacer(4);
  }
  draw_text_in_rect_at("You can also change the difficulty later on the Game Settings window.",
                       kTextWrapped, 12, 3, 2, 1, origin_of(origin), kDifficultyNote);
}

void draw_help(screen_rect origin) {
  draw_title("Quellan Help", origin);
  // An unknown page number leaves the title and the button on an otherwise empty window.
  if (g_choice_value < 0 || g_choice_value >= static_cast<int16_t>(std::size(kHelpPages))) return;
  const help_page& page = kHelpPages[g_choice_value];
  draw_text_in_rect_at(page.heading, kTextCentred, 24, 3, 2, 1, origin_of(origin),
                       offset_screen_rect(row_rect(0), -10, 0));
  draw_paragraphs(page.first, page.second, 14, offset_screen_rect(row_rect(1), 12, 10), origin);
}

void draw_buttons(screen_rect origin) {
  const int16_t mode = g_choice_mode;
  if (mode == kChoiceDifficulty) return;
  // On the lists the one button reads as a cancel.
  const bool lists = mode >= kChoiceMageSpells && mode <= kChoiceCharType;
  // Both faces go in the same place, so a click on the Cancel of a list arrives in
  // click_choice_panel as on_ok. That is harmless, as for these modes that branch does nothing but
  // close.
  draw_button_face(lists ? kCancelButtonFace : kOkButtonFace, origin, kChoiceOkPlace);
  // These three modes must match the ones in the first test of click_choice_panel, or a button
  // would be drawn that does not react.
  if (mode == kChoiceDisarm || mode == kChoiceEditorFirst || mode == kChoiceEditorSecond)
    draw_button_face(kCancelButtonFace, origin, kChoiceCancelPlace);
}

}  // namespace

void open_choice_panel_without_hint(int16_t mode, int16_t value) { open_page(mode, value); }

void open_choice_panel(int16_t mode, int16_t value) {
  // Has to be read before open_page, which sets g_ui_state to kUiChoice itself.
  const bool was_open = g_ui_state == kUiChoice;
  open_page(mode, value);
  if (was_open) return;
  const screen_rect first_icon = icon_rect(0);
  // The topics 3, 2 and 4 are the ones that cast_spell and use_discipline finish once the player
  // has used the page.
  if (mode == kChoiceMageSpells) assert_hint(&first_icon, 3, false);
  if (mode == kChoicePriestSpells) assert_hint(&first_icon, 2, false);
  if (mode == kChoiceDisciplines) assert_hint(&first_icon, 4, false);
}

// Restores the interrupted UI state and frees the list picture. The mode and value stay as they
// were. A caller that wants another UI state must set it after this call.
void close_choice_panel() {
  clear_hint_callouts();
  g_ui_state = g_choice_return_state;
  reset_all_timers();
  delete pict(kListPicture);
  // Clearing the slot is what makes load_if_empty fetch the picture again; a stale pointer would
  // count as loaded and be drawn after its deletion.
  pict(kListPicture) = nullptr;
  close_window(kWinChoicePanel);
}

// Handles one click or key. The mode is copied at the start, and the order of the tests matters:
// Cancel, then OK, then the contents of the page.
void click_choice_panel(int16_t code, int16_t x, int16_t y) {
  const int16_t mode = g_choice_mode;
  const bool mouse = code == -1;
  const bool on_ok = mouse && point_in_rect(x, y, kChoiceOkPlace);
  const bool on_cancel = mouse && point_in_rect(x, y, kChoiceCancelPlace);
  // Comes before the OK branch because that one accepts Escape too. Without this test, Escape on
  // the first editor page would lead on to the second instead of backing out.
  if ((mode == kChoiceDisarm || mode == kChoiceEditorFirst || mode == kChoiceEditorSecond) &&
      (on_cancel || code == kChoiceEscape)) {
    play_sound(16, 255);
    close_choice_panel();
    return;
  }
  if (mode != kChoiceDifficulty && (on_ok || code == kChoiceReturn || code == kChoiceEscape)) {
    play_sound(16, 255);
    // Closing first is required for the editor pages, since open_page ignores a request while the
    // panel is up. It also restores the original UI state, which the next page then saves again,
    // so the last page still returns to where the first was opened.
    close_choice_panel();
    if (mode == kChoiceEditorFirst) {
      open_choice_panel_without_hint(kChoiceEditorSecond, 0);
    } else if (mode == kChoiceEditorSecond) {
      // Reached after OK on both editor pages, and written to the settings at once.
      g_settings.char_editing = 1;
      save_settings(g_settings);
      open_choice_panel_without_hint(kChoiceEditorUsing, 0);
    }
    return;
  }
  if (spell_page(mode)) {
    // Without a valid character a spell page closes itself, while the discipline page stays up and
    // ignores the input. Leaving by the button or Escape was handled above and needs no character.
    if (!char_slot_ok(g_active_char)) {
      close_choice_panel();
      return;
    }
    const int16_t cell = cell_of_click(code, x, y, kSpellsPerSchool);
    if (cell >= 0) cast_spell(cell);
  } else if (mode == kChoiceDisciplines) {
    if (!char_slot_ok(g_active_char)) return;
    const int16_t d = cell_of_click(code, x, y, kDisciplines);
    if (d >= 0) use_discipline(d);
  } else if (mode == kChoiceCharType) {
    const int16_t row = row_of_click(code, x, y, kCharTypes);
    if (row >= 0) choose_char_type(row);
  } else if (mode == kChoiceDifficulty) {
    // This page is kept out of the common OK branch because leaving it must also change the game
    // mode. Return has no effect here.
    if (on_ok || code == kChoiceEscape) {
      play_sound(16, 255);
      close_choice_panel();
      g_game_mode = kModeTitle;  // back to the title screen, no game started
      return;
    }
    const int16_t row = row_of_click(code, x, y, 8);
    // The odd rows carry the names: row 1 gives 0, row 3 gives 1, row 5 gives 2 and row 7 gives 3.
    // A click on an even row does nothing.
    if (row == 1 || row == 3 || row == 5 || row == 7) start_new_game(static_cast<int16_t>((row - 1) / 2));
  }
}

void draw_choice_panel(screen_rect origin) {
  draw_window_background(1, origin);
  draw_buttons(origin);
  switch (g_choice_mode) {
    case kChoiceMageSpells:
    case kChoicePriestSpells:
      draw_spells(origin);
      break;
    case kChoiceDisciplines:
      draw_disciplines(origin);
      break;
    case kChoiceCharType:
      draw_char_types(origin);
      break;
    case kChoiceEditorFirst:
      draw_editor_page(kEditorFirstPage, origin);
      break;
    case kChoiceEditorSecond:
      draw_editor_page(kEditorSecondPage, origin);
      break;
    case kChoiceEditorUsing:
      draw_editor_page(kEditorUsingPage, origin);
      break;
    case kChoiceDifficulty:
      draw_difficulties(origin);
      break;
    case kChoiceHelp:
      draw_help(origin);
      break;
    // The disarm mode ends up here, so its window consists of the background and the two buttons.
    default:
      break;
  }
  reset_draw_state();
}

KEEP_SESSION_STATE(g_choice_mode, g_choice_return_state, g_choice_value, g_disarm_text,
                   g_new_char_slot);
