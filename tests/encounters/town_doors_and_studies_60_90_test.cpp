// The numbers of the doors and stairways of towns 60-90 (the town, the square, the entrance
// that sets the party's facing, the outdoor position) and of the books, shelves and pedestal
// that teach a spell (the spell, its school, the Arcane Lore it requires).
#include <gtest/gtest.h>

#include <vector>

#include "encounters/specials.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/party_record.h"
#include "world/zones.h"

namespace {

using namespace qtest;

constexpr int kArcaneLore = 21;
// Knowledge of spell k of school s is character statistic 40 + 25 s + k; advanced knowledge
// (a level-3 study) is kept in the innate part.
constexpr int knowledge_stat(int school, int spell) {
  return 40 + 25 * school + spell;
}

struct study_case {
  int16_t town;
  int16_t special;
  int16_t requirement;
  int school;
  int spell;
  uint8_t uses_before = 0;  // SDF town,11 before (the pedestal teaches from its third use)
};
const study_case kStudies[] = {
    {70, 26, 12, 0, 18, 2},  // the pedestal
    {73, 17, 28, 0, 20},     // shelves
    {74, 40, 15, 0, 23},     // thick book
    {76, 15, 15, 1, 22},     // shelves
    {79, 21, 15, 1, 8},      // thick book
    {88, 20, 10, 0, 10},     // thick book
};

class TownStudies : public EncounterCases {};

TEST_F(TownStudies, EachTeachesItsSpellFromItsRequirementOn) {
  for (const study_case& c : kStudies) {
    for (int lore : {c.requirement - 1, static_cast<int>(c.requirement)}) {
      SCOPED_TRACE(testing::Message()
                   << "town " << c.town << " special " << c.special << " lore " << lore);
      reset_party_record();
      for (char_record& ch : g_chars) init_char_record(ch);
      g_game_mode = kModeTown;
      char_record& ann = member(0, "Ann");
      ann.health = 20;
      ann.stats_innate[kArcaneLore] = static_cast<int16_t>(lore);
      g_party.sdf[c.town][11] = c.uses_before;
      answer({2});  // yes to the book, the shelves or the pedestal; later windows: 1
      run_special(c.town, c.special);
      const int learned = lore >= c.requirement ? 1 : 0;
      for (int school = 0; school < 2; ++school)
        for (int spell = 0; spell < 25; ++spell)
          EXPECT_EQ(ann.stats_innate[knowledge_stat(school, spell)],
                    school == c.school && spell == c.spell ? learned : 0)
              << "school " << school << " spell " << spell;
    }
  }
}

// Where a door or stairway leads; outdoors at (ox, oy) when ox is not -1.
struct door_case {
  int16_t town;
  int16_t special;
  int16_t to;
  int32_t x;
  int32_t y;
  int16_t entrance;
  int32_t ox = -1;
  int32_t oy = -1;
};
const door_case kDoors[] = {
    {60, 20, 32, 40, 21, 2},          {61, 11, 34, 60, 9, 0},
    {64, 14, 38, 42, 1, 0},           {64, 15, 38, 32, 56, 3},
    {64, 16, 38, 61, 60, 2},          {64, 17, 38, 60, 1, 0},
    {65, 6, 38, 16, 56, 0},           {69, 41, 33, 8, 18, 0},
    {70, 11, 71, 21, 4, 0},           {71, 14, 70, 5, 20, 2},
    {72, 11, 73, 25, 46, 2},          {72, 12, 73, 31, 11, 0},
    {74, 12, 75, 51, 6, 0},           {75, 11, 74, 35, 34, 0},
    {76, 11, 77, 11, 54, 2},          {77, 11, 76, 24, 53, 0},
    {78, 14, 79, 30, 12, 1},          {78, 15, 79, 35, 12, 3},
    {79, 14, 78, 17, 13, 0},          {79, 15, 78, 48, 13, 0},
    {90, 14, 46, 17, 5, 0},           {90, 15, 46, 33, 30, 2},
    {90, 16, 46, 32, 38, 0},          {90, 17, 46, 52, 29, 1},
    {90, 18, 46, 28, 22, 0},          {80, 14, 45, 14, 21, 1, 428, 423},
    {80, 15, 44, 5, 31, 0, 428, 443}, {80, 17, 45, 24, 20, 2, 428, 423},
};

class TownDoors : public EncounterCases {
 protected:
  // Where a party of two stands after go() from town `from`: the town, the outdoor position,
  // and both members' squares and facings (the entrance shows in how the two are placed).
  static std::vector<int32_t> arrival(int16_t from, void (*go)(const door_case&),
                                      const door_case& c) {
    reset_party_record();
    for (char_record& ch : g_chars) init_char_record(ch);
    g_game_mode = kModeTown;
    g_party.cur_zone = from;
    g_party.cur_level = 0;
    g_party.outdoor_loc = {0, 0};
    member(0, "Ann").health = 20;
    member(1, "Bo").health = 20;
    answer({});
    go(c);
    std::vector<int32_t> at = {g_party.cur_zone, g_party.outdoor_loc.x, g_party.outdoor_loc.y};
    for (int16_t slot = 0; slot < 2; ++slot) {
      const char_record& ch = g_chars[slot];
      at.insert(at.end(), {ch.pos.tile_x, ch.pos.tile_y, ch.facing});
    }
    return at;
  }
};

TEST_F(TownDoors, EachLeadsToItsTownSquareAndEntrance) {
  for (const door_case& c : kDoors) {
    SCOPED_TRACE(testing::Message() << "town " << c.town << " special " << c.special);
    const std::vector<int32_t> want = arrival(
        c.town,
        [](const door_case& d) {
          if (d.ox >= 0) {
            g_party.outdoor_loc = {d.ox, d.oy};
            load_outdoor_sections(d.ox, d.oy);
          }
          const location at{d.x, d.y};
          enter_town(d.to, d.entrance, 0, &at);
        },
        c);
    ASSERT_EQ(want[0], c.to);
    const std::vector<int32_t> got = arrival(
        c.town, [](const door_case& d) { run_special(d.town, d.special); }, c);
    EXPECT_EQ(got, want);
    // The last member (slot 1) stands on the square itself.
    EXPECT_EQ(got[6], c.x);
    EXPECT_EQ(got[7], c.y);
  }
}

}  // namespace
