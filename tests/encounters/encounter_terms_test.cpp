// The words of the case tables, each against what its row means: the state before, the
// buttons pressed, the windows shown and the state after.
#include "encounters/encounter_terms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/outdoor_groups.h"
#include "world/party_record.h"

namespace {

using namespace terms;
using strings = std::vector<std::string>;

// before may be null, and so may after, but act runs for every row and must be set. The lambdas
// capture the test's locals by reference, so a result left by one row is still there when the next
// begins.
struct TermCase {
  const char* term;
  std::function<void()> before;
  std::vector<int> answers;
  std::function<void()> act;
  strings shown;
  std::function<void()> after;
};

// Holds the one table runner that most tests of this suite share. The last two tests call the
// terms directly, because they need either no running case or a look at the group records.
class Terms : public qtest::EncounterCases {
 protected:
  void SetUp() override {
    EncounterCases::SetUp();
    member(0, "Ama");
    // Outdoors on (100, 150): the section under the party has place-text library 94.
    outdoors_at(100, 150);
  }
  // Runs each case as special 3 of outdoor section 4 (the flag SDF 204,3, library 80).
  void run(const std::vector<TermCase>& cases) {
    // Only the party record, the position and the message log start anew for each row. The loop
    // resets no character record, so a species or statistic set by one row can still be there in a
    // later one, and row order matters for such rows.
    for (const TermCase& c : cases) {
      SCOPED_TRACE(c.term);
      reset_party_record();
      outdoors_at(100, 150);
      init_message_log();
      // Comes after the reset, which would otherwise wipe the flags, coins or time that the row
      // prepares.
      if (c.before) c.before();
      answer(c.answers);
      {
        // The scope covers act alone. The checks below run after it has closed, when there is no
        // running special, so they name their flags by row and column.
        const case_scope running({.code = 3, .flag_row = 204, .library = 80});
        c.act();
      }
      // A shown string lists the texts as library:number, then the label numbers of the buttons in
      // brackets, then the button pressed. "94:16 [95 4] -> 2" is text 16 of library 94 with two
      // buttons, the second one pressed.
      EXPECT_EQ(seen(), c.shown);
      if (c.after) c.after();
    }
    // Checked once after the whole table, so a failure here does not say which row was left
    // waiting.
    EXPECT_FALSE(watchdog_fired());
  }
};

TEST_F(Terms, TextsAndDialogs) {
  int16_t result = 0;
  bool yes = false;
  run({
      {"text L:N", nullptr, {1}, [&] { result = text(80, 22); }, {"80:22 [1] -> 1"},
       [&] { EXPECT_EQ(result, 1); }},
      {"texts L:N, L:M", nullptr, {1}, [] { texts(80, 15, 16); }, {"80:15 80:16 [1] -> 1"}, nullptr},
      {"once text: the flag is the special's", nullptr, {1},
       [] {
         // The first call shows the text and sets (204,3), the row coming from flag_row and the
         // column from code. The second finds the flag set and shows nothing, hence one window for
         // two calls.
         once_text(80, 23);
         once_text(80, 23);
       },
       {"80:23 [1] -> 1"}, [] { EXPECT_EQ(sdf(204, 3), 1); }},
      {"once texts with a flag already set", [] { set_sdf(200, 9, 1); }, {1},
       [] { once_texts(80, 23, 24, flag(200, 9)); }, {}, [] { EXPECT_EQ(sdf(204, 3), 0); }},
      {"dialog P (k) [a, b]: place texts of the section", nullptr, {2},
       [&] { result = dialog(16, 1, 95, 4); }, {"94:16 [95 4] -> 2"},
       [&] { EXPECT_EQ(result, 2); }},
      {"dialog with three buttons", nullptr, {3}, [&] { result = dialog(10, 2, 2, 46, 4); },
       {"94:10 94:11 [2 46 4] -> 3"}, [&] { EXPECT_EQ(result, 3); }},
      {"message P (k)", nullptr, {1}, [] { message(10, 2); }, {"94:10 94:11 [1] -> 1"}, nullptr},
      {"message once: used up by closing it", nullptr, {1, 1},
       [] {
         // Two answers are supplied although one window is expected. If the second call did open a
         // window, it would appear in the shown list instead of waiting for a key.
         message_once(66, 1);
         message_once(66, 1);
       },
       {"94:66 [1] -> 1"}, [] { EXPECT_EQ(sdf(204, 3), 1); }},
      {"yes/no: yes is the second button", nullptr, {2}, [&] { yes = yes_no(38, 2); },
       {"94:38 94:39 [13 4] -> 2"}, [&] { EXPECT_TRUE(yes); }},
      {"yes/no answered no", nullptr, {1}, [&] { yes = yes_no(38, 1); }, {"94:38 [13 4] -> 1"},
       [&] { EXPECT_FALSE(yes); }},
      {"log text", nullptr, {}, [] { log_text("These cows moo.", 2); }, {},
       [] { EXPECT_TRUE(logged("These cows moo.")); }},
  });
}

TEST_F(Terms, FindsAndHerbPatches) {
  bool taken = false;
  run({
      {"find: coins taken, the flag set", nullptr, {2},
       [&] { taken = find(22, 1, {.coins = 400}); }, {"94:22 [11 3] -> 2"},
       [&] {
         // A reset party holds 80 coins, as the next row shows, so taking 400 gives 480.
         EXPECT_TRUE(taken);
         EXPECT_EQ(g_party.coins, 480);
         EXPECT_EQ(sdf(204, 3), 1);
       }},
      {"find left", nullptr, {1}, [&] { taken = find(22, 1, {.coins = 400}); },
       {"94:22 [11 3] -> 1"},
       [&] {
         EXPECT_FALSE(taken);
         EXPECT_EQ(g_party.coins, 80);
         EXPECT_EQ(sdf(204, 3), 0);
       }},
      {"find of a special item with another flag", nullptr, {2},
       [&] { taken = find(46, 1, {.special_item = 41}, flag(6, 0)); }, {"94:46 [11 3] -> 2"},
       [&] {
         // The flag passed in replaces the special's own: (6,0) is set while (204,3) stays clear.
         EXPECT_TRUE(taken);
         EXPECT_EQ(g_party.spec_items[41], 1);
         EXPECT_EQ(sdf(6, 0), 1);
         EXPECT_EQ(sdf(204, 3), 0);
       }},
      {"herb patch already picked: the region's text", [] { set_sdf(300, 17, 250); }, {1},
       [&] { taken = herb_patch(300, 17, 22, 10, 1, 293); }, {"80:22 [1] -> 1"},
       [&] { EXPECT_FALSE(taken); }},
      {"herb patch left alone", nullptr, {1}, [&] { taken = herb_patch(300, 17, 22, 10, 1, 293); },
       {"94:10 [11 3] -> 1"},
       [&] {
         // Declining must leave the patch's flag at 0, or the herbs would count as picked on the
         // next visit.
         EXPECT_FALSE(taken);
         EXPECT_EQ(sdf(300, 17), 0);
       }},
      {"find rows: the row of the running special", nullptr, {2},
       [] {
         // The first number of a row is the special it belongs to. Special 3 is running, so the
         // second row is used: two texts from 52, and 7 coins added to the 80 give 87. Using the
         // first row would show text 40 instead.
         constexpr find_row kFinds[] = {{2, 40, 1, -1, 5}, {3, 52, 2, -1, 7}};
         EXPECT_TRUE(run_row(kFinds));
       },
       {"94:52 94:53 [11 3] -> 2"}, [] { EXPECT_EQ(g_party.coins, 87); }},
  });
}

TEST_F(Terms, FlagsAndRows) {
  run({
      {"SDF := and +=", nullptr, {},
       [] {
         // Starting at 254, the first addition reaches the top of a byte and the second must stay
         // at 255 rather than wrap round to 0.
         set_sdf(205, 3, 254);
         add_sdf(205, 3);
         add_sdf(205, 3);
       },
       {}, [] { EXPECT_EQ(sdf(205, 3), 255) << "kept within a byte"; }},
      {"notice before its day: nothing, the flag stays clear", [] { g_party.game_time = 5000 * 53; },
       {1},
       [] {
         // Days count from 1 and last 5000 units, so 5000 * 53 falls on day 54 and this row waits
         // for day 55. run_row still answers true: it reports that a row was found, not that a
         // window was shown.
         constexpr notice_row kNotices[] = {{3, 55, 0, 66, 1}};
         EXPECT_TRUE(run_row(kNotices));
       },
       {}, [] { EXPECT_EQ(sdf(204, 3), 0); }},
      {"notice from its day, once, its own flag", [] { g_party.game_time = 5000 * 54; }, {1, 1},
       [] {
         // The two extra numbers name the flag (5,1), used in place of (204,3). The second run
         // finds it set, so it shows nothing but still returns true.
         constexpr notice_row kNotices[] = {{3, 55, 0, 66, 1, 5, 1}};
         EXPECT_TRUE(run_row(kNotices));
         EXPECT_TRUE(run_row(kNotices));
       },
       {"94:66 [1] -> 1"},
       [] {
         EXPECT_EQ(sdf(5, 1), 1);
         EXPECT_EQ(sdf(204, 3), 0);
       }},
      {"a table without the running special", nullptr, {},
       [] {
         // The only row belongs to special 11 while 3 is running, so nothing matches and run_row
         // returns false.
         constexpr door_row kDoors[] = {{11, 96, 24, 48, 0}};
         EXPECT_FALSE(run_row(kDoors));
       },
       {}, nullptr},
      {"marks the area", nullptr, {}, [] { mark_area(); }, {},
       [] { EXPECT_EQ(g_party.last_special_rect, 3); }},
  });
}

TEST_F(Terms, PartyAndRewards) {
  bool paid = false;
  run({
      {"pay with exactly enough", [] { g_party.coins = 500; }, {}, [&] { paid = pay(500); }, {},
       [&] {
         EXPECT_TRUE(paid);
         EXPECT_EQ(party_coins(), 0);
         EXPECT_TRUE(logged("You lose 500 coins."));
       }},
      {"pay with one coin too few", [] { g_party.coins = 499; }, {}, [&] { paid = pay(500); }, {},
       [&] {
         // A refused payment must take nothing: the 499 coins stay whole.
         EXPECT_FALSE(paid);
         EXPECT_EQ(party_coins(), 499);
       }},
      {"coins -m", nullptr, {}, [] { coins(-30); }, {}, [] { EXPECT_EQ(party_coins(), 50); }},
      {"special item +1 and its count", nullptr, {},
       [] {
         // special_item adds one, and special_item_count gives a reference that can be written
         // through, so 0 + 1 + 2 makes 3.
         special_item(40);
         special_item_count(40) += 2;
       },
       {}, [] { EXPECT_EQ(g_party.spec_items[40], 3); }},
      {"reputation", nullptr, {}, [] { reputation(-2); }, {},
       [] {
         EXPECT_EQ(party_reputation(), -2);
         EXPECT_TRUE(logged("You have a worse reputation now!"));
       }},
      {"quests", nullptr, {},
       [] {
         // Quest 7 is only received and ends at status 2; quest 8 goes on to completed, status 3.
         quest_received(7);
         quest_received(8);
         quest_completed(8);
       },
       {},
       [] {
         EXPECT_EQ(g_party.quest_status[7], 2);
         EXPECT_EQ(g_party.quest_status[8], 3);
       }},
      {"day D (override o)", [] { g_party.game_time = 5000 * 9; }, {},
       [] {
         // 5000 * 9 is the first moment of day 10, so day 10 has come and day 11 has not.
         EXPECT_TRUE(day(10, 0));
         EXPECT_FALSE(day(11, 0));
       },
       {}, nullptr},
      {"in a boat", [] { g_party.boat_in_use = 3; }, {}, [] { EXPECT_TRUE(in_boat()); }, {},
       nullptr},
      {"revealed places", [] { g_party.town_visible[76] = 1; }, {},
       [] {
         // Town 76 was made visible by the row's setup. The index -1 names no town and must give
         // false rather than a read before the table.
         EXPECT_TRUE(revealed(76));
         EXPECT_FALSE(revealed(32)) << "hidden at the start of a game";
         EXPECT_FALSE(revealed(200));
         EXPECT_FALSE(revealed(-1));
       },
       {}, nullptr},
      {"Kethri and Saurk", [] { g_chars[0].species = 3; }, {},
       [] {
         EXPECT_FALSE(kethri());
         EXPECT_TRUE(saurk());
         EXPECT_TRUE(kethri_or_saurk());
       },
       {}, nullptr},
      {"Nature Lore and statistics", [] {
         // The points are split between two members and between the innate and acquired arrays.
         // Only a sum over the party and over both arrays gives 4 + 3 = 7.
         g_chars[0].stats_innate[26] = 4;
         member(1, "Bo").stats_acquired[26] = 3;
       },
       {},
       [] {
         EXPECT_EQ(nature_lore(), 7);
         EXPECT_EQ(statistic(26), 7);
       },
       {}, nullptr},
  });
}

TEST_F(Terms, TheFlagOutsideACase) {
  EXPECT_EQ(the_flag(), nullptr);
  // The object must have a name to last until the check below; an unnamed one would end with its
  // own statement and the flag would be null again.
  const case_scope town({.code = 5, .flag_row = 30, .library = 57});
  EXPECT_EQ(the_flag(), &g_party.sdf[30][5]);
}

TEST_F(Terms, AGroupOfTheSectionComesOutOnTheParty) {
  const case_scope running({.code = 1, .flag_row = 204, .library = 80});
  group(4);
  int active = 0;
  // Every slot is searched, so the test does not depend on which one the group was given. The
  // count checked after the loop keeps it from passing when no group came out at all.
  for (const outdoor_group_record& g : g_party.outdoor_groups) {
    if (g.active <= 0) continue;
    ++active;
    EXPECT_EQ(g.pos.tile_x, 100);
    EXPECT_EQ(g.pos.tile_y, 150);
  }
  EXPECT_EQ(active, 1);
}

}  // namespace
