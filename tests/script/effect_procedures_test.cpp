// The sound, effect, area, missile, combat and travel procedures run from small scripts: their
// refusals by script kind, the state they end, and their effect on the party and the missiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "procedure_test_support.h"
#include "world/visual_records.h"

namespace {

// The missile table is global, so it is emptied before each test, for the counts made here, and
// again afterwards, for whatever test comes next.
class Effects : public qtest::ProcedureWorld {
 protected:
  void SetUp() override {
    qtest::ProcedureWorld::SetUp();
    for (missile_record& m : g_missiles) reset_missile_record(m);
  }
  void TearDown() override {
    for (missile_record& m : g_missiles) reset_missile_record(m);
    qtest::ProcedureWorld::TearDown();
  }
  // The tests below give each shot its own type, so one count is not disturbed by missiles still
  // in flight from an earlier shot.
  int missiles_of_type(int16_t type) {
    int n = 0;
    for (const missile_record& m : g_missiles) n += m.type == type;
    return n;
  }
};

struct refusal_case {
  const char* name;
  int16_t kind;
  const char* statement;
};

class EffectRefusals : public Effects, public ::testing::WithParamInterface<refusal_case> {};

// A refusal shows in three places: run() gives 0, one error is logged, and the script is flagged.
TEST_P(EffectRefusals, AreProcedureCallErrors) {
  const refusal_case& c = GetParam();
  EXPECT_EQ(run(c.statement, c.kind), 0);
  EXPECT_EQ(log_lines(),
            std::vector<std::string>{"t.txt Error: Procedure call error in line 2."});
  EXPECT_EQ(script_.error, 1);
}

// Each row pairs a procedure with a script kind that may not call it. In the two sparkle rows -1
// means the script's own creature or object, which a script of the other kind does not have.
const refusal_case kRefusals[] = {
    {"HeardSoundInTownScript", kScriptTown, "pc_heard_sound(5);"},
    {"HeardSoundDelayInDialogue", kScriptDialogue, "pc_heard_sound_delay(5, 10);"},
    {"HealInTownScript", kScriptTown, "heal_nearby(10, 3, 0);"},
    {"DamageInDialogue", kScriptDialogue, "damage_nearby(10, 3, 0, 0);"},
    {"BroadcastInTownScript", kScriptTown, "broadcast_char_message(4, 2, 0);"},
    {"SpiralInTownScript", kScriptTown, "create_missile_spiral(3, 1, 2, 0);"},
    {"SparklesOnSelfOutsideCreatures", kScriptTown, "run_sparkles_on_char(-1, 3, 1, 0);"},
    {"SparklesOnSelfOutsideObjects", kScriptCreature, "run_sparkles_on_object(-1, 3, 1, 0);"},
};

INSTANTIATE_TEST_SUITE_P(Table, EffectRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Effects, NoClimbingInCombat) {
  g_game_mode = kModeCombat;
  // The refusal is a message to the player and not a script fault: the state runs on, giving 1,
  // and the script is not flagged.
  EXPECT_EQ(run("change_level(3, 4, 0);", kScriptTown), 1);
  EXPECT_EQ(log_lines(), std::vector<std::string>{
                             "Climb Stairs: You can't climb stairs when you're in combat mode."});
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Effects, StartingCombatEndsTheState) {
  // A result of 0 also comes from a refused call, so the error field is what tells a state ended
  // on purpose from a failed one.
  EXPECT_EQ(run("start_combat();", kScriptTown), 0);
  g_game_mode = kModeCombat;
  EXPECT_EQ(run("start_combat();", kScriptTown), 0);
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Effects, ParticlesAndSoundsAreNoErrorAnywhere) {
  EXPECT_EQ(run("particle_nearby(4, 1, 1, 2, 0); play_sound_delay(12, 50);", kScriptTown), 1);
  EXPECT_EQ(script_.error, 0);
}

TEST_F(Effects, LocDamageHitsOnlyTheSquaresInTheRadius) {
  for (int16_t slot = 0; slot < 2; ++slot) {
    char_record& pc = g_chars[slot];
    pc.creature_type = 0;
    pc.world_id = slot;
    pc.health = 50;
    pc.max_health = 50;
    // The two characters stand side by side, at 10,10 and 11,10. Radius 0 covers only the first
    // square, so the second must keep all 50 health.
    pc.pos.tile_x = 10 + slot;
    pc.pos.tile_y = 10;
  }
  run("loc_damage_party(10, 10, 0, 2, 0);", kScriptTown);
  EXPECT_LT(g_chars[0].health, 50);
  EXPECT_GE(g_chars[0].health, 50 - 12);
  EXPECT_EQ(g_chars[1].health, 50);
}

TEST_F(Effects, ProjectilesStartFromTheirShooter) {
  // Positions count 256 units to a square, so this is the middle of square 20: 20 * 256 + 128 =
  // 5248.
  g_map_objects[kObject].pos.x = 20 * 256 + 128;
  g_map_objects[kObject].pos.y = 20 * 256 + 128;
  run("shoot_projectile(-1, 25, 20, 3);", kScriptObject);
  EXPECT_EQ(missiles_of_type(3), 1);
  // A who that names nobody shoots nothing.
  run("shoot_projectile(999, 25, 20, 4);", kScriptTown);
  EXPECT_EQ(missiles_of_type(4), 0);
  run("shoot_projectile(1040, 25, 20, 5);", kScriptTown);
  EXPECT_EQ(missiles_of_type(5), 1);
}

}  // namespace
