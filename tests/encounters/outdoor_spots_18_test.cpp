// The outdoor spots of sections 18-35, run through run_outdoor_special.
#include <gtest/gtest.h>

#include <cstring>

#include "outdoor_spot_cases.h"

namespace {

using namespace qtest;

// No pack room and no room for rewards waiting for a town.
void no_room() {
  // The first argument is the item and the second is how many, so 35 copies of item 1 take up the
  // pack. A full pack is not enough by itself, because a reward that can't be carried may still
  // wait in one of the slots set below.
  pack_items(1, 35);
  // A non-zero value marks this waiting slot as taken; zero would leave it free for the errand's
  // reward.
  g_party.pending_reward_1 = 1;
  // The second and third waiting slots sit in an array apart from pending_reward_1, so they have
  // to be taken separately.
  g_party.pending_rewards_23[0] = 1;
  // With this slot taken too, the reward has nowhere to go. Errand22NoRoom starts from the same
  // stage and count as Errand22Done (SDF 222,9=2 and 222,11=6) but expects text 90:39, no items
  // and no move to stage 3. Leaving a slot free would stop the row from testing that branch.
  g_party.pending_rewards_23[1] = 1;
}

// Bob, unconscious, beside Ann; revived he has his 3 health back whatever the dice say.
void bob_down() {
  // Copying the whole record gives Bob whatever else makes Ann a valid party member, so just the
  // fields below need to differ. The copy must come first, since it would overwrite them.
  g_chars[1] = g_chars[0];
  // Three letters and the terminating zero replace "Ann" exactly, so none of the copied name is
  // left over.
  std::strcpy(g_chars[1].name, "Bob");
  // A value below zero is what makes Bob unconscious here. Errand22Thanks then expects "health
  // 1=3", where 1 is his place in g_chars.
  g_chars[1].health = -1;
  // The low maximum caps the healing, which keeps the expected value fixed at 3 although the
  // amount is rolled. A larger maximum could let the roll show in the result.
  g_chars[1].max_health = 3;
}

// A row holds its name, the section, the spot number, a setup step or nullptr, the answers, the
// expected dialogs and the expected changes. In "90:10 90:11 [23 4 40] -> 1" the texts come first,
// then the buttons in brackets, then the position of the chosen one, counted from 1. Limits are
// tested from both sides: 500 coins pay the toll and 499 do not, and lore 12 knows the herbs of
// section 18 while 11 does not. An item gained several times is listed once per copy, as in
// Nuts29Known.
const spot_case kCases[] = {
    // Section 18: herbs for those who know them.
    {"Herbs18Unknown", 18, 1, [] { lore(11); }, {}, {"90:16 90:17 [1] -> 1"}, {}},
    {"Herbs18Known", 18, 1, [] { lore(12); }, {2}, {"90:19 90:20 [11 3] -> 2"},
     {"sdf 300,15=250", "item 292", "item 293", "log You receive: Unused",
      "log You receive: Unused"}},
    // Section 19.
    {"Stones19", 19, 1, nullptr, {}, {"81:5 81:6 [1] -> 1"}, {"sdf 219,1=1"}},
    {"Rhyme19", 19, 11, nullptr, {}, {},
     {"log When the end is near ...", "log Pants on the west rune ...",
      "log And step on the east rune."}},
    {"Passage19", 19, 30, [] { put_terrain(88, 121, 3); }, {}, {},
     {"terrain 88,121=0", "log You find a concealed passage in the cliff face!"}},
    // Section 20: the gate opened by the story (SDF 220,9).
    {"Gate20Closed", 20, 1, nullptr, {}, {"90:10 90:11 90:12 90:13 90:14 [1] -> 1"},
     {"at 121,123"}},
    {"Gate20FirstOpen", 20, 1, [] { store_sdf(220, 9, 1); }, {}, {"90:16 90:17 90:18 [1] -> 1"},
     {"sdf 212,10=1"}},
    {"Sign20", 20, 2, nullptr, {}, {"90:24 90:25 90:26 90:27 [1] -> 1"}, {"sdf 220,2=1"}},
    {"Empty21", 21, 5, nullptr, {}, {}, {}},
    // Section 22: the herbalist's errand by its stage.
    {"Errand22Declined", 22, 1, nullptr, {1}, {"90:17 90:18 [2 12] -> 1"}, {}},
    {"Errand22Taken", 22, 1, nullptr, {2, 1},
     {"90:17 90:18 [2 12] -> 2", "90:20 90:21 90:22 90:23 [53 54] -> 1", "90:27 [1] -> 1"},
     {"sdf 222,9=2", "item 284", "quest 82=2", "log You receive: Unused", kQuestReceived,
      kJournal}},
    {"Errand22Refused", 22, 1, nullptr, {2, 2},
     {"90:17 90:18 [2 12] -> 2", "90:20 90:21 90:22 90:23 [53 54] -> 2", "90:25 [1] -> 1"},
     {"sdf 222,9=1"}},
    {"Errand22Short", 22, 1, [] { store_sdf(222, 9, 2); store_sdf(222, 11, 5); }, {2},
     {"90:17 90:18 [2 12] -> 2", "90:31 90:32 [1] -> 1"}, {}},
    {"Errand22Done", 22, 1,
     [] { store_sdf(222, 9, 2); store_sdf(222, 11, 6); g_party.quest_status[82] = 2; }, {2},
     {"90:17 90:18 [2 12] -> 2", "90:34 90:35 [1] -> 1"},
     {"sdf 222,9=3", "item 284", "item 368", "item 369", "quest 82=3", "xp 0=200",
      "log You receive: Unused", "log You receive: Unused", "log You receive: Unused",
      "log Quest Completed: ", "log You have earned some experience!"}},
    {"Errand22NoRoom", 22, 1, [] { store_sdf(222, 9, 2); store_sdf(222, 11, 6); no_room(); },
     {2}, {"90:17 90:18 [2 12] -> 2", "90:39 [1] -> 1"},
     {"log You don't have room to carry a reward item. It will appear at your feet",
      "log   the next time you are in town."}},
    {"Errand22Thanks", 22, 1, [] { store_sdf(222, 9, 3); bob_down(); }, {2},
     {"90:17 90:18 [2 12] -> 2", "90:37 [1] -> 1"},
     {"item 284", "health 1=3", "log You receive: Unused"}},
    // Section 23.
    {"Cave23Fight", 23, 1, nullptr, {2}, {"90:16 90:17 90:18 [2 4] -> 2"},
     {"sdf 223,9=1", "at 254,108", "group 6 at 264,120"}},
    {"Cave23Looted", 23, 1, [] { store_sdf(223, 9, 1); }, {2}, {"90:22 [11 3] -> 2"},
     {"sdf 223,1=1", "coins 400", "item 399", "log You receive: Unused",
      "log You get 300 coins."}},
    {"Toll23Paid", 23, 3, [] { g_party.coins = 500; }, {1},
     {"90:10 90:11 [23 4 40] -> 1", "82:28 [1] -> 1"},
     {"sdf 223,15=1", "coins 0", "log You lose 500 coins."}},
    {"Toll23TooPoor", 23, 3, [] { g_party.coins = 499; }, {1},
     {"90:10 90:11 [23 4 40] -> 1", "82:54 [1] -> 1"}, {"sdf 223,3=1", "group 4 at 264,120"}},
    {"Toll23Fight", 23, 3, nullptr, {2}, {"90:10 90:11 [23 4 40] -> 2", "82:29 [1] -> 1"},
     {"sdf 223,3=1", "group 4 at 264,120"}},
    {"Hermit23Joins", 23, 11, nullptr, {2, 2},
     {"90:28 90:29 90:30 [54 53] -> 2", "90:34 90:35 90:36 [154 169] -> 2", "82:40 [1] -> 1"},
     {"sdf 223,5=1", "at 286,104", "special 50=1", "quest 64=2", kQuestReceived, kJournal}},
    {"Hermit23Away", 23, 11, nullptr, {1}, {"90:28 90:29 90:30 [54 53] -> 1", "90:40 [1] -> 1"},
     {"at 286,104"}},
    {"Hermit23Heals", 23, 11, [] { store_sdf(223, 5, 2); }, {}, {"82:31 [1] -> 1"},
     {"at 286,104", "status 0:11=8"}},
    {"Hermit23Gone", 23, 11, [] { store_sdf(223, 5, 9); }, {}, {}, {"at 286,104"}},
    // Section 24: the sentries; 1 and 6 share one flag.
    {"Sentry24Shared", 24, 6, [] { store_sdf(224, 1, 1); }, {}, {}, {}},
    {"Sentry24Fight", 24, 7, nullptr, {2}, {"90:10 [2 4] -> 2", "82:35 [1] -> 1"},
     {"sdf 224,2=1", "group 4 at 312,120"}},
    {"Sentry24Ally", 24, 2, [] { store_sdf(308, 0, 1); }, {2},
     {"90:10 [2 4] -> 2", "90:12 90:13 [1] -> 1"},
     {"sdf 224,2=1", "xp 0=200", "log You have earned some experience!"}},
    {"Sentry24Back", 24, 8, nullptr, {1}, {"90:10 [2 4] -> 1"}, {"at 309,100"}},
    {"Watch24Leave", 24, 4, nullptr, {1}, {"90:16 90:17 [2 4] -> 1"}, {"sdf 224,4=1"}},
    // Section 27.
    {"Cache27", 27, 1, nullptr, {2}, {"90:10 [11 3] -> 2", "82:2 [1] -> 1"},
     {"sdf 227,1=1", "sdf 227,9=1", "coins 800", "group 4 at 24,168", "item 117",
      "log You receive: Unused", "log You get 700 coins."}},
    {"Porrin27First", 27, 2, nullptr, {2, 2},
     {"90:16 90:17 [2 41] -> 2", "90:22 90:23 90:24 90:25 90:26 [40 28] -> 2"},
     {"sdf 227,11=1", "shop Porrin's Potions"}},
    {"Porrin27FirstLeft", 27, 2, nullptr, {2, 1},
     {"90:16 90:17 [2 41] -> 2", "90:22 90:23 90:24 90:25 90:26 [40 28] -> 1",
      "82:3 [1] -> 1"},
     {"sdf 227,11=1"}},
    {"Porrin27Later", 27, 2, [] { store_sdf(227, 11, 1); }, {2}, {"90:28 [40 28] -> 2"},
     {"shop Porrin's Potions"}},
    // Section 28.
    {"Scholar28Away", 28, 3, nullptr, {}, {"90:12 [1] -> 1"}, {}},
    {"Scholar28Told", 28, 3, [] { store_sdf(228, 9, 1); }, {3},
     {"90:22 90:23 [2 46 4] -> 3", "82:8 82:9 [1] -> 1"}, {"sdf 228,3=20", "sdf 228,9=5"}},
    {"Scholar28Sent", 28, 3, [] { store_sdf(228, 9, 1); }, {2},
     {"90:22 90:23 [2 46 4] -> 2", "90:28 90:29 90:30 [1] -> 1", "90:31 90:32 90:33 [1] -> 1"},
     {"sdf 228,3=20", "sdf 228,9=2"}},
    {"Hut28Leave", 28, 5, nullptr, {1}, {"90:16 [2 46] -> 1", "82:18 [1] -> 1"},
     {"sdf 228,5=20"}},
    // Section 29.
    {"Nuts29Unknown", 29, 1, [] { lore(13); }, {}, {"90:13 [1] -> 1"}, {}},
    {"Nuts29Known", 29, 1, [] { lore(14); }, {2}, {"90:10 [11 3] -> 2"},
     {"sdf 229,1=1", "item 9", "item 9", "item 9", "item 9", "item 9", "log You receive: Unused",
      "log You receive: Unused", "log You receive: Unused", "log You receive: Unused",
      "log You receive: Unused"}},
    {"Brento29TooPoor", 29, 2, [] { g_party.coins = 4999; }, {2},
     {"90:16 90:17 90:18 [54 53] -> 2"},
     {"sdf 229,11=1", "log You don't have enough gold. Brento is annoyed."}},
    {"Brento29Lessons", 29, 2, [] { g_party.coins = 5000; store_sdf(229, 11, 1); }, {2},
     {"90:22 [54 53] -> 2", "90:32 90:33 [1] -> 1"},
     {"sdf 229,14=1", "coins 0", "stat 0:6=1", "stat 0:17=1", "log You lose 5000 coins."}},
    {"Brento29Taught", 29, 2, [] { store_sdf(229, 11, 1); store_sdf(229, 14, 1); }, {2},
     {"90:22 [54 53] -> 2", "90:37 [1] -> 1"}, {}},
    // Section 30: the stone circle and the shrine.
    {"Circle30Leave", 30, 1, nullptr, {1}, {std::string(kCircleAsked) + " -> 1", "87:53 [1] -> 1"},
     {}},
    {"Circle30Kneel", 30, 1, nullptr, {2, 2},
     {std::string(kCircleAsked) + " -> 2",
      "'You intended to look at the de' 'The mossy, rough, featureless ' [54 53] -> 2",
      "87:55 [1] -> 1", "87:56 [1] -> 1",
      "'You can improve your knowledge' 'With work, you gain more profi' "
      "'Ann gains advanced knowledge o' [1] -> 1",
      "87:61 [1] -> 1"},
     {"sdf 230,1=20", "sdf 274,9=1", "stat 0:66=1"}},
    {"Shrine30Kethri", 30, 3, [] { g_chars[0].species = 2; }, {2},
     {"90:47 [2 82] -> 2", "90:16 90:17 90:18 90:19 [1] -> 1"}, {"sdf 230,11=1"}},
    {"Shrine30Human", 30, 3, nullptr, {1}, {"90:10 [2 82] -> 1"}, {}},
    {"Shrine30Again", 30, 3, [] { store_sdf(230, 11, 1); }, {2},
     {"90:10 [2 41] -> 2", "90:26 90:27 90:28 [1] -> 1"}, {}},
    // Section 31.
    {"Camp31", 31, 1, nullptr, {1}, {"90:10 [2 46] -> 1", "83:18 [1] -> 1"}, {"sdf 231,1=20"}},
    // Section 32: the mine.
    {"Mine32FirstNews", 32, 2, [] { store_sdf(14, 9, 1); }, {2},
     {"90:16 90:17 90:18 [2 12 4] -> 2", "83:56 83:57 [1] -> 1"}, {"sdf 232,10=1"}},
    {"Mine32News", 32, 2, [] { store_sdf(14, 9, 1); store_sdf(232, 10, 1); }, {2},
     {"90:16 90:17 90:18 [2 12 4] -> 2", "83:60 [1] -> 1"}, {}},
    {"Mine32NoNews", 32, 2, nullptr, {2},
     {"90:16 90:17 90:18 [2 12 4] -> 2", "83:35 [1] -> 1"},
     {"sdf 232,9=1", "group 4 at 264,168"}},
    {"Mine32Reward", 32, 2, [] { store_sdf(232, 9, 1); }, {2}, {"90:10 [2 3] -> 2"},
     {"sdf 232,2=20", "coins 850", "item 225", "item 225", "item 225", "item 225",
      "log You get 750 coins.", "log You receive: Unused", "log You receive: Unused",
      "log You receive: Unused", "log You receive: Unused"}},
    {"Pool32", 32, 5, nullptr, {2}, {"90:26 90:27 [2 141] -> 2", "83:37 [1] -> 1"},
     {"sdf 232,5=20", "item 496", "item 496", "item 496", "item 496", "item 496",
      "log You receive: Unused", "log You receive: Unused", "log You receive: Unused",
      "log You receive: Unused", "log You receive: Unused"}},
    {"Pool32Beast", 32, 7, nullptr, {2}, {"90:26 90:27 [2 141] -> 2", "83:38 [1] -> 1"},
     {"sdf 232,7=1", "group 5 at 264,168"}},
    {"Pool32Left", 32, 6, nullptr, {1}, {"90:26 90:27 [2 141] -> 1"}, {}},
    // Section 33.
    {"Scout33", 33, 1, nullptr, {1}, {"90:10 90:11 [7 83] -> 1", "83:40 [1] -> 1"},
     {"sdf 233,1=20"}},
    {"Find33", 33, 3, nullptr, {2}, {"90:16 [11 3] -> 2"},
     {"sdf 233,3=1", "item 293", "item 293", "log You receive: Unused",
      "log You receive: Unused"}},
};

// The empty subclass exists to give this table a suite name of its own. gtest refuses two
// different fixture classes under one suite name in the same program, and the unnamed namespace
// does not prevent that clash, because suites are matched by their name as text. The fixture's
// behaviour comes from OutdoorSpotCases.
class RowsTwoAndThreeSpots : public qtest::OutdoorSpotCases {};

// The rows share this one body, and gtest builds a new fixture object for each of them. Answers
// are taken in the order the dialogs appear, and once the list is used up the dialogs show 1.
// Errand22Taken, with answers 2 and 1, thus chooses button 2, then button 1, and its closing
// one-button dialog gives 1. A row must not lean on what an earlier one left behind: Cave23Looted
// gains 300 coins and expects 400, so it counts on starting with 100.
TEST_P(RowsTwoAndThreeSpots, ShowAndChange) { run_case(GetParam()); }

// ValuesIn turns the array into one test per row, so a new row needs no other registration.
// name_of supplies the last part of the test's name, and gtest requires these parts to be unique
// within the suite and made of letters, digits and underscores. Keep row names to that form,
// without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Sections18To35, RowsTwoAndThreeSpots, ::testing::ValuesIn(kCases),
                         qtest::OutdoorSpotCases::name_of);

}  // namespace
