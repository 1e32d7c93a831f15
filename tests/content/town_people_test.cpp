// The people of the sample towns as the game loads them: each townsperson goes by a name of
// its own, not by the name of its kind ("Villager", "Shopkeeper").
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sample_world.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/zones.h"

using namespace sample_world;

namespace {

using TownPeople = SampleParty;

TEST_F(TownPeople, EveryTownspersonHasANameOfItsOwn) {
  struct Town {
    int16_t number;
    location party;
    size_t people;
  };
  const Town towns[] = {{21, {62, 5}, 6}, {20, {32, 60}, 5}};
  for (const Town& t : towns) {
    SCOPED_TRACE("town " + std::to_string(t.number));
    enter_town(t.number, 0, 0, &t.party);
    ASSERT_EQ(g_party.cur_zone, t.number);
    std::set<std::string> names;
    for (int16_t slot = 8; slot < kCharSlots; ++slot) {
      const char_record& ch = g_chars[slot];
      if (ch.creature_type < 0 || ch.attitude >= 10) continue;  // the beetles keep their kind's name
      EXPECT_STRNE(ch.name, g_creature_defs[ch.creature_type].name) << "personality " << ch.personality;
      names.insert(ch.name);
    }
    EXPECT_EQ(names.size(), t.people) << log_lines();
  }
}

}  // namespace
