// The world of the wandering-group tests: a party outdoors in the middle section of the loaded
// window (so the groups' place texts are read from library 94), or in a battle zone after a
// battle, one wandering group, and a
// table-driven check of one call of run_encounter_special: the windows shown with their answers,
// the outcome, the battle zone, and every change to the flags, quests, special items, coins,
// reputation, carried items, characters and the group.
//
// The party: Ann (slot 0), Bo (1), Cy (2, unconscious), Di (3, the member whose species a case
// chooses) and the ally Eve (slot 5).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "encounters/specials.h"
#include "rules/char_placement.h"
#include "support/encounter_cases.h"
#include "support/test_world.h"
#include "ui/shop_window.h"
#include "ui/window_slots.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"

namespace qtest {

// The description of the travelling caravans' shops (encounters 220, 544 and 740).
inline constexpr char kCaravan[] =
    "The merchants of this small caravan are very eager to deal with you, despite your alien "
    "appearance. Apparently, word of your deeds has been getting around.";

struct sdf_value {
  int16_t row, column;
  uint8_t value;
};
struct numbered {
  int16_t index, value;
};

enum class species : int16_t { human = 0, kethri = 2, saurk = 3 };

// A statistic raised by 1 in the slots named, in the base or the bonus value.
struct raised_stat {
  int16_t stat;
  bool bonus;
  std::vector<int16_t> slots;
};

struct group_case {
  const char* name;
  int16_t encounter;
  int16_t mode = 0;
  // The world before.
  std::vector<sdf_value> flags{};
  int16_t reputation = 0;
  int32_t coins = 0;
  species member = species::human;
  std::vector<numbered> stats{};  // Ann's statistics (26: Nature Lore)
  int16_t level = 5;        // every member's
  std::vector<numbered> spec_items{};
  std::vector<numbered> quests{};       // quest, status
  std::vector<int16_t> carried{};  // item types in Bo's pack
  std::vector<int> answers{};
  // What the player saw, in the fixture's window form, and the outcome.
  std::vector<std::string> seen{};
  bool fight = true;  // mode 0 only: modes 1 and 2 always answer true
  int16_t zone = -1;
  // What changed; everything not named must stay as it was.
  std::vector<sdf_value> flags_after{};
  std::optional<int32_t> coins_after{};
  std::optional<int16_t> reputation_after{};
  bool removed = false;
  std::vector<numbered> quests_after{};      // quest, status
  std::vector<numbered> spec_items_after{};  // special item, count
  std::vector<numbered> items_after{};       // item type, count carried
  std::vector<std::string> logged{};
  std::vector<raised_stat> raised{};
  bool xp = false;  // the party earned experience
  std::optional<sdf_value> defeat_flag{};  // the group's defeat flag (row, column)
  int16_t shop = -1;  // the shop opened, with its price level, title and description below
  int16_t price_level = 0;
  const char* shop_title = "";
  const char* shop_description = "";
  bool revived = false;  // Cy stands again
  int16_t status3 = 0;   // status 3 of Ann, Bo and Di afterwards (Cy and Eve keep 0)
};

class GroupWorld : public EncounterCases {
 protected:
  static constexpr int16_t kGroup = 7;
  static constexpr int16_t kBattleZone = 190;

  void SetUp() override {
    EncounterCases::SetUp();
    for (int i = 0; i < kNumItemDefs; ++i) g_item_defs[i].name[0] = '\0';
  }
  // Leaves no party, group, shop or mode behind for the next test of the process.
  void TearDown() override {
    g_ui_state = kUiNone;
    close_window(kWinShop);
    for (int16_t slot = 0; slot < kPartySlots; ++slot) init_char_record(g_chars[slot]);
    reset_party_record();
    g_game_mode = kModeTown;
    EncounterCases::TearDown();
  }

  void fresh(const group_case& c) {
    reset_party_record();
    init_message_log();
    g_ui_state = kUiNone;
    close_window(kWinShop);
    g_shop_number = -1;
    // After a battle the party stands in the battle zone; its texts still come from the section.
    g_game_mode = c.mode == 0 ? kModeOutdoors : kModeTown;
    g_party.cur_zone = c.mode == 0 ? int16_t{0} : kBattleZone;
    g_party.outdoor_origin = {0, 0};
    g_party.outdoor_loc = {48 + 20, 48 + 20};  // section (1, 1) of the window: library 94
    for (int16_t slot = 0; slot < kPartySlots; ++slot) init_char_record(g_chars[slot]);
    const char* names[] = {"Ann", "Bo", "Cy", "Di", nullptr, "Eve"};
    for (int16_t slot = 0; slot < 6; ++slot) {
      if (names[slot] == nullptr) continue;
      char_record& ch = member(slot, names[slot]);
      ch.health = slot == 2 ? int16_t{-1} : int16_t{10};
      ch.species = 0;
      ch.level = c.level;
    }
    g_chars[5].creature_type = 1;  // an ally
    g_chars[3].species = static_cast<int16_t>(c.member);
    for (const numbered& st : c.stats) g_chars[0].stats_acquired[st.index] = st.value;
    for (size_t i = 0; i < c.carried.size(); ++i) {
      item_record& item = g_chars[1].items[kFirstPackSlot + i];
      reset_item(item);
      item.item_type = c.carried[i];
    }
    outdoor_group_record& group = g_party.outdoor_groups[kGroup];
    group.active = 1;
    group.encounter.placed_group_mark = c.encounter;
    group.encounter.sdf_guard[0] = c.defeat_flag ? c.defeat_flag->row : int16_t{-1};
    group.encounter.sdf_guard[1] = c.defeat_flag ? c.defeat_flag->column : int16_t{-1};
    for (const sdf_value& f : c.flags) g_party.sdf[f.row][f.column] = f.value;
    for (const numbered& s : c.spec_items) g_party.spec_items[s.index] = s.value;
    for (const numbered& q : c.quests)
      g_party.quest_status[q.index] = static_cast<uint8_t>(q.value);
    g_party.coins = c.coins;
    g_party.reputation = c.reputation;
  }

  void check(const group_case& c) {
    SCOPED_TRACE(c.name);
    fresh(c);
    std::vector<uint8_t> flags(&g_party.sdf[0][0], &g_party.sdf[0][0] + kSdfRows * kSdfCols);
    auto quests = std::to_array(g_party.quest_status);
    auto specs = std::to_array(g_party.spec_items);
    std::array<std::array<int16_t, kCharStats>, kPartySlots> base{}, bonus{};
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      std::copy(std::begin(g_chars[slot].stats_acquired), std::end(g_chars[slot].stats_acquired),
                base[slot].begin());
      std::copy(std::begin(g_chars[slot].stats_innate), std::end(g_chars[slot].stats_innate),
                bonus[slot].begin());
    }
    for (const sdf_value& f : c.flags_after) flags[f.row * kSdfCols + f.column] = f.value;
    for (const numbered& q : c.quests_after) quests[q.index] = static_cast<uint8_t>(q.value);
    for (const numbered& s : c.spec_items_after) specs[s.index] = s.value;
    for (const raised_stat& r : c.raised)
      for (int16_t slot : r.slots) ++(r.bonus ? bonus : base)[slot][r.stat];

    answer(c.answers);
    int16_t zone = -1;
    const bool result = run_encounter_special(kGroup, c.mode == 0 ? &zone : nullptr,
                                              g_party.outdoor_groups[kGroup].encounter, c.mode);

    EXPECT_FALSE(watchdog_fired());
    EXPECT_EQ(seen(), c.seen);
    EXPECT_EQ(result, c.mode == 0 ? c.fight : true);
    EXPECT_EQ(zone, c.zone);
    for (int16_t row = 0; row < kSdfRows; ++row)
      for (int16_t column = 0; column < kSdfCols; ++column)
        EXPECT_EQ(g_party.sdf[row][column], flags[row * kSdfCols + column])
            << "SDF " << row << "," << column;
    EXPECT_TRUE(std::to_array(g_party.quest_status) == quests) << "quests";
    EXPECT_TRUE(std::to_array(g_party.spec_items) == specs) << "special items";
    EXPECT_EQ(g_party.coins, c.coins_after.value_or(c.coins));
    EXPECT_EQ(g_party.reputation, c.reputation_after.value_or(c.reputation));
    EXPECT_EQ(g_party.outdoor_groups[kGroup].active > 0, !c.removed) << "group";
    std::vector<int16_t> types = c.carried;
    for (const numbered& it : c.items_after) types.push_back(it.index);
    for (int16_t type : types) {
      int16_t want = 0;
      for (int16_t t : c.carried) want += t == type;
      for (const numbered& it : c.items_after)
        if (it.index == type) want = it.value;
      EXPECT_EQ(count_party_items(type), want) << "item type " << type;
    }
    EXPECT_EQ(qtest::logged("You have earned some experience!"), c.xp) << "experience";
    for (const std::string& line : c.logged) EXPECT_TRUE(qtest::logged(line)) << line;
    for (int16_t slot = 0; slot < kPartySlots; ++slot) {
      EXPECT_TRUE(std::equal(base[slot].begin(), base[slot].end(),
                             std::begin(g_chars[slot].stats_acquired)))
          << "base statistics of slot " << slot;
      EXPECT_TRUE(std::equal(bonus[slot].begin(), bonus[slot].end(),
                             std::begin(g_chars[slot].stats_innate)))
          << "bonus statistics of slot " << slot;
    }
    if (c.shop >= 0) {
      EXPECT_EQ(g_ui_state, kUiShop);
      EXPECT_EQ(g_shop_number, c.shop);
      EXPECT_EQ(g_shop_price_level, c.price_level);
      EXPECT_STREQ(g_shop_title, c.shop_title);
      EXPECT_STREQ(g_shop_description, c.shop_description);
    } else {
      EXPECT_EQ(g_shop_number, -1) << "no shop opens";
    }
    EXPECT_EQ(g_chars[2].health >= 0, c.revived) << "Cy";
    // A group that revives brings the fallen round with a single die: 1 to 8 health.
    if (c.revived) {
      EXPECT_LE(g_chars[2].health, 8) << "Cy";
    }
    for (int16_t slot : {0, 1, 3}) EXPECT_EQ(g_chars[slot].statuses[3], c.status3) << slot;
    for (int16_t slot : {2, 5}) EXPECT_EQ(g_chars[slot].statuses[3], 0) << slot;
  }
};

}  // namespace qtest
