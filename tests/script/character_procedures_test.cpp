// The character procedures run from small scripts on a blank town: their effect on one character
// or a whole group, on the calling creature, the summons and the raising of the dead, and their
// refusals in the log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "shell/camera.h"
#include "support/scenario_builder.h"
#include "world/blockage.h"
#include "world/char_queries.h"
#include "world/definition_records.h"
#include "world/utilities.h"
#include "world/visual_records.h"

namespace {

// The summon_char(3, 5) script writes this index as a literal and then compares the new creature's
// type with the constant, so the two must change together.
constexpr int16_t kBeast = 3;

// Runs short scripts against one small cast and then reads the global tables and the log. SetUp
// places three creatures hostile to the party, 510, 511 and 512, in slots kCreature, 11 and 12,
// and one party member, 600, in slot 0. Scripts name characters by id, by -1 for the owner (510)
// or by 30000 plus a group number, while the checks use slot numbers. Each test relies on these
// exact ids, tiles, attitudes and group entries, so a change to the cast reaches all of them.
class CharacterProcs : public qtest::ProcedureWorld {
 protected:
  void SetUp() override {
    qtest::ProcedureWorld::SetUp();
    qtest::use_blank_town();
    init_trig_tables();
    g_party.difficulty = 1;
    g_cutscene_mode = 0;
    g_blockage_dirty = 0;
    // bubbles_of scans this whole global table by kind and owner, so an entry left filled would be
    // counted as a result of the script under test.
    for (effect_record& e : g_effects) e.kind = -1;
    g_creature_defs[kBeast].width = 128;
    g_creature_defs[kBeast].height = 128;
    // The summon test expects a new beast to carry this script name, which reaches it from the
    // definition and not from the script that summons it.
    std::strcpy(g_creature_defs[kBeast].default_script, "beastai");
    // An entry of -1 is an empty place in a group. The erase test expects the same value where a
    // removed member stood.
    for (auto& group : g_party.groups)
      for (int16_t& id : group) id = -1;
    // The ids run on without a gap so that 510 to 512 is a complete range, while 510 to 513 has
    // one id missing. Attitude 10 is the hostile value and 0 the party's.
    put(kCreature, 510, 20, 20, 10);
    put(11, 511, 22, 20, 10);
    put(12, 512, 24, 20, 10);
    put(0, 600, 10, 10, 0);
    std::strcpy(g_chars[0].name, "Ann");
    // The three entries stand apart, with empty places between them and an unknown id in the
    // middle, so reaching 511 in place 9 means passing over both kinds of gap.
    g_party.groups[7][2] = 512;
    g_party.groups[7][5] = 999;  // names nobody
    g_party.groups[7][9] = 511;
  }

  // A present character of the beast type (a party member in slots 0..7) on tile (x, y).
  static char_record& put(int16_t slot, int16_t id, int32_t x, int32_t y, int16_t attitude) {
    char_record& ch = g_chars[slot];
    // The reset has to come before the assignments, or it would wipe them; it also clears what the
    // slot held before.
    reset_char_record(ch);
    // Type 0 is a real type for party slots. An empty slot is marked by -1, which is what the
    // tests for killing, erasing and raising look for.
    ch.creature_type = slot < kPartySlots ? int16_t{0} : kBeast;
    ch.world_id = id;
    // A tile is 256 units wide and the character stands 64 units into it: tile 20 gives 20 * 256 +
    // 64 = 5184, which divides back to tile 20.
    init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 40, 60);
    ch.pos.level = 0;
    ch.health = ch.max_health = 100;
    ch.attitude = attitude;
    return ch;
  }
  static char_record& creature() { return g_chars[kCreature]; }
  // Takes a slot number, not an id, because effects store their owner by slot. With several
  // matches the text is that of the last one; with none it is left as the caller passed it.
  static int bubbles_of(int16_t who, std::string* text = nullptr) {
    int n = 0;
    for (const effect_record& e : g_effects)
      if (e.kind == 1000 && e.owner == who) {
        ++n;
        if (text) *text = e.text;
      }
    return n;
  }
};

// ---- Words set by one procedure each ----

struct field_case {
  const char* name;
  const char* statement;
  // A lambda without captures converts to this pointer only if it returns exactly int16_t, so a
  // row reading a field of another type needs a cast or a stated return type.
  int16_t (*read)(const char_record&);
  int16_t expected;
};

class StoredFields : public CharacterProcs, public ::testing::WithParamInterface<field_case> {};

// The owner 510 serves as the control: it must not show the expected value. A row whose value
// equals what a fresh record already holds would therefore fail, so each row needs a value unlike
// the default.
TEST_P(StoredFields, ReachTheNamedCharacterOnly) {
  const field_case& c = GetParam();
  EXPECT_EQ(run(c.statement), 1);
  EXPECT_EQ(c.read(g_chars[11]), c.expected);
  EXPECT_NE(c.read(creature()), c.expected);
  EXPECT_TRUE(log_lines().empty());
}

// Each statement must name 511, as the test reads slot 11. The rows for resistance 9, status 49
// and ability slot 19 use the last valid index; 10, 50 and 20 are turned down in the tests below.
const field_case kFields[] = {
    {"Facing", "set_facing(511, 6);", [](const char_record& c) { return c.facing; }, 6},
    {"NewAbility", "set_new_abil(511, 7);", [](const char_record& c) { return c.special_abil; }, 7},
    {"Message", "give_char_message(511, 9);", [](const char_record& c) { return c.message; }, 9},
    {"Courage", "set_courage(511, 5);", [](const char_record& c) { return c.courage; }, 5},
    {"Strategy", "set_strategy(511, 3);", [](const char_record& c) { return c.strategy; }, 3},
    {"Aggression", "set_aggression(511, 4);", [](const char_record& c) { return c.aggression; }, 4},
    {"SummonLevel", "set_summon_level(511, 140);",
     [](const char_record& c) { return c.summon_timer; }, 140},
    {"Unkillable", "set_char_unkillable(511, 1);",
     [](const char_record& c) { return c.unkillable; }, 1},
    {"WalkSpeed", "set_walk_speed(511, 12);", [](const char_record& c) { return c.walk_speed; },
     12},
    {"ActAtDistance", "set_act_at_dist(511, 1);",
     [](const char_record& c) { return c.act_at_distance; }, 1},
    {"CombatActivity", "set_combat_activity(511, 1);",
     [](const char_record& c) { return c.combat_inactive; }, 1},
    {"ScalingIsTheFatigueMarker", "set_scaling(511, 150);",
     [](const char_record& c) { return c.fatigue_marker; }, 150},
    {"ForcedAbility", "set_forced_abil(511, 33);",
     [](const char_record& c) { return c.forced_abil; }, 33},
    {"AppearanceAdjustment", "set_coloradj(511, 2);",
     [](const char_record& c) { return c.graphic.appearadj; }, 2},
    {"LastResistance", "set_resistance(511, 9, 40);",
     [](const char_record& c) { return c.resistances[9]; }, 40},
    {"LastStatusForced", "force_char_status(511, 49, 7);",
     [](const char_record& c) { return c.statuses[49]; }, 7},
    {"AbilitySlot19", "add_ability(511, 19, 44, 3);",
     [](const char_record& c) { return c.abil_slots[19].num; }, 44},
};

// The row name becomes part of the test name, so it must be unique in the table and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, StoredFields, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- References ----

TEST_F(CharacterProcs, AGroupActsOnEachPresentMemberAndTheOwnerByMinusOne) {
  // 30007 means group 7, which holds 512, the unknown 999 and 511. The owner 510 is not in that
  // group, so only the -1 call may touch it.
  run("set_courage(30007, 5); set_strategy(-1, 2);");
  EXPECT_EQ(g_chars[11].courage, 5);
  EXPECT_EQ(g_chars[12].courage, 5);
  EXPECT_NE(creature().courage, 5);
  EXPECT_EQ(creature().strategy, 2);
  // A group beyond the 60, or an id naming nobody, does nothing and is no error.
  EXPECT_EQ(run("set_courage(30060, 9); set_courage(400, 9);"), 1);
  // Looking through the whole table shows that neither reference fell through to some other
  // character, which a look at one slot could not.
  for (const char_record& ch : g_chars) EXPECT_NE(ch.courage, 9);
  EXPECT_TRUE(log_lines().empty());
  EXPECT_EQ(script_.error, 0);
}

// ---- Refusals ----

struct refusal_case {
  const char* name;
  // Passed to run() as the kind of the calling script. Some rows are refused only because of this
  // kind, whatever their arguments are.
  int16_t kind;
  const char* statement;
};

class CharacterRefusals : public CharacterProcs,
                          public ::testing::WithParamInterface<refusal_case> {};

// Each is logged with its line, flags the script and ends the state, with nothing changed.
TEST_P(CharacterRefusals, AreProcedureCallErrors) {
  const refusal_case& c = GetParam();
  // The copy is taken before the run and compared byte for byte, so a change in any field of the
  // creature shows, not just in the one the statement names.
  const char_record before = creature();
  EXPECT_EQ(run(c.statement, c.kind), 0);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"t.txt Error: Procedure call error in line 2."});
  EXPECT_EQ(script_.error, 1);
  EXPECT_EQ(std::memcmp(&before, &creature(), sizeof before), 0);
}

// The first rows step just outside a range on either side, such as 100 and -1 for a statistic. The
// later ones are refused for the kind of script: deduct_ap works for the creature in
// ActionPointsOnlyInCombat but not from an object.
const refusal_case kRefusals[] = {
    {"StatisticAbove99", kScriptTown, "alter_stat(510, 100, 1);"},
    {"StatisticBelow0", kScriptTown, "alter_stat(510, -1, 1);"},
    {"ResistanceBeyondTheRecord", kScriptTown, "set_resistance(510, 10, 50);"},
    {"ResistanceBelow0", kScriptTown, "set_resistance(510, -1, 50);"},
    {"StatusBeyondTheRecord", kScriptTown, "force_char_status(510, 50, 3);"},
    {"NamedStringForNobody", kScriptTown, "print_named_str(404, \"hi\");"},
    {"TurretHealOutsideCreatures", kScriptObject, "turret_heal();"},
    {"AttackFromATownScript", kScriptTown, "do_attack();"},
    {"ApFromAnObject", kScriptObject, "deduct_ap(2);"},
    {"SummonFromDialogue", kScriptDialogue, "summon_char(3, 5);"},
};

INSTANTIATE_TEST_SUITE_P(Table, CharacterRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the refusals above, a bad slot here does not end the state: run() still gives 1, no error
// is flagged, and the second call is reached and logs its own line.
TEST_F(CharacterProcs, AbilitySlotOutOfRangeIsLoggedAndTheStateGoesOn) {
  EXPECT_EQ(run("add_ability(510, 20, 44, 3); add_ability(510, -1, 44, 3);"), 1);
  EXPECT_EQ(log_lines(),
            (std::vector<std::string>{"Abil slot out of range.", "Abil slot out of range."}));
  // The number 44 is searched for in each slot, which rules out that 20 or -1 was pulled to the
  // nearest valid index and stored there.
  for (const creature_abil_slot& s : creature().abil_slots) EXPECT_NE(s.num, 44);
  EXPECT_EQ(script_.error, 0);
}

// ---- Health, energy, statuses ----

TEST_F(CharacterProcs, AttackBonusIsAddedNotSet) {
  // Two calls are needed to tell adding from setting: 2 + 2 gives 4, where a plain assignment
  // would leave 2.
  run("set_attack_bonus(-1, 2); set_attack_bonus(-1, 2);");
  EXPECT_EQ(creature().attack_bonus, 4);
}

TEST_F(CharacterProcs, NegativeHealingAndEnergyOnlyTakeAway) {
  g_chars[0].health = 3;
  g_chars[0].energy = 200;
  // Energy first: below 0 health the member names nobody.
  run("restore_energy_char(600, -500); heal_char(600, -5);");
  EXPECT_EQ(g_chars[0].health, -2);  // unconscious now
  // Energy stops at 0, though 200 - 500 would be -300, while health passes below it: 3 - 5 = -2.
  EXPECT_EQ(g_chars[0].energy, 0);
  EXPECT_FALSE(char_slot_ok(0));
}

TEST_F(CharacterProcs, HealthAboveTheMaximumBecomesABonus) {
  // put() sets the maximum to a flat 100. Recomputing first replaces this with the value the
  // formula gives, so the later rise of 20 can come only from the bonus.
  recalc_max_health_energy(creature());
  const int16_t max = creature().max_health;
  run("set_health(-1, " + std::to_string(max + 20) + ");");
  EXPECT_EQ(creature().health, max + 20);
  EXPECT_EQ(creature().health_bonus, 20);
  // The next recomputation makes it part of the maximum.
  recalc_max_health_energy(creature());
  EXPECT_EQ(creature().max_health, max + 20);
}

TEST_F(CharacterProcs, NewMaximaRefillHealth) {
  creature().health = 1;
  run("change_max_health(-1, 30);");
  EXPECT_EQ(creature().health_bonus, 30);
  EXPECT_EQ(creature().health, creature().max_health);
  // The gain from a rank is not spelled out here; the health of 1 just has to end at whatever the
  // new maximum is.
  g_chars[11].health = 1;
  run("set_boss_level(511, 2);");
  EXPECT_EQ(g_chars[11].rank, 2);
  EXPECT_EQ(g_chars[11].health, g_chars[11].max_health);
}

TEST_F(CharacterProcs, BlessingsByKind) {
  // Kind 0 puts 10 in status 11, kind 1 puts 10 in status 12, and kind 2 puts 20 in status 12 and
  // leaves health at the maximum. Three characters are used so that one blessing cannot hide
  // another.
  run("bless_char(510, 0); bless_char(511, 1); bless_char(512, 2);");
  EXPECT_EQ(creature().statuses[11], 10);
  EXPECT_EQ(creature().statuses[12], 0);
  EXPECT_EQ(g_chars[11].statuses[12], 10);
  EXPECT_EQ(g_chars[12].statuses[12], 20);
  EXPECT_EQ(g_chars[12].health, g_chars[12].max_health);
}

TEST_F(CharacterProcs, StatusesGivenAndDamageDone) {
  // Only the direction is checked, so a change to the exact status level or damage passes here.
  run("set_char_status(511, 3, 4); damage_char(512, 10, 0);");
  EXPECT_GT(g_chars[11].statuses[3], 0);
  EXPECT_LT(g_chars[12].health, 100);
}

TEST_F(CharacterProcs, KillingSilentlyFreesTheSlot) {
  run("kill_char(511, 1);");
  EXPECT_EQ(g_chars[11].creature_type, -1);
  EXPECT_TRUE(log_lines().empty());
}

// ---- Attitudes and targets ----

TEST_F(CharacterProcs, TheSameAttitudeKeepsTheTargets) {
  // Targets are slot numbers: 0 is the party member and 11 the creature 511. Attitude 10 is what
  // put() gave the owner, so the first call changes nothing, and only the move to 3 drops both
  // targets.
  creature().foe_target = 0;
  creature().friend_target = 11;
  run("set_attitude(-1, 10);");
  EXPECT_EQ(creature().foe_target, 0);
  run("set_attitude(-1, 3);");
  EXPECT_EQ(creature().attitude, 3);
  EXPECT_EQ(creature().foe_target, -1);
  EXPECT_EQ(creature().friend_target, -1);
}

TEST_F(CharacterProcs, AFoeTargetMustBeAnEnemy) {
  // The procedure takes ids but stores slots, so 600 becomes 0 and 512 becomes 12.
  run("set_foe_target(-1, 600); set_foe_target(511, 512); set_friend_target(511, 512);");
  EXPECT_EQ(creature().foe_target, 0);
  EXPECT_EQ(g_chars[11].foe_target, -1);  // both hostile to the party, not enemies
  EXPECT_EQ(g_chars[11].friend_target, 12);
}

TEST_F(CharacterProcs, AlertTurnsTheCreatureOnTheParty) {
  run("alert_char(30007);");
  EXPECT_EQ(g_chars[11].foe_target, 0);
  EXPECT_EQ(g_chars[12].foe_target, 0);
  // With nobody in the party it gives up.
  g_chars[0].creature_type = -1;
  EXPECT_EQ(run("alert_char(-1);"), 1);
  EXPECT_EQ(creature().foe_target, -1);
}

TEST_F(CharacterProcs, OneMissingIdTurnsTheRangeHostile) {
  // They start from 2 because put() gave them 10, the very value the procedure sets, and a change
  // would not show.
  for (int16_t slot : {kCreature, int16_t{11}, int16_t{12}}) g_chars[slot].attitude = 2;
  run("range_hostile_check(510, 512);", kScriptTown);
  EXPECT_EQ(creature().attitude, 2);  // all there and friendly: nothing
  // No character has id 513, and this one gap turns the other three hostile.
  run("range_hostile_check(510, 513);", kScriptTown);
  for (int16_t slot : {kCreature, int16_t{11}, int16_t{12}}) EXPECT_EQ(g_chars[slot].attitude, 10);
  EXPECT_EQ(g_chars[0].attitude, 0);  // outside the range
}

// ---- Names and texts ----

TEST_F(CharacterProcs, LongNamesAreCutWithAWarning) {
  // A shared personality lets one call rename two characters, so the warning and the full text are
  // logged twice. Of the 26 letters the first 19 are kept, a to s.
  g_chars[11].personality = 4;
  g_chars[12].personality = 4;
  run("set_name(-1, \"Grub\"); set_personality_name(4, \"Abcdefghijklmnopqrstuvwxyz\");",
      kScriptCreature);
  EXPECT_STREQ(creature().name, "Grub");
  EXPECT_STREQ(g_chars[11].name, "Abcdefghijklmnopqrs");
  EXPECT_STREQ(g_chars[12].name, "Abcdefghijklmnopqrs");
  const std::string warning = "Warning: Character's name length out of range.";
  const std::string text = "Abcdefghijklmnopqrstuvwxyz";
  EXPECT_EQ(log_lines(), (std::vector<std::string>{warning, text, warning, text}));
}

TEST_F(CharacterProcs, NamedStringsAndFloatingTexts) {
  run("print_named_str(600, \"waves.\"); run_text_on_char(511, \"Ouch\", 2);");
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Ann waves."});
  int texts = 0;
  // The text and its owner identify the effect here, whatever its kind; the owner is slot 11, not
  // id 511.
  for (const effect_record& e : g_effects)
    texts += e.owner == 11 && std::strcmp(e.text, "Ouch") == 0;
  EXPECT_EQ(texts, 1);
}

TEST_F(CharacterProcs, ABubbleStaysUnlessACutsceneMovesOn) {
  std::string text;
  // Outside a cutscene the bubble already there wins, so the second text is dropped. In a cutscene
  // the new text takes its place, and the count stays at 1.
  run("give_char_text_bubble(511, \"One\"); give_char_text_bubble(511, \"Two\");");
  EXPECT_EQ(bubbles_of(11, &text), 1);
  EXPECT_EQ(text, "One");
  g_cutscene_mode = 1;
  run("give_char_text_bubble(511, \"Three\");");
  EXPECT_EQ(bubbles_of(11, &text), 1);
  EXPECT_EQ(text, "Three");
  // The cutscene flag is still 1 here and 512 has no bubble yet, so it is combat alone that keeps
  // the text away.
  g_game_mode = kModeCombat;
  run("give_char_text_bubble(512, \"Four\");");
  EXPECT_EQ(bubbles_of(12), 0);
}

// ---- Statistics ----

TEST_F(CharacterProcs, ThirtyThousandRaisesTheWholePartysEndurance) {
  put(1, 601, 11, 10, 0);
  std::strcpy(g_chars[1].name, "Bo");
  // The log lines name statistic 3 by this entry, so the file must exist before the script runs.
  write_data_file("Scripts/textskills.txt", "begintextlibrary;\n3 = \"Endurance\";\n");
  g_chars[0].stats_acquired[3] = 5;
  g_chars[1].stats_acquired[3] = 7;
  g_party.groups[0][0] = 600;  // group 0 is not what 30000 means here
  run("alter_stat(30000, 3, 1);", kScriptTown);
  EXPECT_EQ(g_chars[0].stats_acquired[3], 6);
  EXPECT_EQ(g_chars[1].stats_acquired[3], 8);
  EXPECT_EQ(creature().stats_acquired[3], 0);
  EXPECT_EQ(log_lines(), (std::vector<std::string>{"Ann increases Endurance by 1.",
                                                   "Bo increases Endurance by 1."}));
}

// ---- Removing ----

TEST_F(CharacterProcs, ErasingLeavesEveryGroupAndFreesTheSquare) {
  g_party.groups[3][0] = 511;
  // Copied by value before the erase, since the slot's record is given up by it.
  const world_rect box = g_chars[11].pos.box;
  run("erase_char(511);");
  EXPECT_EQ(g_chars[11].creature_type, -1);
  EXPECT_EQ(g_party.groups[3][0], -1);
  EXPECT_EQ(g_party.groups[7][9], -1);
  EXPECT_EQ(g_party.groups[7][2], 512);
  EXPECT_NE(g_blockage_dirty, 0);
  // The area to recompute may be larger than the character's box, so the check asks only that it
  // covers the box from left to right.
  EXPECT_LE(g_blockage_dirty_rect.left, box.left);
  EXPECT_GE(g_blockage_dirty_rect.right, box.right);
}

TEST_F(CharacterProcs, ParticlesPlacedAndCleanedOff) {
  run("place_particle_num(511, 1010, 0, 3);");
  int used = 0;
  for (const particle_slot& p : g_chars[11].particles) used += p.kind >= 0;
  EXPECT_EQ(used, 3);
  run("clean_off_particles(511);");
  for (const particle_slot& p : g_chars[11].particles) EXPECT_EQ(p.kind, -1);
}

// ---- The calling creature ----

TEST_F(CharacterProcs, ActionPointsOnlyInCombat) {
  // Points are kept in thousandths: 3 points cost 3000, which brings 8000 down to 5000 once combat
  // is on.
  creature().action_points = 8000;
  run("deduct_ap(3);");
  EXPECT_EQ(creature().action_points, 8000);
  g_game_mode = kModeCombat;
  run("deduct_ap(3);");
  EXPECT_EQ(creature().action_points, 5000);
  run("deduct_ap(100);");  // a hundred thousand thousandths, more than the word holds
  EXPECT_EQ(creature().action_points, 0);
  // Filled again because the points already stand at 0, and end_combat_turn could not show an
  // effect.
  creature().action_points = 8000;
  run("end_combat_turn();");
  EXPECT_EQ(creature().action_points, 0);
}

TEST_F(CharacterProcs, StopMovingLeavesTheCreatureIdle) {
  creature().action_state = 4;
  run("stop_moving();");
  EXPECT_EQ(creature().action_state, 0);
}

// ---- Summons and the raising of the dead ----

TEST_F(CharacterProcs, ASummonJoinsTheCallersSideWithItsDefaultScript) {
  // A stale id, so that the check below proves that the summon wrote a new one.
  g_last_summoned = 44;
  // The summoned creature is known by its id, which the next procedures can name.
  EXPECT_EQ(run("summon_char(3, 5); set_courage(get_summoned_char_id(), 7);"), 1);
  const char_record& pet = g_chars[8];  // the first free creature slot
  EXPECT_EQ(g_last_summoned, pet.world_id);
  EXPECT_EQ(pet.courage, 7);
  EXPECT_EQ(pet.creature_type, kBeast);
  EXPECT_EQ(pet.attitude, 10);
  // The script's second argument, 5, ends up as a timer of 105.
  EXPECT_EQ(pet.summon_timer, 105);
  EXPECT_EQ(pet.act_at_distance, 1);
  EXPECT_STREQ(pet.script_name, "beastai");
  // The caller stands on tile (20, 20) itself, so the newcomer is allowed up to two tiles away in
  // each direction.
  EXPECT_LE(std::abs(pet.pos.tile_x - 20), 2);
  EXPECT_LE(std::abs(pet.pos.tile_y - 20), 2);
}

TEST_F(CharacterProcs, AFailedSummonLeavesNoneSummoned) {
  g_last_summoned = 44;
  run("summon_char(-3, 5);");
  // A failed summon clears the old id, so a script asking for the summoned character does not get
  // an earlier one.
  EXPECT_EQ(g_last_summoned, -1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{"Error: Creature type out of range."});
}

TEST_F(CharacterProcs, RaisedMembersStandNearTheFirstActive) {
  // Put far from the others and on another level, so that health, level and tile must each change.
  // The reference points into g_chars and sees what the script does to the slot.
  char_record& fallen = put(2, 602, 40, 40, 0);
  fallen.health = -8;
  fallen.pos.level = 1;
  run("raise_dead();", kScriptTown);
  EXPECT_TRUE(char_slot_ok(2));
  EXPECT_GE(fallen.health, 1);
  EXPECT_EQ(fallen.pos.level, 0);
  EXPECT_LE(std::abs(fallen.pos.tile_x - 10), 2);
  EXPECT_LE(std::abs(fallen.pos.tile_y - 10), 2);
  EXPECT_EQ(g_chars[3].creature_type, -1);  // an empty slot stays empty
}

}  // namespace
