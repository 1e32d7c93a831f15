// The "Now entering: " line and the one text comparison of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ui/hint_callouts.h"
#include "ui/message_log.h"
#include "ui/same_string.h"
#include "world/game_state.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

TEST(SameString, ExactBytesAndEmptyEqualsMissing) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Vale", "Vale", true},   {"Vale", "vale", false}, {"Vale", "Vales", false},
      {"Vales", "Vale", false}, {"", nullptr, true},     {nullptr, nullptr, true},
      {nullptr, "x", false},    {"x", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(same_string(c.a, c.b), c.same) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
}

class Announcement : public ::testing::Test {
 protected:
  void SetUp() override {
    init_message_log();
    forget_announced_areas();
    g_game_mode = kModeOutdoors;
    g_party.outdoor_origin = {2, 3};
    name_section(0, 0, "Quiet Vale");
    name_section(1, 0, "Stone Ford");
    name_section(2, 2, "Stone ford");
  }
  // Names the loaded section at window column and row.
  static void name_section(int column, int row, const char* name) {
    std::snprintf(g_outdoor_sections[column * 3 + row].name, sizeof g_outdoor_sections[0].name,
                  "%s", name);
  }
  // Puts the party in the loaded section at window column and row, and announces.
  static void walk_to(int column, int row) {
    g_party.outdoor_loc = {(2 + column) * 48 + 10, (3 + row) * 48 + 10};
    announce_area_entered();
  }
  static int logged(const std::string& text) {
    int n = 0;
    for (const auto& line : g_log_lines) n += text == line;
    return n;
  }
};

TEST_F(Announcement, EachOfTwoAreasIsAnnouncedOnceWhileWalkingBetweenThem) {
  walk_to(0, 0);
  walk_to(1, 0);
  walk_to(0, 0);
  walk_to(1, 0);
  EXPECT_EQ(logged("Now entering: Quiet Vale"), 1);
  EXPECT_EQ(logged("Now entering: Stone Ford"), 1);
  EXPECT_EQ(g_log_kinds[0], kLogNotice);
  // A third area pushes out the oldest name, which is then announced again.
  walk_to(2, 2);  // differs from "Stone Ford" only in letter case
  EXPECT_EQ(logged("Now entering: Stone ford"), 1);
  walk_to(0, 0);
  EXPECT_EQ(logged("Now entering: Quiet Vale"), 2);
}

TEST_F(Announcement, ForgettingTheNamesAnnouncesAgainButNeverAnEmptyName) {
  walk_to(0, 0);
  forget_announced_areas();
  walk_to(0, 0);
  EXPECT_EQ(logged("Now entering: Quiet Vale"), 2);
  forget_announced_areas();
  walk_to(1, 1);  // an unnamed section
  EXPECT_EQ(logged("Now entering: "), 0);
}

TEST_F(Announcement, OutsideTheLoadedWindowNothingIsAnnounced) {
  walk_to(3, 0);
  walk_to(0, -1);
  for (const auto& line : g_log_lines) EXPECT_STREQ(line, "");
}

TEST_F(Announcement, TownsAreAnnouncedEveryTimeAndBattleZonesByTheirSection) {
  g_game_mode = kModeTown;
  g_party.cur_zone = 21;
  std::snprintf(g_town.name, sizeof g_town.name, "Millbrook");
  announce_area_entered();
  announce_area_entered();
  EXPECT_EQ(logged("Now entering: Millbrook"), 2);
  g_party.cur_zone = 185;  // a battle zone counts as outdoors
  g_party.outdoor_loc = {2 * 48, 3 * 48};
  announce_area_entered();
  EXPECT_EQ(logged("Now entering: Quiet Vale"), 1);
}

}  // namespace
