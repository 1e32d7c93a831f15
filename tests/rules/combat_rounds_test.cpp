// Combat rounds on a blank town: two party members against two creatures with set speeds. The
// turn order in both order settings, action points spent and refreshed each round, the round's
// tick of game time, the creatures that sit a round out, the hand-over when points run out, the
// deferred end when the last foe falls, the busy tests that hold turns back, and the turn state
// a saved game keeps (resumed after a load; refused or replaced by a fresh round when damaged).
#include "rules/combat_rounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rules/combat_start.h"
#include "rules/rules_world.h"
#include "shell/map_clicks.h"
#include "shell/settings.h"
#include "shell/shell_feedback.h"
#include "world/char_actions.h"
#include "world/combat_state.h"
#include "world/definition_records.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/save_slots.h"
#include "world/saved_games.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kBeast = 5;
constexpr int16_t kStatDexterity = 1;

class CombatRounds : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    g_creature_defs[kBeast].width = g_creature_defs[kBeast].height = 128;
    g_settings.turn_order_option = 0;
    g_settings.walk_animation = 0;
    // Initiatives (dexterity + level 1): party 3 and 7 (mean 5, so the party acts at 9 and 8),
    // the quick beast 21, the slow one 2.
    fighter(0, 0, 10, 10, 2);
    fighter(1, 0, 11, 10, 6);
    fighter(8, kBeast, 14, 10, 20, 10);
    fighter(9, kBeast, 15, 10, 1, 10);
  }
  static char_record& fighter(int16_t slot, int16_t type, int32_t x, int32_t y, int16_t dex,
                              int16_t attitude = 0) {
    char_record& ch = put_char(slot, type, x, y, attitude);
    ch.level = 1;
    ch.stats_innate[kStatDexterity] = dex;
    return ch;
  }
  static std::vector<int16_t> order() {
    std::vector<int16_t> slots;
    for (int16_t s : g_turn_order)
      if (s >= 0) slots.push_back(s);
    return slots;
  }
  // The current actor spends all its points and the next combat step hands the turn over.
  static void finish_turn() {
    ASSERT_GE(g_cur_actor, 0);
    spend_action_points(g_chars[g_cur_actor], 32000);
    run_combat_frame();
  }
};

TEST_F(CombatRounds, PartyActsInRosterOrderAtItsMeanSpeed) {
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 0, 1, 9}));
  EXPECT_EQ(g_cur_actor, 8);  // the quick beast first: its script ran at once
}

TEST_F(CombatRounds, OwnInitiativeOrderWhenChosen) {
  g_settings.turn_order_option = 1;
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 1, 0, 9}));
}

TEST_F(CombatRounds, EqualSpeedsGoInSlotOrderAndALowMeanStillGivesFive) {
  g_chars[0].stats_innate[kStatDexterity] = 0;
  g_chars[1].stats_innate[kStatDexterity] = 0;  // mean 1: the party acts at 5 and 4
  g_chars[8].stats_innate[kStatDexterity] = 3;  // 4: ties with slot 1, which goes first
  g_chars[9].stats_innate[kStatDexterity] = 3;
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{0, 1, 8, 9}));
  EXPECT_EQ(g_cur_actor, 0);
}

TEST_F(CombatRounds, TurnsFollowTheOrderAndTheRoundRefreshesActionPoints) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  const uint32_t time = g_party.game_time;
  start_combat(false);
  EXPECT_TRUE(logged("Starting new round."));
  EXPECT_EQ(g_party.game_time, time + 1);
  for (int16_t slot : {0, 1, 8, 9}) EXPECT_EQ(g_chars[slot].action_points, 8000) << slot;

  ASSERT_EQ(g_cur_actor, 8);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 0);
  EXPECT_EQ(g_active_char, 0);
  spend_action_points(g_chars[0], 3000);
  run_combat_frame();  // points left: still its turn
  EXPECT_EQ(g_cur_actor, 0);
  EXPECT_EQ(g_chars[0].action_points, 5000);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 1);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 9);
  EXPECT_EQ(g_chars[0].action_points, 0);

  finish_turn();  // the order is used up: a new round
  EXPECT_EQ(g_party.game_time, time + 2);
  EXPECT_EQ(g_cur_actor, 8);
  for (int16_t slot : {0, 1, 9}) EXPECT_EQ(g_chars[slot].action_points, 8000) << slot;
}

TEST_F(CombatRounds, AnIdleCreatureLosesItsTurnAfterFiveCalls) {
  start_combat(false);
  ASSERT_EQ(g_cur_actor, 8);
  for (int i = 0; i < 4; ++i) run_ai_combat_turn();
  EXPECT_EQ(g_chars[8].action_points, 8000);
  run_ai_combat_turn();
  EXPECT_EQ(g_chars[8].action_points, 0);
}

TEST_F(CombatRounds, AFarCreatureWithoutActAtDistanceNeverGetsATurn) {
  put_char(9, kBeast, 10, 30, 10);  // 20 squares: 5000 units from the party
  start_combat(false);
  EXPECT_EQ(order(), (std::vector<int16_t>{8, 0, 1}));
  EXPECT_EQ(g_chars[9].action_points, 0);
}

// A creature upstairs loses its points every round, but no turn of its own begins there: its
// statuses and its summoning's lifetime stand still until it is back on the fight's level. A
// creature that sits out on the fight's level (too far away) has its turn start and run down.
TEST_F(CombatRounds, ACharacterOnAnotherLevelOnlyLosesItsPoints) {
  constexpr int16_t kStatusHasted = 2;  // wears off by one at each turn start
  char_record& upstairs = put_char(10, kBeast, 12, 12, 10);
  upstairs.pos.level = 1;
  upstairs.action_points = 5000;
  upstairs.summon_timer = 150;
  upstairs.statuses[kStatusHasted] = 4;
  char_record& far = put_char(11, kBeast, 10, 30, 10);  // 5000 units away, same level
  far.summon_timer = 150;
  far.statuses[kStatusHasted] = 4;
  start_combat(false);
  EXPECT_EQ(upstairs.action_points, 0);
  EXPECT_EQ(upstairs.summon_timer, 150);
  EXPECT_EQ(upstairs.statuses[kStatusHasted], 4);
  EXPECT_EQ(far.action_points, 0);
  EXPECT_EQ(far.summon_timer, 149);
  EXPECT_EQ(far.statuses[kStatusHasted], 3);
  EXPECT_EQ(std::count(std::begin(g_turn_order), std::end(g_turn_order), int16_t{10}), 0);
}

TEST_F(CombatRounds, ARoundWaitsForPartyMembersWithPointsLeft) {
  start_combat(false);
  g_turn_pos = kTurnOrderLength;
  start_combat_round();  // members 0 and 1 still hold their points
  EXPECT_TRUE(logged("Combat: Some characters still have APs."));
  EXPECT_EQ(g_turn_pos, 0);
}

// Scripts (or a damaged save) can leave everyone without action points. The fight must not
// hold the game: each game tick runs one round, a character who can act again gets its turn,
// and a fight in which nobody acts for long ends.
TEST_F(CombatRounds, RoundsWithoutATurnGoOnOneATickUntilSomeoneCanAct) {
  for (int16_t slot : {0, 1, 8, 9}) g_chars[slot].combat_inactive = 2;
  const uint32_t time = g_party.game_time;
  start_combat(false);
  EXPECT_EQ(g_cur_actor, -1);
  ASSERT_TRUE(is_combat());
  const uint32_t after_start = g_party.game_time;
  EXPECT_LE(after_start - time, 2u);
  for (int frame = 1; frame <= 3; ++frame) {
    run_combat_frame();
    EXPECT_EQ(g_party.game_time, after_start + frame);
    EXPECT_EQ(g_cur_actor, -1);
  }
  g_chars[1].combat_inactive = 0;
  run_combat_frame();
  EXPECT_TRUE(is_combat());
  EXPECT_EQ(g_cur_actor, 1);
}

TEST_F(CombatRounds, AFightWhereNobodyCanActEnds) {
  for (int16_t slot : {0, 1, 8, 9}) g_chars[slot].combat_inactive = 2;
  start_combat(false);
  int frames = 0;
  for (; frames < 100 && is_combat(); ++frames) run_combat_frame();
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_TRUE(logged("Ending Combat Mode."));
  EXPECT_LE(frames, kMaxRoundsWithoutTurn + 1);
}

// A party member with points who cannot take them (on another level: only a damaged save puts
// it there) holds every round back; the fight still ends instead of asking for ever.
TEST_F(CombatRounds, AMemberWhoseTurnCannotComeDoesNotHoldTheFight) {
  for (int16_t slot : {0, 8, 9}) g_chars[slot].combat_inactive = 2;
  start_combat(false);
  ASSERT_EQ(g_cur_actor, 1);
  g_chars[1].pos.level = 1;  // gone from the fight's level with its points
  for (int frame = 0; frame < 100 && is_combat(); ++frame) run_combat_frame();
  EXPECT_EQ(g_game_mode, kModeTown);
}

TEST_F(CombatRounds, PeaceWhileAFoeIsInSightEndsTheFightAtTheRoundsEnd) {
  start_combat(false);
  request_end_combat(false);
  EXPECT_TRUE(logged("End Combat: An enemy is visible. Combat will end at the end of this round."));
  EXPECT_EQ(g_end_combat_pending, 1);
  request_end_combat(false);  // twice: the end is called off
  EXPECT_TRUE(logged("End Combat: Canceled. Combat will continue."));
  EXPECT_EQ(g_end_combat_pending, 0);
  request_end_combat(false);
  ASSERT_EQ(g_end_combat_pending, 1);

  // The last foes fall; the fight runs to the round's end, where it stops.
  g_chars[8].creature_type = -1;
  g_chars[9].creature_type = -1;
  for (int turns = 0; turns < 4 && is_combat(); ++turns) finish_turn();
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_TRUE(logged("Ending Combat Mode."));
}

TEST_F(CombatRounds, NoHostileInSightEndsAtOnce) {
  g_chars[8].attitude = 2;
  g_chars[9].attitude = 2;
  start_combat(false);
  request_end_combat(false);
  EXPECT_EQ(g_game_mode, kModeTown);
}

TEST_F(CombatRounds, BusyWhileAnythingMovesButNotForMarkerTexts) {
  start_combat(false);
  EXPECT_FALSE(anything_is_moving());
  effect_record& e = g_effects[3];
  e.kind = 1001;
  e.owner = 1;
  std::strcpy(e.text, "nodelay");
  EXPECT_FALSE(anything_is_moving());
  std::strcpy(e.text, "Active");
  EXPECT_FALSE(game_is_busy());
  std::strcpy(e.text, "Hit!");
  EXPECT_TRUE(game_is_busy());
  e.kind = -1;
  g_chars[9].action_state = 2;
  EXPECT_TRUE(anything_is_moving());
  g_chars[9].action_state = 0;
  g_missiles[0].type = 4;
  g_missiles[0].source = 0;
  EXPECT_TRUE(anything_is_moving());
  g_ui_state = kUiInventory;  // a modal screen: the world waits for nothing
  EXPECT_FALSE(game_is_busy());
}

TEST_F(CombatRounds, OthersStillActingOnACreaturesTurn) {
  EXPECT_FALSE(others_still_acting());  // outside combat
  start_combat(false);
  ASSERT_EQ(g_cur_actor, 8);
  EXPECT_TRUE(others_still_acting());
  EXPECT_TRUE(logged("Start Action: Not until actions of other characters are finished."));
  finish_turn();
  EXPECT_FALSE(others_still_acting());
}

// ---- The saved turn state ----

constexpr int16_t kSlot = 3;

// A combat block as the game stores it on disk: the data file's bytes, the block right before
// the script places.
size_t combat_block_offset(const std::vector<uint8_t>& data) {
  constexpr size_t kScriptPlaces = 130 + 430 + 3 + 9;
  return data.size() - kScriptPlaces * sizeof(script_state_record) - sizeof(combat_state_record);
}

std::vector<uint8_t> read_data_file(int16_t slot) {
  save_file_set files;
  EXPECT_TRUE(read_save_slot(slot, files));
  return files.bytes[kSaveData];
}

void write_save_data(int16_t slot, const std::vector<uint8_t>& bytes) {
  std::string path = save_file_path(slot, kSaveFileNames[kSaveData]);
  std::replace(path.begin(), path.end(), '\\', '/');
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int16_t high_byte_first(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int16_t>((bytes[at] << 8) | bytes[at + 1]);
}

class SavedCombat : public CombatRounds {
 protected:
  void SetUp() override {
    CombatRounds::SetUp();
    init_folders();
    g_party.cur_zone = 5;
    g_party.cur_level = 0;
  }
  // Mid-round: the quick beast has acted, member 0 holds the turn with 5 of its 8 points.
  static void fight_to_mid_round() {
    start_combat(false);
    finish_turn();
    ASSERT_EQ(g_cur_actor, 0);
    spend_action_points(g_chars[0], 3000);
    run_combat_frame();
    ASSERT_EQ(g_cur_actor, 0);
  }
  static void save_here() {
    fill_save_header();
    ASSERT_TRUE(save_game(kSlot, "Fight"));
  }
  // Another game runs meanwhile: a new round with other points.
  static void play_on_elsewhere() {
    g_turn_pos = kTurnOrderLength;
    g_cur_actor = -1;
    for (int16_t slot : {0, 1, 8, 9}) g_chars[slot].action_points = 0;
    run_combat_frame();
  }
};

TEST_F(SavedCombat, ALoadedFightResumesWithTheSameTurnOrderActorAndPoints) {
  fight_to_mid_round();
  g_battle_group = 7;
  g_combat_by_player = 1;
  const std::vector<int16_t> saved_order(std::begin(g_turn_order), std::end(g_turn_order));
  const int16_t saved_pos = g_turn_pos;
  save_here();
  play_on_elsewhere();
  g_battle_group = -1;
  g_combat_by_player = 0;

  ASSERT_TRUE(load_game(kSlot));
  g_game_mode = g_save_header.game_mode;  // the loader's caller restores the mode
  EXPECT_EQ(std::vector<int16_t>(std::begin(g_turn_order), std::end(g_turn_order)), saved_order);
  EXPECT_EQ(g_turn_pos, saved_pos);
  EXPECT_EQ(g_cur_actor, 0);
  EXPECT_EQ(g_last_actor, 0);
  EXPECT_EQ(g_battle_group, 7);
  EXPECT_EQ(g_combat_by_player, 1);
  EXPECT_EQ(g_chars[0].action_points, 5000);
  EXPECT_EQ(g_chars[1].action_points, 8000);
  EXPECT_EQ(g_chars[8].action_points, 0);

  // The round goes on where it stood: member 1, the slow beast, then a new round.
  const uint32_t time = g_party.game_time;
  finish_turn();
  EXPECT_EQ(g_cur_actor, 1);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 9);
  EXPECT_EQ(g_party.game_time, time);
  finish_turn();
  EXPECT_EQ(g_cur_actor, 8);
  EXPECT_EQ(g_party.game_time, time + 1);
}

TEST_F(SavedCombat, TheBlockOnDiskIsHighByteFirst) {
  fight_to_mid_round();
  g_ai_idle_turns = 0x0102;
  save_here();
  const std::vector<uint8_t> data = read_data_file(kSlot);
  const size_t at = combat_block_offset(data);
  EXPECT_EQ(high_byte_first(data, at + offsetof(combat_state_record, turn_pos)), g_turn_pos);
  for (int i = 0; i < kTurnOrderLength; ++i)
    EXPECT_EQ(high_byte_first(data, at + offsetof(combat_state_record, turn_order) + 2 * i),
              g_turn_order[i]) << i;
  EXPECT_EQ(high_byte_first(data, at + offsetof(combat_state_record, cur_actor)), 0);
  EXPECT_EQ(high_byte_first(data, at + offsetof(combat_state_record, ai_idle_turns)), 0x0102);
}

TEST_F(SavedCombat, ASaveWhoseActorIsNoCharacterIsRefusedAndTheGameGoesOn) {
  fight_to_mid_round();
  save_here();
  std::vector<uint8_t> data = read_data_file(kSlot);
  const size_t at = combat_block_offset(data) + offsetof(combat_state_record, cur_actor);
  data[at] = 0x7F;  // slot 32512
  write_save_data(kSlot, data);

  play_on_elsewhere();
  const std::vector<int16_t> order(std::begin(g_turn_order), std::end(g_turn_order));
  const int16_t actor = g_cur_actor, pos = g_turn_pos;
  EXPECT_FALSE(load_game(kSlot));
  EXPECT_TRUE(logged("Load Error: Couldn't load some data. This saved game is damaged. Error 33."));
  EXPECT_EQ(std::vector<int16_t>(std::begin(g_turn_order), std::end(g_turn_order)), order);
  EXPECT_EQ(g_cur_actor, actor);
  EXPECT_EQ(g_turn_pos, pos);
}

// A combat block with one value changed, and whether the game can take it as it stands.
struct turn_state_case {
  const char* name;
  void (*change)(combat_state_record&);
  bool ok;
};

class DamagedTurnState : public CombatRounds,
                         public ::testing::WithParamInterface<turn_state_case> {};

TEST_P(DamagedTurnState, IsTakenOrReplacedByAFreshRound) {
  const turn_state_case& c = GetParam();
  start_combat(false);
  finish_turn();  // member 0's turn, slot 8 already gone by
  combat_state_record block;
  save_combat_state(block);
  c.change(block);
  EXPECT_EQ(combat_state_ok(block), c.ok);

  g_cur_actor = 1;  // the running state the load replaces
  init_message_log();
  load_combat_state(block);
  const bool refused =
      logged("Load Error: Couldn't load some data. This saved game is damaged. Error 33.");
  EXPECT_EQ(refused, !c.ok);
  if (c.ok) {
    EXPECT_EQ(g_cur_actor, block.cur_actor);
    EXPECT_EQ(g_turn_pos, block.turn_pos);
    return;
  }
  EXPECT_EQ(g_cur_actor, -1);
  EXPECT_EQ(g_last_actor, -1);
  EXPECT_EQ(g_battle_group, -1);
  EXPECT_EQ(g_turn_pos, kTurnOrderLength);
  EXPECT_TRUE(std::all_of(std::begin(g_turn_order), std::end(g_turn_order),
                          [](int16_t s) { return s == -1; }));
  // The next step starts a round from scratch; everybody spent, so the quick beast leads.
  for (int16_t slot : {0, 1, 8, 9}) g_chars[slot].action_points = 0;
  run_combat_frame();
  EXPECT_TRUE(logged("Starting new round."));
  EXPECT_EQ(g_cur_actor, 8);
}

const turn_state_case kTurnStateCases[] = {
    {"AsSaved", [](combat_state_record&) {}, true},
    {"LastSlotAndRoundUsedUp",
     [](combat_state_record& b) {
       b.cur_actor = 129;
       b.turn_order[129] = 129;
       b.turn_pos = 130;
       b.battle_group = 89;
     },
     true},
    {"ActorPastTheSlots", [](combat_state_record& b) { b.cur_actor = 130; }, false},
    {"ActorBelowNone", [](combat_state_record& b) { b.cur_actor = -2; }, false},
    {"LastActorPastTheSlots", [](combat_state_record& b) { b.last_actor = 200; }, false},
    {"OrderEntryPastTheSlots", [](combat_state_record& b) { b.turn_order[2] = 130; }, false},
    {"OrderEntryBelowNone", [](combat_state_record& b) { b.turn_order[129] = -300; }, false},
    {"PositionBelowZero", [](combat_state_record& b) { b.turn_pos = -1; }, false},
    {"PositionPastTheOrder", [](combat_state_record& b) { b.turn_pos = 131; }, false},
    {"GroupPastTheGroups", [](combat_state_record& b) { b.battle_group = 90; }, false},
    {"GroupBelowNone", [](combat_state_record& b) { b.battle_group = -2; }, false},
};

INSTANTIATE_TEST_SUITE_P(CombatRounds, DamagedTurnState, ::testing::ValuesIn(kTurnStateCases),
                         [](const ::testing::TestParamInfo<turn_state_case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
