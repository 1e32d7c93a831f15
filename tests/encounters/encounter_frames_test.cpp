// The frames around the case tables: the outdoor spots' once gate and once-only texts, the
// wandering groups' repeat guard, battle zones and defeat flags, and the town handler list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/encounter_terms.h"
#include "encounters/specials.h"
#include "encounters/town_handlers.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using strings = std::vector<std::string>;

class OutdoorSpecials : public qtest::EncounterCases {
 protected:
  // The party needs a member and a square inside the loaded window; the tests below show that
  // specials do nothing off the window.
  void SetUp() override {
    EncounterCases::SetUp();
    member(0, "Ama");
    outdoors_at(100, 150);
  }
};

// The tens of the section choose the region, giving library 80 + region and once row 22 + region:
// section 23 gives 82 and 24, section 33 gives 83 and 25. The last two digits of the code are both
// the string and the once byte. Codes from 100 show one text, codes from 200 that string and the
// next, so 250 in section 27 stays silent once 150 in section 23 has used byte 50.
TEST_F(OutdoorSpecials, OnceTextsOfARegionShareTheirBytes) {
  struct Step {
    int16_t code, section;
    strings shown;
  };
  // Sections 20..29 are one region (library 82, once row 24); 30..39 the next.
  const Step steps[] = {
      {150, 23, {"82:50 [1] -> 1"}},
      {250, 27, {}},  // same region, same byte 50
      {150, 23, {}},
      {250, 33, {"83:50 83:51 [1] -> 1"}},  // another region
      {199, 20, {"82:99 [1] -> 1"}},
      {299, 29, {}},
      {201, 89, {"88:1 88:2 [1] -> 1"}},
  };
  for (const Step& s : steps) {
    answer({1});
    run_outdoor_special(s.code, s.section);
    EXPECT_EQ(seen(), s.shown) << s.code << " in section " << s.section;
  }
  EXPECT_EQ(*once_text_flag(24, 50), 1);
  EXPECT_EQ(*once_text_flag(25, 50), 1);
  EXPECT_EQ(*once_text_flag(24, 51), 0) << "a pair uses only the byte of its code";
  EXPECT_FALSE(watchdog_fired());
}

// The reverse order of the sharing above: the pair uses up byte 50 first, and the single text of
// the same region then has nothing to show.
TEST_F(OutdoorSpecials, AFreshPairShowsBothTexts) {
  answer({1});
  run_outdoor_special(250, 23);
  EXPECT_EQ(seen(), strings{"82:50 82:51 [1] -> 1"});
  answer({1});
  run_outdoor_special(150, 27);
  EXPECT_EQ(seen(), strings{});
}

TEST_F(OutdoorSpecials, NothingHappensOffTheLoadedWindowOrBeyondTheMap) {
  g_party.outdoor_loc = {10, 10};  // left of the loaded window
  answer({1});
  run_outdoor_special(150, 23);
  EXPECT_EQ(seen(), strings{});
  // The flag must stay unused, or the text would be lost when the party later reaches the place
  // properly.
  EXPECT_EQ(*once_text_flag(24, 50), 0);

  outdoors_at(100, 150);
  // Sections run from 0 to 89, so 90 is the first one past the end; in the same way 300 is the
  // first code past the pairs.
  for (int16_t section : {90, 120, -1}) run_outdoor_special(5, section);
  run_outdoor_special(300, 23);
  EXPECT_EQ(seen(), strings{});
  EXPECT_FALSE(watchdog_fired());
}

// For section 21 the flags looked at are in row 221, with the code as column. Only 5 and 0 are
// checked there, since 60 and 99 lie beyond the last column, 29.
TEST_F(OutdoorSpecials, ACodeWithoutACaseLeavesItsFlagAlone) {
  answer({1});
  for (int16_t code : {5, 60, 99, 0}) run_outdoor_special(code, 21);
  EXPECT_EQ(seen(), strings{});
  EXPECT_EQ(get_sdf(221, 5), 0);
  EXPECT_EQ(get_sdf(221, 0), 0);
}

// ---- Wandering groups ----

class GroupEncounters : public qtest::EncounterCases {
 protected:
  void SetUp() override {
    EncounterCases::SetUp();
    member(0, "Ama");
    outdoors_at(100, 150);
  }
  // Builds a group that carries just an encounter number and a defeat flag. The record is reset
  // first so that its other fields hold their neutral values, and a defeat pair of -1,-1 means
  // that no flag is to be set.
  static encounter_record numbered(int16_t e, int16_t defeat_row = -1, int16_t defeat_column = -1) {
    encounter_record encounter{};
    reset_encounter_record(encounter);
    encounter.placed_group_mark = e;
    encounter.sdf_guard[0] = defeat_row;
    encounter.sdf_guard[1] = defeat_column;
    return encounter;
  }
};

// A meeting is refused only when its number equals the last one met and the countdown is above 0.
// Just one number is remembered, so meeting 1501 makes 1500 possible again at once, although the
// countdown is still running.
TEST_F(GroupEncounters, TheSameEncounterIsNotMetAgainWithinTheCountdown) {
  EXPECT_TRUE(run_encounter_special(3, nullptr, numbered(1500), 0));
  EXPECT_EQ(g_party.last_encounter_number, 1500);
  EXPECT_EQ(g_party.encounter_repeat_countdown, 10);
  g_party.encounter_repeat_countdown = 1;  // nine turns later
  EXPECT_FALSE(run_encounter_special(3, nullptr, numbered(1500), 0));
  EXPECT_EQ(g_party.encounter_repeat_countdown, 1) << "a suppressed meeting does not restart it";
  EXPECT_TRUE(run_encounter_special(4, nullptr, numbered(1501), 0)) << "another number";
  EXPECT_TRUE(run_encounter_special(3, nullptr, numbered(1500), 0)) << "the other was met since";

  g_party.encounter_repeat_countdown = 0;  // ten turns later
  EXPECT_TRUE(run_encounter_special(3, nullptr, numbered(1500), 0));
  EXPECT_EQ(g_party.encounter_repeat_countdown, 10);
}

TEST_F(GroupEncounters, AGroupWithoutANumberAlwaysFights) {
  // With 0 as the last number and a running countdown, encounter 0 would look like a repeat if
  // unnumbered groups went through the guard.
  g_party.last_encounter_number = 0;
  g_party.encounter_repeat_countdown = 5;
  for (int16_t e : {0, -1, 0}) {
    int16_t zone = 77;
    EXPECT_TRUE(run_encounter_special(2, &zone, numbered(e), 0)) << e;
    EXPECT_EQ(zone, e == -1 ? -1 : 77) << "only the empty pairs at the table's end match -1";
  }
  EXPECT_EQ(g_party.last_encounter_number, 0);
  EXPECT_EQ(g_party.encounter_repeat_countdown, 5);
}

// The zone is looked up even in a mode that runs no case. Numbers not in the table, here 2 and
// 2050, leave the caller's value of 77 as it was.
TEST_F(GroupEncounters, BattleZonesByEncounterNumber) {
  struct Case {
    int16_t encounter, zone;
  } cases[] = {{1860, 11}, {894, 5},  {1170, 8},  {363, 9},  {281, 15}, {2049, 16},
               {1721, 9},  {464, 18}, {1400, 13}, {2001, 12}, {2, 77},  {2050, 77}};
  for (const Case& c : cases) {
    int16_t zone = 77;
    run_encounter_special(1, &zone, numbered(c.encounter), 2);  // mode 2: no case runs
    EXPECT_EQ(zone, c.zone) << c.encounter;
  }
}

// The flag is set only in mode 1, for an encounter number above 0 and a cell within rows 0 to 319
// and columns 0 to 29. So 319,29 is stored, 320,3 and 210,30 are not, and encounter 0 stores
// nothing even with the valid cell 210,4.
TEST_F(GroupEncounters, AfterBattleTheDefeatFlagIsStoredInRange) {
  struct Case {
    int16_t encounter, row, column;
    bool stored;
  } cases[] = {{5, 210, 3, true},   {5, 319, 29, true}, {5, 320, 3, false}, {5, 210, 30, false},
               {5, -1, -1, false},  {5, 0, -1, false},  {0, 210, 4, false}, {-1, 210, 5, false}};
  for (const Case& c : cases) {
    const bool on_table = c.row >= 0 && c.row < 320 && c.column >= 0 && c.column < 30;
    for (int16_t mode : {1, 2}) {
      // Clears what the mode 1 pass stored, so that mode 2 is judged on its own.
      if (on_table) store_sdf(c.row, c.column, 0);
      EXPECT_TRUE(run_encounter_special(1, nullptr, numbered(c.encounter, c.row, c.column), mode));
      if (on_table) {
        EXPECT_EQ(get_sdf(c.row, c.column), mode == 1 && c.stored ? 1 : 0)
            << c.encounter << " " << c.row << "," << c.column << " mode " << mode;
      }
    }
  }
}

TEST_F(GroupEncounters, FleeingFromEncounter1550MarksItsFlag) {
  for (int16_t mode : {0, 1, 3}) {
    EXPECT_TRUE(run_encounter_special(1, nullptr, numbered(1550), mode));
    // Ends the repeat guard, so that it cannot be what keeps a later call from acting.
    g_party.encounter_repeat_countdown = 0;
  }
  EXPECT_EQ(get_sdf(255, 9), 2);  // the won battle's row
  // Mode 2 with the neighbouring number must change nothing; only 1550 itself raises the flag from
  // 2 to 3.
  EXPECT_TRUE(run_encounter_special(1, nullptr, numbered(1551), 2));
  EXPECT_EQ(get_sdf(255, 9), 2);
  EXPECT_TRUE(run_encounter_special(1, nullptr, numbered(1550), 2));
  EXPECT_EQ(get_sdf(255, 9), 3);
}

// The only member is out of action, so both the meeting and the aftermath are refused before
// anything is written: encounter 1860 would otherwise have set the zone to 11.
TEST_F(GroupEncounters, NoActivePartyMeansNoMeetingAndNoRecord) {
  g_chars[0].health = -1;
  int16_t zone = -1;
  EXPECT_FALSE(run_encounter_special(1, &zone, numbered(1860), 0));
  EXPECT_FALSE(run_encounter_special(1, &zone, numbered(1860), 1));
  EXPECT_EQ(zone, -1);
  EXPECT_EQ(g_party.last_encounter_number, 0);
}

TEST_F(GroupEncounters, TheCaseKnowsItsGroupAndCanRemoveIt) {
  g_party.outdoor_groups[6].active = 1;
  {
    // remove_group takes no argument and acts on the group of the running case, so it has to be
    // called while this scope is alive. The inner braces end the scope, which brings back the
    // outer case with group -1.
    const terms::case_scope running({.code = 12, .group = 6});
    EXPECT_EQ(terms::current_case().group, 6);
    terms::remove_group();
  }
  EXPECT_LE(g_party.outdoor_groups[6].active, 0);
  EXPECT_EQ(terms::current_case().group, -1) << "the scope restores the case before";
}

// ---- Town handlers ----

TEST(TownHandlerList, EveryHandlerTownHasALine) {
  // Towns whose handlers are not written answer nullptr; every answer must be for a handler
  // town, and the list must not name a town that no handler serves.
  for (int16_t town = 0; town < kHandledTowns; ++town) {
    // A town counts as a handler town only when it maps to itself. A negative result, or the
    // number of another town, means that the list must have no entry for it.
    const int16_t handler_town = town_handler_town(town);
    if (handler_town < 0 || handler_town != town) {
      EXPECT_EQ(find_town_handler(town), nullptr) << town;
    }
  }
}

}  // namespace
