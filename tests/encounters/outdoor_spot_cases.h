// The outdoor spots' test table: each case puts a party of one (Ann, slot 0) outdoors in the
// middle of the case's section, with the window of blank sections around it and encounter
// record k of every section marked by creature type 100 + k, runs run_outdoor_special with the
// answers given, and compares the windows seen and everything the case changed, written as:
//
//   "sdf 204,4=20"      a stuff-done byte          "once 3,50=1"     an outdoor once-text byte
//   "coins 350"         the coins afterwards       "at 101,12"       the party's new square
//   "group 4 at 10,20"  a group made of record 4   "terrain 24,62=320"
//   "item 293"          a new item in a pack       "pending 293"     an item waiting for a town
//   "special 38=1"      a special item count       "quest 26=3"      a quest's state
//   "reputation -1"     the reputation afterwards  "xp 0=30"         a member's experience
//   "diary 3"           a new diary entry          "medal 0"         a medal earned
//   "status 0:12=8"     member 0's status 12       "stat 0:6=1"      member 0's base statistic
//   "learnt 0:61=1"     member 0's acquired statistic (the spell marks from 40)
//   "health 0=20"       member 0's health          "shop Porrin's Potions"
//   "log You find ..."  a line of the message log (the missing text files' lines left out)
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "encounters/specials.h"
#include "shell/settings.h"
#include "support/encounter_cases.h"
#include "support/scenario_builder.h"
#include "ui/message_log.h"
#include "ui/shop_window.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_geometry.h"
#include "world/party_record.h"
#include "world/placement.h"
#include "world/scenario_file.h"
#include "world/zones.h"

namespace qtest {

struct spot_case {
  const char* name;  // for the test's name: letters, digits and underscores
  int16_t section;
  int16_t code;
  void (*setup)();  // the world before the case beyond the fresh one; nullptr for none
  std::vector<int> answers;
  std::vector<std::string> seen;
  std::vector<std::string> changed;
};

// Terrain t on outdoor square (x, y) of the loaded window.
inline void put_terrain(int32_t x, int32_t y, int16_t t) {
  outdoor_section_record* slot = section_of_loc(x, y);
  ASSERT_NE(slot, nullptr);
  slot->terrain[(x % 48) * 48 + y % 48] = t;
}

// count single items of the type in member 0's pack.
inline void pack_items(int16_t type, int count) {
  int put = 0;
  for (int i = 21; i < kCharItemSlots && put < count; ++i) {
    item_record& item = g_chars[0].items[i];
    if (item.item_type >= 0) continue;
    item.item_type = type;
    item.amount = 1;
    ++put;
  }
}

// Member 0's Nature Lore (statistic 26).
inline void lore(int16_t value) { g_chars[0].stats_innate[26] = value; }
// The game clock at the start of the day (day 1 at time 0).
inline void on_day(int16_t day) {
  g_party.game_time = static_cast<uint32_t>((day - 1) * kTicksPerDay);
}

// Log lines many cases expect.
inline constexpr const char* kReceived = "log You receive: Unused";
inline constexpr const char* kQuestReceived = "log Quest Received: ";
inline constexpr const char* kJournal =
    "log   (To see your quest list, press the Journal button.)";
inline constexpr const char* kCircleAsked =
    "'In this isolated vale, you fin' 'The sky over the circle is cle' [54 53]";

inline std::ostream& operator<<(std::ostream& out, const spot_case& c) { return out << c.name; }

class OutdoorSpotCases : public EncounterCases, public ::testing::WithParamInterface<spot_case> {
 public:
  static std::string name_of(const ::testing::TestParamInfo<spot_case>& info) {
    return info.param.name;
  }

 protected:
  // Member 0's statistic (Nature Lore is 26).
  static void set_stat(int16_t stat, int16_t value) { g_chars[0].stats_innate[stat] = value; }

  // Runs the case and compares.
  void run_case(const spot_case& c) {
    const int sx = c.section % 9;
    const int sy = c.section / 9;
    use_blank_outdoors(sx > 6 ? 6 : sx, sy > 7 ? 7 : sy);
    for (outdoor_section_record& slot : g_outdoor_sections)
      for (int16_t k = 0; k < 16; ++k) slot.encounters[k].main_types[0] = static_cast<int16_t>(100 + k);
    for (outdoor_group_record& group : g_party.outdoor_groups) group.active = 0;
    char_record& ann = member(0, "Ann", 20);
    recalc_max_health_energy(ann);
    ann.health = ann.max_health;
    g_party.outdoor_loc = {sx * 48 + 24, sy * 48 + 24};
    place_party_outdoors(sx * 48 + 24, sy * 48 + 24, 0);
    for (int16_t& medal : g_settings.medals) medal = 0;
    g_party.coins = 100;
    g_party.reputation = 0;
    init_message_log();
    if (c.setup != nullptr) c.setup();
    before_ = std::make_unique<snapshot>(take());
    answer(c.answers);
    run_outdoor_special(c.code, c.section);
    EXPECT_EQ(seen(), c.seen) << c.name;
    EXPECT_EQ(changes(), c.changed) << c.name;
    for (int16_t& medal : g_settings.medals) medal = 0;  // they outlive games: leave none
  }

 private:
  struct snapshot {
    party_record party;
    char_record chars[4];
    std::vector<int16_t> terrain;
    int16_t log_next;
    std::string shop;
  };

  static std::vector<int16_t> all_terrain() {
    std::vector<int16_t> out;
    for (const outdoor_section_record& slot : g_outdoor_sections)
      out.insert(out.end(), std::begin(slot.terrain), std::end(slot.terrain));
    return out;
  }

  static snapshot take() {
    snapshot s;
    s.party = g_party;
    for (int i = 0; i < 4; ++i) s.chars[i] = g_chars[i];
    s.terrain = all_terrain();
    s.log_next = g_log_next;
    s.shop = g_ui_state == kUiShop ? g_shop_title : "";
    return s;
  }

  static std::map<int16_t, int> pack_counts(const char_record* chars) {
    std::map<int16_t, int> counts;
    for (int i = 0; i < 4; ++i)
      for (const item_record& item : chars[i].items)
        if (item.item_type >= 0) ++counts[item.item_type];
    return counts;
  }

  std::vector<std::string> changes() const {
    const snapshot& b = *before_;
    std::vector<std::string> out;
    auto add = [&out](const std::string& s) { out.push_back(s); };
    for (int r = 0; r < kSdfRows; ++r)
      for (int col = 0; col < kSdfCols; ++col)
        if (g_party.sdf[r][col] != b.party.sdf[r][col])
          add("sdf " + std::to_string(r) + "," + std::to_string(col) + "=" +
              std::to_string(g_party.sdf[r][col]));
    for (int i = 0; i < 900; ++i)
      if (g_party.outdoor_once[i] != b.party.outdoor_once[i])
        add("once " + std::to_string(i / 100) + "," + std::to_string(i % 100) + "=" +
            std::to_string(g_party.outdoor_once[i]));
    if (g_party.coins != b.party.coins) add("coins " + std::to_string(g_party.coins));
    if (g_party.outdoor_loc.x != b.party.outdoor_loc.x ||
        g_party.outdoor_loc.y != b.party.outdoor_loc.y)
      add("at " + std::to_string(g_party.outdoor_loc.x) + "," +
          std::to_string(g_party.outdoor_loc.y));
    for (int g = 0; g < kOutdoorGroups; ++g) {
      const outdoor_group_record& group = g_party.outdoor_groups[g];
      if (group.active <= 0 || b.party.outdoor_groups[g].active > 0) continue;
      add("group " + std::to_string(group.encounter.main_types[0] - 100) + " at " +
          std::to_string(group.home.x) + "," + std::to_string(group.home.y));
    }
    const std::vector<int16_t> terrain = all_terrain();
    for (size_t i = 0; i < terrain.size(); ++i) {
      if (terrain[i] == b.terrain[i]) continue;
      const outdoor_section_record& slot = g_outdoor_sections[i / (48 * 48)];
      const size_t square = i % (48 * 48);
      add("terrain " + std::to_string(slot.section_x * 48 + square / 48) + "," +
          std::to_string(slot.section_y * 48 + square % 48) + "=" + std::to_string(terrain[i]));
    }
    std::map<int16_t, int> now = pack_counts(g_chars);
    const std::map<int16_t, int> then = pack_counts(b.chars);
    for (const auto& [type, count] : now) {
      const auto was = then.find(type);
      for (int n = was == then.end() ? 0 : was->second; n < count; ++n)
        add("item " + std::to_string(type));
      for (int n = count; was != then.end() && n < was->second; ++n)
        add("item " + std::to_string(type) + " taken");
    }
    for (const auto& [type, count] : then)
      if (now.find(type) == now.end())
        for (int n = 0; n < count; ++n) add("item " + std::to_string(type) + " taken");
    const int16_t pending_now[3] = {g_party.pending_reward_1, g_party.pending_rewards_23[0],
                                    g_party.pending_rewards_23[1]};
    const int16_t pending_then[3] = {b.party.pending_reward_1, b.party.pending_rewards_23[0],
                                     b.party.pending_rewards_23[1]};
    for (int i = 0; i < 3; ++i)
      if (pending_now[i] != pending_then[i]) add("pending " + std::to_string(pending_now[i]));
    for (int i = 0; i < kSpecItems; ++i)
      if (g_party.spec_items[i] != b.party.spec_items[i])
        add("special " + std::to_string(i) + "=" + std::to_string(g_party.spec_items[i]));
    for (int q = 0; q < kQuests; ++q)
      if (g_party.quest_status[q] != b.party.quest_status[q])
        add("quest " + std::to_string(q) + "=" + std::to_string(g_party.quest_status[q]));
    for (int i = 0; i < kDiaryEntries; ++i)
      if (g_party.diary_entries[i] != b.party.diary_entries[i])
        add("diary " + std::to_string(g_party.diary_entries[i]));
    if (g_party.reputation != b.party.reputation)
      add("reputation " + std::to_string(g_party.reputation));
    for (int m = 0; m < 4; ++m) {
      const char_record& ch = g_chars[m];
      const char_record& was = b.chars[m];
      const std::string who = std::to_string(m);
      if (ch.xp != was.xp) add("xp " + who + "=" + std::to_string(ch.xp));
      if (ch.health != was.health) add("health " + who + "=" + std::to_string(ch.health));
      for (int s = 0; s < kCharStatuses; ++s)
        if (ch.statuses[s] != was.statuses[s])
          add("status " + who + ":" + std::to_string(s) + "=" + std::to_string(ch.statuses[s]));
      for (int s = 0; s < kCharStats; ++s) {
        if (ch.stats_innate[s] != was.stats_innate[s])
          add("stat " + who + ":" + std::to_string(s) + "=" + std::to_string(ch.stats_innate[s]));
        if (ch.stats_acquired[s] != was.stats_acquired[s])
          add("learnt " + who + ":" + std::to_string(s) + "=" +
              std::to_string(ch.stats_acquired[s]));
      }
    }
    for (int i = 0; i < kMedals; ++i)
      if (g_settings.medals[i] != 0) add("medal " + std::to_string(i));
    const std::string shop = g_ui_state == kUiShop ? g_shop_title : "";
    if (shop != b.shop) add("shop " + shop);
    for (int16_t i = b.log_next; i != g_log_next; i = static_cast<int16_t>((i + 1) % kLogLines)) {
      const std::string line = g_log_lines[i];
      // The test world has no text files.
      if (line.rfind("Failed to load script text (", 0) == 0) continue;
      add("log " + line);
    }
    return out;
  }

  std::unique_ptr<snapshot> before_;
};

}  // namespace qtest
