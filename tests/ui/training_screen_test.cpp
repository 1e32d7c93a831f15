// The training and statistics screen: the point budgets a spending session opens with, the
// three stages of spending, Cancel and OK, the skill and trait rules, the party order, the
// editor, and the help the screen shows. A party of the sample world in a headless window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "rules/char_placement.h"
#include "script/definition_parser.h"
#include "shell/frame_loop.h"
#include "shell/game_area.h"
#include "shell/map_clicks.h"
#include "shell/startup.h"
#include "ui/party_in_window.h"
#include "ui/message_log.h"
#include "ui/mouseover.h"
#include "ui/party_window.h"
#include "ui/screen_layout.h"
#include "ui/scroll_bar.h"
#include "ui/training_screen.h"
#include "ui/window_slots.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/geometry.h"

namespace {

// A party of four on which the tests act by clicking the centres of the screen's own rectangles,
// so they follow the layout instead of fixed points. The helpers for skills and tabs act on the
// character the screen is open for, and a skill cell answers only while its tab is shown.
class Training : public qtest::PartyInWindow {
 protected:
  void SetUp() override {
    set_up_party({0, 6, 2, 9});
  }
  // Returns a point as an empty rectangle: top and bottom hold y, left and right hold x. Callers
  // read left as x and top as y.
  static screen_rect centre_of(screen_rect r) {
    const int16_t y = static_cast<int16_t>((r.top + r.bottom) / 2);
    const int16_t x = static_cast<int16_t>((r.left + r.right) / 2);
    return {y, x, y, x};
  }
  // The -1 stands where a key code would go, so the point decides what happens. The point is
  // relative to the training window; tests that go through the game's event handling must add the
  // window's left and top themselves.
  static void click(screen_rect r) {
    const screen_rect c = centre_of(r);
    click_training_screen(-1, c.left, c.top);
  }
  // In a statistic's row of rectangles, index 2 is the plus button and index 3 the minus button.
  static void plus(int16_t stat) { click(g_training_stat_rows[stat][2]); }
  static void minus(int16_t stat) { click(g_training_stat_rows[stat][3]); }
  // A click on the cell itself raises the skill; a click on its count box lowers it.
  static void cell(int16_t skill) { click(g_training_skill_cells[skill]); }
  static void cell_minus(int16_t skill) { click(g_training_count_boxes[skill]); }
  static void tab(int16_t t) { click(kTrainingTabs[t]); }
  // The row of the traits tab that lists the trait, -1 when not in view.
  static int16_t trait_row(int16_t trait) {
    // The result counts from the first visible row, as g_training_skill_rows does. With the list
    // scrolled to 5, a trait at list index 8 is in row 3.
    const int16_t first = get_scroll_position(g_training_scroll_bar);
    for (int16_t r = 0; r < kTraitListRows; ++r)
      if (g_trait_list[first + r] == trait) return r;
    return -1;
  }
  // Puts the whole value in the innate part and clears the acquired part, so the skill's total
  // starts at exactly this value whatever the sample character had.
  static void set_skill(int16_t slot, int16_t skill, int16_t value) {
    g_chars[slot].stats_innate[skill] = value;
    g_chars[slot].stats_acquired[skill] = 0;
  }
  static std::string help() { return g_training_help; }
  // Byte for byte, except the clock stamps: closing the screen re-bases every timer to now.
  static bool same_record(const char_record& a, const char_record& b) {
    // Works on copies, so the timers of the live records are not disturbed by the comparison.
    char_record x = a, y = b;
    for (char_record* r : {&x, &y}) {
      r->anim.next = 0;
      for (particle_slot& p : r->particles) p.next = 0;
    }
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
};

// ---- Opening: the budgets ----

struct BudgetCase {
  const char* name;
  // The first line of numbers is the character's state before opening, the second the budgets
  // expected from it; raises is the limit that applies to one skill, not a total.
  int16_t char_class, species, level, unspent;
  int16_t stat_points, skill_points, trait_points, raises;
};

// The fixture supplies the party and the interface the parameter; TEST_P needs both in one class.
class TrainingBudgets : public Training, public ::testing::WithParamInterface<BudgetCase> {};

TEST_P(TrainingBudgets, PointsOfTheLevelsGained) {
  const BudgetCase& c = GetParam();
  char_record& ch = g_chars[1];
  ch.char_class = c.char_class;
  ch.species = c.species;
  ch.level = c.level;
  ch.skill_points = c.unspent;
  // Asks for viewing on purpose: unspent points turn the request into a spending session.
  open_training_screen(kTrainingView, kUiNone, 1);
  EXPECT_EQ(g_training_mode, kTrainingSpend);
  EXPECT_EQ(g_stat_points, c.stat_points);
  EXPECT_EQ(g_skill_points, c.skill_points);
  EXPECT_EQ(g_trait_points, c.trait_points);
  for (int16_t s = 0; s < kTrainableSkills; ++s) EXPECT_EQ(g_skill_raises_left[s], c.raises) << s;
  // Opening moves the points out of the record into the session's budgets. Cancel has to put them
  // back, which the spending test checks.
  EXPECT_EQ(ch.skill_points, 0);
  EXPECT_EQ(g_training_stage, kStageStatistics);
  EXPECT_EQ(g_ui_state, kUiTraining);
}

// An ordinary point brings 1 statistic point, 2 skill points and 1 more raise per skill; creation
// brings 3, 5 and 2 with 1 trait point. So an untrained character with one level more has 3 + 1, 5
// + 2 and 2 + 1. In the case of levels 30 to 32, only level 30 brings trait points: one because it
// is even, one because 30 = 2 + 4 * 7.
const BudgetCase kBudgetCases[] = {
    // An untrained character's first point is its creation budget.
    {"UntrainedAtLevelOne", 9, 2, 1, 1, 3, 5, 1, 2},
    {"UntrainedWithALevelMore", 9, 2, 2, 2, 4, 7, 2, 3},
    // Levels 5 and 6: one point each; 6 is even, and of the form 2 + 4n for a human.
    {"HumanLevelsFiveAndSix", 0, 0, 6, 2, 2, 4, 2, 2},
    {"KethriLevelsFiveAndSix", 0, 2, 6, 2, 2, 4, 1, 2},
    // Levels above 30 bring no trait points.
    {"HumanLevelsThirtyToThirtyTwo", 0, 0, 32, 3, 3, 6, 2, 3},
    {"SaurkLevelsThirtyOneAndThirtyTwo", 0, 3, 32, 2, 2, 4, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrainingBudgets, ::testing::ValuesIn(kBudgetCases),
                         [](const ::testing::TestParamInfo<BudgetCase>& info) {
                           // The case name becomes part of the test's name, so it must be unique
                           // in the table and hold only letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST_F(Training, ViewingWithoutPointsOnlyShowsAndClearsTheNewCharacterFlags) {
  for (int16_t& flag : g_new_char_flags) flag = 1;
  // The second argument is the screen to return to: closing sets g_ui_state back to it, here to no
  // screen and further down to the party window.
  open_training_screen(kTrainingView, kUiNone, 0);
  EXPECT_EQ(g_training_mode, kTrainingView);
  EXPECT_EQ(g_stat_points + g_skill_points + g_trait_points, 0);
  for (int16_t slot = 0; slot < 4; ++slot) EXPECT_EQ(g_new_char_flags[slot], 0);
  click_training_screen(kTrainingOkKey, 0, 0);
  EXPECT_EQ(g_ui_state, kUiNone);
  // A closed window is recognised by its zeroed rectangle.
  EXPECT_EQ(get_window_rect(kWinTraining).right, 0);

  // Opened over the party window, its flags stay.
  for (int16_t& flag : g_new_char_flags) flag = 1;
  open_training_screen(kTrainingView, kUiPartyEdit, 0);
  EXPECT_EQ(g_new_char_flags[2], 1);
  click_training_screen(kTrainingCancelKey, 0, 0);
  EXPECT_EQ(g_ui_state, kUiPartyEdit);
}

// ---- Spending ----

TEST_F(Training, SpentInThreeStagesThenCancelledWithThePartyRestored) {
  char_record before[4];
  g_chars[3].level = 1;
  // Copied before the screen opens, because opening already takes the unspent point out of the
  // record. All four members are copied to show that Cancel leaves the others as they were too.
  for (int16_t slot = 0; slot < 4; ++slot) before[slot] = g_chars[slot];
  open_training_screen(kTrainingView, kUiNone, 3);  // the untrained member
  ASSERT_EQ(g_training_mode, kTrainingSpend);
  const int16_t strength = g_chars[3].stats_acquired[0];

  // Skills and traits wait for the statistics.
  cell(4);
  tab(kTabTraits);
  EXPECT_EQ(g_chars[3].stats_acquired[4], 0);
  EXPECT_EQ(g_training_tab, kTabLowSkills);

  // The budget of 3 goes 2, 1, back to 2 with the minus, then 1 and 0. Strength gains two in total
  // and Endurance one, and the last point starts the skill stage.
  plus(0);
  plus(0);
  minus(0);
  EXPECT_EQ(g_stat_points, 2);
  plus(0);
  plus(3);
  EXPECT_EQ(g_chars[3].stats_acquired[0], strength + 2);
  EXPECT_EQ(g_stat_points, 0);
  EXPECT_EQ(g_training_stage, kStageSkills);
  EXPECT_EQ(help(), "You can now increase two different skills (to the right). Click a skill to "
                    "increase it. Select a Tab at the top to change skills.");

  // Two raises per skill; the third is refused.
  cell(4);
  // The refused third click costs nothing. Of 5 points, two raises leave 3, the reduction returns
  // one, and the raise after it brings the count back to 3; skills 5, 6 and 18 then take one each.
  cell(4);
  cell(4);
  EXPECT_EQ(g_chars[3].stats_acquired[4], 2);
  EXPECT_EQ(help(), "You can only increase this skill one point per level.");
  cell_minus(4);
  EXPECT_EQ(help(), "You reduce this skill.");
  EXPECT_EQ(g_chars[3].stats_acquired[4], 1);
  cell(4);
  cell(5);
  cell(6);
  // The traits tab stays closed until the skill points are spent.
  tab(kTabTraits);
  EXPECT_NE(g_training_tab, kTabTraits);
  // Skill 18 is on the other skill tab, and its cell would not respond from the first one.
  tab(kTabHighSkills);
  EXPECT_EQ(g_training_tab, kTabHighSkills);
  cell(18);
  EXPECT_EQ(g_skill_points, 0);
  EXPECT_EQ(g_training_stage, kStageTraits);
  // Spending the last skill point switches to the traits tab without a click, so trait_row can be
  // used from here on.
  EXPECT_EQ(g_training_tab, kTabTraits);
  EXPECT_EQ(help(), "You spend a skill point to improve this skill. You can now select traits to "
                    "improve your character.");

  // OK waits for the trait point.
  click(kTrainingOk);
  EXPECT_EQ(g_ui_state, kUiTraining);
  EXPECT_EQ(help(), "You haven't finished training this character yet. Press the Cancel button "
                    "if you want to do training later.");
  // Melee Weapons 2 and Pole Weapons 1 open the melee traits.
  const int16_t row = trait_row(0);
  ASSERT_GE(row, 0);
  click(g_training_skill_rows[row].plus);
  // The budget for traits was 1, so this single rank completes the training and the help text
  // changes to point at OK.
  EXPECT_EQ(g_chars[3].traits[0], 1);
  EXPECT_EQ(g_trait_points, 0);
  EXPECT_EQ(help(), "You have improved a trait. You have trained this character. Press the 'OK' "
                    "button to save the changes.");

  click(kTrainingCancel);
  EXPECT_EQ(g_ui_state, kUiNone);
  for (int16_t slot = 0; slot < 4; ++slot) EXPECT_TRUE(same_record(g_chars[slot], before[slot])) << slot;
  // The point that opening had moved into the budgets is back in the record, so the training can
  // be done later.
  EXPECT_EQ(g_chars[3].skill_points, 1);
}

TEST_F(Training, OkKeepsTheTrainingAndTheHealthGained) {
  char_record& ch = g_chars[0];
  ch.level = 2;
  ch.skill_points = 1;
  // A wound of 3 makes the last check meaningful: health must rise by as much as the maximum does,
  // so the character stays 3 below it and is not healed by training.
  ch.health = static_cast<int16_t>(ch.max_health - 3);
  const int16_t max_before = ch.max_health, health_before = ch.health;
  open_training_screen(kTrainingView, kUiNone, 0);
  plus(3);  // Endurance
  cell(4);
  cell(5);
  ASSERT_EQ(g_stat_points + g_skill_points, 0);
  // Level 2 is even, and a human's bonus level: two trait points.
  ASSERT_EQ(g_trait_points, 2);
  for (int16_t t : {0, 3}) {
    // The row is looked up anew for each trait, since it depends on the list's present order and
    // scroll position.
    const int16_t row = trait_row(t);
    ASSERT_GE(row, 0) << t;
    click(g_training_skill_rows[row].plus);
  }
  click_training_screen(kTrainingOkKey, 0, 0);
  ASSERT_EQ(g_ui_state, kUiNone);
  EXPECT_EQ(ch.skill_points, 0);
  EXPECT_EQ(ch.stats_acquired[3], 1);
  EXPECT_EQ(ch.traits[3], 1);
  EXPECT_GE(ch.max_health, max_before);
  EXPECT_EQ(ch.health, health_before + ch.max_health - max_before);
}

TEST_F(Training, LoweringAStatisticAtItsFloorGivesNoPointBack) {
  char_record& ch = g_chars[0];
  ch.skill_points = 1;
  // Starting at 0 is what brings the floor into play: one plus reaches exactly 1, so both minus
  // clicks are refused and the spent point stays spent.
  ch.stats_acquired[1] = 0;
  open_training_screen(kTrainingSpend, kUiNone, 0);
  const int16_t points = g_stat_points;
  plus(1);
  EXPECT_EQ(ch.stats_acquired[1], 1);
  minus(1);
  minus(1);
  // The trained value cannot fall below 1: nothing falls and no point comes back.
  EXPECT_EQ(ch.stats_acquired[1], 1);
  EXPECT_EQ(g_stat_points, points - 1);
}

// ---- The rules ----

TEST_F(Training, ASkillStopsAtTheHighestSkillBelowItAndAtItsMaximum) {
  open_training_screen(kTrainingEditor, kUiNone, 0);
  // Skill 8 may rise to the higher of skills 4 and 5, here 3. The clicks take it from 1 to 2 and
  // 3, and the next is refused although skill 5 is only 1. The editor needs no points, so the
  // refusal comes from this rule alone.
  set_skill(0, 4, 3);
  set_skill(0, 5, 1);
  set_skill(0, 8, 1);
  cell(8);
  cell(8);
  EXPECT_EQ(get_char_stat(g_chars[0], 8, false), 3);
  EXPECT_EQ(help(), "You use the power of the editor to improve this skill.");
  cell(8);
  EXPECT_EQ(get_char_stat(g_chars[0], 8, false), 3);
  EXPECT_EQ(help(), "You can't increase this skill yet. It can only be as high as the highest "
                    "skill below it.");
  // Skill 27 needs no other skill but stops at 5.
  tab(kTabHighSkills);
  set_skill(0, 27, 4);
  cell(27);
  cell(27);
  EXPECT_EQ(get_char_stat(g_chars[0], 27, false), 5);
  EXPECT_EQ(help(), "The maximum value you can train this skill to is 5.");
}

TEST_F(Training, ASkillIsLoweredOnlyWhileNoSkillAboveRestsOnIt) {
  open_training_screen(kTrainingEditor, kUiNone, 0);
  // Lowering skill 8 to 1 would leave skill 10 at 2 with nothing as high below it, as skill 9 is
  // only 1. Once skill 9 is 2 it carries skill 10 by itself; once skill 10 is 1, a lowered skill 8
  // is still enough.
  set_skill(0, 8, 2);
  set_skill(0, 9, 1);
  set_skill(0, 10, 2);
  EXPECT_FALSE(can_lower_skill(8, true));
  EXPECT_EQ(help(), "You can't lower this skill until you lower one of the skills just above it.");
  // Skill 10 also rests on skill 9 when that is as high.
  set_skill(0, 9, 2);
  EXPECT_TRUE(can_lower_skill(8, true));
  set_skill(0, 10, 1);
  set_skill(0, 9, 0);
  EXPECT_TRUE(can_lower_skill(8, true));
  // The wrong tab answers false without a word.
  g_training_help[0] = '\0';
  EXPECT_FALSE(can_lower_skill(18, true));
  EXPECT_FALSE(can_raise_skill(18, true));
  EXPECT_EQ(help(), "");
}

struct TraitCase {
  const char* name;
  // rank is what the character already holds, so the question asked is whether one rank more may
  // be taken.
  int16_t trait, level, rank, melee;  // melee: Melee Weapons + Pole Weapons
  int16_t prerequisite_rank;          // rank of the trait's prerequisite (trait 20 for 21)
  bool allowed;
  const char* reason;
};

class TraitRules : public Training, public ::testing::WithParamInterface<TraitCase> {};

TEST_P(TraitRules, AllowedByLevelRankPrerequisiteAndSkills) {
  const TraitCase& c = GetParam();
  char_record& ch = g_chars[0];
  ch.level = c.level;
  for (int16_t& t : ch.traits) t = 0;
  ch.traits[c.trait] = c.rank;
  // Written after the tested trait's rank. A case for trait 20 itself would therefore have to give
  // its rank here, as this line overwrites the other.
  ch.traits[20] = c.prerequisite_rank;
  // The whole melee sum goes into skill 4 and skill 5 is cleared, so the sample character's own
  // skills cannot satisfy the requirement.
  set_skill(0, 4, c.melee);
  set_skill(0, 5, 0);
  // trait_allowed is not told which character is meant, so the screen has to be open for slot 0
  // before it is asked.
  open_training_screen(kTrainingView, kUiNone, 0);
  // Starts with text so that the cases expecting an empty reason show that the buffer is cleared,
  // not merely left alone.
  char reason[kTrainingHelpBytes] = "unchanged";
  EXPECT_EQ(trait_allowed(c.trait, reason), c.allowed);
  EXPECT_STREQ(reason, c.reason);
}

// For trait 18 the level needed is 5 + 4 * rank held: 5, 9, then 13. Level 8 with one rank is thus
// refused with level 9 named. A trait at its maximum and a number without a trait are refused with
// an empty reason.
const TraitCase kTraitCases[] = {
    // Trait 18: first level 5, three ranks, melee.
    {"BelowItsFirstLevel", 18, 4, 0, 2, 0, false, "Must be level 5."},
    {"TakenAtItsFirstLevel", 18, 5, 0, 2, 0, true, ""},
    {"SecondRankFourLevelsLater", 18, 8, 1, 2, 0, false, "Must be level 9 to improve this trait."},
    {"SecondRankAtLevelNine", 18, 9, 1, 2, 0, true, ""},
    {"ThirdRankAtLevelThirteen", 18, 13, 2, 2, 0, true, ""},
    {"NoRankPastTheMaximum", 18, 30, 3, 2, 0, false, ""},
    {"WithoutTheMeleeSkills", 18, 5, 0, 1, 0, false,
     "Must have at least two points in Melee Weapons or Pole Weapons."},
    {"WithoutItsPrerequisite", 21, 18, 0, 2, 0, false, "Must first get Parry Master."},
    {"WithItsPrerequisite", 21, 18, 0, 2, 1, true, ""},
    {"NotForThePlayer", 60, 30, 0, 2, 0, false, "Can't increase this trait yourself."},
    {"NoSuchTrait", 5, 30, 0, 2, 0, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, TraitRules, ::testing::ValuesIn(kTraitCases),
                         [](const ::testing::TestParamInfo<TraitCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(Training, TraitOutOfRangeIsLogged) {
  open_training_screen(kTrainingView, kUiNone, 0);
  // Read before the call, because the message is written at this index and the index then moves
  // on.
  const int16_t next = g_log_next;
  EXPECT_FALSE(trait_allowed(70, nullptr));
  EXPECT_STREQ(g_log_lines[next], "Error: Trait out of bounds");
  EXPECT_EQ(g_log_kinds[next], kLogRefusal);
}

TEST_F(Training, TraitListPutsHeldAndAvailableTraitsFirst) {
  char_record& ch = g_chars[0];
  for (int16_t& t : ch.traits) t = 0;
  ch.traits[61] = 1;
  ch.traits[45] = 1;
  ch.level = 1;
  // With these skills at zero, traits that depend on them are not available, which keeps the front
  // group down to the few that level 1 alone allows.
  set_skill(0, 4, 0);
  set_skill(0, 5, 0);
  set_skill(0, 6, 0);
  set_skill(0, 7, 0);
  set_skill(0, 18, 0);
  set_skill(0, 19, 0);
  ch.skill_points = 1;
  open_training_screen(kTrainingSpend, kUiNone, 0);
  build_trait_list();
  // Held 45 and 61, then what level 1 allows without skills: 3, 47 and 50.
  const int16_t first[5] = {3, 45, 47, 50, 61};
  // Held and available traits form one group in ascending order, so 3 comes before the held 45.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g_trait_list[i], first[i]) << i;
  // Then every other trait below 60 in order, each once.
  int16_t count = 0;
  while (count < kCharTraits && g_trait_list[count] >= 0) ++count;
  EXPECT_EQ(g_trait_list[5], 0);
  for (int i = 5; i < count; ++i) {
    EXPECT_LT(g_trait_list[i], 60);
    // A maximum rank of 0 marks a number that has no trait; such numbers must not take up a row.
    EXPECT_GT(trait_max_rank(g_trait_list[i]), 0);
    for (int j = 0; j < i; ++j) EXPECT_NE(g_trait_list[i], g_trait_list[j]);
  }
  EXPECT_EQ(count, 38);  // every trait below 60 and the held 61
  EXPECT_EQ(g_training_scroll_bar.total, count);

  // Viewing: held traits first, then the rest in order.
  click_training_screen(kTrainingCancelKey, 0, 0);
  // Cancel has just given the point back. Without clearing it, the next opening would become a
  // spending session again and the list would be sorted by the other rule.
  ch.skill_points = 0;
  open_training_screen(kTrainingView, kUiNone, 0);
  build_trait_list();
  EXPECT_EQ(g_trait_list[0], 45);
  EXPECT_EQ(g_trait_list[1], 61);
  EXPECT_EQ(g_trait_list[2], 0);
  EXPECT_EQ(g_trait_list[3], 1);
}

// ---- Party order, the editor, following the selection ----

TEST_F(Training, PartyOrderMovesTheCharacterAndCancelRestoresInTheNewOrder) {
  open_training_screen(kTrainingView, kUiNone, 0);
  // Made after the screen took its backups, so the record now differs from its backup and Cancel
  // has something to undo.
  g_chars[1].stats_acquired[4] = 7;  // a change made while viewing (as a test would)
  const std::string first = g_chars[0].name, second = g_chars[1].name;
  // A path belongs to the old position in the party; the move must reset it to -1, which a value
  // of 3 makes visible.
  g_chars[0].path_index = 3;
  click(kPartyDownButton);
  // The screen stays with the character it was showing, not with the slot number.
  EXPECT_EQ(g_training_char, 1);
  EXPECT_EQ(std::string(g_chars[1].name), first);
  EXPECT_EQ(std::string(g_chars[0].name), second);
  EXPECT_EQ(g_chars[1].path_index, -1);
  EXPECT_EQ(g_chars[1].slot, 1);
  click(kTrainingCancel);
  // The backups moved with the records: the order stays, the change is undone.
  EXPECT_EQ(std::string(g_chars[1].name), first);
  EXPECT_EQ(std::string(g_chars[0].name), second);
  // The changed record moved from slot 1 to slot 0. A backup left at its old index would have
  // overwritten it with the other character.
  EXPECT_EQ(g_chars[0].stats_acquired[4], 0);
  EXPECT_EQ(g_chars[0].slot, 0);
  EXPECT_EQ(g_chars[1].slot, 1);

  // In combat the order stays.
  g_game_mode = kModeCombat;
  open_training_screen(kTrainingView, kUiNone, 1);
  click(kPartyUpButton);
  EXPECT_EQ(g_training_char, 1);
  EXPECT_EQ(std::string(g_chars[1].name), first);
  EXPECT_EQ(help(), " | | | |You can't change the party order during combat.");
}

TEST_F(Training, TheLastMemberHasNoDownButton) {
  // A creature_type of -1 marks an empty slot, which makes slot 1 the last member. Had the click
  // swapped it with slot 2, both the name and the empty mark would have changed places.
  for (int16_t slot = 2; slot < 4; ++slot) g_chars[slot].creature_type = -1;
  open_training_screen(kTrainingView, kUiNone, 1);
  const std::string name = g_chars[1].name;
  click(kPartyDownButton);
  EXPECT_EQ(g_training_char, 1);
  EXPECT_EQ(std::string(g_chars[1].name), name);
  EXPECT_EQ(g_chars[2].creature_type, -1);
}

TEST_F(Training, EditorChangesPortraitAndSpellLevels) {
  g_chars[0].graphic.template_num = 270;
  open_training_screen(kTrainingEditor, kUiNone, 0);
  click(kTrainingPortrait);
  // 270 is followed by 150, so clicking goes round the portraits instead of running past the last
  // one.
  EXPECT_EQ(g_chars[0].graphic.template_num, 150);
  click(kTrainingPortrait);
  EXPECT_EQ(g_chars[0].graphic.template_num, 155);

  click(kSeeSpellsLine);
  ASSERT_EQ(g_training_mode, kTrainingEditSpells);
  // Entry 3 is mage spell 2, entry 27 priest spell 25; the headings take nothing.
  g_chars[0].stats_innate[42] = 0;
  g_chars[0].stats_innate[65] = 0;
  // Clicks go round from 0 through 1 and 2 to 0 again; the fourth click shows that the round
  // restarts.
  const int16_t levels[4] = {1, 2, 0, 1};
  for (int16_t expected : levels) {
    click(g_spell_choice_rects[3]);
    EXPECT_EQ(g_chars[0].stats_innate[42], expected);
  }
  click(g_spell_choice_rects[27]);
  EXPECT_EQ(g_chars[0].stats_innate[65], 1);
  const char_record before = g_chars[0];
  click(g_spell_choice_rects[26]);
  EXPECT_TRUE(same_record(g_chars[0], before));
  click(kSeeStatisticsLine);
  EXPECT_EQ(g_training_mode, kTrainingEditor);
}

TEST_F(Training, ViewingFollowsTheSelectedCharacterSpendingDoesNot) {
  open_training_screen(kTrainingView, kUiNone, 0);
  g_active_char = 2;
  follow_selected_char();
  EXPECT_EQ(g_training_char, 2);
  click_training_screen(kTrainingOkKey, 0, 0);

  g_chars[0].skill_points = 1;
  open_training_screen(kTrainingView, kUiNone, 0);
  ASSERT_EQ(g_training_mode, kTrainingSpend);
  g_active_char = 2;
  // The budgets were worked out for the character in slot 0, so a new selection must not redirect
  // them to another one.
  follow_selected_char();
  EXPECT_EQ(g_training_char, 0);
}

// ---- Through the window ----

TEST_F(Training, TheTraitsBarTakesNoClicksFromTheSkillTabs) {
  g_chars[3].char_class = 0;
  open_training_screen(kTrainingEditor, kUiNone, 3);
  // A visit to the traits tab gives the bar a list long enough to scroll; going back leaves that
  // total in place, so the bar could still react under the skill tab.
  tab(kTabTraits);
  tab(kTabLowSkills);
  ASSERT_GT(g_training_scroll_bar.total, kTraitListRows);
  // The right edge of skill 7's cell lies under the bar's column.
  const screen_rect w = get_window_rect(kWinTraining);
  const screen_rect c = g_training_skill_cells[7];
  const int16_t x = static_cast<int16_t>(w.left + 638), y = static_cast<int16_t>(w.top + c.top + 10);
  // Without this the test would prove nothing: the point must lie both in the bar and in the
  // skill's cell.
  ASSERT_TRUE(point_in_rect(x, y, g_training_scroll_bar.bar));
  const int16_t before = g_chars[3].stats_acquired[7];
  // Goes through the game's general click handling, where the scroll bar could take the click
  // first; click_training_screen would bypass that.
  handle_left_click_at(x, y);
  EXPECT_EQ(g_chars[3].stats_acquired[7], before + 1);
  EXPECT_EQ(g_training_scroll_bar.position, 0);
  // On the traits tab the bar scrolls the list.
  tab(kTabTraits);
  handle_left_click_at(g_training_scroll_bar.down_arrow.left, g_training_scroll_bar.down_arrow.top);
  EXPECT_EQ(g_training_scroll_bar.position, 1);
}

TEST_F(Training, DrawnInEveryModeWithItsHelp) {
  char_record& ch = g_chars[0];
  ch.level = 4;
  ch.xp = 3500;
  for (int16_t& t : ch.traits) t = 0;
  open_training_screen(kTrainingEditor, kUiNone, 0);
  const screen_rect w = get_window_rect(kWinTraining);
  // Draws read the mouse position, so the motion has to be processed before the screen is drawn.
  // The rectangle is relative to the window, hence the added offset.
  const auto hover = [&w](screen_rect r) {
    const screen_rect c = centre_of(r);
    kit::inject_motion(w.left + c.left, w.top + c.top);
    kit::window()->process_events(0);
  };
  const auto line = [](int i) { return std::string(g_mouseover_lines[i]); };

  hover(make_screen_rect(101, 120, 109, 301));  // the experience bar
  draw_training_screen(w);
  // This is the index of the last line, not a count: 1 means two lines.
  ASSERT_EQ(g_mouseover_last, 1);
  EXPECT_EQ(line(0), "Current experience: 3500");
  EXPECT_EQ(line(1), "Next level at: 4000");

  // A trait of a later level: its name, description, the reason and its ranks.
  tab(kTabTraits);
  const int16_t row = trait_row(20);
  ASSERT_GE(row, 0);
  hover(g_training_skill_rows[row].row);
  draw_training_screen(w);
  ASSERT_GE(g_mouseover_last, 3);
  EXPECT_EQ(line(0), "Parry Master");
  EXPECT_EQ(g_mouseover_large[0], 1);
  EXPECT_EQ(g_mouseover_kinds[g_mouseover_last - 2], kMouseoverSeparator);
  EXPECT_EQ(line(g_mouseover_last - 1), "Must be level 8.");
  EXPECT_EQ(line(g_mouseover_last), "Maximum increases: 2");

  for (int16_t mode : {kTrainingSpend, kTrainingView, kTrainingViewSpells, kTrainingEditSpells}) {
    // Set directly instead of reopening, which lets each of the four modes be drawn with all three
    // tabs, combinations that clicks might not reach.
    g_training_mode = mode;
    for (int16_t t = 0; t < 3; ++t) {
      g_training_tab = t;
      draw_training_screen(w);
    }
  }
  EXPECT_FALSE(g_quit_flag);
}

}  // namespace
