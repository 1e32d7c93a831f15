// The town-case fixture for the specials that change the map around the party: the fields and
// map objects a case leaves behind are cleared for the next, and the checks of where the party
// went and what a book taught are written once.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/town_cases.h"
#include "rules/char_placement.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"
#include "world/scenario_records.h"

namespace qtest {

// The thick book asked about, and what Ann learns from a study at level 3.
inline constexpr const char* kThickBook = "'There is a thick book on this ' [37 38]";
inline constexpr const char* kAnnStudied =
    "'You can improve your knowledge' 'With work, you gain more profi' "
    "'Ann gains advanced knowledge o' [1] -> 1";

inline std::string thick_book(int answer) {
  return kThickBook + std::string(" -> ") + std::to_string(answer);
}
// Ann's Arcane Lore, the total a study needs.
inline void lore(int16_t total) {
  g_chars[0].stats_innate[21] = total;
}

// The party (Ann in slot 0) stands in town `town` on square (x, y).
inline void expect_in_town(int town, int x, int y) {
  EXPECT_EQ(g_party.cur_zone, town);
  EXPECT_EQ(g_chars[0].pos.tile_x, x);
  EXPECT_EQ(g_chars[0].pos.tile_y, y);
}
// The party is still in the fixture's town 30.
inline void expect_stayed() {
  EXPECT_EQ(g_party.cur_zone, 30);
}
// A teleport to (x, y) is under way; (-1, -1): none.
inline void expect_teleport(int32_t x, int32_t y) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
}

// The creature of hidden group g (1..12) waits with world id kHiddenGroupIds + g; it comes
// out when its group is activated.
inline constexpr int16_t kHiddenGroupIds = 900;
inline bool hidden_group_out(int16_t group) {
  return find_char_by_id(kHiddenGroupIds + group) >= 0;
}
// The hidden groups that are out, in order.
inline std::vector<int> hidden_groups_out() {
  std::vector<int> out;
  for (int16_t g = 1; g <= 12; ++g)
    if (hidden_group_out(g)) out.push_back(g);
  return out;
}

// Ann in slot 0, no teleport under way, no fields, no items on the floor, no map objects, and
// one creature waiting in each hidden group 1..12.
class TownWorldCases : public TownCases {
 protected:
  void SetUp() override {
    TownCases::SetUp();
    clear_world();
    member(0, "Ann");
    for (int16_t g = 1; g <= 12; ++g) {
      creature_spawn_record& s = g_town.spawns[g - 1];
      s.creature_type = 7;
      s.world_id = static_cast<int16_t>(kHiddenGroupIds + g);
      s.x = 40 * 256 + 64;
      s.y = (10 + 3 * g) * 256 + 64;
      s.level = 0;
      s.attitude_code = 0;
      s.facing_code = 0;
      s.hidden_group = g;
    }
    g_teleport_dest = {-1, -1};
  }
  void TearDown() override {
    clear_world();
    TownCases::TearDown();
  }

 private:
  static void clear_world() {
    clear_all_fields(true);
    for (item_record& item : g_floor_items) item.item_type = -1;
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    for (creature_spawn_record& s : g_town.spawns) s.creature_type = -1;
    for (int16_t slot = kFirstCreatureSlot; slot < kCharSlots; ++slot)
      reset_char_record(g_chars[slot]);
  }
};

}  // namespace qtest
