// What the training screen lets the player raise and lower, and what each click on it does.
#include <cstdio>
#include <utility>
#include <cstring>

#include "rules/char_placement.h"
#include "script/text_libraries.h"
#include "shell/ambient_effects.h"
#include "shell/anim_state.h"
#include "shell/sound.h"
#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/screen_layout.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/scroll_bar.h"
#include "ui/training_screen.h"
#include "ui/training_tables.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/game_state.h"
#include "world/utilities.h"

namespace {

constexpr int16_t kSpellMarks = 40;       // statistic 40 + spell: the spell's level
constexpr int16_t kSpellListEntries = 62;
constexpr int16_t kHighestRank = 5;
constexpr int16_t kPortraitWrap = 275;
constexpr int16_t kFirstPortrait = 150;
constexpr int16_t kLowerSparkleKind = 1022;

// The index is not checked here; click_training_screen turns away a g_training_char outside 0 to 3
// before its handlers run.
char_record& shown() { return g_chars[g_training_char]; }
// The same slot as it stood when the screen opened. The minus buttons of a spending session
// compare against it, so points spent in earlier sessions cannot be taken back.
const char_record& backup() { return g_char_backups[g_training_char]; }
// Passing false leaves out whatever get_char_stat adds when given true; the drawing code shows
// that difference as a separate bonus.
int16_t value_of(const char_record& ch, int16_t stat) { return get_char_stat(ch, stat, false); }

bool spending() { return g_training_mode == kTrainingSpend; }
bool editing() { return g_training_mode == kTrainingEditor; }

bool in(int16_t x, int16_t y, screen_rect r) { return point_in_rect(x, y, r); }

// The text goes through "%s", so a percent sign in it is plain text, and a text longer than the
// help buffer is cut to fit.
void set_help(const char* text) { std::snprintf(g_training_help, sizeof g_training_help, "%s", text); }

// A linear search of kTraitRules. A null result means the trait has no rule, which trait_max_rank
// turns into 0 and trait_allowed into a refusal.
const trait_rule* rule_of(int16_t trait) {
  for (const trait_rule& rule : kTraitRules)
    if (rule.trait == trait) return &rule;
  return nullptr;
}

// The two skills a trait's skill pair adds up, and the refusal when they are below 2.
bool pair_met(const char_record& ch, int16_t pair, const char*& refusal) {
  // The pair is two neighbouring statistics, so storing the first is enough: 4 and 5, 6 and 7, or
  // 18 and 19. The refusal text is set even when the test then passes, so callers may use it only
  // after a false result. A trait without a pair passes at once.
  int16_t first = 0;
  switch (pair) {
    case kMeleePair:
      first = 4;
      refusal = "Must have at least two points in Melee Weapons or Pole Weapons.";
      break;
    case kMissilePair:
      first = 6;
      refusal = "Must have at least two points in Bow or Thrown Missiles.";
      break;
    case kMagicPair:
      first = 18;
      refusal = "Must have at least two points in Mage Spells or Priest Spells.";
      break;
    default:
      return true;
  }
  // The two values are added, so one point in each skill (1 + 1 = 2) is as good as two points in
  // one of them.
  return value_of(ch, first) + value_of(ch, static_cast<int16_t>(first + 1)) >= 2;
}

// Changes a trained value; false when the limits kept it as it was (nothing is then spent).
bool change_trained(int16_t stat, int16_t delta) {
  char_record& ch = shown();
  // The comparison uses stats_acquired, the part that training changes, so the callers touch their
  // point counters only after a real change.
  const int16_t before = ch.stats_acquired[stat];
  alter_char_stat(ch, stat, delta, 0, 0);
  return ch.stats_acquired[stat] != before;
}

void raise_sparkles(screen_rect button) {
  sparkle_at_button(30, 20, button);
  sparkle_at_button(30, -20, button);
}

void lower_sparkles(screen_rect button) {
  add_screen_sparkles_at(kLowerSparkleKind, 10, 0, 32, 0, 50, 11, get_window_rect(kWinTraining), button);
}

// The scroll bar is switched on together with the tab: it is off when the screen opens, and
// click_tabs switches it off again for the skill tabs.
void show_traits_tab() {
  g_training_tab = kTabTraits;
  g_training_scroll_bar.enabled = 1;
}

// The hint number 8 + slot is the one open_training_screen used for the first statistic row, and
// close_training_screen marks it done after an accepted spending session.
void ask_skills_hint() {
  clear_hint_callouts();
  assert_hint(&g_training_skill_cells[17], static_cast<int16_t>(8 + g_training_char), false);
}

// ---- Clicks, one target each; true when the click was done with ----

void press_ok() {
  // A spending session can be accepted only when all three budgets are down to zero. The other
  // modes have no such condition, which matters in the editor, where the counters can be any
  // value.
  if (!spending() || (g_stat_points == 0 && g_skill_points == 0 && g_trait_points == 0)) {
    play_sound(16, 255);
    close_training_screen(0);
    return;
  }
  set_help("You haven't finished training this character yet. Press the Cancel button if you want "
           "to do training later.");
}

bool click_spells_page(int16_t x, int16_t y) {
  if (g_training_mode != kTrainingViewSpells && g_training_mode != kTrainingEditSpells) return false;
  if (in(x, y, kSeeStatisticsLine)) {
    play_sound(16, 255);
    // Each spell page goes back to the mode it was opened from, the reverse of click_see_spells.
    g_training_mode = g_training_mode == kTrainingViewSpells ? kTrainingView : kTrainingEditor;
    return true;
  }
  if (g_training_mode != kTrainingEditSpells) return false;
  for (int16_t entry = 0; entry < kSpellListEntries; ++entry) {
    if (!in(x, y, g_spell_choice_rects[entry])) continue;
    int16_t spell = -1;
    // The list has a heading at entry 0 and another at 26, so the spell number is the entry less 1
    // in the first block and less 2 in the second: entry 25 gives spell 24 and entry 27 gives
    // spell 25. Entries from 52 on leave spell at -1.
    if (entry >= 1 && entry <= 25) spell = static_cast<int16_t>(entry - 1);
    if (entry >= 27 && entry <= 51) spell = static_cast<int16_t>(entry - 2);
    if (spell < 0) return false;  // a heading or a battle discipline
    play_sound(0, 255);
    int16_t& level = shown().stats_innate[kSpellMarks + spell];
    // The level cycles 0, 1, 2 and back to 0; a value outside that range also goes to 0. It is
    // written to stats_innate directly, without any point budget.
    level = level >= 0 && level < 2 ? static_cast<int16_t>(level + 1) : 0;
    return true;
  }
  return false;
}

bool click_portrait(int16_t x, int16_t y) {
  if (!editing() || !in(x, y, kTrainingPortrait)) return false;
  play_sound(0, 255);
  int16_t& portrait = shown().graphic.template_num;
  // Portraits are stepped through in fives: 150, 155 and so on up to 270, after which 275 wraps
  // back to 150. The party portraits are then reloaded so that the new picture shows.
  portrait = static_cast<int16_t>(portrait + 5);
  if (portrait >= kPortraitWrap) portrait = kFirstPortrait;
  reload_party_portraits();
  return true;
}

// Opens the skills stage once the last statistic point is spent. The sparkles mark only skills
// that can be raised right now on the current tab, and the test is silent so that it does not
// replace the help text just set.
void stats_spent() {
  g_training_stage = kStageSkills;
  set_help("You can now increase two different skills (to the right). Click a skill to increase "
           "it. Select a Tab at the top to change skills.");
  ask_skills_hint();
  for (int16_t skill = kFirstSkill; skill < kTrainableSkills; ++skill)
    if (can_raise_skill(skill, false)) sparkle_at_button(20, 20, g_training_skill_cells[skill]);
}

bool click_base_statistic(int16_t x, int16_t y) {
  for (int16_t k = 0; k < 4; ++k) {
    const screen_rect plus = g_training_stat_rows[k][2];
    const screen_rect minus = g_training_stat_rows[k][3];
    if ((g_stat_points > 0 || editing()) && in(x, y, plus)) {
      // A raise the limits refuse still counts as handled, but costs no point and makes no sound.
      if (!change_trained(k, 1)) return true;
      play_sound(0, 255);
      // The editor also counts down here and may go below zero; that does no harm, because the
      // tests that allow a raise accept editing() as well.
      --g_stat_points;
      raise_sparkles(plus);
      // The stage test makes this step happen once per session. Taking a point back later and
      // spending it again does not return the player to the skills message.
      if (spending() && g_stat_points == 0 && g_training_stage == kStageStatistics) stats_spent();
      return true;
    }
    if (!in(x, y, minus)) continue;
    // A spending session can undo only what it added since opening, while the editor can also take
    // away points acquired earlier, down to zero.
    const bool raised = get_char_stat(shown(), k, true) > get_char_stat(backup(), k, true) ||
                        (editing() && shown().stats_acquired[k] > 0);
    if (!raised || !change_trained(k, -1)) return true;
    play_sound(1, 255);
    ++g_stat_points;
    lower_sparkles(minus);
    return true;
  }
  return false;
}

// Does the bookkeeping after change_trained has succeeded: one skill point and one of this skill's
// raises are used up. Then it picks the help text and, when the last skill point is gone and trait
// points remain, moves the session on to traits.
void skill_raised(int16_t skill) {
  play_sound(0, 255);
  --g_skill_points;
  --g_skill_raises_left[skill];
  raise_sparkles(g_training_skill_cells[skill]);
  if (editing()) {
    set_help("You use the power of the editor to improve this skill.");
  } else if (g_training_stage == kStageSkills && g_skill_points == 0) {
    if (g_trait_points > 0) {
      // The list is built before the tab is shown, since the rows are read from g_trait_list,
      // which holds only -1 after opening.
      build_trait_list();
      g_training_stage = kStageTraits;
      show_traits_tab();
      set_help("You spend a skill point to improve this skill. You can now select traits to "
               "improve your character.");
      ask_skills_hint();
    } else {
      set_help("You spend a skill point to improve this skill. You have trained this character. "
               "Press the 'OK' button to save the changes.");
    }
  } else {
    set_help("You spend a skill point to improve this skill.");
  }
}

bool click_skills(int16_t x, int16_t y) {
  // While points are being spent, skills stay closed until stats_spent has moved the stage on.
  if (g_training_stage < kStageSkills && !editing()) return false;
  for (int16_t skill = kFirstSkill; skill < kTrainableSkills; ++skill) {
    if ((g_skill_points > 0 || editing()) && in(x, y, g_training_skill_cells[skill])) {
      // can_raise_skill comes first because it writes the reason for a refusal into the help line.
      // It refuses skills of another tab without a message, so a cell of a hidden tab does not
      // react.
      if (can_raise_skill(skill, true) && change_trained(skill, 1)) {
        skill_raised(skill);
        return true;
      }
      // A refused cell does not end the search: the loop goes on to the remaining skills, and the
      // click may still reach a later handler.
      continue;
    }
    const screen_rect minus = g_training_count_boxes[skill];
    const bool raised = editing() ? shown().stats_acquired[skill] > 0
                                  : value_of(shown(), skill) > value_of(backup(), skill);
    // can_lower_skill is asked last because it may write a refusal into the help line, which
    // should happen only when this skill's box was really clicked.
    if (!raised || !in(x, y, minus) || !can_lower_skill(skill, true)) continue;
    if (!change_trained(skill, -1)) continue;
    play_sound(1, 255);
    // Lowering gives back both the skill point and the raise, so the player can spend them again
    // within the same session.
    ++g_skill_raises_left[skill];
    ++g_skill_points;
    lower_sparkles(minus);
    set_help("You reduce this skill.");
    return true;
  }
  return false;
}

bool click_traits(int16_t x, int16_t y) {
  if (g_training_tab != kTabTraits) return false;
  for (int16_t r = 0; r < kTraitListRows; ++r) {
    const int16_t t = trait_in_row(r);
    if (t < 0) continue;
    const training_skill_row& row = g_training_skill_rows[r];
    int16_t& rank = shown().traits[t];
    // The editor needs no trait points but still has to pass trait_allowed, so level, prerequisite
    // and rank limits hold there too.
    if (in(x, y, row.plus) && (g_trait_points > 0 || editing()) && trait_allowed(t, nullptr)) {
      play_sound(0, 255);
      --g_trait_points;
      if (rank < kHighestRank) ++rank;
      raise_sparkles(row.plus);
      if (editing())
        set_help("You use the power of the editor to improve this trait.");
      else if (g_trait_points <= 0)
        set_help("You have improved a trait. You have trained this character. Press the 'OK' "
                 "button to save the changes.");
      else
        set_help("You have improved a trait.");
      return true;
    }
    // As with skills, a spending session stops at the rank held on opening and the editor at zero.
    // The list is not rebuilt after a change, so the rows stay in place under the pointer.
    const bool raised = editing() ? rank > 0 : rank > backup().traits[t];
    if (in(x, y, row.minus) && raised) {
      play_sound(1, 255);
      ++g_trait_points;
      if (rank > 0) --rank;
      lower_sparkles(row.minus);
      set_help("You reduce your investment in this trait.");
      return true;
    }
  }
  return false;
}

bool click_party_order(int16_t x, int16_t y) {
  if (g_training_mode != kTrainingView) return false;
  int16_t other = -1;
  if (in(x, y, kPartyUpButton))
    other = party_order_partner(-1);
  else if (in(x, y, kPartyDownButton))
    other = party_order_partner(1);
  // A click elsewhere, or on a direction without a partner, is left to the handlers that follow.
  if (other < 0) return false;
  if (is_combat()) {
    set_help(" | | | |You can't change the party order during combat.");
    return true;
  }
  // All usable party members have their path, action and animation reset before the records change
  // places.
  for (int16_t slot = 0; slot < 4; ++slot) {
    if (!char_slot_ok(slot)) continue;
    char_record& ch = g_chars[slot];
    ch.path_index = -1;
    ch.action_state = 0;
    reset_anim(ch.anim);
  }
  // The copies move with the records, keeping their slot numbers, so Cancel keeps the order.
  std::swap(g_char_backups[g_training_char], g_char_backups[other]);
  g_char_backups[g_training_char].slot = g_training_char;
  g_char_backups[other].slot = other;
  swap_pc_records(other);
  play_sound(16, 255);
  // The selection follows the record to its new slot, so the same character stays on the screen
  // and can be moved again.
  g_training_char = other;
  return true;
}

bool click_see_spells(int16_t x, int16_t y) {
  if (!(editing() || g_training_mode == kTrainingView) || !in(x, y, kSeeSpellsLine)) return false;
  play_sound(16, 255);
  g_training_mode = editing() ? kTrainingEditSpells : kTrainingViewSpells;
  return true;
}

void click_tabs(int16_t x, int16_t y) {
  for (int16_t tab = 0; tab < 3; ++tab) {
    if (!in(x, y, kTrainingTabs[tab])) continue;
    if (tab == g_training_tab) return;
    const int16_t needed_stage = tab == kTabTraits ? kStageTraits : kStageSkills;
    // A tab whose stage has not been reached ignores the click. The editor and the view mode can
    // open all three tabs at any time.
    if (spending() && g_training_stage < needed_stage) return;
    play_sound(16, 255);
    if (tab == kTabTraits) {
      // The list is rebuilt on each entry to the tab, so points spent since the last visit can
      // change which traits come first.
      build_trait_list();
      show_traits_tab();
    } else {
      g_training_tab = tab;
      g_training_scroll_bar.enabled = 0;
    }
    // The page pictures are dropped on every change of tab; draw_tabs loads the one it needs at
    // the next drawing.
    free_tab_page();
    return;
  }
}

}  // namespace

int16_t trait_in_row(int16_t row) {
  const int16_t first = get_scroll_position(g_training_scroll_bar);
  // A negative scroll position counts as 0. With position 5, row 2 shows entry 7 of g_trait_list.
  // Rows past the end of the array and entries holding -1 both give -1, which callers treat as an
  // empty row.
  const int entry = (first < 0 ? 0 : first) + row;
  if (row < 0 || row >= kTraitListRows || entry >= kCharTraits) return -1;
  const int16_t t = g_trait_list[entry];
  return t >= 0 && t < kCharTraits ? t : -1;
}

// On the traits tab no skill belongs to the page, so can_raise_skill and can_lower_skill refuse
// them all there.
bool skill_on_current_tab(int16_t skill) {
  if (g_training_tab == kTabLowSkills) return skill < 18;
  if (g_training_tab == kTabHighSkills) return skill >= 18;
  return false;
}

int16_t party_order_partner(int16_t step) {
  if (count_party_members(4) < 2) return -1;
  const int16_t slot = g_training_char;
  if (step < 0) return slot > 0 ? static_cast<int16_t>(slot - 1) : -1;
  // Moving down needs a member somewhere later in the party, not necessarily in the next slot, but
  // the partner is still the next slot. From slot 1 with only slot 3 filled behind it, the answer
  // is 2.
  for (int16_t later = static_cast<int16_t>(slot + 1); later < 4; ++later)
    if (g_chars[later].creature_type >= 0) return static_cast<int16_t>(slot + 1);
  return -1;
}

// The tests run in a fixed order and the first failure supplies the message. Drawing code passes
// report as false, since a message written in each frame would replace the help text.
bool can_raise_skill(int16_t skill, bool report) {
  if (skill < kFirstSkill || skill >= kTrainableSkills || !skill_on_current_tab(skill)) return false;
  const char_record& ch = shown();
  const int16_t value = value_of(ch, skill);
  const int16_t* prerequisites = kSkillPrerequisites[skill];
  if (prerequisites[0] >= 0) {
    // A skill may rise to the higher of its two prerequisites. With prerequisites at 3 and 1, a
    // skill at 2 can go to 3 but is refused there. A first entry below 0 means there are none.
    bool below_one = false;
    for (int i = 0; i < 2; ++i)
      if (prerequisites[i] >= 0 && value < value_of(ch, prerequisites[i])) below_one = true;
    if (!below_one) {
      if (report)
        set_help("You can't increase this skill yet. It can only be as high as the highest skill "
                 "below it.");
      return false;
    }
  }
  if (!editing() && g_skill_raises_left[skill] <= 0) {
    if (report) set_help("You can only increase this skill one point per level.");
    return false;
  }
  // A maximum of 0 or less in the table means that training has no upper limit for this skill.
  const int16_t max = kSkillTrainingMax[skill];
  if (max > 0 && value >= max) {
    if (report)
      std::snprintf(g_training_help, sizeof g_training_help,
                    "The maximum value you can train this skill to is %d.", max);
    return false;
  }
  if (g_skill_points > 0 || editing()) return true;
  if (report) set_help("You don't have any skill points left.");
  return false;
}

bool can_lower_skill(int16_t skill, bool report) {
  if (skill < kFirstSkill || skill >= kTrainableSkills || !skill_on_current_tab(skill)) return false;
  const char_record& ch = shown();
  const int16_t value = value_of(ch, skill);
  // Looks at each skill that has this one as a prerequisite and makes sure it would still be
  // supported after the loss of one point.
  for (int16_t above = 0; above < kTrainableSkills; ++above) {
    const int16_t* prerequisites = kSkillPrerequisites[above];
    if (prerequisites[0] != skill && prerequisites[1] != skill) continue;
    const int16_t above_value = value_of(ch, above);
    // A dependent skill lower than this one stays within the limit after the loss: with this skill
    // at 3 and the dependent at 2, lowering to 2 is fine.
    if (above_value < value) continue;
    const int16_t other = prerequisites[0] == skill ? prerequisites[1] : prerequisites[0];
    // When the dependent skill is as high as this one, its other prerequisite must carry it alone.
    // With this skill and the dependent at 3, another at 3 permits the loss, but one at 2 or none
    // at all blocks it.
    if (other < 0 || above_value > value_of(ch, other)) {
      if (report) set_help("You can't lower this skill until you lower one of the skills just above it.");
      return false;
    }
  }
  return true;
}

int16_t trait_max_rank(int16_t trait) {
  const trait_rule* rule = rule_of(trait);
  return rule == nullptr ? 0 : rule->max_rank;
}

// Tells whether the shown character could take one more rank, leaving trait points to the caller.
// A reason buffer must hold kTrainingHelpBytes; null asks for the answer alone.
bool trait_allowed(int16_t trait, char* reason) {
  if (reason != nullptr) reason[0] = '\0';
  if (trait < 0 || trait >= kCharTraits) {
    add_log_message("Error: Trait out of bounds", kLogRefusal);
    return false;
  }
  const auto explain = [reason](const char* text) {
    if (reason != nullptr) std::snprintf(reason, kTrainingHelpBytes, "%s", text);
  };
  if (trait >= kFirstPlayerlessTrait) {
    explain("Can't increase this trait yourself.");
    return false;
  }
  const trait_rule* rule = rule_of(trait);
  const char_record& ch = shown();
  const int16_t rank = ch.traits[trait];
  // A trait without a rule or already at its highest rank is refused with an empty reason.
  if (rule == nullptr || rank >= rule->max_rank) return false;
  // Each rank already held raises the required level by 4: a trait that opens at level 6 needs
  // level 10 for its second rank and 14 for its third.
  const int level_needed = rule->first_level + 4 * rank;
  if (ch.level < level_needed) {
    if (reason != nullptr) {
      if (rank == 0)
        std::snprintf(reason, kTrainingHelpBytes, "Must be level %d.", rule->first_level);
      else
        std::snprintf(reason, kTrainingHelpBytes, "Must be level %d to improve this trait.", level_needed);
    }
    return false;
  }
  if (rule->prerequisite >= 0 && ch.traits[rule->prerequisite] <= 0) {
    if (reason != nullptr) {
      char name[kTextStringBytes];
      get_text_string(7, rule->prerequisite, name);
      std::snprintf(reason, kTrainingHelpBytes, "Must first get %.400s.", name);
    }
    return false;
  }
  const char* refusal = "";
  if (!pair_met(ch, rule->pair, refusal)) {
    explain(refusal);
    return false;
  }
  return true;
}

// Orders the traits for display in two passes. First come those the character has and, in a
// spending session, those that can be taken now; the second pass adds the remaining ones below
// kFirstPlayerlessTrait. No trait is entered twice, so the list cannot outgrow its array.
void build_trait_list() {
  for (int16_t& entry : g_trait_list) entry = -1;
  const char_record& ch = shown();
  bool listed[kCharTraits] = {};
  int16_t count = 0;
  for (int16_t t = 0; t < kCharTraits; ++t) {
    if (trait_max_rank(t) <= 0) continue;
    if (ch.traits[t] > 0 || (spending() && trait_allowed(t, nullptr))) {
      g_trait_list[count++] = t;
      listed[t] = true;
    }
  }
  for (int16_t t = 0; t < kFirstPlayerlessTrait; ++t) {
    if (trait_max_rank(t) <= 0 || ch.traits[t] > 0 || listed[t]) continue;
    g_trait_list[count++] = t;
  }
  g_training_scroll_bar.total = count;
  // The position is applied again after the new total is in place, as the list may have become
  // shorter.
  set_scroll_position(g_training_scroll_bar, g_training_scroll_bar.position);
}

void click_training_screen(int16_t code, int16_t x, int16_t y) {
  if (g_ui_state != kUiTraining) return;
  if (g_training_char < 0 || g_training_char >= 4) return;
  const bool mouse = code == -1;
  if (code == kTrainingOkKey || (mouse && in(x, y, kTrainingOk))) {
    press_ok();
    return;
  }
  if (code == kTrainingCancelKey || (mouse && in(x, y, kTrainingCancel))) {
    play_sound(16, 255);
    close_training_screen(1);
    return;
  }
  if (!mouse) return;
  // The first handler that returns true ends the click. The spell page is asked first, and the
  // tabs come last because click_tabs does not report whether it used the click.
  if (click_spells_page(x, y) || click_portrait(x, y) || click_base_statistic(x, y) ||
      click_skills(x, y) || click_traits(x, y) || click_party_order(x, y) || click_see_spells(x, y))
    return;
  click_tabs(x, y);
}
