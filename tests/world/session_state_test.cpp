// What a reset puts back: values as the program had them when it started (not as the file
// defined them), containers, and memory that a pointer owns.
#include <gtest/gtest.h>

#include <string>

#include "world/game_state.h"
#include "world/party_record.h"
#include "world/session_state.h"

namespace {

int16_t g_counter = 7;
std::string g_name = "start";
int* g_owned = nullptr;
int g_custom_resets = 0;

KEEP_SESSION_STATE(g_counter, g_name);
KEEP_LOADED_OWNED(g_owned);
KEEP_SESSION_STATE([] { ++g_custom_resets; });

TEST(SessionState, AResetPutsBackTheStartValuesOfPlainDataAndContainers) {
  reset_session();
  const int32_t start_coins = g_party.coins;  // the party record's start-up values
  g_counter = 99;
  g_name = "changed";
  g_party.coins = start_coins + 12345;
  g_ui_state = kUiInventory;
  reset_session();
  EXPECT_EQ(g_counter, 7);
  EXPECT_EQ(g_name, "start");
  EXPECT_EQ(g_party.coins, start_coins);
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST(SessionState, EachKindResetsOnlyItsOwnState) {
  reset_session();
  g_owned = new int(5);
  g_counter = 1;
  const int before = g_custom_resets;
  reset_loaded_state();  // frees what was read; the game's state stays
  EXPECT_EQ(g_owned, nullptr);
  EXPECT_EQ(g_counter, 1);
  EXPECT_EQ(g_custom_resets, before);
  reset_session();
  EXPECT_EQ(g_counter, 7);
  EXPECT_EQ(g_custom_resets, before + 1);
}

// The loop that runs the game and the program it is outlast a game: only a reset of the run
// (between tests) puts them back.
TEST(SessionState, TheRunsStateOutlastsTheSession) {
  reset_run_state();
  const deliverable program = g_deliverable;
  const deliverable other = program == kDeliverableGL ? kDeliverableDirectX : kDeliverableGL;
  g_loop_running = 1;
  g_deliverable = other;
  g_counter = 3;
  reset_session();
  reset_loaded_state();
  EXPECT_EQ(g_loop_running, 1);
  EXPECT_EQ(g_deliverable, other);
  EXPECT_EQ(g_counter, 7);
  reset_run_state();
  EXPECT_EQ(g_loop_running, 0);
  EXPECT_EQ(g_deliverable, program);
}

}  // namespace
