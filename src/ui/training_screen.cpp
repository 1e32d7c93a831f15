/*
 * Runs the character training window: it opens a session, draws its pages and, on closing, keeps
 * or undoes the changes. Opening copies all four party records before turning the character's
 * unspent points into separate budgets for statistics, skills and traits. Clicks handled elsewhere
 * change the live records and these budgets, while the drawing code compares the records with the
 * copies to decide which buttons to show. One set of globals holds the mode, stage, tab and
 * budgets, and both sides read it. Closing either puts the copies back or recalculates health and
 * energy from the new values.
 */
#include "ui/training_screen.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "rules/damage.h"
#include "script/text_libraries.h"
#include "shell/ambient_effects.h"
#include "shell/drawing.h"
#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "ui/confirm_dialog.h"
#include "ui/cursor.h"
#include "ui/hint_callouts.h"
#include "ui/mouseover.h"
#include "ui/party_window.h"
#include "ui/screen_layout.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/scroll_bar.h"
#include "ui/spell_choice.h"
#include "ui/text_draw.h"
#include "ui/window_frames_draw.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/pictures.h"
#include "world/session_state.h"

int16_t g_training_char = 0;
// The code compares modes by order: up to kTrainingEditor the window has plus and minus buttons,
// up to kTrainingView it shows the statistics pages, and beyond that the spell list. New values
// have to respect this order.
int16_t g_training_mode = 0;
// Goes from statistics to skills to traits during a spending session and does not go back until
// the next opening. It decides which tabs are unlocked.
int16_t g_training_stage = 0;
int16_t g_training_tab = 0;
// The three budgets count only in a spending session. In the editor the same clicks change them,
// so they can become negative there and must not be read as points left.
int16_t g_stat_points = 0;
int16_t g_skill_points = 0;
int16_t g_trait_points = 0;
// How often each skill may still be raised in this session. A raise takes one and lowering gives
// it back; the editor ignores the limit.
int16_t g_skill_raises_left[kTrainableSkills] = {};
char g_training_help[kTrainingHelpBytes] = "";
// Trait numbers in display order, with -1 in the unused entries. build_trait_list fills it and
// trait_in_row reads it through the scroll position.
int16_t g_trait_list[kCharTraits];
// The whole party as it was on opening, not just the trained character, because the order of the
// party can also change here. The copies limit the minus buttons, restore the records on Cancel
// and give the old maximums on OK.
char_record g_char_backups[4];

namespace {

// The backups start as empty records, before anything can open the screen.
struct CharBackupsInit {
  CharBackupsInit() {
    for (char_record& ch : g_char_backups) init_char_record(ch);
  }
};
// Exists for the effect of its constructor. It has to stay below g_char_backups, since objects in
// one source file are constructed in the order they are defined.
const CharBackupsInit g_char_backups_init;

constexpr int16_t kWindowPicture = 142;
constexpr int16_t kLowSkillsPage = 143;
constexpr int16_t kHighSkillsPage = 144;
// The char_class value that set_up_budgets takes as not yet trained and therefore entitled to the
// larger starting budget.
constexpr int16_t kUntrainedClass = 9;
// Levels above this one add no trait points.
constexpr int16_t kLastTraitLevel = 30;

// Rectangles are written top, left, bottom, right. This one is 24 pixels high and 657 wide, and
// positions in the window are relative to its top-left corner.
constexpr screen_rect kTitleRect = {6, 21, 30, 678};
constexpr screen_rect kTabPageSource = {0, 0, 480, 341};
constexpr screen_rect kTabPageRect = {90, 329, 570, 670};
constexpr screen_rect kTabSelected[3] = {{610, 363, 650, 474}, {610, 475, 650, 586}, {610, 587, 650, 698}};
constexpr screen_rect kTabUnselected[3] = {{651, 363, 691, 474}, {651, 475, 691, 586}, {651, 587, 691, 698}};
constexpr screen_rect kPortraitSource = {0, 55, 79, 134};
constexpr screen_rect kLevelRect = {53, 125, 70, 301};
constexpr screen_rect kExperienceRect = {76, 125, 93, 301};
constexpr screen_rect kExperienceBar = {101, 120, 109, 301};
// The empty bar. The filled one lies 8 pixels further down in the same picture, directly below, as
// the bar is 8 pixels high.
constexpr screen_rect kExperienceBarSource = {207, 285, 215, 466};
constexpr screen_rect kHealthRect = {127, 38, 147, 151};
constexpr screen_rect kEnergyRect = {127, 168, 147, 281};
constexpr screen_rect kPlusSource = {163, 164, 181, 183};
constexpr screen_rect kMinusSource = {163, 183, 181, 202};
constexpr screen_rect kArrowLeftSource = {201, 124, 210, 132};
constexpr screen_rect kArrowRightSource = {201, 133, 210, 141};
constexpr screen_rect kStatPointsRect = {267, 89, 293, 357};
constexpr screen_rect kResistancesRect = {293, 35, 310, 200};
constexpr screen_rect kReputationRect = {493, 37, 513, 304};
constexpr screen_rect kPartyOrderRect = {536, 37, 556, 229};
constexpr screen_rect kCountRect = {531, 410, 548, 558};
constexpr screen_rect kHelpRect = {488, 32, 516, 317};
constexpr screen_rect kEditorHelpRect = {528, 32, 556, 317};
constexpr screen_rect kEditSpellsHelpRect = {541, 37, 569, 551};
constexpr screen_rect kBadgeSource = {34, 1, 74, 41};
constexpr int16_t kScrollBarLeft = 637, kScrollBarTop = 105, kScrollBarLength = 420;

constexpr const char* kStatNames[4] = {"Strength", "Dexterity", "Intelligence", "Endurance"};
constexpr const char* kResistanceNames[8] = {"Armor", "Magic:", "Fire:",  "Curse:",
                                             "Poison", "Acid:", "Cold:", "Mental:"};

// Returns the slot itself by reference, so loading and freeing change the shared table. A null
// entry means the picture is not loaded.
kit::KGraphic*& pict(int16_t n) { return g_picture_slots[n]; }

// The slot is cleared after the delete, so a later null test loads the picture again and a second
// call does nothing.
void free_pict(int16_t n) {
  delete pict(n);
  pict(n) = nullptr;
}

char_record& shown() { return g_chars[g_training_char]; }

int16_t value_of(const char_record& ch, int16_t stat) { return get_char_stat(ch, stat, false); }

bool spending() { return g_training_mode == kTrainingSpend; }
bool editing() { return g_training_mode == kTrainingEditor; }
bool on_stats_pages() { return g_training_mode <= kTrainingView; }

void text(const char* s, int16_t mode, int16_t size, screen_rect origin, screen_rect rect) {
  draw_text_in_rect_at(s, mode, size, 3, 2, 1, origin_of(origin), rect);
}

void light_text(const char* s, int16_t mode, int16_t size, screen_rect origin, screen_rect rect) {
  draw_text_in_rect_at(s, mode, size, 31, 27, 27, origin_of(origin), rect);
}

// The alpha is a drawing state that outlasts the call, so it is put back to 1 to keep a faded
// piece from fading what is drawn next.
void piece(int16_t picture, screen_rect source, screen_rect origin, screen_rect rect, float alpha) {
  set_draw_alpha(alpha);
  draw_graphic_at(pict(picture), kBlitTinted, 0, origin_of(origin), source, rect);
  set_draw_alpha(1.0f);
}

// A mouseover anchored at rect of the window when the pointer lies in it.
bool hover(screen_rect origin, screen_rect rect, int16_t side, int16_t width) {
  const draw_origin o = origin_of(origin);
  if (!mouse_in_rect(o, rect)) return false;
  begin_mouseover(&rect, &o, side, width);
  return true;
}

void add_large_line(const char* s) {
  add_mouseover_line(s);
  set_mouseover_large(1);
}

// The statistic's (or skill's) icon, name and description.
void add_stat_help(int16_t stat) {
  add_mouseover_picture(static_cast<int16_t>(400 + stat));
  char s[kTextStringBytes];
  get_text_string(3, stat, s);
  add_large_line(s);
  get_text_string(3, static_cast<int16_t>(stat + 100), s);
  add_mouseover_line(s);
}

// ---- Opening: the point budgets of a spending session ----

void set_up_budgets(char_record& ch) {
  int16_t p = ch.skill_points;
  int16_t extra_stats = 0, extra_skills = 0;
  int16_t extra_raises = 0;
  g_trait_points = 0;
  // An untrained character's first point is its creation budget.
  if (ch.char_class == kUntrainedClass && p >= ch.level) {
    --p;
    extra_stats = 3;
    extra_skills = 5;
    g_trait_points = 1;
    extra_raises = 2;
  }
  for (int16_t& raises : g_skill_raises_left) raises = static_cast<int16_t>(p + extra_raises);
  g_stat_points = static_cast<int16_t>(extra_stats + p);
  g_skill_points = static_cast<int16_t>(extra_skills + 2 * p);
  const bool human = get_char_species(ch) == 0;
  // Goes over the levels the remaining points stand for, the last p up to the current one. Even
  // levels give a trait point, and humans get a second one at 2, 6, 10 and so on. At level 6 with
  // p at 2, levels 5 and 6 are checked: a human gets 2 points, others 1. With p at 0 the loop does
  // not run.
  for (int level = ch.level - p + 1; level <= ch.level && level <= kLastTraitLevel; ++level) {
    if (level % 2 == 0) ++g_trait_points;
    if (human && level % 4 == 2) ++g_trait_points;
  }
  // The points now live in the budgets. The copy made before this call still has them, so Cancel
  // gives them back.
  ch.skill_points = 0;
}

// ---- Drawing ----

void draw_tabs(screen_rect origin) {
  for (int16_t tab = 0; tab < 3; ++tab) {
    const int16_t needed_stage = tab == kTabTraits ? kStageTraits : kStageSkills;
    // The same condition by which click_tabs ignores a click, so a tab that looks faint is also
    // one that cannot be opened.
    const bool locked = spending() && g_training_stage < needed_stage;
    if (locked) {
      piece(128, kTabSelected[tab], origin, kTrainingTabs[tab], 0.1f);
    } else {
      piece(128, tab == g_training_tab ? kTabSelected[tab] : kTabUnselected[tab], origin,
            kTrainingTabs[tab], 1.0f);
    }
  }
  // The traits tab has no page picture of its own; its rows are drawn by draw_traits.
  if (g_training_tab == kTabTraits) return;
  const int16_t page = g_training_tab == kTabLowSkills ? kLowSkillsPage : kHighSkillsPage;
  // The page is loaded at its first drawing and stays until free_tab_page, so changing tabs does
  // not need to load anything.
  if (pict(page) == nullptr) load_pict(pict(page), page);
  draw_graphic_at(pict(page), kBlitTinted, 0, origin_of(origin), kTabPageSource, kTabPageRect);
}

void draw_experience(screen_rect origin, const char_record& ch) {
  char s[kTextBufferBytes];
  std::snprintf(s, sizeof s, "Level: %d", ch.level);
  text(s, kTextOneLine, 16, origin, kLevelRect);
  std::snprintf(s, sizeof s, "Experience: %u", static_cast<unsigned>(ch.xp));
  text(s, kTextOneLine, 16, origin, kExperienceRect);
  piece(133, kExperienceBarSource, origin, kExperienceBar, 1.0f);
  // A level spans 1000 experience, so dividing the progress by 10 gives percent. At level 3 with
  // 2450 experience this is (2450 - 2000) / 10 = 45, and the 181 pixel bar is filled for 181 * 45
  // / 100 = 81 pixels.
  int pct = (static_cast<int>(ch.xp) - (ch.level - 1) * 1000) / 10;
  // Experience may lie outside the range of the current level; without these limits the filled
  // part would run past the bar or have a negative width.
  if (pct < 0) pct = 0;
  if (pct > 100) pct = 100;
  const int width = (kExperienceBar.right - kExperienceBar.left) * pct / 100;
  if (width > 0) {
    const screen_rect source = offset_screen_rect(kExperienceBarSource, 8, 0);
    piece(133, make_screen_rect(source.top, source.left, source.bottom, source.left + width), origin,
          make_screen_rect(kExperienceBar.top, kExperienceBar.left, kExperienceBar.bottom,
                           kExperienceBar.left + width),
          1.0f);
  }
  // The second test runs only when the first fails, so at most one mouseover is started for the
  // text and the bar together.
  if (hover(origin, kExperienceRect, kMouseoverRight, 200) ||
      hover(origin, kExperienceBar, kMouseoverRight, 200)) {
    std::snprintf(s, sizeof s, "Current experience: %u", static_cast<unsigned>(ch.xp));
    add_mouseover_line(s);
    std::snprintf(s, sizeof s, "Next level at: %u", static_cast<unsigned>(ch.level * 1000));
    add_mouseover_line(s);
  }
}

void draw_health_energy(screen_rect origin, const char_record& ch) {
  char s[kTextBufferBytes];
  std::snprintf(s, sizeof s, "Health: %d/%d", ch.health, ch.max_health);
  text(s, kTextOneLine, 14, origin, kHealthRect);
  std::snprintf(s, sizeof s, "Energy: %d/%d", ch.energy, ch.max_energy);
  text(s, kTextOneLine, 14, origin, kEnergyRect);
  if (hover(origin, kHealthRect, kMouseoverRight, 200)) {
    add_large_line("Health");
    add_mouseover_line(
        "When you take damage, your health goes down. When you run out of health, your "
        "character goes unconscious. To heal/revive characters, return to a friendly town. "
        "Increase your Endurance when you gain a level to get more health.");
  }
  if (hover(origin, kEnergyRect, kMouseoverRight, 200)) {
    add_large_line("Spell Energy");
    add_mouseover_line(
        "When you cast spells, your Spell Energy is reduced. When you run out, you can't cast "
        "spells. To regain energy, return to a friendly town or use a Potion of Energy.");
  }
}

void draw_base_statistics(screen_rect origin, const char_record& ch) {
  const char_record& backup = g_char_backups[g_training_char];
  char s[kTextBufferBytes];
  for (int16_t k = 0; k < 4; ++k) {
    const screen_rect* row = g_training_stat_rows[k];
    text(kStatNames[k], kTextOneLine, 16, origin, row[0]);
    const int16_t value = value_of(ch, k);
    // The value with everything added that value leaves out. Outside a spending session the
    // difference is shown in brackets: 4 with a full value of 6 reads "4 (+2)", and with 3 it
    // reads "4 (-1)", where the sign comes from the number itself.
    const int16_t full = get_char_stat(ch, k, true);
    if (g_training_mode >= kTrainingEditor && full != value)
      std::snprintf(s, sizeof s, full > value ? "%d (+%d)" : "%d (%d)", value, full - value);
    else
      std::snprintf(s, sizeof s, "%d", value);
    text(s, kTextCentred, 16, origin, row[1]);
    if (g_training_mode <= kTrainingEditor) {
      const bool can_raise = editing() || (g_stat_points > 0 && g_skill_raises_left[k] > 0);
      // The floor is the opening value in a spending session and zero acquired points in the
      // editor; at the floor the minus button is drawn faint instead of being left out.
      const bool can_lower = editing() ? ch.stats_acquired[k] > 0 : value > value_of(backup, k);
      piece(133, kPlusSource, origin, row[2], can_raise ? 1.0f : 0.25f);
      piece(133, kMinusSource, origin, row[3], can_lower ? 1.0f : 0.25f);
      piece(133, kArrowLeftSource, origin, row[4], 1.0f);
      piece(133, kArrowRightSource, origin, row[5], 1.0f);
    }
    if (hover(origin, row[6], kMouseoverRight, 240)) add_stat_help(k);
  }
  if (spending() && g_stat_points > 0) {
    std::snprintf(s, sizeof s, "Points to spend: %d", g_stat_points);
    text(s, kTextOneLine, 14, origin, kStatPointsRect);
  }
}

void draw_resistances(screen_rect origin) {
  text("Resistances", kTextOneLine, 16, origin, kResistancesRect);
  char s[kTextBufferBytes];
  for (int16_t i = 0; i < 8; ++i) {
    const screen_rect row = g_training_trait_rows[i];
    text(kResistanceNames[i], kTextOneLine, 14, origin, row);
    // The figure is what the character is spared: taking 70 percent of the damage shows as 30%,
    // and taking more than 100 percent gives a negative number.
    std::snprintf(s, sizeof s, "%d%%", 100 - damage_taken_pct(g_training_char, i));
    text(s, kTextOneLine, 14, origin, offset_screen_rect(row, 0, 68));
  }
}

void draw_view_lines(screen_rect origin) {
  char word[kTextStringBytes], s[kTextBufferBytes];
  // Every 4 points of reputation move on to the next word of list 4, starting at text 110; a
  // reputation of 50 gives 50 / 4 + 110 = 122.
  get_text_string(4, static_cast<int16_t>(g_party.reputation / 4 + 110), word);
  std::snprintf(s, sizeof s, "Reputation: %.400s (%d)", word, g_party.reputation);
  text(s, kTextOneLine, 12, origin, kReputationRect);
  text("See Spells/Abilities", kTextOneLine, 16, origin, kSeeSpellsLine);
  // The lines above also appear in the editor, but the order of the party can be changed only in
  // the view mode, and only with at least two members.
  if (g_training_mode != kTrainingView || count_party_members(4) < 2) return;
  text("Move Party Order:", kTextOneLine, 16, origin, kPartyOrderRect);
  // Asks the same function as click_party_order, so a direction is shown exactly when a click on
  // it finds a partner.
  if (party_order_partner(-1) >= 0) text("Up", kTextOneLine, 16, origin, kPartyUpButton);
  if (party_order_partner(1) >= 0) text("Down", kTextOneLine, 16, origin, kPartyDownButton);
}

void draw_skills(screen_rect origin, const char_record& ch) {
  const char_record& backup = g_char_backups[g_training_char];
  char s[kTextBufferBytes];
  for (int16_t skill = kFirstSkill; skill < kTrainableSkills; ++skill) {
    if (!skill_on_current_tab(skill)) continue;
    const screen_rect cell = g_training_skill_cells[skill];
    const int16_t value = value_of(ch, skill);
    const int16_t full = get_char_stat(ch, skill, true);
    // Fades skills the character has nothing in and cannot raise now. A skill with a full value
    // above 0 stays bright even when it is at its limit.
    const bool dim = spending() && g_training_stage >= kStageSkills && full == 0 &&
                     !can_raise_skill(skill, false);
    // Set anew for each cell, so a faded skill does not affect the next one.
    set_draw_alpha(dim ? 0.7f : 1.0f);
    draw_skill_cell(skill, value, origin);
    const screen_rect inner = make_screen_rect(cell.top + 6, cell.left + 6, cell.bottom - 6, cell.right - 6);
    if (hover(origin, inner, kMouseoverLeft, 240)) add_stat_help(skill);
    // The bonus stands in the 20 pixels above the cell and is left out in a spending session,
    // where only the trained value matters.
    if ((g_training_mode == kTrainingEditor || g_training_mode == kTrainingView) && full > value) {
      std::snprintf(s, sizeof s, "+%d", full - value);
      draw_outlined_text_at(kTextOneLine, 16, s, 0, origin_of(origin),
                            make_screen_rect(cell.top - 20, cell.left, cell.top, cell.right + 20));
    }
    if (g_training_mode <= kTrainingEditor) {
      const bool raised = editing() ? ch.stats_acquired[skill] > 0 : value > value_of(backup, skill);
      // The same tests as in click_skills, so the button appears only where a click could lower
      // the skill. They are silent here, because drawing must not overwrite the help text.
      if (raised && can_lower_skill(skill, false))
        piece(133, kMinusSource, origin, g_training_count_boxes[skill], 0.8f);
    }
  }
  if (spending() && g_training_stage >= kStageSkills) {
    std::snprintf(s, sizeof s, "Points to spend: %d", g_skill_points);
    draw_text_in_rect_at(s, kTextCentred, 15, 31, 27, 27, origin_of(origin), kCountRect);
  }
}

// Builds the mouseover from list 7: the name at the trait's number, the description 100 further on
// and an optional extra text 200 further on. Below a separator come the reason for a refusal and,
// for traits with several ranks, their number.
void add_trait_help(int16_t trait) {
  char s[kTextStringBytes];
  get_text_string(7, trait, s);
  add_large_line(s);
  get_text_string(7, static_cast<int16_t>(trait + 100), s);
  add_mouseover_line(s);
  get_text_string(7, static_cast<int16_t>(trait + 200), s);
  if (s[0] != '\0') add_mouseover_line(s);
  char reason[kTrainingHelpBytes] = "";
  const bool allowed = trait_allowed(trait, reason);
  const int16_t max_rank = trait_max_rank(trait);
  // A trait that can be taken and has a single rank has neither a refusal nor a rank limit to
  // report, so the separator would stand alone.
  if (allowed && max_rank <= 1) return;
  add_mouseover_separator();
  add_mouseover_line(reason);
  if (max_rank > 1) {
    std::snprintf(s, sizeof s, "Maximum increases: %d", max_rank);
    add_mouseover_line(s);
  }
}

void draw_traits(screen_rect origin, const char_record& ch) {
  const char_record& backup = g_char_backups[g_training_char];
  draw_scroll_bar(g_training_scroll_bar);
  char name[kTextStringBytes], s[kTextBufferBytes];
  for (int16_t r = 0; r < kTraitListRows; ++r) {
    const int16_t t = trait_in_row(r);
    if (t < 0) continue;
    const training_skill_row& row = g_training_skill_rows[r];
    const int16_t rank = ch.traits[t];
    get_text_string(7, t, name);
    if (rank > 0)
      std::snprintf(s, sizeof s, "%.400s %d", name, rank);
    else
      std::snprintf(s, sizeof s, "%.400s", name);
    const bool allowed = trait_allowed(t, nullptr);
    // Traits the character has use the light colour, and in the editor all of them do. Of the
    // rest, a spending session fades those that cannot be taken yet to 0.3.
    if (rank > 0 || editing()) {
      light_text(s, kTextWrapped, 16, origin, row.row);
    } else {
      set_draw_alpha(spending() && !allowed ? 0.3f : 1.0f);
      draw_text_in_rect_at(s, kTextWrapped, 16, 23, 19, 19, origin_of(origin), row.row);
      set_draw_alpha(1.0f);
    }
    if (g_training_mode <= kTrainingEditor) {
      // The plus button needs the same conditions as the click in click_traits, so it disappears
      // when the points run out or the trait is at its limit.
      if ((g_trait_points > 0 || editing()) && allowed) piece(133, kPlusSource, origin, row.plus, 1.0f);
      if (editing() ? rank > 0 : rank > backup.traits[t]) piece(133, kMinusSource, origin, row.minus, 1.0f);
    }
    if (hover(origin, row.row, kMouseoverLeft, 200)) add_trait_help(t);
  }
  if (spending() && g_training_stage >= kStageTraits) {
    std::snprintf(s, sizeof s, "Traits available: %d", g_trait_points);
    draw_text_in_rect_at(s, kTextCentred, 15, 31, 27, 27, origin_of(origin), kCountRect);
  }
}

// Draws everything shared by the spending, editor and view modes, then the traits or the skills
// depending on the tab.
void draw_statistics_pages(screen_rect origin) {
  const char_record& ch = shown();
  draw_tabs(origin);
  draw_graphic_at(g_party_portraits[g_training_char], kBlitTinted, 0, origin_of(origin),
                  kPortraitSource, kTrainingPortrait);
  draw_experience(origin, ch);
  draw_health_energy(origin, ch);
  draw_base_statistics(origin, ch);
  draw_resistances(origin);
  if (g_training_mode == kTrainingEditor || g_training_mode == kTrainingView) draw_view_lines(origin);
  if (g_training_tab == kTabTraits)
    draw_traits(origin, ch);
  else
    draw_skills(origin, ch);
  // The editor also shows the reputation line, which covers 493 to 513 from the top and would
  // collide with the usual help area at 488 to 516. Its help text therefore starts at 528.
  text(g_training_help, kTextWrapped, 14, origin, editing() ? kEditorHelpRect : kHelpRect);
}

}  // namespace

// The sparkles start from the middle of the button: one reaching from 80 to 100 across gives 90.
// The button is in window coordinates, so the window's own rectangle is passed along.
void sparkle_at_button(int16_t count, int16_t turn, screen_rect button) {
  add_sparkles_at_offset(count, turn, get_window_rect(kWinTraining),
                         static_cast<int16_t>((button.left + button.right) / 2),
                         static_cast<int16_t>((button.top + button.bottom) / 2));
}

// Frees both pages without asking which one is loaded, since freeing an empty slot does nothing.
void free_tab_page() {
  free_pict(kLowSkillsPage);
  free_pict(kHighSkillsPage);
}

// ---- Opening and closing ----

void open_training_screen(int16_t mode, int16_t return_state, int16_t char_slot) {
  // A slot or mode out of range leaves everything as it was, including the screen now open; both
  // checks have to come before g_ui_state changes.
  if (char_slot < 0 || char_slot >= 4) return;
  if (mode < kTrainingSpend || mode > kTrainingEditSpells) return;
  g_ui_state = kUiTraining;
  // The window must be open before its rectangle is read further down, as the sparkles and the
  // scroll bar are placed from it.
  open_window(kWinTraining, kLargeScreenSize.right, kLargeScreenSize.bottom);
  char_record& ch = g_chars[char_slot];
  // Viewing a usable character with unspent points starts a spending session instead, so such
  // points are offered without a separate command.
  if (mode == kTrainingView && char_slot_ok(char_slot) && ch.skill_points > 0) mode = kTrainingSpend;
  g_training_mode = mode;
  g_training_stage = kStageStatistics;
  g_training_char = char_slot;
  g_training_tab = kTabLowSkills;
  // Has to come before set_up_budgets, which clears skill_points in the live record. Copied later,
  // the records would lose the unspent points on Cancel.
  for (int16_t slot = 0; slot < 4; ++slot) g_char_backups[slot] = g_chars[slot];
  // Clears what an earlier session left behind; only a spending session fills the budgets again.
  for (int16_t& raises : g_skill_raises_left) raises = 0;
  g_stat_points = g_skill_points = g_trait_points = 0;
  for (int16_t& entry : g_trait_list) entry = -1;
  g_training_help[0] = '\0';
  if (mode == kTrainingEditor)
    std::snprintf(g_training_help, sizeof g_training_help, "%s",
                  "Select portrait to change it. Change skills as desired.");
  const screen_rect origin = get_window_rect(kWinTraining);
  if (mode == kTrainingSpend) {
    set_up_budgets(ch);
    std::snprintf(g_training_help, sizeof g_training_help, "%s",
                  "You are now training this character. First, use the '+' buttons to increase a "
                  "base statistic (Strength, Dexterity, Etc.).");
    for (int16_t k = 0; k < 4; ++k) sparkle_at_button(20, 20, g_training_stat_rows[k][2]);
  }
  // The flags are kept only when the screen returns to the party editor; opened from anywhere
  // else, no slot counts as new.
  if (return_state != kUiPartyEdit)
    for (int16_t slot = 0; slot < 4; ++slot) g_new_char_flags[slot] = 0;
  g_return_ui_state = return_state;
  if (pict(kWindowPicture) == nullptr) load_pict(pict(kWindowPicture), kWindowPicture);
  const int16_t bar_x = static_cast<int16_t>(origin.left + kScrollBarLeft);
  const int16_t bar_y = static_cast<int16_t>(origin.top + kScrollBarTop);
  // The bar is created once and only moved on later openings, because the window may have a
  // different position by then.
  if (!g_training_scroll_bar.created)
    create_scroll_bar(g_training_scroll_bar, bar_x, bar_y, kScrollBarLength, 0, kTraitListRows, 0);
  else
    place_scroll_bar(g_training_scroll_bar, bar_x, bar_y, kScrollBarLength);
  g_training_scroll_bar.position = 0;
  // Only the traits tab shows the bar; elsewhere it would take clicks meant for skill cells.
  g_training_scroll_bar.enabled = 0;
  clear_hint_callouts();
  if (mode == kTrainingSpend)
    assert_hint(&g_training_stat_rows[0][0], static_cast<int16_t>(8 + char_slot), false);
}

// A nonzero cancel throws away the session's changes, and 0 keeps them. Either way the screen goes
// back to the state given on opening, and the window and page pictures are freed.
void close_training_screen(int16_t cancel) {
  g_ui_state = g_return_ui_state;
  reset_all_timers();
  close_window(kWinTraining);
  free_pict(kWindowPicture);
  free_tab_page();
  if (cancel) {
    // All four slots are restored. click_party_order swaps the copies along with the records, so
    // each copy goes back to the place its character has now.
    for (int16_t slot = 0; slot < 4; ++slot) g_chars[slot] = g_char_backups[slot];
  } else {
    for (int16_t slot = 0; slot < 4; ++slot) {
      char_record& ch = g_chars[slot];
      const char_record& backup = g_char_backups[slot];
      // The new maximums must be known before the current values move by the same amount. With
      // health at 20 of 30 and the maximum rising to 35, the character leaves with 25 of 35, so
      // wounds are neither healed nor deepened.
      recalc_max_health_energy(ch);
      // Read before the adjustment, because only someone on their feet is kept at 1 or more; a
      // character already down may stay at 0 or below.
      const bool conscious = ch.health > 0;
      ch.health = static_cast<int16_t>(ch.health + ch.max_health - backup.max_health);
      ch.energy = static_cast<int16_t>(ch.energy + ch.max_energy - backup.max_energy);
      // A maximum lowered in the editor never knocks a character out or leaves energy owed.
      if (conscious && ch.health < 1) ch.health = 1;
      if (ch.energy < 0) ch.energy = 0;
    }
    // A cancelled session does not reach this line, so the training hint can come up again next
    // time.
    if (g_training_mode == kTrainingSpend) mark_hint_done(static_cast<int16_t>(8 + g_training_char));
  }
  clear_hint_callouts();
  reset_all_timers();
}

// ---- Drawing ----

void draw_skill_cell(int16_t skill, int16_t value, screen_rect origin) {
  if (skill < 0 || skill >= kTrainableSkills) return;
  const screen_rect cell = g_training_skill_cells[skill];
  // The skill pictures form a grid four across, each 46 pixels square with 1 pixel between them.
  // Skill 18 is in row 4, column 2, so its top is 189 + 188 = 377 and its left is 283 + 94 = 377.
  const int16_t top = static_cast<int16_t>(189 + 47 * (skill / 4));
  const int16_t left = static_cast<int16_t>(283 + 47 * (skill % 4));
  draw_graphic_at(pict(132), kBlitTinted, 0, origin_of(origin),
                  make_screen_rect(top, left, top + 46, left + 46), cell);
  reset_draw_state();
  // A skill without points shows only its picture, with no badge and no number.
  if (value <= 0) return;
  // The badge is 40 pixels square and hangs over the lower left corner of the cell: 25 pixels out
  // to the left and 19 below.
  const screen_rect badge =
      make_screen_rect(cell.bottom - 21, cell.left - 25, cell.bottom + 19, cell.left + 15);
  draw_graphic_at(pict(133), kBlitTinted, 0, origin_of(origin), kBadgeSource, badge);
  char s[16];
  // The number is centred in an area 12 pixels narrower than the badge, which puts it 6 pixels
  // left of the badge's middle.
  std::snprintf(s, sizeof s, "%d", value);
  draw_outlined_text_at(kTextCentred, 16, s, 0, origin_of(origin),
                        make_screen_rect(badge.top, badge.left, badge.bottom, badge.right - 12));
}

// Draws from the back to the front: background, page picture, title, contents and finally the two
// buttons, which are present in every mode.
void draw_training_screen(screen_rect origin) {
  if (g_training_char < 0 || g_training_char >= 4) return;
  draw_window_background(kBackgroundLargeScreen, origin);
  if (on_stats_pages()) {
    int16_t w = 0, h = 0;
    // The whole picture is taken at its real size and fitted to the window's rectangle, so the two
    // need not have the same size.
    get_pict_size(pict(kWindowPicture), w, h);
    draw_graphic_at(pict(kWindowPicture), kBlitTinted, 0, origin_of(origin),
                    make_screen_rect(0, 0, h, w), kLargeScreenSize);
  }
  char s[kTextBufferBytes];
  // Both formats contain a single %s for the name, so either can be chosen here without changing
  // the arguments.
  std::snprintf(s, sizeof s, g_training_mode <= kTrainingEditor ? "Training %s:" : "%s Statistics:",
                shown().name);
  draw_outlined_text_at(kTextCentred, 24, s, 0, origin_of(origin), kTitleRect);
  if (on_stats_pages()) {
    draw_statistics_pages(origin);
  } else {
    draw_spell_list(g_training_char, -1, origin);
    text("See Statistics", kTextOneLine, 16, origin, kSeeStatisticsLine);
    if (g_training_mode == kTrainingEditSpells)
      text("Select a spell to increase your skill with it (or loop it back around to 0).",
           kTextWrapped, 12, origin, kEditSpellsHelpRect);
  }
  draw_button_face(kOkButtonFace, origin, kTrainingOk);
  draw_button_face(kCancelButtonFace, origin, kTrainingCancel);
  reset_draw_state();
}

// Names every global defined at the top of this file. open_training_screen sets all of them again,
// so values kept from an earlier session do not reach a new one.
KEEP_SESSION_STATE(g_char_backups, g_skill_points, g_skill_raises_left, g_stat_points,
                   g_training_char, g_training_help, g_training_mode, g_training_stage,
                   g_training_tab, g_trait_list, g_trait_points);
