// Statuses: giving them against resistances, opposites, boss rank and the party's cloak and ward;
// reading them; curing; their countdown per turn and the slow one; the harm and healing at the
// start of a turn and on outdoor turns; the death curse; the end of a summoning; losing a turn.
#include "rules/statuses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rules/ability_engine.h"
#include "rules/damage.h"
#include "rules/rules_world.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"

namespace {

constexpr int16_t kBeast = 5;  // the creature type of the test creatures

// Every character in these tests comes from the put_char below, which hides the one in RulesWorld.
// Slot 0 is the party member and slot 8 the hostile creature. A test that changes max_health
// afterwards and then starts a turn has to call hold_max_health again, as the poison and death
// curse tests do.
class Statuses : public qtest::RulesWorld {
 public:
  // RulesWorld's character, whose maximum health the turn start's recalculation keeps.
  static char_record& put_char(int16_t slot, int16_t type, int32_t x, int32_t y,
                               int16_t attitude = 0) {
    // The base class must be named here: an unqualified call would find this same function and
    // recurse without end.
    char_record& ch = RulesWorld::put_char(slot, type, x, y, attitude);
    hold_max_health(ch);
    return ch;
  }
  void SetUp() override {
    RulesWorld::SetUp();
    g_creature_defs[kBeast].sound_when_slain = -1;
    // Type 0 leaves the beast open to mind effects. The cases that set 7 or 11 in the shared
    // definition are the ones that expect immunity.
    g_creature_defs[kBeast].creature_type = 0;
    std::string names = "begintextlibrary;";
    // Names sit three entries apart: n = 2 writes entry 6 as "S2", so status 2 is logged as S2.
    // Fifty names cover statuses 0 to 49.
    for (int n = 0; n < 50; ++n)
      names += " " + std::to_string(3 * n) + " = \"S" + std::to_string(n) + "\";";
    write_data_file("Scripts/textstatus.txt", names);
    init_folders();
    init_message_log();
  }
  // A party member in slot 0 on tile (10, 10) with 100 health.
  static char_record& hero() { return put_char(0, 0, 10, 10); }
  // A hostile creature of level 0 (no hardening against statuses) in slot 8 next to the hero.
  static char_record& beast() {
    char_record& ch = put_char(8, kBeast, 11, 10, 10);
    ch.level = 0;
    return ch;
  }
};

// ---- Giving against resistances and opposites ----

struct GiveCase {
  const char* name;
  int16_t slot;  // 0 the hero, 8 the beast (the hero always stands beside it)
  // Runs after the character is placed and before the status is given. It may also change the
  // creature definition instead of the character.
  std::function<void(char_record&)> setup;
  int16_t status;
  int16_t amount;
  // 1 carries the status past resistances and past a boss's rank, but not past a mindless species:
  // status 38 with force 1 still ends at 0 there.
  int16_t force;
  int16_t expected;           // the status's strength afterwards
  int16_t other_status;       // another status to check (-1 none)
  int16_t other_expected;     // its strength afterwards
  const char* expected_line;  // a line the log must hold ("" none)
};

class GiveStatus : public Statuses, public ::testing::WithParamInterface<GiveCase> {};

TEST_P(GiveStatus, AgainstResistancesAndOpposites) {
  const GiveCase& c = GetParam();
  // The hero is placed for the beast's cases too, because a creature far from the party gets its
  // status without any message and the expected lines would be missing.
  hero();
  char_record& ch = c.slot == 0 ? g_chars[0] : beast();
  c.setup(ch);
  give_char_status(c.slot, c.status, c.amount, 1, c.force);
  // Opposites cancel point for point. Five points of status 1 against 3 of status 0 leave 2 and 0;
  // five points of status 5 against 8 of status 4 leave 0 and 3. A gift to a status already
  // present keeps the larger strength, so 3 given to 6 stays 6.
  EXPECT_EQ(ch.statuses[c.status], c.expected);
  // The value -1 means that no second status is checked; used as an index it would read before the
  // array.
  if (c.other_status >= 0) {
    EXPECT_EQ(ch.statuses[c.other_status], c.other_expected);
  }
  // An empty line skips the check. It does not claim that the log is empty.
  if (c.expected_line[0] != '\0') {
    EXPECT_TRUE(logged(c.expected_line)) << ::testing::PrintToString(log_lines());
  }
}

// The test calls setup without checking it, and calling an empty std::function throws, so cases
// that need no preparation pass this instead.
void no_setup(char_record&) {}

// The test world's status names are S0 .. S49.
INSTANTIATE_TEST_SUITE_P(
    Cases, GiveStatus,
    ::testing::Values(
        GiveCase{"Unresisted", 0, no_setup, 2, 4, 0, 4, -1, 0,
                 "Slot 0 gets status: S2. (4 turns.)"},
        GiveCase{"OneTurn", 0, no_setup, 2, 1, 0, 1, -1, 0, "Slot 0 gets status: S2. (1 turn.)"},
        GiveCase{"NeverLowers", 0, [](char_record& ch) { ch.statuses[2] = 6; }, 2, 3, 0, 6, -1, 0,
                 "Slot 0 gets status: S2. (6 turns.)"},
        GiveCase{"SlowOneLastsLong", 0, no_setup, 11, 5, 0, 5, -1, 0,
                 "Slot 0 gets status: S11. (Lasts a long time.)"},
        GiveCase{"LastingWound", 0, no_setup, 43, 1, 0, 1, -1, 0,
                 "Slot 0 gets status: S43. (Lasts until you rest or return to a city.)"},
        GiveCase{"NoMoreThanTenWounds", 0, [](char_record& ch) { ch.statuses[43] = 10; }, 43, 1, 0,
                 10, -1, 0, ""},
        GiveCase{"PoisonResistedWhole", 0,
                 [](char_record& ch) { ch.resistances[kDamagePoison] = 100; }, 6, 5, 0, 0, -1, 0,
                 "Slot 0 resists S6."},
        GiveCase{"PoisonForcedThroughResistance", 0,
                 [](char_record& ch) { ch.resistances[kDamagePoison] = 100; }, 6, 5, 1, 5, -1, 0,
                 "Slot 0 gets status: S6. (5 turns.)"},
        GiveCase{"SlowResistedByCurse", 0,
                 [](char_record& ch) { ch.resistances[kDamageCurse] = 100; }, 3, 4, 0, 0, -1, 0,
                 "Slot 0 resists S3."},
        GiveCase{"MindlessSpeciesImmune", 8,
                 [](char_record&) { g_creature_defs[kBeast].creature_type = 7; }, 35, 4, 0, 0, -1,
                 0, "Slot 8 immune to S35."},
        GiveCase{"MindlessEvenWhenForced", 8,
                 [](char_record&) { g_creature_defs[kBeast].creature_type = 11; }, 38, 4, 1, 0, -1,
                 0, "Slot 8 immune to S38."},
        GiveCase{"MindForced", 8, no_setup, 35, 4, 1, 4, -1, 0,
                 "Slot 8 gets status: S35. (4 turns.)"},
        GiveCase{"OppositeUsedUpFirst", 0, [](char_record& ch) { ch.statuses[0] = 3; }, 1, 5, 1, 2,
                 0, 0, "Slot 0 gets status: S1. (2 turns.)"},
        GiveCase{"OppositeOutlasts", 0, [](char_record& ch) { ch.statuses[4] = 8; }, 5, 5, 0, 0, 4,
                 3, ""},
        GiveCase{"FireCancelsFrost", 0, [](char_record& ch) { ch.statuses[41] = 2; }, 40, 3, 0, 1,
                 41, 0, "Slot 0 gets status: S40. (1 turn.)"},
        GiveCase{"BossTurnsCharmIntoIllness", 8, [](char_record& ch) { ch.rank = 2; }, 35, 4, 0, 0,
                 8, 4,
                 "A powerful foe resists a mind control effect, but the effort makes it ill."},
        GiveCase{"BossTurnsSlowIntoConfusion", 8, [](char_record& ch) { ch.rank = 2; }, 3, 4, 0, 0,
                 1, 4, ""},
        GiveCase{"ForcedPastTheBoss", 8, [](char_record& ch) { ch.rank = 2; }, 35, 4, 1, 4, 8, 0,
                 ""},
        GiveCase{"WeakeningCharmOfABoss", 8,
                 [](char_record& ch) {
                   // A negative amount weakens the status, and the boss rule stays out of it: 5 -
                   // 3 leaves 2 in status 35, while status 8 keeps its 5 and gains nothing.
                   ch.rank = 2;
                   ch.statuses[35] = 5;
                   ch.statuses[8] = 5;
                 },
                 35, -3, 0, 2, 8, 5, ""},
        GiveCase{"Weakened", 0, [](char_record& ch) { ch.statuses[6] = 5; }, 6, -3, 0, 2, -1, 0,
                 ""},
        GiveCase{"WeakenedNotBelowZero", 0, [](char_record& ch) { ch.statuses[6] = 5; }, 6, -10, 0,
                 0, -1, 0, ""},
        GiveCase{"NothingToTheFallen", 0, [](char_record& ch) { ch.health = 0; }, 2, 4, 0, 0, -1, 0,
                 ""}),
    [](const ::testing::TestParamInfo<GiveCase>& info) { return std::string(info.param.name); });

TEST_F(Statuses, ResistanceRollsEachPoint) {
  // Half the poison's points get through a 50 % resistance, one roll each.
  char_record& ch = hero();
  ch.resistances[kDamagePoison] = 50;
  int total = 0;
  for (int i = 0; i < 40; ++i) {
    // A gift never lowers a strength, so without this reset each pass would read the highest
    // result so far instead of its own roll.
    ch.statuses[6] = 0;
    give_char_status(0, 6, 20, 0, 0);
    EXPECT_LE(ch.statuses[6], 20);
    total += ch.statuses[6];
  }
  // Forty gifts of 20 points make 800 rolls at 50 %, about 400 successes with a standard deviation
  // near 14. A margin of 120 is more than eight deviations, so chance alone practically never
  // fails the test.
  EXPECT_GT(total, 40 * 10 - 120);
  EXPECT_LT(total, 40 * 10 + 120);
}

TEST_F(Statuses, OutOfRangeStatusIsOnlyLogged) {
  char_record& ch = hero();
  // Valid statuses run from 0 to 49, so -1 and 50 are the nearest wrong numbers on either side.
  for (int16_t bad : {int16_t{-1}, int16_t{50}, int16_t{1000}}) {
    // Cleared for each number, so that every one has to produce the error line itself.
    init_message_log();
    give_char_status(0, bad, 5, 1, 0);
    EXPECT_TRUE(logged("Error: Status type out of range.")) << bad;
    EXPECT_EQ(get_char_status(0, bad), 0);
  }
  // Checks that no rejected number was written to some other status of the character.
  for (int16_t s : ch.statuses) EXPECT_EQ(s, 0);
}

TEST_F(Statuses, FarCreatureGetsItWithoutMessages) {
  hero();
  // With 256 units to a tile, 2304 units are nine tiles. Twenty tiles in both directions are well
  // beyond that.
  char_record& far = put_char(9, kBeast, 30, 30, 10);  // more than 2304 units from the hero
  far.level = 0;
  give_char_status(9, 2, 4, 1, 0);
  EXPECT_EQ(far.statuses[2], 4);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Statuses, PartyWideStatusesAreTheCloakAndWard) {
  hero();
  char_record& ch = beast();
  give_char_status(8, 10, 2, 1, 0);  // given to a creature, still the party's cloak
  // The party holds a single cloak as a kind and a strength. Reading a cloak status gives the
  // strength only when its number equals the kind held, which is why 10 reads 2 and 15 reads 0
  // below.
  EXPECT_EQ(g_party.cloak_kind, 10);
  EXPECT_EQ(g_party.cloak_strength, 2);
  EXPECT_EQ(ch.statuses[10], 0);
  EXPECT_EQ(get_char_status(0, 10), 2);
  EXPECT_EQ(get_char_status(0, 15), 0);  // another cloak kind reads 0
  give_char_status(0, 14, 3, 1, 0);
  EXPECT_EQ(get_char_status(0, 14), 3);
  EXPECT_EQ(get_char_status(0, 10), 2);  // the ward leaves the cloak alone
  // A creature reads its own strength of the same number.
  ch.statuses[14] = 1;
  // The party's ward still stands at 3, so a result of 1 can only come from the creature's own
  // entry.
  EXPECT_EQ(get_char_status(8, 14), 1);
}

TEST_F(Statuses, ReadOnlyForPresentCharacters) {
  char_record& ch = hero();
  ch.statuses[6] = 4;
  EXPECT_EQ(get_char_status(0, 6), 4);
  // The entry still holds 4. It is only the reading that gives 0 for a fallen character, so code
  // that reads statuses directly sees a different value.
  ch.health = -1;
  EXPECT_EQ(get_char_status(0, 6), 0);
  char_record& other_level = put_char(9, kBeast, 12, 10, 10);
  other_level.statuses[6] = 4;
  other_level.pos.level = 1;
  EXPECT_EQ(get_char_status(9, 6), 0);
  // A slot of -1 reads as strength 0, so asking about no character is allowed.
  EXPECT_EQ(get_char_status(-1, 6), 0);
  EXPECT_EQ(get_char_status(130, 6), 0);
}

TEST_F(Statuses, DeathCurseAndEnlightenment) {
  char_record& ch = hero();
  give_char_status(0, 26, 3, 1, 0);
  EXPECT_EQ(logged_kind("Slot 0 has a death curse. If nothing is done soon, it is the end."),
            kLogDebug);
  // The curse has to be in place first: status 25 removes status 26 when it is given, and the
  // second line reports that removal.
  give_char_status(0, 25, 2, 1, 0);
  EXPECT_TRUE(logged("Slot 0 is enlightened. Thoughts are so much clearer now."));
  EXPECT_TRUE(logged("  The horrible death curse you are under is broken!"));
  EXPECT_EQ(ch.statuses[26], 0);
}

TEST_F(Statuses, CharmClearsTargets) {
  hero();
  char_record& ch = beast();
  // Both targets start at other values, so the -1 below shows that giving status 36 cleared them.
  ch.foe_target = 0;
  ch.friend_target = 9;
  give_char_status(8, 36, 3, 1, 1);
  EXPECT_EQ(ch.foe_target, -1);
  EXPECT_EQ(ch.friend_target, -1);
}

TEST_F(Statuses, StunInCombatCostsTheTurnAtOnce) {
  g_game_mode = kModeCombat;
  hero();
  char_record& ch = beast();
  ch.action_points = 4000;
  give_char_status(8, 38, 3, 1, 1);
  // A stun during combat takes the turn at once and pushes the action points to -10000, not to the
  // 0 that a turn lost at its start leaves. One point of the stun pays for it, so 3 becomes 2.
  EXPECT_EQ(ch.action_points, -10000);
  EXPECT_EQ(ch.statuses[38], 2);
  // Without action points left nothing more is lost.
  give_char_status(8, 38, 3, 1, 1);
  // The action points are already negative, so no turn is taken and no point is paid. The new 3
  // simply replaces the weaker 2.
  EXPECT_EQ(ch.statuses[38], 3);
}

// ---- Curing ----

TEST_F(Statuses, CureLowersOneStatusPerPointInOrder) {
  char_record& ch = hero();
  ch.statuses[1] = 5;   // third in line
  ch.statuses[6] = 12;  // first
  ch.statuses[5] = 3;   // second
  ch.statuses[35] = 4;  // mental, untouched
  // Two points of cure serve two statuses. The first takes 8 from status 6, 12 to 4; the second
  // takes status 5 from 3 to 0. Nothing is left for status 1, and status 35 belongs to the other
  // kind of cure.
  cure_char(0, 2, 1, kCureHostile);
  EXPECT_EQ(ch.statuses[6], 4);
  EXPECT_EQ(ch.statuses[5], 0);
  EXPECT_EQ(ch.statuses[1], 5);
  EXPECT_EQ(ch.statuses[35], 4);
  EXPECT_TRUE(logged("Slot 0 is cured."));

  // Five points are more than status 35 needs. The spare ones do not pass over to the hostile
  // statuses, so status 1 keeps its 5.
  cure_char(0, 5, 0, kCureMental);
  EXPECT_EQ(ch.statuses[35], 0);
  EXPECT_EQ(ch.statuses[1], 5);
}

// Giving status 35 to a boss turns it into status 8. Curing status 35 must not set off that
// exchange, so both have to end at 0.
TEST_F(Statuses, CureOfABossLowersWhatItHas) {
  hero();
  char_record& ch = beast();
  ch.rank = 2;
  ch.statuses[35] = 6;
  cure_char(8, 1, 0, kCureMental);
  EXPECT_EQ(ch.statuses[35], 0);
  EXPECT_EQ(ch.statuses[8], 0);
}

// ---- Per-turn damage ----

struct HarmCase {
  const char* name;
  int16_t max_health;
  int16_t pct;
  // Sets both bounds of the harm. A roll of up to a fifth of the base is added to it for the
  // floor, and twice such a sum is the ceiling: 15 gives 16 to 18 at least, 60 gives 122 to 144 at
  // most.
  int16_t base;
  int16_t low;
  int16_t high;
};

class StatusDamageAmount : public Statuses, public ::testing::WithParamInterface<HarmCase> {};

TEST_P(StatusDamageAmount, WithinTheBounds) {
  const HarmCase& c = GetParam();
  char_record& ch = hero();
  // Set without hold_max_health, since no turn starts here and nothing recalculates the maximum.
  ch.max_health = c.max_health;
  for (int i = 0; i < 50; ++i) {
    // The amount holds random rolls, so repeated draws are checked against the limits and not
    // against one value.
    const int16_t amount = status_damage_amount(0, c.pct, c.base);
    EXPECT_GE(amount, c.low);
    EXPECT_LE(amount, c.high);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusDamageAmount,
    ::testing::Values(
        // 2 % of 100 is below base 15 plus 1..3.
        HarmCase{"FloorFromBase", 100, 2, 15, 16, 18},
        // 35 % of 1000 is far above twice (60 + 1..12).
        HarmCase{"CeilingFromBase", 1000, 35, 60, 122, 144},
        // 20 % of 200 lies between 31..36 and 62..72, give or take the point rolls.
        HarmCase{"ShareOfHealth", 200, 20, 30, 31, 72},
        // A base below 5 rolls nothing extra.
        HarmCase{"SmallBase", 10, 10, 4, 4, 8}),
    [](const ::testing::TestParamInfo<HarmCase>& info) { return std::string(info.param.name); });

// ---- Countdown ----

struct DecayCase {
  const char* name;
  int16_t mode;
  // Matters to the slow statuses in town, which lose a point when the count is a multiple of 50:
  // at 150 status 11 drops from 3 to 2, at 7 it stays.
  int16_t step_count;
  int16_t status;
  int16_t before;
  // A strength below zero climbs towards zero outdoors, -3 to -2, but stays as it is in town.
  // Status 43 does not change in either mode.
  int16_t after;
};

class StatusDecay : public Statuses, public ::testing::WithParamInterface<DecayCase> {};

TEST_P(StatusDecay, AtTheStartOfATurn) {
  const DecayCase& c = GetParam();
  g_game_mode = c.mode;
  g_party.step_count = c.step_count;
  char_record& ch = hero();
  ch.statuses[c.status] = c.before;
  // Outdoor cases call the countdown directly; town and combat cases reach it through the start of
  // a turn.
  if (c.mode == kModeOutdoors)
    tick_statuses(0);
  else
    start_char_turn_effects(0);
  EXPECT_EQ(ch.statuses[c.status], c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusDecay,
    ::testing::Values(DecayCase{"EachTurnInTown", kModeTown, 7, 2, 3, 2},
                      DecayCase{"EachTurnInCombat", kModeCombat, 7, 17, 1, 0},
                      DecayCase{"SlowOneWaitsInTown", kModeTown, 7, 11, 3, 3},
                      DecayCase{"SlowOneOnTheFiftiethStep", kModeTown, 150, 11, 3, 2},
                      DecayCase{"SlowOneWaitsInCombat", kModeCombat, 49, 12, 3, 3},
                      DecayCase{"SlowOneEachOutdoorTurn", kModeOutdoors, 7, 11, 3, 2},
                      DecayCase{"EachOutdoorTurn", kModeOutdoors, 7, 2, 3, 2},
                      DecayCase{"WoundsStay", kModeTown, 150, 43, 3, 3},
                      DecayCase{"WoundsStayOutdoors", kModeOutdoors, 150, 43, 3, 3},
                      DecayCase{"NegativeStaysInTown", kModeTown, 7, 2, -3, -3},
                      DecayCase{"NegativeRisesOutdoors", kModeOutdoors, 7, 2, -3, -2}),
    [](const ::testing::TestParamInfo<DecayCase>& info) { return std::string(info.param.name); });

TEST_F(Statuses, AbsentCharacterStillCountsDown) {
  hero();
  char_record& ch = put_char(9, kBeast, 12, 10, 10);
  ch.pos.level = 1;  // not on the party's level
  ch.statuses[2] = 3;
  ch.statuses[11] = 3;  // slow ones too
  ch.statuses[6] = 3;   // and no poison damage
  start_char_turn_effects(9);
  EXPECT_EQ(ch.statuses[2], 2);
  EXPECT_EQ(ch.statuses[11], 2);
  EXPECT_EQ(ch.statuses[6], 2);
  // The poison lost a point like the other statuses but did no harm, because harm needs a
  // character who is present.
  EXPECT_EQ(ch.health, 100);
}

TEST_F(Statuses, FatigueWearsOffWithTraining) {
  char_record& ch = hero();
  ch.stats_acquired[11] = 21;  // above 100 %: one extra point every turn
  ch.statuses[27] = 5;
  start_char_turn_effects(0);
  // One point goes in the ordinary countdown and one through the training, so 5 becomes 3 in a
  // single turn.
  EXPECT_EQ(ch.statuses[27], 3);
}

// ---- Start of a turn: harm, healing, death curse, summons ----

TEST_F(Statuses, PoisonHurtsAtTheStartOfATurn) {
  char_record& ch = hero();
  ch.health = ch.max_health = 50;
  // The maximum was changed after put_char held it at its old value, so it is held again before
  // the turn start recalculates it.
  hold_max_health(ch);
  ch.statuses[6] = 2;
  start_char_turn_effects(0);
  // 10 % of 50 is below the floor of 15 + 1..3.
  EXPECT_GE(ch.health, 50 - 18);
  EXPECT_LE(ch.health, 50 - 16);
  // The harm is rolled, so the expected number is taken from the health actually lost. The log and
  // the character must agree.
  EXPECT_TRUE(logged("Slot 0 takes " + std::to_string(50 - ch.health) +
                     " points of poison damage. (0 resisted.)"));
  EXPECT_EQ(ch.statuses[6], 1);
}

TEST_F(Statuses, NoHarmAboardABoat) {
  char_record& ch = hero();
  ch.statuses[6] = 2;
  ch.statuses[40] = 2;
  // Being aboard stops the harm of both statuses, but not their countdown: the poison still falls
  // from 2 to 1.
  g_party.boat_in_use = 3;
  start_char_turn_effects(0);
  EXPECT_EQ(ch.health, 100);
  EXPECT_EQ(ch.statuses[6], 1);
}

TEST_F(Statuses, RegenerationStatusHeals) {
  char_record& ch = hero();
  ch.health = 40;
  ch.statuses[21] = 2;
  start_char_turn_effects(0);
  // max(100 / 15, 10) + 3d8, silently.
  EXPECT_GE(ch.health, 40 + 13);
  // 100 / 15 is 6, so the minimum of 10 applies. Three eight-sided dice add 3 to 24, which gives
  // 13 to 34.
  EXPECT_LE(ch.health, 40 + 34);
  EXPECT_TRUE(log_lines().empty());
}

struct RegenCase {
  const char* name;
  // Ability 21 stops the regeneration. Ability 22 triples it up to a limit of 20.
  int16_t special;
  int16_t regen_rate;
  int16_t level;
  int16_t gained;
};

class CreatureRegeneration : public Statuses, public ::testing::WithParamInterface<RegenCase> {};

TEST_P(CreatureRegeneration, EachTurn) {
  const RegenCase& c = GetParam();
  g_creature_defs[kBeast].regen_rate = c.regen_rate;
  char_record& ch = beast();
  ch.level = c.level;
  ch.special_abil = c.special;
  // Half health leaves room for the largest gain of 20, so the maximum cannot cut a result short.
  ch.health = 50;
  start_char_turn_effects(8);
  // With rate 10 and level 8 the sum is 8 / 4 + 10 + 1 = 13; tripled it is 39, cut to 20. With
  // rate -20 the sum is -17, raised to 1.
  EXPECT_EQ(ch.health, 50 + c.gained);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreatureRegeneration,
    ::testing::Values(RegenCase{"LevelAndRate", 0, 2, 8, 5},    // 8 / 4 + 2 + 1
                      RegenCase{"AtLeastOne", 0, -20, 8, 1},    // bounded below by 1
                      RegenCase{"NoneWithAbility21", 21, 2, 8, 0},
                      RegenCase{"TripledWithAbility22", 22, 2, 8, 15},
                      RegenCase{"TripledAtMost20", 22, 10, 8, 20}),
    [](const ::testing::TestParamInfo<RegenCase>& info) { return std::string(info.param.name); });

TEST_F(Statuses, PartyDoesNotRegenerateInTown) {
  char_record& ch = hero();
  ch.health = 50;
  // The same character does gain health on an outdoor turn, a tenth of the maximum, as the outdoor
  // test below shows.
  start_char_turn_effects(0);
  EXPECT_EQ(ch.health, 50);
}

TEST_F(Statuses, DeathCurseCountsDownToDeath) {
  char_record& ch = hero();
  // Far more than the final blow of 4000 to 4500, so the character survives it and the loss can be
  // measured.
  ch.health = ch.max_health = 20000;
  hold_max_health(ch);
  ch.statuses[26] = 5;
  // Four turns bring the curse from 5 to 1, with a warning each turn and no harm yet. The fifth
  // turn, below, uses up the last point and strikes.
  for (int turn = 0; turn < 4; ++turn) start_char_turn_effects(0);
  EXPECT_EQ(ch.statuses[26], 1);
  EXPECT_EQ(ch.health, 20000);
  int weakened = 0, almost = 0;
  for (const std::string& line : log_lines()) {
    weakened += line == "Slot 0 is very slightly weakened by the death curse.";
    almost += line == "Slot 0 is almost dead from the death curse.";
  }
  EXPECT_EQ(weakened, 1);
  EXPECT_EQ(almost, 3);
  start_char_turn_effects(0);
  EXPECT_EQ(logged_kind("Slot 0 falls victim to the death curse."), kLogDebug);
  EXPECT_GE(20000 - ch.health, 4000);
  EXPECT_LE(20000 - ch.health, 4500);
}

TEST_F(Statuses, SummonedCreatureDisappears) {
  hero();
  char_record& ch = beast();
  // The summoning ends at 100, not at 0. A timer of 101 drops to 100 and the creature stays; the
  // next turn finds 100 and removes it.
  ch.summon_timer = 101;
  start_char_turn_effects(8);
  EXPECT_EQ(ch.summon_timer, 100);
  EXPECT_EQ(ch.creature_type, kBeast);
  start_char_turn_effects(8);
  EXPECT_TRUE(logged("A summoned Slot 8 disappears."));
  EXPECT_EQ(ch.creature_type, -1);
}

TEST_F(Statuses, SummonedCreatureFarAwayVanishesQuietly) {
  hero();
  char_record& ch = put_char(9, kBeast, 40, 40, 2);
  ch.summon_timer = 100;
  start_char_turn_effects(9);
  EXPECT_EQ(ch.creature_type, -1);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Statuses, DarkSightEndsOutdoors) {
  char_record& ch = hero();
  // Far from running out, so a 0 after one turn shows that the status is removed and not counted
  // down to 4.
  ch.statuses[23] = 5;
  g_game_mode = kModeOutdoors;
  start_char_turn_effects(0);
  EXPECT_EQ(ch.statuses[23], 0);
}

// ---- Start of a combat turn ----

struct CombatTurnCase {
  const char* name;
  std::function<void(char_record&)> setup;
  int16_t action_points;  // afterwards, from 8000
};

class CombatTurnStart : public Statuses, public ::testing::WithParamInterface<CombatTurnCase> {};

TEST_P(CombatTurnStart, ActionPoints) {
  const CombatTurnCase& c = GetParam();
  g_game_mode = kModeCombat;
  char_record& ch = hero();
  ch.action_points = 8000;
  // Runs after the action points are set, so each case changes a character with 8000. Status 24
  // adds 5000, which gives the 13000 of the second case.
  c.setup(ch);
  start_char_turn_effects(0);
  EXPECT_EQ(ch.action_points, c.action_points);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombatTurnStart,
    ::testing::Values(
        CombatTurnCase{"Untouched", [](char_record&) {}, 8000},
        CombatTurnCase{"Quickened", [](char_record& ch) { ch.statuses[24] = 2; }, 13000},
        CombatTurnCase{"AlreadyActed", [](char_record& ch) { ch.acted_mark = 1; }, 0},
        CombatTurnCase{"Dazed", [](char_record& ch) { ch.statuses[37] = 2; }, 0},
        CombatTurnCase{"Stunned", [](char_record& ch) { ch.statuses[38] = 2; }, 0},
        CombatTurnCase{"QuickenedButStunned",
                       [](char_record& ch) {
                         // The lost turn wins over the extra points: the result is 0, not the 5000
                         // that status 24 would add.
                         ch.statuses[24] = 2;
                         ch.statuses[38] = 2;
                       },
                       0}),
    [](const ::testing::TestParamInfo<CombatTurnCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(Statuses, SlowLosesEveryOtherTurnAtMost) {
  g_game_mode = kModeCombat;
  char_record& ch = hero();
  // Strong enough to last through all forty turns, so a turn that is kept is due to chance or to
  // the loss before it, not to a status that ran out.
  ch.statuses[3] = 100;
  int lost = 0;
  bool lost_twice_running = false;
  bool lost_last = false;
  for (int turn = 0; turn < 40; ++turn) {
    // Refilled each time, because a lost turn leaves 0 and the next one would look lost as well.
    ch.action_points = 8000;
    start_char_turn_effects(0);
    const bool lost_now = ch.action_points == 0;
    lost += lost_now;
    lost_twice_running = lost_twice_running || (lost_now && lost_last);
    lost_last = lost_now;
  }
  // Losing a turn is a matter of chance, and with no two losses in a row at most 20 of 40 are
  // possible. More than 5 shows that the status works at all.
  EXPECT_GT(lost, 5);
  EXPECT_FALSE(lost_twice_running);
  EXPECT_TRUE(logged("Slot 0 feels incredibly sluggish."));
  // Without the status the latch is let go.
  ch.statuses[3] = 0;
  ch.stun_latch = 1;
  start_char_turn_effects(0);
  EXPECT_EQ(ch.stun_latch, 0);
}

// ---- Outdoor turns ----

TEST_F(Statuses, OutdoorTurnHealsAndPoisons) {
  g_game_mode = kModeOutdoors;
  char_record& ch = hero();
  ch.health = 50;
  tick_statuses(0);
  EXPECT_EQ(ch.health, 60);  // a tenth of the maximum
  // One tick both heals and poisons: health goes from 60 to 70 by the tenth, and the poison is
  // then counted from 70.
  ch.statuses[6] = 3;
  tick_statuses(0);
  // +10, then poison of max(10 % of 100, 8 + 1) .. 2 x (8 + 1).
  EXPECT_GE(ch.health, 70 - 18);
  EXPECT_LE(ch.health, 70 - 9);
  EXPECT_EQ(ch.statuses[6], 2);
}

// ---- Losing a turn ----

TEST_F(Statuses, LoseTurnInCombat) {
  g_game_mode = kModeCombat;
  char_record& ch = hero();
  ch.action_points = 9000;
  ch.action_state = 11;
  // The ability in use is global state, not part of the character. When its user loses the turn it
  // has to be dropped too, or it would stay pending for someone who can no longer act.
  g_abil_in_use = 1;
  g_abil_user = 0;
  lose_turn(0);
  EXPECT_EQ(ch.action_points, 0);
  EXPECT_EQ(ch.action_state, 0);
  EXPECT_EQ(ch.anim.type, 0);
  EXPECT_EQ(g_abil_in_use, 0);
  EXPECT_EQ(g_abil_user, -1);
}

TEST_F(Statuses, LoseTurnOnlyInCombat) {
  char_record& ch = hero();
  ch.action_points = 9000;
  // Outside combat the call changes nothing, so callers need not check the mode first.
  lose_turn(0);
  EXPECT_EQ(ch.action_points, 9000);
}

}  // namespace
