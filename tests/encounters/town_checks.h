// What the town specials' tests check after a case: the town entered and the square, the
// teleport started, the map's squares; and the canned windows as the fixture records them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "rules/char_placement.h"
#include "world/char_record.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace qtest {

// The party is placed from its last member on, so the last present member of slots 0-5
// stands on the square it entered at.
inline void expect_entered(int16_t town, int32_t x, int32_t y) {
  EXPECT_EQ(g_party.cur_zone, town);
  for (int slot = 5; slot >= 0; --slot) {
    const char_record& ch = g_chars[slot];
    if (ch.creature_type < 0 || ch.health < 0) continue;
    EXPECT_EQ(ch.pos.tile_x, x) << "slot " << slot;
    EXPECT_EQ(ch.pos.tile_y, y) << "slot " << slot;
    return;
  }
  ADD_FAILURE() << "no party member";
}
// The party's teleport started to (x, y), with sparkles or without (the tests clear the
// destination first).
inline void expect_teleport(int32_t x, int32_t y, bool sparkles = true) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
  EXPECT_EQ(g_teleport_sparkle, sparkles ? 1 : 0);
}
inline void expect_no_teleport() {
  EXPECT_EQ(g_teleport_dest.x, -1);
  EXPECT_EQ(g_teleport_dest.y, -1);
}
// Terrain t on square (x, y) of level 0.
inline void set_tile(int32_t x, int32_t y, int16_t t) {
  g_town.levels[0].terrain[town_square_index(x, y)] = t;
}

// The canned questions and the refused study as the fixture records them.
inline constexpr const char* kPortal = "'There is a shimmering portal h' [54 53]";
inline constexpr const char* kShelves = "'There are several parchment sc' [37 38]";
inline constexpr const char* kBook = "'There is a thick book on this ' [37 38]";
inline constexpr const char* kStudyRefused =
    "'You can improve your knowledge' 'Your group's total Arcane Lore' [1] -> 1";
inline std::string answered(const char* window, int button) {
  return window + (" -> " + std::to_string(button));
}

}  // namespace qtest
