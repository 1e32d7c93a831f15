// The table of cases of the town specials' tests: each case sets the party up, answers the
// windows, runs the special through run_special as the game calls it, and compares the windows
// shown and what changed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "support/encounter_cases.h"
#include "ui/message_log.h"
#include "world/party_record.h"

namespace qtest {

struct town_case {
  const char* name;
  int16_t town;
  int16_t special;
  void (*setup)();  // nullptr for a new party with 100 coins on day 1
  std::vector<int> answers;
  std::vector<std::string> seen;
  void (*check)();  // what the case changed; nullptr when nothing is checked
};

inline void on_day(int day) { g_party.game_time = static_cast<uint32_t>((day - 1) * kTicksPerDay); }
inline uint8_t& sdf_at(int r, int c) { return g_party.sdf[r][c]; }
inline std::string last_log() { return g_log_lines[(g_log_next + kLogLines - 1) % kLogLines]; }

class TownCases : public EncounterCases, public ::testing::WithParamInterface<town_case> {
 protected:
  // Runs the case with 100 coins and an empty log, after the suite's own set-up.
  void run_case() {
    const town_case& c = GetParam();
    g_party.coins = 100;
    init_message_log();
    if (c.setup != nullptr) c.setup();
    answer(c.answers);
    run_special(c.town, c.special);
    EXPECT_EQ(seen(), c.seen);
    if (c.check != nullptr) c.check();
  }
};

}  // namespace qtest
