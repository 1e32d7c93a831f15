/*
 * Checks what run_world_events does in a turn to the story flags, the party, the floor, the map
 * objects, the message log and the windows shown. A test starts from the known world of
 * fresh_world, lays a few flags, items or clock values on top, runs a turn and reads the same
 * globals back. Effects that come by chance are sought with first_seed_where, which rebuilds the
 * world for each seed and stops right after the turn that showed the effect, so the checks that
 * follow read that turn's result. The state is global and fresh_world overwrites it, so a test's
 * own settings must come after that call.
 */
#include "encounters/world_events.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "encounter_world.h"
#include "script/text_libraries.h"
#include "platform/platform.h"
#include "ui/choice_panel.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/inventory.h"
#include "world/items.h"
#include "world/map_geometry.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/scenario_file.h"

namespace {

using qtest::kScanReturn;

// One story flag: g_party.sdf[row][column] holds value. Values are unsigned bytes, so a step below
// 0 lands on 255.
struct flag {
  int16_t row, column;
  uint8_t value;
};

// Day 1 begins at tick 0, so day d begins at (d - 1) * 5000; day 75 gives 370000, and on_day
// returns 370001.
constexpr uint32_t kDayTicks = 5000;
// The first tick of a day that is not a multiple of ten, so that the holiday's vision stays out.
uint32_t on_day(int day) { return static_cast<uint32_t>(day - 1) * kDayTicks + 1; }

class WorldEvents : public qtest::EncounterWorld {
 protected:
  // The base fixture is set up first, then the script files are written, and the world is built
  // last so that each test begins from it.
  void SetUp() override {
    EncounterWorld::SetUp();
    free_text_libraries();  // the texts below replace any a test before loaded
    write_data_file("Scripts/textanax.txt",
                    "begintextlibrary; 65 = \"Tremors.\"; 66 = \"Rumours.\"; 67 = \"Smoke.\";"
                    " 68 = \"Refugees.\"; 69 = \"Fires.\"; 70 = \"Silence.\"; 71 = \"Last call.\";");
    write_data_file("Scripts/textts9.txt",
                    "begintextlibrary; 24 = \"Nightmares in town.\"; 25 = \"Nightmares outside.\";");
    // Entries 201 to 236 share one text and 250 to 256 another, so a test can check the line shown
    // without knowing which entry was picked.
    std::string plot = "begintextlibrary;";
    for (int n = 201; n <= 236; ++n) plot += " " + std::to_string(n) + " = \"Skull quip.\";";
    for (int n = 250; n <= 256; ++n) plot += " " + std::to_string(n) + " = \"A vision.\";";
    write_data_file("Scripts/textplot.txt", plot);
    fresh_world();
  }
  // A new game in town on day 1, one member (Ana, slot 0) standing on square (10, 12).
  static void fresh_world() {
    // The reset has to come before the party fields below are set, or it would wipe them.
    reset_party_record();
    init_message_log();
    g_party.calendar_offset = 0;  // the Day of Visions is then day 188
    g_party.game_time = on_day(1);
    g_party.cur_zone = 30;
    g_game_mode = kModeTown;
    g_ui_state = kUiNone;
    // A creature_type of -1 marks a slot as empty. All slots are emptied before Ana is put in, so
    // no creature from an earlier seed or case stays on the map.
    for (char_record& ch : g_chars) ch.creature_type = -1;
    char_record& ana = put_member(0, "Ana");
    place_at(ana, 10, 12);
    for (map_object_record& obj : g_map_objects) reset_map_object(obj);
    for (item_record& it : g_floor_items) reset_item(it);
  }
  // Keeps the three forms of a position in step: fine coordinates at 256 to a square, the square
  // itself, and the box, given as top, left, bottom, right. For x = 10 the centre is 2688 and the
  // box runs from 2624 to 2752, half a square wide.
  static void place_at(char_record& ch, int32_t x, int32_t y) {
    ch.pos.x = x * 256 + 128;
    ch.pos.y = y * 256 + 128;
    ch.pos.tile_x = x;
    ch.pos.tile_y = y;
    ch.pos.box = {y * 256 + 64, x * 256 + 64, y * 256 + 192, x * 256 + 192};
  }
  // Writes straight into the first pack slot, so a second call for the same member replaces the
  // first item.
  static void give(int16_t slot, int16_t item_type) {
    g_chars[slot].items[kFirstPackSlot].item_type = item_type;
    g_chars[slot].items[kFirstPackSlot].amount = 1;
  }
  // Returns a reference, so the tests use it both to set a flag and to read it.
  static uint8_t& sdf(int16_t row, int16_t column) { return g_party.sdf[row][column]; }

  // Runs one turn's events for seeds 1, 2, ... after setting the world up afresh for each,
  // answering any window with Return, until happened() holds; the seed, or 0 when none of
  // `tries` seeds made it happen.
  static uint32_t first_seed_where(const std::function<void()>& setup,
                                   const std::function<bool()>& happened, uint32_t tries = 3000) {
    // Seeds start at 1 because 0 is the answer for failure. The generator is seeded after setup,
    // so nothing setup draws can shift the turn's rolls, and the Return key is queued again for
    // each seed.
    for (uint32_t seed = 1; seed <= tries; ++seed) {
      setup();
      kit::srand_classic(seed);
      answer_keys({kScanReturn});
      run_world_events();
      if (happened()) return seed;
    }
    // The world is then left as the last seed's turn made it, so state read after a failed search
    // speaks for that one turn.
    return 0;
  }
};

// One turn from a known state: the flags and shown towns it leaves. Random columns (row 300)
// and the invasion counter are left to their own tests.
struct TurnCase {
  const char* name;
  int16_t mode;
  int day;
  int16_t zone;
  // Laid over a fresh world before the turn, after the mode, zone and day are set.
  std::vector<flag> before;
  // Flags not listed here go unchecked, so a case names those it is about.
  std::vector<flag> after;
  // Towns whose town_visible entry must be 1 after the turn; those in hidden must be 0.
  std::vector<int> shown;
  std::vector<int> hidden;
};

// The mirthwort cases turn on 301,2, which counts turns: 5 becomes 6, 249 goes back to 0 and adds
// a period to 301,3, and 255 stays put. When a period passes with 301,1 at 3, 301,4 is set and
// 301,1 drops to 2. If 301,5 is 2, it drops to 1 instead and the other two keep their values. With
// 301,1 at 1 nothing becomes pending, and a period count of 255 does not wrap.
TEST_F(WorldEvents, OneTurnOpensChaptersAndCountsTheMirthwortPeriods) {
  const TurnCase cases[] = {
      {"nothing has begun", kModeTown, 1, 30, {}, {{308, 10, 0}, {308, 6, 0}, {43, 8, 0}, {308, 5, 0}}, {}, {86}},
      {"a chapter marks the story begun", kModeTown, 1, 30, {{308, 0, 1}}, {{308, 10, 1}, {308, 6, 0}}, {}, {}},
      {"chapter 307,5 opens 308,6", kModeTown, 1, 30, {{307, 5, 1}}, {{308, 10, 1}, {308, 6, 1}}, {}, {}},
      {"outdoors on day 74", kModeOutdoors, 74, 30, {}, {{43, 8, 1}, {43, 9, 0}}, {}, {86}},
      {"outdoors on day 75", kModeOutdoors, 75, 30, {}, {{43, 8, 0}, {43, 9, 1}}, {86}, {}},
      {"outdoors once 307,3 is past 1", kModeOutdoors, 1, 30, {{307, 3, 2}}, {{43, 8, 0}, {43, 9, 1}}, {86}, {}},
      {"outdoors with 307,3 at 1", kModeOutdoors, 1, 30, {{307, 3, 1}}, {{43, 8, 1}, {43, 9, 0}}, {}, {86}},
      {"in town on day 75", kModeTown, 75, 30, {}, {{43, 8, 0}, {43, 9, 0}}, {}, {86}},
      {"day 109", kModeTown, 109, 30, {}, {{308, 6, 0}}, {}, {}},
      {"day 110", kModeTown, 110, 30, {}, {{308, 6, 1}}, {}, {}},
      {"308,6 further on stays", kModeTown, 110, 30, {{308, 6, 3}}, {{308, 6, 3}}, {}, {}},
      {"day 159: no invasion", kModeTown, 159, 30, {}, {{308, 5, 0}, {308, 11, 0}}, {}, {}},
      {"day 160 in zone 24: no invasion yet", kModeTown, 160, 24, {}, {{308, 5, 0}, {308, 11, 0}}, {}, {}},
      {"invasion settled", kModeTown, 200, 30, {{308, 5, 3}, {308, 11, 2}}, {{308, 5, 3}, {308, 11, 2}}, {}, {}},
      {"148,8 at 1 stays", kModeTown, 1, 30, {{148, 8, 1}}, {{148, 8, 1}}, {}, {}},
      {"mirthwort turn", kModeTown, 1, 30, {{301, 2, 5}}, {{301, 2, 6}, {301, 3, 0}}, {}, {}},
      {"mirthwort counter at its cap", kModeTown, 1, 30, {{301, 2, 255}}, {{301, 2, 255}, {301, 3, 0}}, {}, {}},
      {"a period passes: withdrawal pending", kModeTown, 1, 30, {{301, 2, 249}, {301, 1, 3}},
       {{301, 2, 0}, {301, 3, 1}, {301, 4, 1}, {301, 1, 2}}, {}, {}},
      {"a period of grace is used up instead", kModeTown, 1, 30, {{301, 2, 249}, {301, 1, 3}, {301, 5, 2}},
       {{301, 3, 1}, {301, 5, 1}, {301, 4, 0}, {301, 1, 3}}, {}, {}},
      {"a weak habit passes", kModeTown, 1, 30, {{301, 2, 249}, {301, 1, 1}},
       {{301, 3, 1}, {301, 4, 0}, {301, 1, 1}}, {}, {}},
      {"a withdrawal already pending waits for a fight", kModeTown, 1, 30,
       {{301, 2, 249}, {301, 1, 3}, {301, 4, 1}, {301, 3, 255}},
       {{301, 3, 255}, {301, 4, 1}, {301, 1, 3}}, {}, {}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh_world();
    g_game_mode = c.mode;
    g_party.cur_zone = c.zone;
    g_party.game_time = on_day(c.day);
    // Town 86 is hidden first, so a 1 found after the turn was set by that turn.
    g_party.town_visible[86] = 0;
    for (const flag& f : c.before) sdf(f.row, f.column) = f.value;
    run_world_events();
    for (const flag& f : c.after) EXPECT_EQ(sdf(f.row, f.column), f.value) << f.row << "," << f.column;
    for (int town : c.shown) EXPECT_EQ(g_party.town_visible[town], 1) << town;
    for (int town : c.hidden) EXPECT_EQ(g_party.town_visible[town], 0) << town;
    // None of these cases may open a window, whatever flags it changes.
    EXPECT_TRUE(shown().empty());
  }
}

TEST_F(WorldEvents, TheEncounterRepeatCountdownForgetsTheEncounterAtZero) {
  // Just the step from 1 to 0 turns the number 17 into -1. A countdown already at 0 or below is
  // left as it is, and the number with it.
  struct { int16_t countdown, left; int16_t number_after; } const kCases[] = {
      {3, 2, 17}, {1, 0, -1}, {0, 0, 17}, {-2, -2, 17}};
  for (const auto& c : kCases) {
    fresh_world();
    g_party.last_encounter_number = 17;
    g_party.encounter_repeat_countdown = c.countdown;
    run_world_events();
    EXPECT_EQ(g_party.encounter_repeat_countdown, c.left) << c.countdown;
    EXPECT_EQ(g_party.last_encounter_number, c.number_after) << c.countdown;
  }
}

TEST_F(WorldEvents, StoryCountdownsRunDownByChanceAndStopAtZero) {
  // Column 7 starts at 0 to show that a finished countdown stays there; the others start at 40.
  for (int c = 0; c < kSdfCols; ++c) sdf(300, c) = c == 7 ? 0 : 40;
  for (int turn = 0; turn < 60; ++turn) run_world_events();
  int total = 0;
  for (int c = 0; c < kSdfCols; ++c) {
    // A column that ran past 0 would wrap to 255 and break this bound.
    EXPECT_LE(sdf(300, c), 40) << c;
    total += 40 - sdf(300, c);
  }
  EXPECT_EQ(sdf(300, 7), 0) << "a countdown at 0 does not wrap";
  EXPECT_GT(total, 0);
  EXPECT_LT(total, 29 * 60) << "not every column every turn";
}

TEST_F(WorldEvents, TheInvasionStartsOnDay160OutsideZone24) {
  // The fixture's zone 30 is kept; the table above has zone 24 on the same day, where the flags
  // stay 0.
  g_party.game_time = on_day(160);
  run_world_events();
  EXPECT_EQ(sdf(308, 5), 1);
  // The range leaves room for one step of the countdown in the turn that starts it.
  EXPECT_GE(sdf(308, 11), 249);
  EXPECT_LE(sdf(308, 11), 250);
}

TEST_F(WorldEvents, TheInvasionCountdownTellsItsStagesByChance) {
  // Each line belongs to the step that leaves the given value: going from 248 to 247 tells
  // "Tremors.".
  struct { uint8_t from; std::string line; } const kStages[] = {
      {248, "Tremors."}, {243, "Rumours."}, {238, "Smoke."}, {231, "Refugees."},
      {191, "Fires."},   {121, "Silence."}, {71, "Last call."}};
  for (const auto& s : kStages) {
    SCOPED_TRACE(s.line);
    const auto setup = [&] {
      fresh_world();
      sdf(308, 5) = 1;
      sdf(308, 11) = s.from;
    };
    // The counter moves by chance, so seeds are tried until it does. The checks below then want a
    // single step down and a single window.
    ASSERT_NE(first_seed_where(setup, [&] { return sdf(308, 11) != s.from; }), 0u);
    EXPECT_EQ(sdf(308, 11), s.from - 1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].lines[0], s.line);
  }
  // Stage 230 keeps quiet in zone 25's town.
  const auto in_zone_25 = [] {
    // The same step from 231 to 230 that tells "Refugees." in zone 30 must open no window here.
    fresh_world();
    g_party.cur_zone = 25;
    sdf(308, 5) = 2;
    sdf(308, 11) = 231;
  };
  ASSERT_NE(first_seed_where(in_zone_25, [] { return sdf(308, 11) == 230; }), 0u);
  EXPECT_TRUE(shown().empty());
}

TEST_F(WorldEvents, TheInvasionReachingOneEndsTheGameUnlessThePartyIsInZone25) {
  // Makes a setup for the given zone. The inner lambda copies zone, since it is called after the
  // outer one has returned.
  const auto setup = [](int16_t zone) {
    return [zone] {
      fresh_world();
      g_party.cur_zone = zone;
      sdf(308, 5) = 1;
      sdf(308, 11) = 2;
    };
  };
  ASSERT_NE(first_seed_where(setup(30), [] { return sdf(308, 11) == 1; }), 0u);
  ASSERT_EQ(shown().size(), 1u);
  // rfind with position 0 can match at the very start alone, so this tests the beginning of the
  // line and leaves the rest free.
  EXPECT_EQ(shown()[0].lines[0].rfind("From below you, in Quellan,", 0), 0u);
  EXPECT_EQ(shown()[0].lines[1].rfind("You cannot go help now.", 0), 0u);
  EXPECT_EQ(shown()[0].buttons[0], "OK");
  EXPECT_EQ(g_chars[0].creature_type, -1) << "the party is gone";

  // In zone 25 the same step from 2 to 1 opens no window and leaves Ana in her slot.
  ASSERT_NE(first_seed_where(setup(25), [] { return sdf(308, 11) == 1; }), 0u);
  EXPECT_TRUE(shown().empty());
  EXPECT_NE(g_chars[0].creature_type, -1);
  // The counter runs on past 0 to 255.
  const auto at_zero = [] {
    fresh_world();
    g_party.cur_zone = 25;
    sdf(308, 5) = 1;
    sdf(308, 11) = 0;
  };
  ASSERT_NE(first_seed_where(at_zero, [] { return sdf(308, 11) != 0; }), 0u);
  EXPECT_EQ(sdf(308, 11), 255);
}

TEST_F(WorldEvents, TheBlessingFadesOneAtATimeOnceItsCountdownIsOut) {
  g_party.spec_items[62] = 2;
  // Column 28 of row 300 is the blessing's countdown; at 0 a blessing is lost each turn, so no
  // seed search is needed.
  sdf(300, 28) = 0;
  run_world_events();
  EXPECT_EQ(g_party.spec_items[62], 1);
  EXPECT_TRUE(logged("One of your blessings fades away."));
  run_world_events();
  EXPECT_EQ(g_party.spec_items[62], 0);

  // Starts the message log anew as well, so the fading message of the first half cannot upset the
  // check for its absence.
  fresh_world();
  g_party.spec_items[62] = 2;
  sdf(300, 28) = 5;  // one turn takes at most two off (its own roll and the column's)
  run_world_events();
  EXPECT_EQ(g_party.spec_items[62], 2);
  EXPECT_FALSE(logged("One of your blessings fades away."));
}

TEST_F(WorldEvents, SpecialItem17ShowsTown78) {
  g_party.town_visible[78] = 0;
  // A first turn without the item shows that town 78 does not appear by itself.
  run_world_events();
  EXPECT_EQ(g_party.town_visible[78], 0);
  g_party.spec_items[17] = 1;
  run_world_events();
  EXPECT_EQ(g_party.town_visible[78], 1);
}

TEST_F(WorldEvents, TheIllnessStrikesOnlyWhoCarriesTheCursedStones) {
  const char* kIll = "One of your characters suddenly falls ill for some reason!";
  for (int16_t stone : {489, 490}) {
    SCOPED_TRACE(stone);
    // The stone's type is copied into the setup, which runs again for each seed tried.
    const auto setup = [stone] {
      fresh_world();
      give(0, stone);
      sdf(190, 10) = 1;  // the first illness's message was seen
    };
    ASSERT_NE(first_seed_where(setup, [&] { return logged(kIll); }), 0u);
    EXPECT_GT(g_chars[0].statuses[7], 0);
    EXPECT_TRUE(shown().empty());
  }
  // The first illness explains itself in a window.
  const auto first_time = [] {
    fresh_world();
    give(0, 489);
  };
  // With 190,10 left unset the same illness also opens a window, and the turn sets the flag to 1
  // so that later ones do not.
  ASSERT_NE(first_seed_where(first_time, [&] { return logged(kIll); }), 0u);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0].rfind("You suddenly fall ill.", 0), 0u);
  EXPECT_EQ(sdf(190, 10), 1);

  const auto without = [] { fresh_world(); };
  // Here 0 is the wanted answer: none of 1500 seeds brought the illness to a party without a
  // stone.
  EXPECT_EQ(first_seed_where(without, [&] { return logged(kIll); }, 1500), 0u);
  const auto outdoors = [] {
    fresh_world();
    give(0, 489);
    // Must follow fresh_world, which puts the game back in town mode.
    g_game_mode = kModeOutdoors;
  };
  EXPECT_EQ(first_seed_where(outdoors, [&] { return logged(kIll); }, 1500), 0u);
}

struct CuriosityCase {
  const char* name;
  int16_t item;
  // Runs both with and without the item, so the item is the one difference between the two
  // searches.
  std::function<void()> extra_setup;
  const char* line;
  std::function<void()> check;
};

TEST_F(WorldEvents, CarriedCuriositiesActNowAndThen) {
  const CuriosityCase cases[] = {
      {"the pouch adds a coin past the cap", 551, [] { g_party.coins = 30000; },
       "Your coin pouch grows a tiny bit heavier.", [] { EXPECT_EQ(g_party.coins, 30001); }},
      {"seeds sprout on bare floor", 556, [] {},
       "Some plants spontaneously sprout from the ground!",
       [] {
         const int16_t floor = get_floor_at(10, 12);
         EXPECT_GE(floor, 50);
         EXPECT_LE(floor, 59);
       }},
      {"the dust pouch makes woozy", 559, [] {},
       "Some dust leaks from the strange pouch. You feel woozy.",
       [] {
         int raised = 0;
         // The comparison adds 1 for each raised status, so the sum counts them; exactly one of
         // statuses 0 to 5 may be raised.
         for (int s = 0; s <= 5; ++s) raised += g_chars[0].statuses[s] > 0;
         EXPECT_EQ(raised, 1);
       }},
  };
  for (const CuriosityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto setup = [&] {
      fresh_world();
      give(0, c.item);
      c.extra_setup();
    };
    ASSERT_NE(first_seed_where(setup, [&] { return logged(c.line); }), 0u);
    c.check();
    // The same world without the item must never log the line in 1000 seeds, which ties the effect
    // to the item.
    const auto without = [&] {
      fresh_world();
      c.extra_setup();
    };
    EXPECT_EQ(first_seed_where(without, [&] { return logged(c.line); }, 1000), 0u);
  }
}

TEST_F(WorldEvents, SeedsDoNotSproutOnAFloorThatIsNotBare) {
  const auto setup = [] {
    fresh_world();
    give(0, 556);
    // The floor is stored by column, 64 squares to each, so square (10, 12) is entry 10 * 64 + 12
    // = 652. It is Ana's own square, where the seeds would sprout.
    g_town.levels[0].floor[10 * 64 + 12] = 7;
  };
  EXPECT_EQ(first_seed_where(setup, [] { return get_floor_at(10, 12) != 7; }, 1000), 0u);
  EXPECT_FALSE(logged("Some plants spontaneously sprout from the ground!"));
}

TEST_F(WorldEvents, TheSkullSpeaksInAWindow) {
  const auto setup = [] {
    fresh_world();
    give(0, 550);
  };
  ASSERT_NE(first_seed_where(setup, [] { return !shown().empty(); }), 0u);
  EXPECT_EQ(shown()[0].lines[0], "The Quen Skull Says:");
  EXPECT_EQ(shown()[0].lines[1], "Skull quip.");
  EXPECT_EQ(shown()[0].buttons[0], "OK");
}

TEST_F(WorldEvents, RewardsThatWaitedAreDroppedAtTheLeadersFeetInTown) {
  g_party.pending_reward_1 = 100;
  // Fills the second of the pair and leaves the first at 0, the value for no reward, so the turn
  // has to look at both.
  g_party.pending_rewards_23[1] = 101;
  g_game_mode = kModeOutdoors;
  run_world_events();
  EXPECT_EQ(g_party.pending_reward_1, 100) << "not outdoors";

  g_game_mode = kModeTown;
  // The outdoor turn left the rewards waiting, so the same ones are dropped now without being set
  // again.
  run_world_events();
  EXPECT_EQ(g_party.pending_reward_1, 0);
  EXPECT_EQ(g_party.pending_rewards_23[0], 0);
  EXPECT_EQ(g_party.pending_rewards_23[1], 0);
  EXPECT_TRUE(logged("A reward item you couldn't carry earlier is now at your feet."));
  std::vector<int16_t> dropped;
  for (const item_record& it : g_floor_items)
    if (it.item_type >= 0) {
      dropped.push_back(it.item_type);
      // A dropped item may lie on Ana's square (10, 12) or on one next to it, diagonals included.
      EXPECT_LE(std::abs(it.pos.tile_x - 10), 1);
      EXPECT_LE(std::abs(it.pos.tile_y - 12), 1);
    }
  // The floor is read in slot order, so this also fixes the order of dropping: pending_reward_1
  // before the pair.
  EXPECT_EQ(dropped, (std::vector<int16_t>{100, 101}));

  // With nobody to stand by, the reward keeps waiting rather than vanish.
  g_party.pending_reward_1 = 102;
  // Empties the one occupied party slot, which leaves nobody at whose feet the item could fall.
  g_chars[0].creature_type = -1;
  run_world_events();
  EXPECT_EQ(g_party.pending_reward_1, 102);
}

TEST_F(WorldEvents, TownVehiclesThatAreMissingAreMadeAgain) {
  g_game_mode = kModeOutdoors;
  run_world_events();
  EXPECT_EQ(g_map_objects[2].object_type, -1) << "only in town";
  g_game_mode = kModeTown;
  g_map_objects[5].object_type = 252;  // a vehicle still there is left alone
  // The id follows the slot, 60000 + 5, as it does for the cart in slot 2 below. The outdoors
  // value of 1 sets this vehicle apart from a remade one, so finding it still there proves the
  // slot was not rewritten.
  g_map_objects[5].id = 60005;
  g_map_objects[5].outdoors = 1;
  run_world_events();
  const map_object_record& cart = g_map_objects[2];
  EXPECT_EQ(cart.object_type, 252);
  EXPECT_EQ(cart.id, 60002);
  EXPECT_EQ(cart.pos.tile_x, 54);
  EXPECT_EQ(cart.pos.tile_y, 37);
  EXPECT_EQ(cart.outdoors, 0);
  EXPECT_EQ(cart.ownership, 1);
  EXPECT_EQ(cart.town, 42);
  EXPECT_EQ(g_map_objects[4].town, 0);
  EXPECT_EQ(g_map_objects[4].object_type, 252);
  EXPECT_EQ(g_map_objects[5].outdoors, 1);
  // These slots were empty before the turn and must stay so: not each empty slot is given a
  // vehicle.
  for (int16_t slot : {6, 7, 14, 19}) EXPECT_EQ(g_map_objects[slot].object_type, -1) << slot;
}

TEST_F(WorldEvents, TheFirstTasteOfMirthwortOpensItsHelpPageOnce) {
  sdf(301, 0) = 1;
  run_world_events();
  // Flag 301,7 records that the page was opened, which is what keeps it from opening again while
  // 301,0 stays set.
  EXPECT_EQ(sdf(301, 7), 1);
  EXPECT_EQ(g_ui_state, kUiChoice);
  EXPECT_EQ(g_choice_mode, 16);
  EXPECT_EQ(g_choice_value, 3);
  // The panel has to be closed before the second turn, or a leftover kUiChoice would look like a
  // second opening.
  close_choice_panel();
  run_world_events();
  EXPECT_EQ(g_ui_state, kUiNone);
}

TEST_F(WorldEvents, WithdrawalStrikesInAFightWithAFoeInSight) {
  // Builds a setup with or without a foe; foe is copied because the setup outlives this call.
  const auto fight = [](bool foe) {
    return [foe] {
      fresh_world();
      g_game_mode = kModeCombat;
      sdf(301, 4) = 1;  // a withdrawal is pending
      // Starts above 0 so that the loss of strength can be seen when the withdrawal sets it to 0.
      g_chars[0].statuses[0] = 5;
      if (foe) {
        char_record& bandit = put_person(9, 5, "Bandit");
        // Three squares from Ana at (10, 12), in the same row.
        place_at(bandit, 13, 12);
        bandit.attitude = 10;
      }
    };
  };
  ASSERT_NE(first_seed_where(fight(true), [] { return sdf(301, 4) == 0; }), 0u);
  EXPECT_EQ(sdf(301, 6), 1);
  EXPECT_TRUE(logged("You are struck by mirthwort withdrawal symptoms! Your stomach cramps up"));
  EXPECT_TRUE(logged("  and your strength seems to flow out of you."));
  EXPECT_EQ(g_chars[0].statuses[0], 0);
  EXPECT_EQ(g_ui_state, kUiChoice) << "the first withdrawal explains itself";
  EXPECT_EQ(g_choice_value, 4);

  // Without the bandit the withdrawal stays pending through all 300 seeds.
  EXPECT_EQ(first_seed_where(fight(false), [] { return sdf(301, 4) == 0; }, 300), 0u);
  const auto calm = [&fight] {
    // The first call makes the setup and the second runs it. The mode is changed afterwards, which
    // leaves the foe in place and takes away just the fight.
    fight(true)();
    g_game_mode = kModeTown;
  };
  EXPECT_EQ(first_seed_where(calm, [] { return sdf(301, 4) == 0; }, 300), 0u);
}

TEST_F(WorldEvents, VisionsComeOnlyOnTheDayOfVisions) {
  const auto on = [] {
    fresh_world();
    // Day 188 begins at tick 935000, so this is 935010, a multiple of ten as a vision needs.
    g_party.game_time = 187 * kDayTicks + 10;
  };
  ASSERT_NE(first_seed_where(on, [] { return !shown().empty(); }), 0u);
  EXPECT_EQ(shown()[0].lines[0], "You suddenly feel slightly dizzy. A vision floats before your eyes ...");
  const auto off = [] {
    fresh_world();
    // Tick 930010 is also a multiple of ten but falls on day 187, so the day alone rules the
    // vision out.
    g_party.game_time = 186 * kDayTicks + 10;
  };
  EXPECT_EQ(first_seed_where(off, [] { return !shown().empty(); }, 1500), 0u);
  const auto odd_tick = [] {
    fresh_world();
    // The right day but tick 935011, which is not a multiple of ten.
    g_party.game_time = 187 * kDayTicks + 11;
  };
  EXPECT_EQ(first_seed_where(odd_tick, [] { return !shown().empty(); }, 1500), 0u);
}

TEST_F(WorldEvents, NightmaresComeEveryFiveHundredTicksWhileTheirFlagIsSet) {
  struct { int16_t mode; const char* line; } const kCases[] = {
      {kModeTown, "Nightmares in town."}, {kModeOutdoors, "Nightmares outside."}};
  for (const auto& c : kCases) {
    const auto setup = [&] {
      fresh_world();
      g_game_mode = c.mode;
      sdf(52, 9) = 1;
      // 1500 is a multiple of 500; the check further down uses 1501, one tick past it, with the
      // same flag set.
      g_party.game_time = 1500;
    };
    ASSERT_NE(first_seed_where(setup, [] { return !shown().empty(); }), 0u);
    // The mode picks the text: entry 24 in town and entry 25 outdoors.
    EXPECT_EQ(shown()[0].lines[0], c.line);
  }
  const auto off_tick = [] {
    fresh_world();
    sdf(52, 9) = 1;
    g_party.game_time = 1501;
  };
  EXPECT_EQ(first_seed_where(off_tick, [] { return !shown().empty(); }, 500), 0u);
}

}  // namespace
