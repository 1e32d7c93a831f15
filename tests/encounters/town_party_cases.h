// What the town specials' tests of towns 8-11 and 24-36 share: the party (Ann awake in slot 0,
// Bo unconscious in slot 1 unless a case wakes him), the canned windows as the cases record
// them, and the checks of where the party went. Each case starts with no fields and no party
// teleport under way.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "encounters/town_cases.h"
#include "rules/char_placement.h"
#include "ui/notebook.h"
#include "world/game_state.h"
#include "world/char_record.h"
#include "world/map_fields.h"
#include "world/party_record.h"

namespace qtest {
// Internal to each test file: the other town tests' headers use some of the same names for
// checks of their own.
namespace {

inline constexpr const char* kPortalWindow = "'There is a shimmering portal h' [54 53]";
inline constexpr const char* kBookWindow = "'There is a thick book on this ' [37 38]";
inline constexpr const char* kSendWindow = "'Select a character to send on ' [- - -]";
// The study window of a party too unlearned for the spell: basic and advanced knowledge.
inline constexpr const char* kStudyRefused =
    "'You can gain basic knowledge o' 'Your group's total Arcane Lore' [1] -> 1";
inline constexpr const char* kImproveRefused =
    "'You can improve your knowledge' 'Your group's total Arcane Lore' [1] -> 1";
// A canned window with the button pressed.
inline std::string answered(const char* window, int button) {
  return std::string(window) + " -> " + std::to_string(button);
}

inline char_record& bo() { return g_chars[1]; }

inline void expect_teleport(int32_t x, int32_t y) {
  EXPECT_EQ(g_teleport_dest.x, x);
  EXPECT_EQ(g_teleport_dest.y, y);
}
inline void expect_no_teleport() { expect_teleport(-1, -1); }
// The party has entered the town and Ann stands on the square.
inline void expect_entered(int16_t town, int32_t x, int32_t y) {
  EXPECT_EQ(g_party.cur_zone, town);
  EXPECT_EQ(g_chars[0].pos.tile_x, x);
  EXPECT_EQ(g_chars[0].pos.tile_y, y);
}
// Still in the fixture's town 30.
inline void expect_stayed() { EXPECT_EQ(g_party.cur_zone, 30); }
inline void expect_marked(int16_t special) { EXPECT_EQ(g_party.last_special_rect, special); }
// The notebook opened on a control panel with its opening line; closed again afterwards.
inline void expect_panel(const char* line) {
  EXPECT_EQ(g_ui_state, kUiNotebook);
  EXPECT_STREQ(g_notebook_message, line);
  close_notebook();
}
// Ann and Bo stand on the square or next to it.
inline void expect_gathered(int32_t x, int32_t y) {
  for (const char_record* ch : {&g_chars[0], &bo()}) {
    EXPECT_LE(std::abs(ch->pos.tile_x - x), 1) << ch->name;
    EXPECT_LE(std::abs(ch->pos.tile_y - y), 1) << ch->name;
  }
}

class TownPartyCases : public TownCases {
 protected:
  void SetUp() override {
    TownCases::SetUp();
    forget_moves();
  }
  void TearDown() override {
    forget_moves();
    TownCases::TearDown();
  }
  void run_with_party() {
    member(0, "Ann");
    member(1, "Bo").health = -1;
    run_case();
  }

 private:
  static void forget_moves() {
    clear_all_fields(true);
    g_teleport_dest = {-1, -1};
    g_teleport_countdown = 0;
  }
};

}  // namespace
}  // namespace qtest
