// The town-case fixture for the specials that change the map around the party: the fields and
// map objects a case leaves behind are cleared for the next, and the checks of where the party
// went and what a book taught are written once.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "encounters/town_cases.h"
#include "rules/char_placement.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_objects.h"
#include "world/party_record.h"

namespace qtest {

// The thick book asked about, and what Ann learns from a study at level 3.
inline constexpr const char* kThickBook = "'There is a thick book on this ' [37 38]";
inline constexpr const char* kAnnStudied =
    "'You can improve your knowledge' 'With work, you gain more profi' "
    "'Ann gains advanced knowledge o' [1] -> 1";

inline std::string thick_book(int answer) { return kThickBook + std::string(" -> ") + std::to_string(answer); }
// Ann's Arcane Lore, the total a study needs.
inline void lore(int16_t total) { g_chars[0].stats_innate[21] = total; }

// The party (Ann in slot 0) stands in town `town` on square (x, y).
inline void expect_in_town(int town, int x, int y) {
  EXPECT_EQ(g_party.cur_zone, town);
  EXPECT_EQ(g_chars[0].pos.tile_x, x);
  EXPECT_EQ(g_chars[0].pos.tile_y, y);
}
// The party is still in the fixture's town 30.
inline void expect_stayed() { EXPECT_EQ(g_party.cur_zone, 30); }
// A teleport to (x, y) is under way; (-1, -1): none.
inline void expect_teleport(int32_t x, int32_t y) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
}

// Ann in slot 0, no teleport under way, no fields, no items on the floor and no map objects.
class TownWorldCases : public TownCases {
 protected:
  void SetUp() override {
    TownCases::SetUp();
    clear_world();
    member(0, "Ann");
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
  }
};

}  // namespace qtest
