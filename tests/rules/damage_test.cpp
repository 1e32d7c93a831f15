// Damage through difficulty, statuses, species and each resistance; the messages and statistics
// of a hit; healing and energy; and what happens when a creature dies or a party member falls.
#include "rules/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "rules/rules_world.h"
#include "shell/frame_draw.h"
#include "shell/settings.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"

namespace {

// Drives the damage rules by placing a few characters in a small world, calling a rule function
// and reading back the character record, message log, statistics and floor. The fixture refills
// the shared tables before each test, and the case tables hold functions rather than records,
// since a record can only be placed once that set-up has run. A test therefore sets the global
// state first, then places its target, then strikes. Most exact results rest on targets without
// resistance, because points are rolled one by one as soon as the percentage lies between none and
// all.
constexpr int16_t kArmour = 60;
constexpr int16_t kSword = 61;
constexpr int16_t kCoins = 62;
constexpr int16_t kBeast = 5;  // the creature type of the test creatures

// The members are public and the helpers static because the case tables and the free functions
// below, which belong to no test class, call them as well.
class Damage : public qtest::RulesWorld {
 public:
  using RulesWorld::make_item;
  using RulesWorld::put_char;
  // The base set-up comes first, so that nothing it does to the tables can undo the entries made
  // here. The statistics are zeroed because the tests compare them with plain numbers and not with
  // a difference.
  void SetUp() override {
    RulesWorld::SetUp();
    g_item_defs[kArmour].variety = 2;
    g_item_defs[kSword].variety = 3;
    g_item_defs[kCoins].variety = kCoinsVariety;
    g_item_defs[kCoins].value = 1;
    g_creature_defs[kBeast].sound_when_slain = -1;
    std::fill(std::begin(g_settings.statistics), std::end(g_settings.statistics), 0);
  }
  // A party member in slot 0 with plenty of health.
  static char_record& hero() {
    // Type 0 is the creature type of the party members here, so entry 0 of the creature table also
    // describes the hero.
    char_record& ch = put_char(0, 0, 10, 10);
    // A thousand points keep the hero standing through the hits of the tables, so that the loss of
    // health can be read off directly.
    ch.health = ch.max_health = 1000;
    return ch;
  }
  // A hostile creature of level 0 (no hardening) in slot 8 next to the hero.
  static char_record& beast(int16_t health = 1000) {
    // The last argument is the attitude; 10 makes the creature hostile, and hits on it are then
    // counted as hits on a foe.
    char_record& ch = put_char(8, kBeast, 11, 10, 10);
    ch.level = 0;
    // Current and maximum health are set together, so the creature starts unhurt whatever number
    // the caller asks for.
    ch.health = ch.max_health = health;
    return ch;
  }
  static int32_t stat(int n) { return g_settings.statistics[n]; }
};

// ---- Resistance percentage ----

struct ResistCase {
  const char* name;
  // Slots below 8 belong to the party and follow other rules than creatures: they do not harden
  // with level.
  int16_t slot;
  int16_t type;
  // Runs after the character has been placed and its level zeroed, so it may change either the
  // record or the global tables.
  std::function<void(char_record&)> setup;
  // The percentage of the damage that gets through. It drops below zero when a resistance exceeds
  // 100, as with 150, which gives -50.
  int16_t expected;
};

class DamageTakenPct : public Damage, public ::testing::WithParamInterface<ResistCase> {};

TEST_P(DamageTakenPct, ThroughArmourSkillsStatusesAndLevel) {
  const ResistCase& c = GetParam();
  // The attitude follows from the slot: 0 for a party slot, 10 for a hostile creature.
  char_record& ch = put_char(c.slot, kBeast, 10, 10, c.slot < 8 ? 0 : 10);
  // At level 0 a creature does not harden, so the only reductions are those the case itself brings
  // in. This has to stand before the setup call, which may raise the level again.
  ch.level = 0;
  c.setup(ch);
  EXPECT_EQ(damage_taken_pct(c.slot, c.type), c.expected);
}

// Protection is written to the shared definition and not to the item, so it holds for every item
// of this type until the definition changes. Item slot 1 is one of those that count as worn.
void wear_armour(char_record& ch, int16_t protection) {
  g_item_defs[kArmour].protection = protection;
  ch.items[1] = Damage::make_item(kArmour);
}

// Fractions are dropped on the way. Armour of 21 halves to 10 against cold and leaves 90.
// Hardening truncates after each step: 100, 95, 90, 85, 80, 76 and so on reach 21 after 25 steps,
// where an unrounded power would give 27. Armour and level cannot push the result below 10, but an
// entry in resistances can, even to zero and beyond.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageTakenPct,
    ::testing::Values(
        ResistCase{"Bare", 0, kDamagePhysical, [](char_record&) {}, 100},
        ResistCase{"ArmourStopsPhysical", 0, kDamagePhysical,
                   [](char_record& ch) { wear_armour(ch, 20); }, 80},
        ResistCase{"ArmourHalfAgainstEnergy", 0, kDamageEnergy,
                   [](char_record& ch) { wear_armour(ch, 20); }, 90},
        ResistCase{"ArmourHalfAgainstCold", 0, kDamageCold,
                   [](char_record& ch) { wear_armour(ch, 21); }, 90},
        ResistCase{"ArmourUselessAgainstCurse", 0, kDamageCurse,
                   [](char_record& ch) { wear_armour(ch, 20); }, 100},
        ResistCase{"ArmourUselessAgainstPoison", 0, kDamagePoison,
                   [](char_record& ch) { wear_armour(ch, 20); }, 100},
        ResistCase{"HeavyArmourLeavesTen", 0, kDamagePhysical,
                   [](char_record& ch) { wear_armour(ch, 95); }, 10},
        ResistCase{"FireAgainstSpecies3", 0, kDamageFire,
                   [](char_record& ch) { ch.species = 3; }, 90},
        ResistCase{"ColdAgainstSpecies2", 0, kDamageCold,
                   [](char_record& ch) { ch.species = 2; }, 90},
        ResistCase{"MentalAgainstIntelligence", 0, kDamageMental,
                   [](char_record& ch) {
                     // Five points hold back 15 of 100, three for each point; endurance against
                     // poison gives two for each.
                     ch.stats_acquired[2] = 5;
                     ch.stats_acquired[8] = 5;  // no help against the mind
                   },
                   85},
        ResistCase{"PoisonAgainstEndurance", 0, kDamagePoison,
                   [](char_record& ch) { ch.stats_acquired[3] = 5; }, 90},
        ResistCase{"PhysicalAgainstSkill8", 0, kDamagePhysical,
                   [](char_record& ch) { ch.stats_acquired[8] = 4; }, 88},
        ResistCase{"Skill22SparesPhysical", 0, kDamagePhysical,
                   [](char_record& ch) { ch.stats_acquired[22] = 5; }, 100},
        ResistCase{"Skill22AgainstFire", 0, kDamageFire,
                   [](char_record& ch) { ch.stats_acquired[22] = 5; }, 85},
        ResistCase{"Status11AgainstFire", 0, kDamageFire,
                   [](char_record& ch) { ch.statuses[11] = 1; }, 90},
        ResistCase{"Status11SparesPhysical", 0, kDamagePhysical,
                   [](char_record& ch) { ch.statuses[11] = 1; }, 100},
        ResistCase{"WardAgainstEnergy", 0, kDamageEnergy,
                   [](char_record& ch) {
                     ch.statuses[13] = 2;  // for a party member the party's ward counts
                     g_party.ward_kind = 13;
                     g_party.ward_strength = 2;
                   },
                   75},
        ResistCase{"Status25AgainstMental", 0, kDamageMental,
                   [](char_record& ch) { ch.statuses[25] = 1; }, 80},
        ResistCase{"CreatureOfLevel30", 8, kDamagePhysical,
                   [](char_record& ch) { ch.level = 30; }, 21},  // 25 steps of 95 %
        ResistCase{"CreatureOfLevel10Cold", 8, kDamageCold,
                   [](char_record& ch) { ch.level = 10; }, 63},  // 10 steps of 96 %
        ResistCase{"CreatureOfLevel60LeavesTen", 8, kDamagePhysical,
                   [](char_record& ch) { ch.level = 60; }, 10},
        ResistCase{"PartyDoesNotHarden", 0, kDamagePhysical,
                   [](char_record& ch) { ch.level = 30; }, 100},
        ResistCase{"SpecialItem34AgainstCreatureFire", 8, kDamageFire,
                   [](char_record&) { g_party.spec_items[34] = 1; }, 95},
        ResistCase{"ResistanceHalves", 0, kDamageFire,
                   [](char_record& ch) { ch.resistances[kDamageFire] = 50; }, 50},
        ResistCase{"ResistanceBeyondAll", 0, kDamagePhysical,
                   [](char_record& ch) { ch.resistances[kDamagePhysical] = 150; }, -50}),
    [](const ::testing::TestParamInfo<ResistCase>& info) { return std::string(info.param.name); });

// ---- Amounts ----

struct AmountCase {
  const char* name;
  int16_t difficulty;
  // A function and not a record, because the table is built before the fixture has set up the
  // world. The test calls it once the difficulty is in place.
  std::function<char_record&()> target;
  int16_t type;
  int16_t amount;
  // The health lost, after every factor has been applied and its fraction dropped.
  int16_t taken;
};

class DamageAmount : public Damage, public ::testing::WithParamInterface<AmountCase> {};

// None of these targets has a resistance, so no point is lost to a roll and the amounts can be
// compared exactly.
TEST_P(DamageAmount, DifficultyStatusesAndSpecies) {
  const AmountCase& c = GetParam();
  g_party.difficulty = c.difficulty;
  char_record& ch = c.target();
  // Read before the blow, since the targets need not start with the same health.
  const int16_t before = ch.health;
  // damage_char wants a slot number. The distance of the record from the start of g_chars gives
  // it, so the same test serves the hero in slot 0 and the beast in slot 8.
  damage_char(static_cast<int16_t>(&ch - g_chars), c.amount, c.type, 0, 0, 1);
  EXPECT_EQ(before - ch.health, c.taken);
  // A hit reduced to nothing must still be reported, or the player could not tell it from a miss.
  if (c.taken == 0) {
    EXPECT_TRUE(logged(std::string(ch.name) + " takes no damage."));
  }
}

// Places the hero afresh and then sets the status; the other order would lose it if placing clears
// the record.
char_record& hero_with_status(int16_t status) {
  char_record& ch = Damage::hero();
  ch.statuses[status] = 2;
  return ch;
}
// The species of a creature is taken from its definition, so it is changed there. This alters
// every creature of type kBeast for the rest of the test.
char_record& beast_of_species(int16_t species) {
  g_creature_defs[kBeast].creature_type = species;
  return Damage::beast();
}

// Difficulty scales by 60, 100, 150 and 200 percent with fractions dropped: 4 points at 60 percent
// are 2.4 and count as 2, and 3 points at 150 percent are 4.5 and count as 4. Halving works alike,
// so a curse of 9 on species 11 takes 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageAmount,
    ::testing::Values(
        AmountCase{"Casual", 0, Damage::hero, kDamagePhysical, 10, 6},
        AmountCase{"CasualRoundsDown", 0, Damage::hero, kDamagePhysical, 4, 2},
        AmountCase{"Normal", 1, Damage::hero, kDamagePhysical, 10, 10},
        AmountCase{"Hard", 2, Damage::hero, kDamagePhysical, 10, 15},
        AmountCase{"HardRoundsDown", 2, Damage::hero, kDamageFire, 3, 4},
        AmountCase{"Torment", 3, Damage::hero, kDamagePhysical, 10, 20},
        AmountCase{"TormentSparesFoes", 3, []() -> char_record& { return Damage::beast(); },
                   kDamagePhysical, 10, 10},
        AmountCase{"TormentCountsFriendlySummons", 3,
                   []() -> char_record& {
                     char_record& ch = Damage::beast();
                     // With a friendly attitude and a running summon timer the creature is treated
                     // like a party member, and the hardest difficulty doubles its 10 points to
                     // 20; the plain hostile beast takes 10.
                     ch.attitude = 2;
                     ch.summon_timer = 150;
                     return ch;
                   },
                   kDamagePhysical, 10, 20},
        AmountCase{"Status4", 1, []() -> char_record& { return hero_with_status(4); }, kDamagePhysical,
                   9, 8},
        AmountCase{"Status5", 1, []() -> char_record& { return hero_with_status(5); }, kDamagePhysical,
                   10, 11},
        AmountCase{"Status18", 1, []() -> char_record& { return hero_with_status(18); }, kDamageFire, 14,
                   2},
        AmountCase{"Status28Physical", 1, []() -> char_record& { return hero_with_status(28); },
                   kDamagePhysical, 10, 6},
        AmountCase{"Status28Fire", 1, []() -> char_record& { return hero_with_status(28); }, kDamageFire,
                   10, 8},
        AmountCase{"CurseOnSpecies7", 1, []() -> char_record& { return beast_of_species(7); },
                   kDamageCurse, 9, 9},
        AmountCase{"CurseOnSpecies11", 1, []() -> char_record& { return beast_of_species(11); },
                   kDamageCurse, 9, 4},
        AmountCase{"CurseOnOthers", 1, []() -> char_record& { return beast_of_species(2); },
                   kDamageCurse, 9, 0},
        AmountCase{"CurseOnAPartyMember", 1, Damage::hero, kDamageCurse, 9, 0},
        AmountCase{"PoisonOnSpecies3", 1, []() -> char_record& { return beast_of_species(3); },
                   kDamagePoison, 9, 0},
        AmountCase{"PoisonOnOthers", 1, []() -> char_record& { return beast_of_species(2); },
                   kDamagePoison, 9, 9}),
    [](const ::testing::TestParamInfo<AmountCase>& info) { return std::string(info.param.name); });

// The tolerances come from the spread of the rolls. With 400 points at 50 percent the mean is 200
// and the standard deviation 10, so 40 allows four deviations; a narrower band would make the test
// fail now and then.
TEST_F(Damage, EveryPointIsRolledAgainstTheResistance) {
  char_record& ch = hero();
  ch.resistances[kDamageFire] = 50;
  damage_char(0, 400, kDamageFire, 0, 0, 1);
  EXPECT_NEAR(1000 - ch.health, 200, 40);

  // A creature of level 40: half of the points are shrugged off, then 15 % get through.
  char_record& foe = beast(30000);
  // Level 40 works twice: it gives each point a chance to be shrugged off, and it lowers the
  // percentage for the points that remain.
  foe.level = 40;
  damage_char(8, 2000, kDamagePhysical, 0, 0, 1);
  // In whole numbers 2000 * 51 / 101 is 1009, and 15 percent of that is 151. The standard
  // deviation is near 12, so 45 is again close to four of them.
  EXPECT_NEAR(30000 - foe.health, 2000 * 51 / 101 * 15 / 100, 45);
}

TEST_F(Damage, ImmunityTakesNothing) {
  char_record& ch = hero();
  // At 100 nothing gets through, so the outcome does not depend on the rolls.
  ch.resistances[kDamageCold] = 100;
  damage_char(0, 50, kDamageCold, 0, 0, 1);
  EXPECT_EQ(ch.health, 1000);
  EXPECT_TRUE(logged("Slot 0 takes no damage."));
}

// ---- Messages ----

struct LineCase {
  const char* name;
  int16_t type;
  // The whole expected line, compared character by character.
  const char* line;
};

class DamageLine : public Damage, public ::testing::WithParamInterface<LineCase> {};

// Compares the complete log with a single line, so a second message for the same hit would fail
// the test too.
TEST_P(DamageLine, NamesTheTypeAndWhatWasHeldBack) {
  g_party.difficulty = 0;  // 10 asked, 6 taken
  // Entry 0 is the hero's own creature type. Species 7 takes a curse in full, while an ordinary
  // party member would take none and log a different line.
  g_creature_defs[0].creature_type = 7;  // so that the curse bites
  hero();
  damage_char(0, 10, GetParam().type, 0, 0, 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{GetParam().line});
  EXPECT_EQ(logged_kind(GetParam().line), kLogOrdinary);
}

// Type 0 is "blocked" and types 1 to 6 are "resisted". Types 7 and 9 fall back to the wording of
// physical damage; 9 is still a valid number, and 10 is the first one refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamageLine,
    ::testing::Values(
        LineCase{"Physical", 0, "Slot 0 takes 6 points of physical damage. (4 blocked.)"},
        LineCase{"Energy", 1, "Slot 0 takes 6 points of magical damage. (4 resisted.)"},
        LineCase{"Fire", 2, "Slot 0 takes 6 points of fire damage. (4 resisted.)"},
        LineCase{"Curse", 3, "Slot 0 takes 6 points of disruption damage. (4 resisted.)"},
        LineCase{"Poison", 4, "Slot 0 takes 6 points of poison damage. (4 resisted.)"},
        LineCase{"Acid", 5, "Slot 0 takes 6 points of acid damage. (4 resisted.)"},
        LineCase{"Cold", 6, "Slot 0 takes 6 points of cold damage. (4 resisted.)"},
        LineCase{"Mental", 7, "Slot 0 takes 6 points of physical damage. (4 blocked.)"},
        LineCase{"Unnamed", 9, "Slot 0 takes 6 points of physical damage. (4 blocked.)"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Covers three separate reasons for silence: the last argument is 0, a cutscene is running, or the
// blow kills.
TEST_F(Damage, NoLineWhenSilentInACutsceneOrLethal) {
  g_party.difficulty = 2;
  char_record& ch = hero();
  // Silence concerns the message alone. The damage is still done, which is why two silent hits of
  // 15 leave 970.
  damage_char(0, 10, kDamagePhysical, 0, 0, 0);
  g_cutscene_mode = 1;
  damage_char(0, 10, kDamagePhysical, 0, 0, 1);
  // Has to be switched off before the next hit, whose line is expected in the log.
  g_cutscene_mode = 0;
  EXPECT_EQ(ch.health, 970);
  EXPECT_TRUE(log_lines().empty());

  // Here the hero takes more than was asked, 15 for 10. The held-back number is then shown as 0
  // and not as -5.
  damage_char(0, 10, kDamagePhysical, 0, 0, 1);
  EXPECT_TRUE(logged("Slot 0 takes 15 points of physical damage. (0 blocked.)"));

  init_message_log();
  char_record& foe = beast(500);
  // The fifth argument makes the blow lethal whatever its amount: one point is enough against 500
  // health.
  damage_char(8, 1, kDamagePhysical, 0, 1, 1);
  // A creature type of -1 marks a free slot, and that is how the tests recognise a creature that
  // has been removed.
  EXPECT_EQ(foe.creature_type, -1);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Damage, BadNumbersAreRefused) {
  char_record& ch = hero();
  // 10 and -1 are the first numbers beyond either end of the valid range.
  damage_char(0, 10, 10, 0, 0, 1);
  damage_char(0, 10, -1, 0, 0, 1);
  EXPECT_TRUE(logged("Error: Damage type out of bounds."));
  EXPECT_EQ(ch.health, 1000);
  init_message_log();
  // With an unknown type the answer is 100, meaning nothing is held back, and the error is logged.
  EXPECT_EQ(damage_taken_pct(0, 12), 100);
  EXPECT_TRUE(logged("Error: Damage type out of bounds."));
  // Nothing is checked inside the loop; each call merely has to return without touching a
  // character that is not there. Energy is tried both as a gain and as a drain, since the two take
  // different paths.
  for (int16_t slot : {int16_t{-1}, int16_t{130}, int16_t{9}}) {  // 9 is empty
    damage_char(slot, 10, 0, 0, 0, 1);
    heal_char(slot, 10, 1);
    restore_energy_char(slot, 10, 1);
    restore_energy_char(slot, -10, 1);
    play_death_effect(slot);
    kill_char(slot, 0);
  }
  EXPECT_EQ(damage_taken_pct(300, 0), 100);

  char_record& odd = beast(50);
  odd.creature_type = 300;  // a number past the creature table
  // A curse needs the species of its target, which would be read from the creature table at an
  // index past its end.
  damage_char(8, 100, kDamageCurse, 0, 0, 1);
  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_TRUE(logged("Error: Creature type out of range."));
  EXPECT_EQ(odd.creature_type, -1);  // it still dies, and its slot is freed
}

// ---- Statistics and reactions ----

TEST_F(Damage, HitsAreCountedByWhoWasHit) {
  hero();
  beast();
  // One fire hit on a foe raises two counters, 1 and 3, by the same 20 points; a physical hit on a
  // party member raises 8 and 9.
  damage_char(8, 20, kDamageFire, 0, 0, 1);
  EXPECT_EQ(stat(1), 20);
  EXPECT_EQ(stat(3), 20);
  damage_char(0, 7, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(stat(8), 7);
  EXPECT_EQ(stat(9), 7);
  // The beast has 980 health left and survives this, so the counters stay as they are because of
  // the size of the hit and not because of a death.
  damage_char(8, 600, kDamagePhysical, 0, 0, 1);  // 500 or more counts nothing
  EXPECT_EQ(stat(1), 20);
  EXPECT_EQ(stat(2), 0);
  g_chars[8].attitude = 4;  // neutrals count nothing either
  damage_char(8, 5, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(stat(1), 20);
  EXPECT_EQ(stat(8), 7);
}

TEST_F(Damage, AHitWakesFlinchesAndEndsTheDaze) {
  char_record& foe = beast();
  foe.graphic.template_num = 30;
  // The hit animation needs pictures in pose 6 of the creature's template; three are declared here
  // so that it has something to show.
  g_template_defs[30].num_icons[6] = 3;
  // Three marks of a creature that is not acting, each to be cleared by a single hit that is far
  // from killing it.
  foe.combat_inactive = 1;
  foe.statuses[37] = 4;
  foe.action_state = 11;
  damage_char(8, 5, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(foe.combat_inactive, 0);
  EXPECT_EQ(foe.statuses[37], 0);
  EXPECT_EQ(foe.action_state, 0);
  EXPECT_EQ(foe.anim.type, kAnimHit);
  EXPECT_EQ(foe.anim.pose, 6);
}

// ---- Death ----

TEST_F(Damage, ABlowThatKillsACreatureRewardsTheParty) {
  hero();
  char_record& foe = beast(30);
  foe.level = 5;
  foe.rank = 1;
  // The creature is fighting slot 0, a party member. Its death counts as the party's doing for
  // that reason; the test of foes of others shows the contrary.
  foe.foe_target = 0;
  // The same number stands in the group below, so that the death can be traced to the killed flag
  // and to the group entry.
  foe.world_id = 42;
  foe.items[21] = make_item(kSword);
  foe.items[22] = make_item(kCoins, 25);
  // The job asks for a creature of type kBeast. Once its body is collected the target becomes -1,
  // so a second beast would not count again.
  g_party.jobs[2] = {3, 0, kBeast, 10, 1, 1};
  g_party.groups[3][5] = 42;
  g_party.first_aid_pool = 0;
  // Remembered because the purse need not start empty.
  const int32_t coins = g_party.coins;

  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(foe.creature_type, -1);
  EXPECT_EQ(stat(0), 1);
  EXPECT_EQ(g_party.first_aid_pool, 5 + 3);  // the level, + 3 for rank 1
  EXPECT_TRUE(logged("You have collected a body you needed for one of your delivery missions!"));
  EXPECT_EQ(g_party.jobs[2].target, -1);
  EXPECT_TRUE(get_creature_killed_flag(42));
  EXPECT_EQ(g_party.groups[3][5], -1);
  // Coins go straight into the purse, 25 pieces of value 1, while the sword is dropped on the
  // floor.
  EXPECT_EQ(g_party.coins, coins + 25);
  int swords = 0;
  // The whole floor is searched, as the place where an item lands is not part of the rule. Each
  // match adds 1.
  for (const item_record& item : g_floor_items) swords += item.item_type == kSword;
  EXPECT_EQ(swords, 1);
}

TEST_F(Damage, KillingAFoeEarnsExperience) {
  char_record& h = hero();
  char_record& foe = beast(30);
  foe.level = 5;
  // Rank 1 adds 3 to level 5, as it does for the first aid pool. The 24 points expected below are
  // 12 doubled.
  foe.rank = 1;  // source level 8, seven above the hero's: double experience
  foe.foe_target = 0;
  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(h.xp, 24);
}

TEST_F(Damage, SummonsAndFoesOfOthersGiveLessOnDeath) {
  hero();
  char_record& summoned = beast(30);
  // A running summon timer outweighs the foe being a party member: neither first aid nor the sword
  // is given.
  summoned.summon_timer = 150;
  summoned.foe_target = 0;
  summoned.items[21] = make_item(kSword);
  g_party.first_aid_pool = 0;
  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(summoned.creature_type, -1);
  EXPECT_EQ(g_party.first_aid_pool, 0);
  for (const item_record& item : g_floor_items) EXPECT_NE(item.item_type, kSword);

  char_record& other = put_char(9, kBeast, 12, 10, 11);
  other.level = 0;
  other.health = 30;
  // The foe decides about first aid but not about belongings, so this creature gives nothing to
  // the pool and still drops its sword.
  other.foe_target = 20;  // fighting someone not of the party
  other.items[21] = make_item(kSword);
  damage_char(9, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(g_party.first_aid_pool, 0);
  int swords = 0;
  for (const item_record& item : g_floor_items) swords += item.item_type == kSword;
  // Exactly one sword also proves that the summoned creature left none behind.
  EXPECT_EQ(swords, 1);
}

TEST_F(Damage, ABlowThatFellsAPartyMember) {
  char_record& ch = hero();
  ch.health = 10;
  ch.statuses[43] = 2;
  damage_char(0, 50, kDamagePhysical, 0, 0, 1);
  // Health stops at -1 however hard the blow was; 10 less 50 would be -40.
  EXPECT_EQ(ch.health, -1);
  EXPECT_EQ(ch.creature_type, 0);  // still in the party, unconscious
  // Each fall adds one lasting wound, here from 2 to 3.
  EXPECT_EQ(ch.statuses[43], 3);
  // Counter 17 counts the fall of a member, while counter 0, which counts slain creatures, must
  // not move.
  EXPECT_EQ(stat(17), 1);
  EXPECT_EQ(stat(0), 0);
  EXPECT_EQ(logged_kind("Slot 0 collapses into unconsciousness. To revive this character,"),
            kLogNotice);
  EXPECT_EQ(logged_kind("  return to the gates of a friendly town or cast Return Life."),
            kLogNotice);

  char_record& other = put_char(1, 0, 11, 11);
  other.statuses[43] = 10;  // lasting wounds stop at ten
  damage_char(1, 500, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(other.statuses[43], 10);
  EXPECT_EQ(other.health, -1);
}

TEST_F(Damage, AnUnkillableCharacterKeepsOneHealth) {
  char_record& foe = beast(20);
  foe.unkillable = 1;
  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(foe.health, 1);
  EXPECT_EQ(foe.creature_type, kBeast);
  EXPECT_EQ(stat(0), 0);
  // Even the lethal flag cannot take the last point of an unkillable character.
  damage_char(8, 1, kDamagePhysical, 0, 1, 1);
  EXPECT_EQ(foe.health, 1);
}

TEST_F(Damage, ADyingPoseDelaysTheRemoval) {
  char_record& foe = beast(20);
  foe.graphic.template_num = 31;
  // Pictures in pose 5 give the creature a dying animation. Without them, as in the tests above,
  // the slot is freed at once.
  g_template_defs[31].num_icons[5] = 4;
  foe.action_points = 3000;
  damage_char(8, 100, kDamagePhysical, 0, 0, 1);
  EXPECT_EQ(foe.creature_type, kBeast);
  EXPECT_EQ(foe.anim.type, kAnimDeath);
  // The points are taken away so that a dying creature cannot act while it still occupies its
  // slot.
  EXPECT_EQ(foe.action_points, 0);
  play_death_effect(8);  // already dying: nothing starts again
  EXPECT_EQ(foe.creature_type, kBeast);
  kill_char(8, 0);  // when the dying animation has ended
  EXPECT_EQ(foe.creature_type, -1);
}

TEST_F(Damage, ASilentRemovalLeavesNothingBehind) {
  hero();
  char_record& foe = beast(20);
  foe.foe_target = 0;
  foe.world_id = 43;
  foe.items[21] = make_item(kSword);
  // The second argument asks for a silent removal. Foe, world number and sword are set so that an
  // ordinary death would have left traces.
  kill_char(8, 1);
  EXPECT_EQ(foe.creature_type, -1);
  EXPECT_FALSE(get_creature_killed_flag(43));
  for (const item_record& item : g_floor_items) EXPECT_NE(item.item_type, kSword);
}

// ---- Healing and energy ----

TEST_F(Damage, HealingStopsAtTheMaximum) {
  char_record& ch = put_char(0, 0, 10, 10);
  ch.health = 50;
  // A fresh character has a maximum of 100, so the first 30 points fit and only 20 of the second
  // 30 do.
  heal_char(0, 30, 1);
  EXPECT_EQ(ch.health, 80);
  EXPECT_TRUE(logged("Slot 0 is healed for 30."));
  heal_char(0, 30, 0);
  EXPECT_EQ(ch.health, 100);
  init_message_log();
  heal_char(0, 30, 1);  // already whole: no line
  // A negative amount is ignored; healing cannot be used to harm.
  heal_char(0, -5, 1);
  EXPECT_EQ(ch.health, 100);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Damage, EnergyIsRestoredAndDrained) {
  char_record& ch = put_char(0, 0, 10, 10);
  ch.max_energy = 60;
  ch.energy = 20;
  restore_energy_char(0, 25, 1);
  EXPECT_EQ(ch.energy, 45);
  EXPECT_TRUE(logged("Slot 0 gains 25 energy."));
  // 45 and 25 would make 70, so the gain is cut to the maximum of 60. The final 0 keeps it out of
  // the log, which still holds one line.
  restore_energy_char(0, 25, 0);
  EXPECT_EQ(ch.energy, 60);
  EXPECT_EQ(log_lines().size(), 1u);

  restore_energy_char(0, -100, 0);  // a drain is always shown, and names what was asked
  // 60 less 100 stops at zero.
  EXPECT_EQ(ch.energy, 0);
  EXPECT_TRUE(logged("Slot 0 is drained and loses 100 energy."));
  init_message_log();
  restore_energy_char(0, -10, 1);  // nothing left to drain
  EXPECT_EQ(ch.energy, 0);
  EXPECT_TRUE(log_lines().empty());
}

}  // namespace
