// The fixed-step game ticks and the turns, driven by setting the frame clock by hand.
#include "shell/game_ticks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/frame_draw.h"
#include "shell/frame_loop.h"
#include "shell/settings.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/items.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace {

// Steps the game clock by hand and checks how many fixed steps, turns and side effects follow. The
// fixture puts the world in town at game time 200 with both game-step stamps due at kStart. Tests
// then move g_now_ms or the stamps and call run_game_ticks, or call the turn functions directly to
// leave the clock out of it. Results are read back from shared globals: the stamps, the snap
// counter, the party record and the message log. The last tests cover first aid and the setup of a
// new or loaded world.
constexpr uint32_t kStart = 100000;

class GameTicks : public qtest::TestWorld {
 protected:
  void SetUp() override {
    qtest::TestWorld::SetUp();
    init_timer_guards();
    init_message_log();
    for (char_record& ch : g_chars) init_char_record(ch);
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    g_cutscene_mode = 0;
    g_settings.walk_animation = 1;  // snap movement: its counter shows how often 32 ms ran
    g_party.game_time = 200;
    g_party.step_count = 1;
    set_clock(kStart);
  }
  // Puts every block's stamp at `now` + 5000 except the two game-step stamps, which are due.
  static void set_clock(uint32_t now) {
    g_now_ms = now;
    g_tick32_ms = now;
    g_tick16_ms = now;
    // 5000 ms lies far past the largest offset used here, 300 ms, so these three blocks never fall
    // due and cannot disturb the counts.
    g_scroll_tick_ms = now + 5000;
    g_sight_tick_ms = now + 5000;
    g_second_tick_ms = now + 5000;
  }
  // Compares whole lines by content, so a line with extra text does not count. It sees what the
  // log holds at the time of the call.
  static int count_lines(const char* text) {
    int n = 0;
    for (const auto& line : g_log_lines)
      if (std::string(line) == text) ++n;
    return n;
  }
};

TEST_F(GameTicks, LateFrameRunsEachStepFourTimesAndDropsTheBacklog) {
  g_now_ms = kStart + 300;  // 9 steps of 32 ms and 18 of 16 ms are overdue
  g_snap_step_counter = 0;
  run_game_ticks();
  EXPECT_EQ(g_snap_step_counter, 4);
  // Four steps would bring the stamp to kStart + 128, still behind the clock at kStart + 300. It
  // is therefore set from the current time, which discards the steps not run.
  EXPECT_EQ(g_tick32_ms, g_now_ms + 32);
  EXPECT_EQ(g_tick16_ms, g_now_ms + 16);
  EXPECT_EQ(g_drawn_since_step, 1) << "snap movement stepped once in this frame";

  // The backlog is gone: the same moment runs nothing more.
  run_game_ticks();
  EXPECT_EQ(g_snap_step_counter, 4);
}

TEST_F(GameTicks, OnTimeFrameKeepsTheCadence) {
  g_now_ms = kStart + 40;  // 32 ms steps due at +0 and +32, 16 ms steps at +0, +16, +32
  g_snap_step_counter = 0;
  run_game_ticks();
  EXPECT_EQ(g_snap_step_counter, 2);
  // The stamp advances by whole periods from its old value: two steps give 64. Setting it from the
  // clock would give 40 + 32 = 72 and let the cadence drift with frame timing.
  EXPECT_EQ(g_tick32_ms, kStart + 64);
  EXPECT_EQ(g_tick16_ms, kStart + 48);
}

TEST_F(GameTicks, SnapMovementWaitsForADrawnFrame) {
  g_snap_step_counter = 1;
  g_drawn_since_step = 1;  // no frame drawn since the last step
  run_game_ticks();
  EXPECT_EQ(g_drawn_since_step, 1);
  // The clock still stands at kStart, where one 32 ms step is due. The counter goes from 1 to 2
  // even though the flag stays set.
  EXPECT_EQ(g_snap_step_counter, 2);
}

TEST_F(GameTicks, TownTurnIsOneTickAndOutdoorTurnTen) {
  run_town_turn();
  EXPECT_EQ(g_party.game_time, 201u);
  EXPECT_EQ(g_party.step_count, 2);
  run_outdoor_turn();  // not outdoors: nothing
  EXPECT_EQ(g_party.game_time, 201u);

  g_game_mode = kModeOutdoors;
  run_outdoor_turn();
  // The turn starts at 201, so adding 10 alone would give 211; the expected time is the next whole
  // ten.
  EXPECT_EQ(g_party.game_time, 220u) << "10 ticks, kept on whole tens";
  run_town_turn();  // outdoors: nothing
  EXPECT_EQ(g_party.game_time, 220u);

  g_ui_state = kUiInventory;  // a modal screen stops the world
  run_outdoor_turn();
  EXPECT_EQ(g_party.game_time, 220u);
}

TEST_F(GameTicks, PassedTurnRunsAtTheTickUnlessSomethingHoldsIt) {
  g_now_ms = kStart - 1;  // no game step due
  // Both stamps lie 1 ms ahead of the clock, so a change seen below comes from the passed turn and
  // not from a fixed step.
  g_tick32_ms = g_tick16_ms = kStart;

  g_cutscene_mode = 1;
  g_turn_passed = 1;
  run_game_ticks();
  EXPECT_EQ(g_turn_passed, 1) << "a cutscene keeps the turn for later";
  EXPECT_EQ(g_party.game_time, 200u);

  g_cutscene_mode = 0;
  run_game_ticks();
  EXPECT_EQ(g_turn_passed, 0);
  EXPECT_EQ(g_party.game_time, 201u);

  g_game_mode = kModeCombat;
  g_turn_passed = 1;
  run_game_ticks();
  EXPECT_EQ(g_turn_passed, 0) << "in combat the flag is only cleared";
  EXPECT_EQ(g_party.game_time, 201u);
}

TEST_F(GameTicks, AutosaveOnThe101stTurnOutsideCombat) {
  g_autosave_counter = 0;
  for (int turn = 0; turn < 100; ++turn) run_town_turn();
  EXPECT_EQ(count_lines("Autosave: Done."), 0);
  EXPECT_EQ(g_autosave_counter, 100);
  run_town_turn();
  EXPECT_EQ(count_lines("Autosave: Done."), 1);
  // g_log_next is the slot after the newest line. Adding kLogLines - 1 before the modulo steps
  // back one slot without going negative when g_log_next is 0.
  EXPECT_EQ(g_log_kinds[(g_log_next + kLogLines - 1) % kLogLines], kLogNotice);
  EXPECT_EQ(g_autosave_counter, 0);

  // Outdoor turns share the counter.
  g_game_mode = kModeOutdoors;
  // Starting at 100 makes the next turn the 101st. The first notice is still in the log, hence a
  // count of 2 below.
  g_autosave_counter = 100;
  run_outdoor_turn();
  EXPECT_EQ(count_lines("Autosave: Done."), 2);
}

TEST_F(GameTicks, AutosaveWaitsForTheEndOfCombat) {
  g_autosave_counter = 100;
  g_game_mode = kModeCombat;
  run_town_turn();
  run_town_turn();
  EXPECT_EQ(count_lines("Autosave: Done."), 0);
  // The counter keeps rising in combat and passes 101 unsaved, so the save must trigger on any
  // value above 100, not on one exact value.
  EXPECT_EQ(g_autosave_counter, 102);
  g_game_mode = kModeTown;
  run_town_turn();
  EXPECT_EQ(count_lines("Autosave: Done."), 1);
  EXPECT_EQ(g_autosave_counter, 0);
}

TEST_F(GameTicks, FirstAidPoolRules) {
  g_party.first_aid_pool = 0;
  first_aid();
  EXPECT_EQ(g_party.first_aid_pool, 0);

  g_party.first_aid_pool = 12;
  g_game_mode = kModeCombat;
  first_aid();
  EXPECT_EQ(g_party.first_aid_pool, 12) << "kept during combat";

  // Nobody with the first-aid statistic: the pool is emptied without a word.
  g_game_mode = kModeTown;
  first_aid();
  EXPECT_EQ(g_party.first_aid_pool, 0);
  for (const auto& line : g_log_lines) EXPECT_EQ(line[0], 0);
}

TEST_F(GameTicks, FirstAidHealsByThePartysSkill) {
  for (int16_t slot : {0, 1}) {
    char_record& ch = g_chars[slot];
    ch.creature_type = 0;
    ch.health = 10;
    // A maximum of 40 leaves room for both results, 22 and 34, so the cap cannot hide a wrong
    // share.
    ch.max_health = 40;
  }
  g_chars[0].stats_innate[25] = 10;  // first aid 10 + 8: a chance of 100 %
  g_chars[1].stats_innate[25] = 8;
  g_chars[1].traits[43] = 20;        // a healer: his share doubled
  g_party.first_aid_pool = 12;
  first_aid();
  EXPECT_EQ(count_lines(
                "Now that battle is over, you apply first aid. (Restores 12 health, 3 energy.)"),
            1);
  // The full pool of 12 goes to each member: 10 + 12 = 22 here, and 10 + 2 * 12 = 34 for the
  // healer.
  EXPECT_EQ(g_chars[0].health, 22);
  EXPECT_EQ(g_chars[1].health, 34);
  EXPECT_EQ(g_party.first_aid_pool, 0);
}

TEST_F(GameTicks, NewGameOpensInTheStartTownWithItsCutscene) {
  use_sample_data();
  // An item planted beforehand shows whether the stores are emptied: a new game must turn its type
  // into -1, while a loaded game must keep the 12.
  g_town_item_store[5][7].item_type = 12;
  g_chars[0].creature_type = 0;
  g_chars[0].health = 10;
  g_chars[0].energy = -5;
  g_chars[0].level = 1;
  g_chars[0].stats_innate[kStatEndurance] = 3;  // maximum health 20 + 15 + 5 = 40
  g_creature_defs[0].max_health = 20;
  g_creature_defs[0].max_energy = -5;           // maximum energy -5 + 0 + 5 = 0
  init_new_game_world(0);
  EXPECT_EQ(g_game_mode, kModeTown);
  EXPECT_EQ(g_cutscene_mode, 1);
  EXPECT_EQ(get_sdf(21, 9), 1);
  EXPECT_EQ(g_party.outdoor_loc.x, 420);
  EXPECT_EQ(g_party.outdoor_loc.y, 471);
  EXPECT_EQ(g_town_item_store[5][7].item_type, -1);
  EXPECT_EQ(g_chars[0].health, 40) << "500 more, capped at the maximum";
  EXPECT_EQ(g_chars[0].energy, 0) << "raised to at least 0";
  // High indices are sampled to show that records far down the tables also carry their own index
  // as slot.
  EXPECT_EQ(g_chars[77].slot, 77);
  EXPECT_EQ(g_map_objects[300].slot, 300);
  EXPECT_EQ(g_loop_running, 1);
}

TEST_F(GameTicks, LoadedGameKeepsItsWorld) {
  g_game_mode = kModeOutdoors;
  g_town_item_store[5][7].item_type = 12;
  // With argument 1 the outdoor mode and the planted item survive, unlike with 0 in the test
  // above. Character records must hold their own index as slot in either case.
  init_new_game_world(1);
  EXPECT_EQ(g_game_mode, kModeOutdoors);
  EXPECT_EQ(g_town_item_store[5][7].item_type, 12);
  EXPECT_EQ(g_chars[9].slot, 9);
}

}  // namespace
