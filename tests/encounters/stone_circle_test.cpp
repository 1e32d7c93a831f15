// The stone circle's dialogs and gifts, the breaking of rock formations and the cleansing of
// dark altars.
#include "encounters/stone_circle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/settings.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/sight.h"
#include "world/town_setup.h"

namespace {

using strings = std::vector<std::string>;

// The two windows with a choice, written as the first 30 characters of their lines and the button
// numbers in brackets; the tables add the answer after an arrow.
const std::string kVale = "'In this isolated vale, you fin' 'The sky over the circle is cle' [54 53]";
const std::string kAltar = "'You intended to look at the de' 'The mossy, rough, featureless ' [54 53]";

class StoneCircle : public qtest::EncounterCases {
 protected:
  void SetUp() override {
    EncounterCases::SetUp();
    member(0, "Ama");
    outdoors_at(100, 150);
  }
  // The windows shown, with each spell study (a window of the program's own lines and an OK
  // button) written "study".
  static strings windows() {
    strings out;
    for (const std::string& w : seen()) {
      // The vale and altar windows also begin with a quote, but they offer two buttons, so the
      // test for a lone button 1 keeps them as they are.
      const bool own_lines = w[0] == '\'';
      const bool ok_only = w.find("[1] -> ") != std::string::npos;
      out.push_back(own_lines && ok_only ? "study" : w);
    }
    return out;
  }
};

// knelt is the count stored before the visit, in flag (274, 9). answers covers the windows in
// order; those after the list's end are answered with 1, as the rows with {2, 2} show.
struct VisitCase {
  uint8_t knelt;
  std::vector<int> answers;
  bool result;
  strings shown;
};

TEST_F(StoneCircle, EachVisitByTheKneelingsBefore) {
  // Answer 1 at the vale turns away and 2 goes on to the altar, where 1 refuses and 2 kneels. With
  // one kneeling before, {2, 1} ends at 87:54 and returns false; with two, the same answers pass
  // through 87:60 and the visit counts. With five before, the study no longer comes.
  const VisitCase cases[] = {
      {0, {1}, false, {kVale + " -> 1", "87:53 [1] -> 1"}},
      {3, {1}, false, {kVale + " -> 1", "87:53 [1] -> 1"}},
      {1, {2, 1}, false, {kVale + " -> 2", kAltar + " -> 1", "87:54 [1] -> 1"}},
      {0, {2, 2}, true,
       {kVale + " -> 2", kAltar + " -> 2", "87:55 [1] -> 1", "87:56 [1] -> 1", "study",
        "87:61 [1] -> 1"}},
      {2, {2, 1}, true,  // from two kneelings on the second refusal is overruled
       {kVale + " -> 2", kAltar + " -> 1", "87:60 [1] -> 1", "87:55 [1] -> 1", "87:58 [1] -> 1",
        "study", "87:61 [1] -> 1"}},
      {3, {2, 2}, true,
       {kVale + " -> 2", kAltar + " -> 2", "87:55 [1] -> 1", "83:13 [1] -> 1", "study",
        "87:61 [1] -> 1"}},
      {4, {1, 1}, true,  // four kneelings: no turning away at all
       {kVale + " -> 1", "87:59 [1] -> 1", kAltar + " -> 1", "87:60 [1] -> 1", "87:55 [1] -> 1",
        "83:14 83:15 [1] -> 1", "study", "87:61 [1] -> 1"}},
      {5, {2, 2}, true, {kVale + " -> 2", kAltar + " -> 2", "87:55 [1] -> 1", "87:61 [1] -> 1"}},
  };
  for (const VisitCase& c : cases) {
    // The count is written anew for every case, because a completed visit raises it by one and a
    // visit broken off leaves it.
    store_sdf(274, 9, c.knelt);
    answer(c.answers);
    EXPECT_EQ(visit_stone_circle(), c.result) << int{c.knelt};
    EXPECT_EQ(windows(), c.shown) << int{c.knelt};
    EXPECT_EQ(get_sdf(274, 9), c.knelt + (c.result ? 1 : 0)) << int{c.knelt};
  }
  EXPECT_FALSE(watchdog_fired());
}

TEST_F(StoneCircle, TheThirdKneelingSharpensTheFirstFourAndTheFifthEarnsTheMedal) {
  g_chars[0].stats_innate[1] = 5;
  // Two kneelings before make this visit the third; the stat starts at a known 5 so that a rise of
  // exactly one can be seen.
  store_sdf(274, 9, 2);
  answer({2, 2});
  visit_stone_circle();
  EXPECT_EQ(g_chars[0].stats_innate[1], 6);

  // Medals are kept in the settings, not in the party record, so this one is cleared first: a 1
  // afterwards must come from the fifth kneeling.
  g_settings.medals[19] = 0;
  store_sdf(274, 9, 4);
  answer({2, 2});
  visit_stone_circle();
  EXPECT_EQ(g_settings.medals[19], 1);
}

// ---- Powers over the land, in town 30 ----

class LandPowers : public qtest::EncounterCases {
 protected:
  void SetUp() override {
    EncounterCases::SetUp();
    std::memset(g_visibility, 2, sizeof g_visibility);
    member(0, "Ama", 10, 10);
  }
};

struct BreakCase {
  const char* name;
  int16_t power;
  struct square {
    int16_t x, y, terrain;
    bool broken;
  };
  std::vector<square> squares;
  const char* message;  // nullptr: no line
};

TEST_F(LandPowers, FormationsBreakByPowerAndAResistingOneSpoilsTheMessage) {
  // Distances are from Ama at (10, 10) and count on each axis by itself: (6, 6) is four away on
  // both and breaks, while (15, 10) is five away and stays. Terrain 7 is near enough but is no
  // formation.
  const BreakCase cases[] = {
      {"power 2: 265 breaks, 266 resists", 2, {{12, 10, 265, true}, {10, 12, 266, false}},
       "Your power wasn't enough to break a nearby formation."},
      {"power 3 breaks both", 3, {{12, 10, 265, true}, {10, 12, 266, true}},
       "Some nearby stone crumbles."},
      {"any power breaks 18 to 54 within four squares", 0,
       {{14, 10, 18, true}, {6, 6, 54, true}, {15, 10, 19, false}, {10, 13, 7, false}},
       "Some nearby stone crumbles."},
      {"nothing to break", 3, {{10, 13, 7, false}}, nullptr},
  };
  for (const BreakCase& c : cases) {
    init_message_log();
    for (const auto& s : c.squares) set_terrain(0, s.x, s.y, s.terrain);
    break_formations(c.power);
    for (const auto& s : c.squares) {
      EXPECT_EQ(get_terrain_at(s.x, s.y), s.broken ? 0 : s.terrain) << c.name << " " << s.x;
      if (s.broken) {
        EXPECT_GE(get_floor_at(s.x, s.y), 15) << c.name;
        EXPECT_LE(get_floor_at(s.x, s.y), 17) << c.name;
      }
      // Squares that held out are cleared too, or the next case could meet them again.
      set_terrain(0, s.x, s.y, 0);
    }
    const bool crumbled = logged("Some nearby stone crumbles.");
    const bool resisted = logged("Your power wasn't enough to break a nearby formation.");
    EXPECT_EQ(crumbled, c.message != nullptr && std::strcmp(c.message, "Some nearby stone crumbles.") == 0)
        << c.name;
    // With the first line already checked, a message that isn't the crumbling one can only be the
    // resisting one. In the first case 265 breaks, yet just the resisting line is logged.
    EXPECT_EQ(resisted, c.message != nullptr && !crumbled) << c.name;
  }
}

TEST_F(LandPowers, RitualsCleanseTheNearerAltarFirstThenTheOther) {
  g_party.cur_zone = 101;
  member(1, "Bo", 46, 41);
  member(0, "Ama", 41, 27);
  answer({1});
  perform_sanctification();
  EXPECT_EQ(seen(), strings{"66:6 66:7 [1] -> 1"});
  EXPECT_EQ(get_sdf(101, 9), 1);
  EXPECT_EQ(get_sdf(101, 5), 20);
  // One ritual cleanses one altar: the other's flag is still 0 until the second ritual, which
  // passes over the altar already done. Flag (309, 25) counts them.
  EXPECT_EQ(get_sdf(101, 12), 0);
  EXPECT_EQ(get_sdf(309, 25), 1);

  answer({1});
  perform_sanctification();
  EXPECT_EQ(seen(), strings{"66:8 [1] -> 1"});
  EXPECT_EQ(get_sdf(101, 12), 1);
  EXPECT_EQ(get_sdf(309, 25), 2);

  init_message_log();
  answer({1});
  perform_sanctification();
  EXPECT_EQ(seen(), strings{});
  EXPECT_EQ(get_sdf(309, 25), 2) << "a ritual without an altar does not count";
  EXPECT_TRUE(logged("Ritual of Sanctification: There are no dark altars nearby."));
}

TEST_F(LandPowers, AnAltarNeedsItsTownAndItsConditionAndTown51AlwaysSpeaks) {
  member(0, "Ama", 56, 10);  // the altar square of town 51, here in town 30
  answer({1});
  perform_sanctification();
  EXPECT_EQ(seen(), strings{});

  // The same square now counts, as the zone number matches. The second round starts with flag (51,
  // 13) at 1 and still shows the window.
  g_party.cur_zone = 51;
  for (int visit = 0; visit < 2; ++visit) {
    answer({1});
    perform_sanctification();
    EXPECT_EQ(seen(), strings{"61:13 [1] -> 1"}) << visit;
    EXPECT_EQ(get_sdf(51, 13), 1);
  }

  g_party.cur_zone = 46;
  member(0, "Ama", 21, 24);
  // With flag (46, 3) at 2 the ritual finds no altar here; the log is emptied so that the line
  // must come from this call.
  store_sdf(46, 3, 2);
  init_message_log();
  answer({1});
  perform_sanctification();
  EXPECT_EQ(seen(), strings{});
  EXPECT_TRUE(logged("Ritual of Sanctification: There are no dark altars nearby."));
}

}  // namespace
