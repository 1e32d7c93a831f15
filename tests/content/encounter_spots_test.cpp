// The sample world's spots of the game's own encounter tables: each special rectangle of Haven,
// Brookmere and the four sections of the vale, and each wandering group with an encounter
// number, is reached the way play reaches it (the party steps onto the rectangle, the group is
// met or beaten) and answered; the windows it shows are the rows the walkthrough means, and every
// text and button label those rows read exists in the sample world's libraries.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "encounters/specials.h"
#include "rules/char_placement.h"
#include "rules/movement_tick.h"
#include "rules/walking.h"
#include "sample_world.h"
#include "script/definition_parser.h"
#include "script/script_hosts.h"
#include "script/text_libraries.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/folders.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/map_geometry.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/zones.h"

using namespace sample_world;

namespace {

constexpr int16_t kBrookmere = 20, kHaven = 21;
constexpr int16_t kLabelLibrary = 6;

// Outdoor squares: a section's square (sx, sy) plus its section-relative square.
location outdoor(int sx, int sy, int x, int y) { return {sx * 48 + x, sy * 48 + y}; }
constexpr int kMeadows[2] = {8, 9}, kFields[2] = {8, 8}, kOldWood[2] = {7, 8};

int16_t item_count(int16_t type) {
  int16_t n = 0;
  for (int16_t slot = 0; slot < 4; ++slot)
    for (const item_record& item : g_chars[slot].items)
      if (item.item_type == type) ++n;
  return n;
}

class EncounterSpots : public qtest::EncounterCases {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EncounterCases::SetUp());
    use_sample_data();
    init_folders();
    free_text_libraries();  // the sample world's labels, not the fixture's
    load_scen_data();
    init_trig_tables();
    init_party_record();
    reset_party_record();
    g_party.last_special_rect = -1;
    g_party.coins = 100;
    for (char_record& ch : g_chars) init_char_record(ch);
    const char* names[4] = {"Ann", "Bo", "Cy", "Di"};
    for (int16_t slot = 0; slot < 4; ++slot) {
      char_record& ch = member(slot, names[slot]);
      ch.health = ch.max_health = 20;
      ch.walk_speed = 4;
      ch.attitude = 1;
      ch.path_index = -1;
    }
  }
  void TearDown() override {
    free_all_scripts();
    EncounterCases::TearDown();
  }

  // The text library of the loaded section (sx, sy): the one its place texts read.
  static int own_library(const int section[2]) {
    return 90 + (section[0] - g_party.outdoor_origin.x) + 3 * (section[1] - g_party.outdoor_origin.y);
  }
  static std::string own(const int section[2], int n) {
    return std::to_string(own_library(section)) + ":" + std::to_string(n);
  }

  // Outdoors on `from`, the party walks one square onto `to` (what it sets off runs).
  static void step_outdoors(location from, location to) {
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(from.x, from.y);
    move_party_outdoors(from.x, from.y, 0);
    for (int16_t slot = 0; slot < 4; ++slot) ASSERT_TRUE(set_char_path(slot, to.x, to.y));
    for (int i = 0; i < 20 && (g_party.outdoor_loc.x != to.x || g_party.outdoor_loc.y != to.y); ++i)
      process_party_position();
    ASSERT_EQ(g_party.outdoor_loc.x, to.x);
    ASSERT_EQ(g_party.outdoor_loc.y, to.y);
  }

  // In the town, the party stands on (x, y) of level 0 and its rectangles fire.
  static void stand_in_town(int16_t town, location at) {
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(420, 472);
    move_party_outdoors(420, 472, 0);
    enter_town(town, 0, 0, &at);
    ASSERT_EQ(g_party.cur_zone, town);
    g_pending_text.library = -1;
    g_party.last_special_rect = -1;
    relocate_party_in_town(0, 0, at.x, at.y);
    check_town_special_rects();
  }

  // The placed group of the encounter number in the loaded window, -1 none.
  static int16_t group_of(int16_t encounter) {
    for (int16_t g = 0; g < kOutdoorGroups; ++g)
      if (g_party.outdoor_groups[g].active > 0 &&
          g_party.outdoor_groups[g].encounter.placed_group_mark == encounter)
        return g;
    return -1;
  }
  static int active_groups() {
    int n = 0;
    for (const outdoor_group_record& group : g_party.outdoor_groups) n += group.active > 0;
    return n;
  }

  // Every text ("L:N") and button label ("[a b]") of the windows seen is there to show.
  static std::string missing_texts() {
    std::ostringstream missing;
    char text[kTextStringBytes];
    for (const std::string& window : seen()) {
      std::istringstream words(window);
      std::string word;
      bool labels = false;
      while (words >> word) {
        if (word[0] == '[') labels = true;
        std::string number = word;
        std::erase_if(number, [](char c) { return c == '[' || c == ']'; });
        if (labels) {
          if (number.empty() || number[0] == '-' || number == "->") break;
          get_text_string(kLabelLibrary, static_cast<int16_t>(std::stoi(number)), text);
          if (text[0] == 0) missing << "label " << number << "; ";
          continue;
        }
        const size_t colon = word.find(':');
        if (colon == std::string::npos) continue;
        get_text_string(static_cast<int16_t>(std::stoi(word.substr(0, colon))),
                        static_cast<int16_t>(std::stoi(word.substr(colon + 1))), text);
        if (text[0] == 0) missing << "text " << word << "; ";
      }
    }
    return missing.str();
  }
};

// ---------------------------------------------------------------- towns

TEST_F(EncounterSpots, HavensMilestoneShowsItsTextOnce) {
  stand_in_town(kHaven, {41, 5});
  EXPECT_EQ(seen(), (std::vector<std::string>{"56:24 [1] -> 1"}));
  EXPECT_EQ(get_sdf(21, 20), 1);
  EXPECT_EQ(missing_texts(), "");
  answer({});
  g_party.last_special_rect = -1;
  check_town_special_rects();
  EXPECT_TRUE(seen().empty()) << seen()[0];
}

// The guardhouse door makes the bunks ready; a bunk offers the rest once per visit of the door.
TEST_F(EncounterSpots, HavensGuardhouseBunksOfferARestAfterTheDoor) {
  for (int answer_given : {1, 2}) {
    SCOPED_TRACE("answer " + std::to_string(answer_given));
    g_chars[1].health = 5;
    stand_in_town(kHaven, {61, 8});
    EXPECT_TRUE(seen().empty());
    EXPECT_EQ(get_sdf(21, 10), 1) << "the door did not make the bunks ready";
    answer({answer_given});
    relocate_party_in_town(0, 0, 61, 12);
    check_town_special_rects();
    ASSERT_EQ(seen().size(), 1u);
    EXPECT_EQ(seen()[0], "'There are several comfortable,' [2 49] -> " + std::to_string(answer_given));
    EXPECT_EQ(missing_texts(), "");
    EXPECT_EQ(get_sdf(21, 10), 0);
    if (answer_given == 2) {
      EXPECT_EQ(g_chars[1].health, g_chars[1].max_health) << "the party did not rest";
    } else {
      EXPECT_EQ(g_chars[1].health, 5);
    }
    // Without another visit of the door the bunks offer nothing.
    answer({});
    g_party.last_special_rect = -1;
    check_town_special_rects();
    EXPECT_TRUE(seen().empty());
  }
}

TEST_F(EncounterSpots, BrookmeresMillYardShowsItsPairOfTextsOnce) {
  stand_in_town(kBrookmere, {49, 42});
  EXPECT_EQ(seen(), (std::vector<std::string>{"56:40 56:41 [1] -> 1"}));
  EXPECT_EQ(missing_texts(), "");
  answer({});
  g_party.last_special_rect = -1;
  check_town_special_rects();
  EXPECT_TRUE(seen().empty());
}

// ---------------------------------------------------------------- outdoor spots

TEST_F(EncounterSpots, TheSatchelInTheMeadowsIsAFindOfItsCordial) {
  answer({1});
  step_outdoors(outdoor(8, 9, 37, 10), outdoor(8, 9, 38, 10));
  EXPECT_EQ(seen(), (std::vector<std::string>{own(kMeadows, 10) + " " + own(kMeadows, 11) + " [11 3] -> 1"}));
  EXPECT_EQ(item_count(64), 0) << "left, the cordial was taken all the same";
  EXPECT_EQ(get_sdf(289, 1), 0);

  answer({2});
  step_outdoors(outdoor(8, 9, 37, 10), outdoor(8, 9, 38, 10));
  EXPECT_EQ(seen(), (std::vector<std::string>{own(kMeadows, 10) + " " + own(kMeadows, 11) + " [11 3] -> 2"}));
  EXPECT_EQ(missing_texts(), "");
  EXPECT_EQ(item_count(64), 1);
  EXPECT_NE(get_sdf(289, 1), 0);

  answer({});
  step_outdoors(outdoor(8, 9, 37, 10), outdoor(8, 9, 38, 10));
  EXPECT_TRUE(seen().empty()) << "the satchel offered its cordial twice";
}

TEST_F(EncounterSpots, TheShepherdsCairnIsAChoiceMadeOnce) {
  struct Case {
    int answer_given;
    std::vector<std::string> then;
    bool experience;
  };
  for (const Case& c : {Case{1, {"88:4 [1] -> 1"}, false}, Case{2, {"88:2 88:3 [1] -> 1"}, true}}) {
    SCOPED_TRACE("answer " + std::to_string(c.answer_given));
    store_sdf(289, 3, 0);
    const int32_t xp_before = g_chars[0].xp;
    answer({c.answer_given});
    step_outdoors(outdoor(8, 9, 21, 39), outdoor(8, 9, 20, 39));
    std::vector<std::string> expected = {own(kMeadows, 22) + " [2 22] -> " + std::to_string(c.answer_given)};
    expected.insert(expected.end(), c.then.begin(), c.then.end());
    EXPECT_EQ(seen(), expected);
    EXPECT_EQ(missing_texts(), "");
    EXPECT_EQ(get_sdf(289, 3), 1) << "either answer uses the cairn up";
    EXPECT_EQ(g_chars[0].xp > xp_before, c.experience);
  }
}

TEST_F(EncounterSpots, TheBlazedTrailIntoTheOldWoodShowsItsTextOnce) {
  // From the east, then from the south: the text shows on the first way in only.
  step_outdoors(outdoor(7, 8, 31, 20), outdoor(7, 8, 30, 20));
  EXPECT_EQ(seen(), (std::vector<std::string>{"87:9 [1] -> 1"}));
  EXPECT_EQ(missing_texts(), "");
  EXPECT_EQ(get_sdf(279, 11), 1);
  answer({});
  step_outdoors(outdoor(7, 8, 24, 27), outdoor(7, 8, 24, 26));
  EXPECT_TRUE(seen().empty()) << "shown again: " << seen()[0];
}

TEST_F(EncounterSpots, TheBanditsCacheIsAFindThatBringsABanditBack) {
  answer({2});
  const int16_t coins = g_party.coins;
  step_outdoors(outdoor(7, 8, 22, 17), outdoor(7, 8, 22, 18));
  const int groups = active_groups();
  EXPECT_EQ(seen(), (std::vector<std::string>{own(kOldWood, 22) + " [11 3] -> 2", "87:10 [1] -> 1"}));
  EXPECT_EQ(missing_texts(), "");
  EXPECT_EQ(item_count(119), 1);
  EXPECT_EQ(g_party.coins, coins + 125);
  // The bandit of record 6 stands by the party.
  bool bandit_near = false;
  for (const outdoor_group_record& group : g_party.outdoor_groups)
    if (group.active > 0 && group.encounter.main_types[0] == 5 &&
        chebyshev_dist(group.pos.tile_x, group.pos.tile_y, g_party.outdoor_loc.x, g_party.outdoor_loc.y) <= 1)
      bandit_near = true;
  EXPECT_TRUE(bandit_near);
  EXPECT_GE(groups, 2) << "the placed bandits and the one who came back";
}

// ---------------------------------------------------------------- wandering groups

// The woman on the milestone by the north road: each answer is a row of encounter 210.
TEST_F(EncounterSpots, TheWomanOnTheMilestoneTalksAndTheAnswerCounts) {
  struct Case {
    int answer_given;
    int then;           // place text shown after the answer
    int coins_change;
    int reputation_change;
    bool stays;
  };
  for (const Case& c : {Case{1, 14, 0, 0, true}, Case{2, 22, -5, 1, true}, Case{3, 26, 30, -2, false}}) {
    SCOPED_TRACE("answer " + std::to_string(c.answer_given));
    reset_party_record();
    g_party.coins = 100;
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(420, 430);
    move_party_outdoors(420, 430, 0);
    const int16_t woman = group_of(210);
    ASSERT_GE(woman, 0) << "no group of encounter 210 in Brookmere Fields";
    const outdoor_group_record& group = g_party.outdoor_groups[woman];
    EXPECT_EQ(group.pos.tile_x, outdoor(8, 8, 38, 42).x);
    EXPECT_EQ(group.pos.tile_y, outdoor(8, 8, 38, 42).y);
    const int16_t reputation = g_party.reputation;
    answer({c.answer_given});
    EXPECT_FALSE(run_encounter_special(woman, nullptr, group.encounter, 0)) << "she fought";
    EXPECT_EQ(seen(), (std::vector<std::string>{
                          own(kFields, 10) + " " + own(kFields, 11) + " [2 70 176] -> " +
                              std::to_string(c.answer_given),
                          own(kFields, c.then) + " [1] -> 1"}));
    EXPECT_EQ(missing_texts(), "");
    EXPECT_EQ(g_party.coins, 100 + c.coins_change);
    EXPECT_EQ(g_party.reputation, reputation + c.reputation_change);
    EXPECT_EQ(g_party.outdoor_groups[woman].active > 0, c.stays);
    // Robbed, she never comes back: her guard flag is set.
    load_outdoor_sections(420, 430);
    EXPECT_EQ(group_of(210) >= 0, c.stays);
  }
}

// The bandits of the Old Wood ask a toll (encounter 271); beaten, they leave their tally.
TEST_F(EncounterSpots, TheBanditsAskATollAndLeaveAnAccountWhenBeaten) {
  struct Case {
    int answer_given;
    int16_t coins;
    std::vector<int> then;  // place texts shown after the answer
    bool fight;
  };
  for (const Case& c : {Case{1, 100, {40}, false}, Case{1, 30, {44}, true}, Case{2, 100, {}, true}}) {
    SCOPED_TRACE("answer " + std::to_string(c.answer_given) + " with " + std::to_string(c.coins) + " coins");
    reset_party_record();
    g_party.coins = c.coins;
    g_game_mode = kModeOutdoors;
    load_outdoor_sections(outdoor(7, 8, 24, 22).x, outdoor(7, 8, 24, 22).y);
    move_party_outdoors(outdoor(7, 8, 24, 22).x, outdoor(7, 8, 24, 22).y, 0);
    const int16_t bandits = group_of(271);
    ASSERT_GE(bandits, 0) << "no group of encounter 271 in the Old Wood";
    answer({c.answer_given});
    EXPECT_EQ(run_encounter_special(bandits, nullptr, g_party.outdoor_groups[bandits].encounter, 0), c.fight);
    std::vector<std::string> expected = {own(kOldWood, 36) + " " + own(kOldWood, 37) + " [23 4] -> " +
                                         std::to_string(c.answer_given)};
    for (int n : c.then) expected.push_back(own(kOldWood, n) + " [1] -> 1");
    EXPECT_EQ(seen(), expected);
    EXPECT_EQ(missing_texts(), "");
    EXPECT_EQ(g_party.coins, c.coins - (c.fight ? 0 : 50));
  }
  // Paid once, they ask again with their shorter demand.
  g_party.coins = 100;
  g_party.encounter_repeat_countdown = 0;
  store_sdf(227, 12, 1);
  const int16_t bandits = group_of(271);
  answer({1});
  run_encounter_special(bandits, nullptr, g_party.outdoor_groups[bandits].encounter, 0);
  ASSERT_FALSE(seen().empty());
  EXPECT_EQ(seen()[0], own(kOldWood, 46) + " [23 4] -> 1");
  EXPECT_EQ(missing_texts(), "");
  // After the won battle: their account, and the guard that keeps them away.
  answer({});
  run_encounter_special(bandits, nullptr, g_party.outdoor_groups[bandits].encounter, 1);
  EXPECT_EQ(seen(), (std::vector<std::string>{"82:4 [1] -> 1"}));
  EXPECT_EQ(missing_texts(), "");
  EXPECT_EQ(get_sdf(279, 1), 1);
}

}  // namespace
