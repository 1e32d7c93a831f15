// Town 21's story report (its special 2), run through run_special as the game calls it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "support/encounter_cases.h"
#include "world/party_record.h"

namespace {

using namespace qtest;

// One visit: setup prepares the party, seen lists the windows the report has to show, in order,
// and check looks at what it left, or is nullptr when there is nothing more to compare. The
// functions are plain pointers, so the lambdas can't capture and reach the flags through sdf_at.
struct story_case {
  const char* name;
  void (*setup)();
  std::vector<std::string> seen;
  void (*check)();
};

uint8_t& sdf_at(int r, int c) { return g_party.sdf[r][c]; }
void on_day(int day) { g_party.game_time = static_cast<uint32_t>((day - 1) * kTicksPerDay); }
// A party that has had its first report.
void reported() { sdf_at(307, 0) = 2; sdf_at(309, 2) = 2; sdf_at(309, 3) = 2; }

// A flag at 2 means that its report has been given, so several rows make one due by setting a flag
// to 1 or back to 0. In Day101 flags (309, 2) and (309, 3) return to 0, which yields two windows
// on day 101 and puts both at 2 again.
const story_case kCases[] = {
    {"FirstVisit", [] { g_party.quest_status[1] = 2; }, {"99:33 99:34 99:35 99:36 [1] -> 1", "99:37 99:38 99:39 99:40 [1] -> 1",
      "22:1 22:0 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(307, 0), 2);
       EXPECT_EQ(sdf_at(21, 0), 1);
       EXPECT_EQ(g_party.quest_status[1], 3);
       EXPECT_EQ(g_party.quest_status[2], 2);
     }},
    {"NothingNew", reported, {}, nullptr},
    {"Step2SkippedWhenAway", [] { reported(); sdf_at(307, 3) = 1; sdf_at(308, 9) = 1; g_party.quest_status[2] = 2; },
     {"22:6 22:7 [1] -> 1", "22:8 22:9 [1] -> 1", "22:55 22:0 [1] -> 1"},
     [] {
       EXPECT_EQ(sdf_at(308, 9), 1);
       EXPECT_EQ(sdf_at(307, 3), 2);
       EXPECT_EQ(g_party.quest_status[2], 3);
     }},
    {"LastMachine", [] {
       reported();
       sdf_at(21, 16) = 1;
       // Three of the four are already at 2, so reporting the last one also sets flag (307, 15).
       sdf_at(307, 10) = 2; sdf_at(307, 11) = 2; sdf_at(307, 12) = 2; sdf_at(307, 13) = 1;
     }, {"22:82 22:0 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(307, 13), 2); EXPECT_EQ(sdf_at(307, 15), 1); }},
    {"Day101", [] { reported(); sdf_at(309, 3) = 0; sdf_at(309, 2) = 0; on_day(101); }, {"22:54 22:0 [1] -> 1", "22:53 22:0 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(309, 3), 2); EXPECT_EQ(sdf_at(309, 2), 2); }},
    {"ItemSwap", [] { reported(); g_party.spec_items[24] = 1; }, {"22:43 22:44 [1] -> 1", "22:45 22:46 [1] -> 1"},
     [] {
       EXPECT_EQ(g_party.spec_items[24], 0);
       EXPECT_EQ(g_party.spec_items[25], 1);
       EXPECT_EQ(g_party.game_time, 1800u);
       EXPECT_EQ(sdf_at(308, 8), 2);
     }},
};

class Town21Story : public EncounterCases, public ::testing::WithParamInterface<story_case> {};

TEST_P(Town21Story, ReportsWhatChanged) {
  const story_case& c = GetParam();
  member(0, "Ann");
  c.setup();
  // No answers are scripted, so each window that opens is answered with 1.
  answer({});
  run_special(21, 2);
  EXPECT_EQ(seen(), c.seen);
  if (c.check != nullptr) c.check();
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Visits, Town21Story, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
