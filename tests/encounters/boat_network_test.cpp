// Every boat and ferry of the route table, run through run_special in the town of its handler:
// with no boat waiting it says so and changes nothing; when the player takes it, the boat is
// used up, its text is shown and the party lands where the route ends, after the crossing's time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/boat_network_tables.h"
#include "encounters/specials.h"
#include "encounters/town_case_world.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/party_record.h"

namespace {

using namespace qtest;
using strings = std::vector<std::string>;

class BoatRoutes : public EncounterCases, public ::testing::WithParamInterface<boat_route> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EncounterCases::SetUp());
    member(0, "Ann");
    no_teleport();
  }
};

std::string numbered(int16_t library, int16_t string) {
  return std::to_string(library) + ":" + std::to_string(string) + " [1] -> 1";
}

TEST_P(BoatRoutes, WaitsThenCarriesTheParty) {
  const boat_route& route = GetParam();
  const int16_t library = town_text_library(route.handler);
  const bool flagged = route.waiting_row != kAlwaysWaiting;
  uint8_t* waiting = flagged ? &g_party.sdf[route.waiting_row][route.waiting_column] : nullptr;
  if (flagged) {
    run_special(route.handler, route.special);
    EXPECT_EQ(seen(), strings{numbered(library, route.absent)});
    EXPECT_EQ(g_party.cur_zone, 30);
    *waiting = 1;
  }
  const std::string offer = "99:" + std::to_string(route.offer) + " [" +
                            std::to_string(route.decline) + " " + std::to_string(route.accept) +
                            "] -> ";
  answer({1});
  run_special(route.handler, route.special);
  EXPECT_EQ(seen(), strings{offer + "1"});
  EXPECT_EQ(g_party.cur_zone, 30);
  EXPECT_EQ(g_party.game_time, 0u);
  if (flagged) {
    EXPECT_EQ(*waiting, 1);
  }

  landing_towns(route.to.at.town);
  answer({2});
  run_special(route.handler, route.special);
  EXPECT_EQ(seen(), (strings{offer + "2", numbered(library, route.leaving)}));
  const boat_landing& at = route.to.at;
  expect_landed(at.town, at.x, at.y, at.outdoor_x, at.outdoor_y, route.to.ticks);
  if (flagged) {
    EXPECT_EQ(*waiting, 0);
  }
  EXPECT_FALSE(watchdog_fired());
}

INSTANTIATE_TEST_SUITE_P(Table, BoatRoutes, ::testing::ValuesIn(kBoatRoutes),
                         [](const auto& info) {
                           return "Town" + std::to_string(info.param.handler) + "Special" +
                                  std::to_string(info.param.special);
                         });

}  // namespace
