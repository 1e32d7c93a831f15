// Character and party queries: statistic totals with items and traits, maxima, experience and
// level-ups, spells and disciplines, combat values and the searches.
#include "world/char_queries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/rules_world.h"
#include "world/definition_records.h"
#include "world/items.h"
#include "world/spell_tables.h"

namespace {

constexpr int16_t kRing = 90;  // an item: +2 Strength, +5 parry (key 222), +4 critical (221)

// Gives a world whose creature definitions add no health, energy or ability, and a ring with three
// known bonuses, so each expected value can be worked out from what the test sets. member and
// creature return records without statistics; the log shows what the queries report.
class CharQueries : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    for (creature_def& d : g_creature_defs) {
      d.max_health = 0;
      d.max_energy = 0;
      d.combat_type = 0;
      d.ability = -1;
    }
    item_def& ring = g_item_defs[kRing];
    // -1 marks an unused entry. The first three are filled below; the fourth stays unused.
    for (int i = 0; i < 4; ++i) ring.stats_to_affect[i] = -1;
    ring.stats_to_affect[0] = kStatStrength;
    ring.stats_addition[0] = 2;
    ring.stats_to_affect[1] = 222;
    ring.stats_addition[1] = 5;
    ring.stats_to_affect[2] = 221;
    ring.stats_addition[2] = 4;
  }
  // A party member of level 1 with no statistics, named "Ana".
  static char_record& member(int16_t slot, int16_t level = 1) {
    char_record& ch = put_char(slot, 0, 10 + slot, 10);
    std::snprintf(ch.name, sizeof ch.name, "Ana");
    ch.level = level;
    ch.xp = 0;
    ch.skill_points = 0;
    for (int16_t i = 0; i < kCharStats; ++i) ch.stats_innate[i] = ch.stats_acquired[i] = 0;
    return ch;
  }
  static void wear_ring(char_record& ch, int16_t slot = 2) { ch.items[slot] = make_item(kRing); }
  // A creature of type 1 with no statistics.
  static char_record& creature(int16_t slot, int16_t attitude = 10) {
    char_record& ch = put_char(slot, 1, 20, 20, attitude);
    for (int16_t i = 0; i < kCharStats; ++i) ch.stats_innate[i] = ch.stats_acquired[i] = 0;
    return ch;
  }
  // Log lines that report a changed statistic.
  static int reports() {
    int n = 0;
    for (const std::string& line : log_lines())
      if (line.find("creases ") != std::string::npos) ++n;
    return n;
  }
};

// ---- Statistics ----

TEST_F(CharQueries, StatisticTotalsAddItemsAndTraits) {
  char_record& ch = member(0);
  ch.stats_acquired[kStatStrength] = 5;
  ch.stats_innate[kStatStrength] = 3;
  EXPECT_EQ(get_char_stat(ch, kStatStrength, true), 8);
  wear_ring(ch);
  ch.traits[kStatStrength] = 1;  // traits 0..3 add to the attributes
  EXPECT_EQ(get_char_stat(ch, kStatStrength, false), 8) << "the parts alone";
  // 5 acquired + 3 innate + 2 from the ring + 1 from the trait = 11. Without the flag the ring and
  // the trait are left out.
  EXPECT_EQ(get_char_stat(ch, kStatStrength, true), 11);
  ch.items[30] = make_item(kRing);
  EXPECT_EQ(get_char_stat(ch, kStatStrength, true), 11) << "a ring in the pack counts nothing";

  ch.stats_innate[27] = 1;
  ch.traits[45] = 2;
  ch.traits[46] = 3;
  ch.traits[47] = 4;
  // Traits 45 and 46 both feed statistic 27: 1 + 2 + 3 = 6. Trait 47 feeds statistic 24.
  EXPECT_EQ(get_char_stat(ch, 27, true), 6);
  EXPECT_EQ(get_char_stat(ch, 24, true), 4);
  // A statistic number outside the table yields 1, not 0, with or without the flag.
  EXPECT_EQ(get_char_stat(ch, 100, true), 1) << "out of range";
  EXPECT_EQ(get_char_stat(ch, -1, false), 1);
}

TEST_F(CharQueries, ANegativeTotalShowsOnlyWithoutTheFullFlag) {
  char_record& ch = member(0);
  ch.stats_acquired[30] = -5;
  ch.stats_innate[30] = 2;
  EXPECT_EQ(get_char_stat(ch, 30, false), -3);
  EXPECT_EQ(get_char_stat(ch, 30, true), 0);
}

TEST_F(CharQueries, EquippedBonusesCanBeListed) {
  char_record& ch = member(0);
  wear_ring(ch, 2);
  wear_ring(ch, 5);
  wear_ring(ch, 7);
  int16_t list[2] = {0, 0};
  // Three rings are worn but the list has room for two. The total still counts the third, 3 x 5 =
  // 15, and the list is not written past its end.
  EXPECT_EQ(equipped_item_bonus(222, ch, list, 2), 15);
  EXPECT_EQ(list[0], 5);
  EXPECT_EQ(list[1], 5);
}

TEST_F(CharQueries, TraitsOutOfBoundsAreLogged) {
  char_record& ch = member(0);
  // 69 is the last valid trait; 70 returns 0 and logs an error.
  ch.traits[69] = 4;
  EXPECT_EQ(get_char_trait(69, ch), 4);
  EXPECT_EQ(get_char_trait(70, ch), 0);
  EXPECT_TRUE(logged("Error: Trait out of bounds"));
  EXPECT_EQ(party_trait_total(69), 4);
}

TEST_F(CharQueries, AlteredStatisticsStayInTheirRangeAndAreReported) {
  char_record& ch = member(0);
  ch.stats_acquired[kStatStrength] = 5;
  // The fourth argument asks for a report, the fifth chooses the innate part over the acquired
  // one. 5 - 10 stops at 1 here, while the 60 added below stops at 50.
  alter_char_stat(ch, kStatStrength, -10, 1, 0);
  EXPECT_EQ(ch.stats_acquired[kStatStrength], 1);
  alter_char_stat(ch, 26, 60, 0, 1);
  EXPECT_EQ(ch.stats_innate[26], 50);
  // The statistics' names come from a text library, absent here.
  EXPECT_EQ(reports(), 1) << "only the reported change of a party member is logged";
  // The line names the 10 that was asked for, although the statistic fell by 4. The double space
  // is where the statistic's name would stand.
  EXPECT_EQ(logged_kind("Ana decreases  by 10."), kLogNotice);

  // A creature is not reported; Endurance raises the maximum health at once.
  char_record& orc = creature(20);
  orc.level = 0;
  for (int16_t& s : orc.stats_innate) s = 0;
  alter_char_stat(orc, kStatEndurance, 4, 1, 1);
  EXPECT_EQ(reports(), 1);
  // Level 0 keeps the level out of the sum: 4 points of Endurance x 5 = 20.
  EXPECT_EQ(orc.max_health, 20);
}

TEST_F(CharQueries, ARecordBeingMadeGrowsWithoutLimit) {
  char_record& ch = member(0);
  // Negative health turns off the upper limit of 50, so 45 + 20 gives 65. It also stops acquired
  // changes and the log, even though both calls ask for a report.
  ch.health = -1;  // not yet in play
  ch.stats_innate[kStatStrength] = 45;
  alter_char_stat(ch, kStatStrength, 20, 1, 1);
  EXPECT_EQ(ch.stats_innate[kStatStrength], 65);
  alter_char_stat(ch, kStatStrength, 20, 1, 0);
  EXPECT_EQ(ch.stats_acquired[kStatStrength], 0) << "only innate growth";
  EXPECT_TRUE(log_lines().empty());
}

// ---- Maxima ----

TEST_F(CharQueries, CreatureHealthFollowsRankAndDifficulty) {
  g_creature_defs[1].max_health = 100;
  char_record& orc = creature(20);
  orc.level = 0;
  orc.rank = 2;
  g_party.difficulty = 2;  // Hard
  recalc_max_health_energy(orc);
  EXPECT_EQ(orc.max_health, 450) << "(100 + 20) x 3, then x 5 / 4";
  // A higher maximum does not heal, but a lower one cuts health down, as the 25 further on shows.
  EXPECT_EQ(orc.health, 100) << "health stays below the maximum";

  orc.rank = -1;
  g_party.difficulty = 0;  // Casual
  recalc_max_health_energy(orc);
  EXPECT_EQ(orc.max_health, 25);
  EXPECT_EQ(orc.health, 25);

  orc.rank = 0;
  orc.summon_timer = 110;  // summoned: no difficulty factor
  g_creature_defs[1].combat_type = 1;
  recalc_max_health_energy(orc);
  // Casual is still set, yet it no longer lowers the result: 133 is 100 and a third more, in whole
  // numbers.
  EXPECT_EQ(orc.max_health, 133);
}

TEST_F(CharQueries, PartyMaximaAddEnduranceIntelligenceLevelAndTraits) {
  g_creature_defs[0].max_health = 40;
  g_creature_defs[0].max_energy = 10;
  char_record& ch = member(0, 3);
  ch.stats_innate[kStatEndurance] = 4;
  ch.stats_innate[kStatIntelligence] = 2;
  ch.health_bonus = 5;
  recalc_max_health_energy(ch);
  // Definition 40, Endurance 4 x 5, level 3 x 5 and the bonus of 5. Energy is built the same way
  // from Intelligence 2 x 5.
  EXPECT_EQ(ch.max_health, 40 + 20 + 15 + 5);
  EXPECT_EQ(ch.max_energy, 10 + 10 + 15);
  ch.traits[52] = ch.traits[51] = ch.traits[50] = 1;
  ch.traits[55] = 1;
  recalc_max_health_energy(ch);
  // The steps are cut to whole numbers one after another: 80 gives 83, then 87, then 92. Adding up
  // the percentages first would give a different result.
  EXPECT_EQ(ch.max_health, 92) << "80 x 103 / 100 + 1, x 104 / 100 + 1, x 105 / 100 + 1";
  EXPECT_EQ(ch.max_energy, 37);
}

TEST_F(CharQueries, LevelBonusesOfCreaturesScaleWithDifficulty) {
  char_record& orc = creature(20);
  orc.level = 10;
  struct Case {
    int16_t difficulty, strength, endurance;
  };
  // The same level 10 is worth more on each harder setting; statistic 5 gets no level bonus on any
  // of them.
  for (Case c : {Case{0, 3, 5}, Case{1, 5, 7}, Case{2, 7, 10}, Case{3, 10, 14}}) {
    SCOPED_TRACE(c.difficulty);
    g_party.difficulty = c.difficulty;
    EXPECT_EQ(level_stat_bonus(orc, kStatStrength), c.strength);
    EXPECT_EQ(level_stat_bonus(orc, kStatEndurance), c.endurance);
    EXPECT_EQ(level_stat_bonus(orc, 5), 0);
  }
  orc.attitude = 2;
  orc.summon_timer = 105;  // a friendly summon is not scaled
  g_party.difficulty = 3;
  // On the hardest setting a hostile creature got 10; the friendly summon gets the 5 that
  // difficulty 1 gives.
  EXPECT_EQ(level_stat_bonus(orc, kStatStrength), 5);
  EXPECT_EQ(level_stat_bonus(member(0), kStatStrength), 2);
  EXPECT_EQ(level_stat_bonus(member(0), kStatEndurance), 3);
}

TEST_F(CharQueries, ChangingTheLevelRebuildsStatisticsAndKeepsTheShareOfHealth) {
  g_creature_defs[1].max_health = 100;
  g_creature_defs[1].statistics[kStatStrength] = 6;
  char_record& orc = creature(20);
  orc.level = 14;
  recalc_max_health_energy(orc);
  // Half health is set so that the share can be checked after the maximum has changed.
  orc.health = orc.max_health / 2;
  change_char_level(orc, 4);
  EXPECT_EQ(orc.level, 18);
  EXPECT_EQ(orc.attack_bonus, 4) << "levels above 15 add to the attack bonus";
  // creature() cleared the statistics, so the 6 comes from the definition again, and 9 is half of
  // level 18.
  EXPECT_EQ(orc.stats_innate[kStatStrength], 6 + 9);
  EXPECT_NEAR(orc.health, orc.max_health / 2, orc.max_health / 10);
  change_char_level(orc, -18);
  // A change that would reach level 0 is refused as a whole instead of stopping at level 1.
  EXPECT_EQ(orc.level, 18) << "never down to level 0";
}

// ---- Experience ----

struct xp_case {
  const char* name;
  int16_t level;
  uint16_t xp;
  int16_t gain;
  int16_t level_after;
  uint16_t xp_after;
};

// GoogleTest finds this function by its name and prints the case's name in a failure instead of
// the raw bytes.
void PrintTo(const xp_case& c, std::ostream* os) { *os << c.name; }

class Experience : public CharQueries, public ::testing::WithParamInterface<xp_case> {};

TEST_P(Experience, AtMostOneLevelACall) {
  const xp_case& c = GetParam();
  char_record& ch = member(0, c.level);
  ch.xp = c.xp;
  add_char_xp(ch, c.gain);
  EXPECT_EQ(ch.level, c.level_after);
  EXPECT_EQ(ch.xp, c.xp_after);
}

// Level n ends at n x 1000. 2510 is past the end of level 2 as well, but one call raises a single
// level. 60000 fits the unsigned 16-bit field, and a loss of 50 from 40 must stop at 0, where
// plain unsigned arithmetic would wrap to a huge number.
const xp_case kXpCases[] = {
    {"OneShortOfTheBoundary", 1, 998, 1, 1, 999},
    {"OnTheBoundary", 1, 999, 1, 2, 1000},
    {"FarPastTheBoundary", 1, 2500, 10, 2, 2510},
    {"CappedAt60000", 70, 59990, 50, 70, 60000},
    {"LossFloorsAtZero", 3, 40, -50, 3, 0},
    {"Loss", 3, 40, -30, 3, 10},
};
INSTANTIATE_TEST_SUITE_P(Table, Experience, ::testing::ValuesIn(kXpCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharQueries, LevelUpsBringAttributesSkillPointsHealthAndEnergy) {
  g_creature_defs[0].max_health = 50;
  char_record& ch = member(0, 1);
  // The maxima are computed before old_max is read, so the growth measured later comes from the
  // level-ups alone.
  recalc_max_health_energy(ch);
  ch.health = 30;
  ch.energy = 0;
  const int16_t old_max = ch.max_health;
  // The attribute that grows changes with each new level, in this order, for levels 2 to 5.
  const int16_t expected[4] = {kStatStrength, kStatDexterity, kStatIntelligence, kStatEndurance};
  for (int16_t step = 0; step < 4; ++step) {
    const int16_t before = ch.stats_innate[expected[step]];
    // The gain is the exact distance to the next boundary, 1000 in each step.
    add_char_xp(ch, static_cast<int16_t>(ch.level * 1000 - ch.xp));
    EXPECT_EQ(ch.level, step + 2);
    EXPECT_EQ(ch.stats_innate[expected[step]], before + 1) << "level " << ch.level;
  }
  EXPECT_EQ(ch.skill_points, 4);
  EXPECT_EQ(ch.max_health, old_max + 4 * 5 + 5) << "four levels and one point of Endurance";
  // Health rises by the 25 the maximum gained and is not filled up, while energy, which was 0, is
  // full.
  EXPECT_EQ(ch.health, 30 + 25) << "health rises with the maximum";
  EXPECT_EQ(ch.energy, ch.max_energy);
  EXPECT_TRUE(logged("Ana is now level 2!"));
  EXPECT_EQ(logged_kind("Ana is now level 5!"), kLogNotice);
}

TEST_F(CharQueries, AboveLevel35SkillPointsComeEveryFiveLevels) {
  char_record& ch = member(0, 39);
  // Already on the boundary of level 39, so one more point is enough to trigger the level-up.
  ch.xp = 39000;
  add_char_xp(ch, 1);
  EXPECT_EQ(ch.level, 40);
  EXPECT_EQ(ch.skill_points, 1);
  ch.xp = 40000;
  add_char_xp(ch, 1);
  // 41 is not a multiple of five, so the count stays at 1.
  EXPECT_EQ(ch.level, 41);
  EXPECT_EQ(ch.skill_points, 1);
  EXPECT_TRUE(logged("  (Above level 35, you get skill points every five levels.)"));
}

TEST_F(CharQueries, ExperienceTraitsAndWhoMayGainIt) {
  // At level 50 the next boundary is 50000, so no level-up interferes with the sums.
  char_record& ch = member(0, 50);
  ch.traits[41] = 2;  // +10 %
  add_char_xp(ch, 100);
  EXPECT_EQ(ch.xp, 110);
  char_record& orc = creature(20);
  add_char_xp(orc, 100);
  EXPECT_EQ(orc.xp, 0) << "creatures gain nothing";
  ch.health = -1;
  add_char_xp(ch, 100);
  EXPECT_EQ(ch.xp, 110) << "nor does an unconscious member";
}

TEST_F(CharQueries, PartyExperienceIsSharedWholeWithTheRemainderDrawn) {
  for (int16_t slot = 0; slot < 3; ++slot) member(slot, 50);
  award_party_xp(10, 50, 1);
  int32_t total = 0;
  for (int16_t slot = 0; slot < 3; ++slot) {
    EXPECT_GE(g_chars[slot].xp, 10);
    EXPECT_LE(g_chars[slot].xp, 11);
    total += g_chars[slot].xp;
  }
  // With 10 or 11 for each member, a total of 31 means that exactly one of the three got the extra
  // point. Who gets it is drawn, so the test does not name a slot.
  EXPECT_EQ(total, 31);
  EXPECT_TRUE(logged("You have earned some experience!"));
}

TEST_F(CharQueries, PartyExperienceScalesWithTheSourceLevel) {
  member(0, 20);
  member(1, 10);
  award_party_xp(1000, 15, 0);
  EXPECT_EQ(g_chars[1].xp, 2000) << "five levels above: double";
  // The check is a range around 100 because the remainder is drawn by chance.
  EXPECT_GT(g_chars[0].xp, 50) << "five levels below: about a tenth";
  EXPECT_LT(g_chars[0].xp, 150);
  EXPECT_FALSE(logged("You have earned some experience!"));
}

// ---- Spells and disciplines ----

TEST_F(CharQueries, NewCharactersKnowTheFirstSpells) {
  char_record& ch = member(0);
  // Skill 30 is high, so spell 4 is missing below because party members are not given it, not for
  // lack of skill.
  ch.stats_innate[18] = 30;
  init_known_spells(ch);
  // Knowledge of spell n is kept in statistic 40 + n; 49 and 51 below are therefore spells 9 and
  // 11.
  EXPECT_EQ(ch.stats_acquired[40], 1);
  EXPECT_EQ(ch.stats_acquired[68], 1);
  EXPECT_EQ(ch.stats_acquired[44], 0) << "party members learn the rest";

  char_record& mage = creature(20);
  mage.stats_innate[18] = 7;
  g_party.difficulty = 3;
  init_known_spells(mage);
  EXPECT_EQ(mage.stats_acquired[49], 2) << "spell 9 needs 7";
  EXPECT_EQ(mage.stats_innate[49], 1);
  EXPECT_EQ(mage.stats_acquired[51], 0) << "spell 11 needs 8";
}

TEST_F(CharQueries, CastingNeedsSkillEnergyAndTheSpell) {
  char_record& ch = member(0);
  ch.energy = 0;
  g_ability_defs[g_spell_table[5].ability].energy_cost = 12;
  char text[kRefusalTextBytes] = "";
  // The refusals come in a fixed order: skill, then energy, then whether the spell is known. Each
  // step removes one obstacle so that the next one shows.
  EXPECT_FALSE(char_can_cast_spell(5, text, 0));
  EXPECT_STREQ(text, "Need  skill of 4.");
  ch.stats_innate[18] = 4;
  ch.energy = 10;
  EXPECT_FALSE(char_can_cast_spell(5, text, 0));
  EXPECT_STREQ(text, "Requires 12 energy. You have 10.");
  ch.energy = 12;
  EXPECT_FALSE(char_can_cast_spell(5, text, 0));
  // rfind with position 0 tests the beginning of the text alone; whatever follows this sentence is
  // left open.
  EXPECT_EQ(std::string(text).rfind("You haven't learned this spell.", 0), 0u);
  ch.stats_acquired[45] = 1;
  // The text buffer may be null when the caller does not need the reason.
  EXPECT_TRUE(char_can_cast_spell(5, nullptr, 0));
  EXPECT_EQ(char_knows_spell(5, 0), 1);
  EXPECT_FALSE(char_can_cast_spell(50, text, 0));
  EXPECT_TRUE(logged("Error: Spell out of range accessed."));
  EXPECT_FALSE(char_can_cast_spell(5, text, 130)) << "no such slot";
}

TEST_F(CharQueries, DisciplinesNeedWeaponSkillsAndRest) {
  char_record& ch = member(0);
  ch.stats_innate[4] = 3;
  ch.stats_innate[5] = 2;
  ch.stats_acquired[6] = -4;  // counted as 0
  char text[kRefusalTextBytes] = "";
  // The skills count 3 + 2 + 0 = 5, enough for discipline 1 but one short of the 6 that discipline
  // 2 needs. Adding the -4 would leave a total of 1.
  EXPECT_TRUE(char_can_use_discipline(0, 1, text, 1));
  EXPECT_FALSE(char_can_use_discipline(0, 2, text, 1));
  EXPECT_STREQ(text,
               "Your base weapon skills (Melee, Pole, Bow, Thrown) need to total at least 6.");
  ch.statuses[27] = 1;
  // Fatigue is looked at when the last argument is 1; with 0 the same tired member passes.
  EXPECT_TRUE(char_can_use_discipline(0, 1, text, 0));
  EXPECT_FALSE(char_can_use_discipline(0, 1, text, 1));
  EXPECT_STREQ(text, "You can't use a discipline until you are no longer fatigued.");
  EXPECT_FALSE(char_can_use_discipline(0, 12, nullptr, 0));
  EXPECT_TRUE(logged("Error: Discipline out of range accessed."));
}

// ---- Combat values ----

TEST_F(CharQueries, DefenceDependsOnTheDamageType) {
  char_record& ch = member(0, 4);
  ch.stats_innate[kStatDexterity] = 2;
  ch.stats_innate[kStatIntelligence] = 3;
  ch.stats_innate[kStatEndurance] = 4;
  ch.stats_innate[kStatDefense] = 1;
  // Type 9 shows the part without an attribute, 17. Type 3 adds Intelligence 3 x 5 = 15 to it, and
  // type 6 adds Endurance 4 x 5 = 20.
  EXPECT_EQ(char_defense_value(ch, 0), 10 + 15 + 10 + 5 + 2);
  EXPECT_EQ(char_defense_value(ch, 3), 10 + 15 + 5 + 2);
  EXPECT_EQ(char_defense_value(ch, 6), 10 + 20 + 5 + 2);
  EXPECT_EQ(char_defense_value(ch, 9), 10 + 5 + 2) << "no attribute for other types";
  ch.statuses[4] = 1;
  ch.statuses[38] = 2;
  ch.items[0] = make_item(kRing);
  ch.items[0].flags = kItemFlagBlessed;
  ch.items[15] = make_item(kRing);
  ch.items[15].flags = kItemFlagBlessed;
  // The sum is -21: penalties can push the value below zero, and it is not raised to 0.
  EXPECT_EQ(char_defense_value(ch, 9), 17 + 10 - 50 + 2) << "two blessed items";
}

TEST_F(CharQueries, ParryAndRiposteStopAt80ButCriticalHitsDoNot) {
  char_record& ch = member(0);
  ch.stats_innate[kStatParry] = 10;
  ch.traits[20] = 2;
  wear_ring(ch);
  // 10 x 3 from the statistic, 2 x 3 from trait 20 and 5 from the ring's key 222. With 40 points
  // the sum would be 131, which is cut to 80.
  EXPECT_EQ(char_parry_chance(ch), 30 + 6 + 5);
  ch.stats_innate[kStatParry] = 40;
  EXPECT_EQ(char_parry_chance(ch), 80);
  ch.stats_innate[kStatRiposte] = 5;
  ch.statuses[28] = 1;
  EXPECT_EQ(char_riposte_chance(ch), 65);
  ch.stats_innate[kStatCritical] = 40;
  // The statistic alone gives 40 x 3 = 120, well over 80, and the ring's key 221 adds the 4.
  EXPECT_EQ(char_critical_chance(ch), 120 + 5 + 4);
  ch.stats_innate[kStatDexterity] = 3;
  ch.stats_innate[kStatInitiative] = 2;
  EXPECT_EQ(char_initiative(ch), 3 + 1 + 4);
}

// ---- Searches ----

TEST_F(CharQueries, PartySearchesCountOnlyActiveMembers) {
  // With nobody in the party the searches must still answer: -1 for no slot, and a mean of 0
  // rather than a division by zero.
  EXPECT_TRUE(no_active_pc());
  EXPECT_EQ(first_active_pc(), -1);
  EXPECT_EQ(mean_party_level(), 0);
  member(1, 3);
  member(2, 4);
  member(5, 4);
  // This member holds slot 0 and has the highest level and, below, the best statistic, so counting
  // it by mistake would change the results.
  member(0, 20).health = -1;  // unconscious: held but not active
  EXPECT_FALSE(no_active_pc());
  EXPECT_EQ(first_active_pc(), 1);
  EXPECT_EQ(count_active_pcs(), 3);
  EXPECT_EQ(count_party_members(-1), 4);
  EXPECT_EQ(count_party_members(2), 2);
  // (3 + 4 + 4) / 3 is cut to 3; level 20 is left out.
  EXPECT_EQ(mean_party_level(), 3);
  g_chars[2].stats_innate[25] = 4;
  g_chars[5].stats_innate[25] = 3;
  g_chars[0].stats_innate[25] = 9;
  EXPECT_EQ(party_stat_total(25), 7);
  EXPECT_EQ(party_best_stat(25), 4);
  g_chars[1].statuses[19] = 3;
  g_chars[2].statuses[19] = -2;
  // The -2 of slot 2 is not subtracted; the sum takes in positive values alone.
  EXPECT_EQ(sum_flying_status(), 3);
}

TEST_F(CharQueries, CharactersAreFoundByBoxAndById) {
  char_record& a = put_char(9, 1, 20, 20);
  char_record& b = put_char(12, 1, 20, 20);
  b.world_id = 700;
  a.world_id = -1;
  const world_rect& box = a.pos.box;
  // Both characters stand on the same spot, so the lower slot wins. Once it moves to another
  // level, the same box finds slot 12.
  EXPECT_EQ(find_char_in_rect(box.top, box.left, box.bottom, box.right), 9);
  EXPECT_EQ(find_char_in_rect(box.bottom, box.left, box.bottom + 50, box.right), -1)
      << "touching is not overlapping";
  a.pos.level = 1;
  EXPECT_EQ(find_char_in_rect(box.top, box.left, box.bottom, box.right), 12);
  EXPECT_EQ(find_char_by_id(700), 12);
  EXPECT_EQ(find_char_by_id(701), -1);
}

TEST_F(CharQueries, SpecialAbilitiesAndSpecies) {
  g_creature_defs[1].ability = 7;
  g_creature_defs[1].creature_type = 4;
  char_record& orc = creature(20);
  orc.special_abil = 3;
  // Ability 3 comes from the record and 7 from the creature's definition; either source is enough.
  EXPECT_TRUE(char_has_special_ability(orc, 3));
  EXPECT_TRUE(char_has_special_ability(orc, 7));
  EXPECT_FALSE(char_has_special_ability(orc, 4));
  EXPECT_EQ(get_char_species(orc), 4);
  char_record& ch = member(0);
  ch.species = 2;
  // For a party member the species is read from the record, while the orc took it from its
  // definition.
  EXPECT_EQ(get_char_species(ch), 2);
}

}  // namespace
