// The outdoor spots of sections 72-89, run through run_outdoor_special.
#include <gtest/gtest.h>

#include "outdoor_spot_cases.h"
#include "platform/platform.h"

namespace {

using qtest::pack_items;
using qtest::put_terrain;
using qtest::spot_case;

// Index into stats_innate that decides the herb and pass rows. The rows pin each threshold from
// both sides: spot 1 of section 75 treats 8 as enough and 7 as too little, the herbs of section 76
// need 7, and those of section 86 need 10. Herbs73 calls no lore() and still finds its herbs, so
// not every herb spot depends on this value.
constexpr int16_t kNatureLore = 26;
// Length of a day in units of g_party.game_time. Although the constant is int16_t, arithmetic on
// it is done in int, so products above 32767 come out right: day 15 is 14 * 5000 = 70000.
constexpr int16_t kTicksPerDay = 5000;

// Writes the value for the character in slot 0 only; the other slots keep what the fixture gave
// them. Use it in a row's setup, with the threshold itself for the row that succeeds and one less
// for the row that fails, as Herbs86 (10) and Herbs86Unknown (9) do.
void lore(int16_t value) { g_chars[0].stats_innate[kNatureLore] = value; }
// Sets the clock to the first tick of a day counted from 1, so on_day(1) gives 0 and on_day(34)
// gives 33 * 5000 = 165000. Pass 1 or more: day 0 would be -5000, which the cast to uint32_t wraps
// to a huge time. The section 83 farm rows depend on it: the farm is open on days 14 and 34 and
// closed on day 15.
void on_day(int16_t day) { g_party.game_time = static_cast<uint32_t>((day - 1) * kTicksPerDay); }

// Logged once for each item received, so a row repeats it as often as it lists an item: Herbs73
// has three entries for item 289 and three of these. The text is the same whichever item it was,
// so only the "item N" entry tells a right item from a wrong one.
constexpr const char* kReceived = "log You receive: Unused";
// The text stops after the colon and a space, with no quest name, and that trailing space is part
// of the expected line. Which quest it was shows only in the state entry, such as "quest 26=3".
// Hermit72Returned expects this line and the completion line in a single visit, because the party
// there already carries item 561 when it first meets the hermit.
constexpr const char* kQuestReceived = "log Quest Received: ";
// Second line of the quest message, expected directly after kQuestReceived. The two extra spaces
// after "log " are the indent of a continuation line and belong to the text.
constexpr const char* kJournal = "log   (To see your quest list, press the Journal button.)";
// The status name is empty here, hence the colon followed by a bare period. The line does not show
// the amount: Hermit72Without expects it beside "status 0:43=1" and Shrine81 beside "status
// 0:43=2". Pass75Unknown changes the same status without this message, so a status entry does not
// imply this line.
constexpr const char* kStatusUntilRest =
    "log Ann gets status: . (Lasts until you rest or return to a city.)";
// Shared by both directions of the section 78 ferry. The paid way, Ferry78, expects "You lose 10
// coins." before it, while Ferry78Back expects this line alone. The ferry of section 85 does not
// log it; Ferry85 ends with a dialog instead.
constexpr const char* kShortRide = "log Ride Ferry: You take a short boat ride.";
// Shared by the boats of sections 86 and 87, paid or free. It does not name the destination, so
// the "at x,y" entry of the row is what tells one crossing from another: 255,459 for Boat86,
// 303,454 for Boat87 and 312,451 for Boat87Free.
constexpr const char* kToIsland = "log Boat Ride: You cross over to the next island.";

// Each row gives a name, section, spot number, optional setup, answers, expected dialogs and
// expected changes. A dialog reads "library:text ... [buttons] -> answer". Answers are used in
// order, one per dialog, and dialogs past the end of the list get 1. A one-button dialog that
// comes first therefore needs its own 1: Thief79Loot passes {1, 2} so that the 2 reaches the loot
// question. Changes count from the state after setup, so Ferry78TooPoor sets 9 coins and lists
// none. Amounts are new totals: Chest72 starts with 100 coins, gains 600 and expects "coins 700".
const spot_case kCases[] = {
    // Section 72: the hermit who wants item 561 back.
    {"Hermit72Returned", 72, 3, [] { pack_items(561, 1); }, {2, 2},
     {"93:16 [54 53] -> 2", "93:22 93:23 93:24 93:25 93:26 [54 53] -> 2",
      "87:47 87:48 [1] -> 1"},
     {"sdf 272,11=1", "sdf 272,12=1", "item 561 taken", "quest 26=3", "xp 0=400", kQuestReceived,
      kJournal, "log Quest Completed: ", "log You have earned some experience!"}},
    {"Hermit72Without", 72, 3, [] { store_sdf(272, 12, 1); }, {2, 2},
     {"93:16 [54 53] -> 2", "93:28 93:29 [54 53] -> 2", "87:42 87:43 [1] -> 1"},
     {"status 0:43=1", kStatusUntilRest}},
    {"Hermit72Refused", 72, 3, [] { store_sdf(272, 12, 1); }, {2, 1},
     {"93:16 [54 53] -> 2", "93:28 93:29 [54 53] -> 1", "87:50 [1] -> 1"}, {"at 42,390"}},
    {"Hermit72Away", 72, 3, nullptr, {1}, {"93:16 [54 53] -> 1"}, {}},
    {"Hermit72Later", 72, 3, [] { store_sdf(272, 11, 1); }, {},
     {"87:49 [1] -> 1", "87:48 [1] -> 1"}, {"at 42,390"}},
    {"Chest72", 72, 4, nullptr, {2}, {"93:32 93:33 93:34 [11 3] -> 2", "87:44 87:45 [1] -> 1"},
     {"sdf 272,4=1", "sdf 272,7=1", "coins 700", "group 5 at 24,408", "log You get 600 coins."}},
    // Section 73.
    {"Herbs73", 73, 1, nullptr, {2}, {"93:10 [11 3] -> 2"},
     {"sdf 300,0=250", "item 289", "item 289", "item 289", kReceived, kReceived, kReceived}},
    {"Medal73", 73, 2, nullptr, {}, {"87:29 [1] -> 1"},
     {"sdf 273,2=1", "sdf 302,0=1", "medal 0", "log Medal Earned: "}},
    {"Diary73Young", 73, 3, nullptr, {},
     {"93:16 93:17 93:18 93:19 [1] -> 1", "93:20 93:21 93:22 [1] -> 1",
      "93:35 93:36 93:37 [1] -> 1"},
     {"sdf 273,3=20", "sdf 308,9=1", "diary 3", "log Something was added to your Diary."}},
    {"Diary73Seasoned", 73, 3, [] { g_chars[0].level = 3; }, {},
     {"93:16 93:17 93:18 93:19 [1] -> 1", "93:20 93:21 93:22 [1] -> 1"},
     {"sdf 273,3=20", "sdf 308,9=1", "diary 3", "log Something was added to your Diary."}},
    // Section 74.
    {"Circle74Leave", 74, 1, nullptr, {1},
     {"'In this isolated vale, you fin' 'The sky over the circle is cle' [54 53] -> 1",
      "87:53 [1] -> 1"},
     {}},
    {"Token74", 74, 2, [] { store_sdf(123, 9, 1); }, {2}, {"93:18 [11 3] -> 2", "87:62 [1] -> 1"},
     {"sdf 274,2=1", "sdf 274,8=1", "sdf 274,11=1", "group 4 at 120,408", "special 38=1",
      "log You gain an item: ."}},
    {"Token74Hidden", 74, 2, nullptr, {}, {}, {}},
    // Section 75.
    {"Pass75Known", 75, 1, [] { lore(8); }, {}, {"87:66 [1] -> 1"}, {"at 148,418"}},
    // The fall does 10 + 17 (the first roll of 0..20 after seed 0), 11 of it blocked.
    {"Pass75Unknown", 75, 1, [] { lore(7); g_chars[0].health = 1; kit::srand_classic(0); }, {},
     {"87:65 [1] -> 1"},
     {"at 148,418", "health 0=-1", "status 0:43=1",
      "log Ann takes 16 points of physical damage. (11 blocked.)",
      "log Ann collapses into unconsciousness. To revive this character,",
      "log   return to the gates of a friendly town or cast Return Life."}},
    {"Pass75Cleared", 75, 1, [] { store_sdf(275, 11, 1); }, {}, {"87:67 [1] -> 1"},
     {"sdf 275,1=1"}},
    {"Gift75", 75, 2, nullptr, {2}, {"93:10 [2 141] -> 2", "87:68 87:69 [1] -> 1"},
     {"sdf 275,2=1", "coins 1100", "log You get 1000 coins."}},
    {"Hessik75First", 75, 4, nullptr, {2, 2}, {"93:16 [2 142] -> 2", "93:22 93:23 93:24 [2 28] -> 2"},
     {"sdf 275,12=1", "shop Hessik's Alchemy"}},
    {"Hessik75FirstLeft", 75, 4, nullptr, {2, 1},
     {"93:16 [2 142] -> 2", "93:22 93:23 93:24 [2 28] -> 1", "87:71 [1] -> 1"},
     {"sdf 275,12=1"}},
    {"Hessik75Later", 75, 4, [] { store_sdf(275, 12, 1); store_sdf(82, 11, 1); }, {2},
     {"93:19 [2 28] -> 2", "93:26 [1] -> 1"}, {"sdf 275,13=1", "shop Hessik's Alchemy"}},
    {"Hessik75LaterAway", 75, 4, [] { store_sdf(275, 12, 1); }, {1, 1},
     {"93:19 [2 28] -> 1", "93:16 [2 142] -> 1"}, {}},
    {"Mark75", 75, 11, nullptr, {}, {}, {"sdf 275,11=1", "sdf 275,20=1"}},
    // Section 76: the Kethrim village.
    {"Herbs76Unknown", 76, 1, [] { lore(6); }, {}, {"87:105 [1] -> 1"}, {}},
    {"Herbs76", 76, 1, [] { lore(7); }, {2}, {"93:50 [11 3] -> 2"},
     {"sdf 300,6=250", "item 292", "item 292", kReceived, kReceived}},
    {"Gate76Fight", 76, 3, nullptr, {2}, {"93:32 93:33 93:34 [84 83] -> 2", "87:79 [1] -> 1"},
     {"sdf 276,9=1", "at 232,419", "group 4 at 216,408"}},
    {"Gate76Friendly", 76, 3, [] { store_sdf(276, 9, 3); }, {1},
     {"93:26 93:27 [1] -> 1", "93:32 93:33 93:34 [84 83] -> 1", "87:80 [1] -> 1"},
     {"sdf 276,9=2", "at 232,419"}},
    {"Gate76Wary", 76, 3, [] { store_sdf(276, 9, 1); }, {},
     {"93:26 93:27 [1] -> 1", "87:83 [1] -> 1"}, {"sdf 276,3=1"}},
    {"Gate76Kethri", 76, 3, [] { store_sdf(276, 9, 2); g_chars[0].species = 2; }, {},
     {"93:26 93:27 [1] -> 1", "87:82 [1] -> 1"}, {"sdf 276,3=1"}},
    {"Gate76Stranger", 76, 3, [] { store_sdf(276, 9, 2); }, {},
     {"93:26 93:27 [1] -> 1", "87:81 [1] -> 1"}, {"at 232,419"}},
    {"Gate76Hostile", 76, 3, [] { store_sdf(276, 11, 1); }, {2}, {"93:60 93:61 [2 4] -> 2"},
     {"sdf 276,3=1", "group 6 at 216,408"}},
    {"Gate76HostileBack", 76, 3, [] { store_sdf(276, 11, 1); }, {1}, {"93:60 93:61 [2 4] -> 1"},
     {"at 232,419"}},
    {"Herbshop76", 76, 11, nullptr, {2}, {"93:38 [2 28] -> 2"}, {"shop Rare Herbs"}},
    {"Herbshop76Closed", 76, 11, [] { store_sdf(276, 11, 1); }, {}, {}, {}},
    {"Forge76", 76, 12, nullptr, {2}, {"93:44 [2 28] -> 2"}, {"shop Kethrim Weaponry"}},
    // Section 77.
    {"Find77", 77, 1, nullptr, {2}, {"93:22 93:23 [11 3] -> 2", "87:101 [1] -> 1"},
     {"sdf 277,1=1", "item 561", kReceived}},
    {"Raiders77", 77, 3, nullptr, {}, {"87:103 [1] -> 1"}, {"sdf 277,3=1", "group 5 at 264,408"}},
    // Section 78: the ferry.
    {"Ferry78TooPoor", 78, 11, [] { g_party.coins = 9; }, {2}, {"93:31 [2 23] -> 2"},
     {"log Ride Ferry: You don't have enough money."}},
    {"Ferry78", 78, 11, [] { g_party.coins = 10; }, {2}, {"93:31 [2 23] -> 2"},
     {"coins 0", "at 312,426", "log You lose 10 coins.", kShortRide}},
    {"Ferry78Back", 78, 12, nullptr, {2}, {"93:37 [2 46] -> 2"}, {"at 315,419", kShortRide}},
    {"Ferry78Stay", 78, 12, nullptr, {1}, {"93:37 [2 46] -> 1"}, {}},
    {"Notice78", 78, 14, nullptr, {}, {"93:25 93:26 [1] -> 1"}, {"sdf 278,11=1"}},
    {"Notice78Read", 78, 14, [] { store_sdf(278, 11, 1); }, {}, {}, {}},
    // Section 79.
    {"Thief79Left", 79, 1, nullptr, {1}, {"94:10 94:11 [2 4] -> 1", "87:3 [1] -> 1"}, {}},
    {"Thief79Fight", 79, 1, nullptr, {2}, {"94:10 94:11 [2 4] -> 2", "87:4 [1] -> 1"},
     {"sdf 279,9=1", "group 4 at 360,408"}},
    {"Thief79Loot", 79, 1, [] { store_sdf(279, 9, 1); }, {1, 2},
     {"87:8 [1] -> 1", "94:16 94:17 [11 3] -> 2"},
     {"sdf 279,1=1", "coins 350", "item 368", kReceived, "log You get 250 coins."}},
    {"Thief79LootQuiet", 79, 1, [] { store_sdf(279, 9, 2); }, {1}, {"94:16 94:17 [11 3] -> 1"},
     {}},
    {"Cache79", 79, 3, nullptr, {2}, {"94:22 [11 3] -> 2", "87:10 [1] -> 1"},
     {"sdf 279,3=1", "sdf 279,8=1", "coins 225", "group 6 at 360,408", "item 119", kReceived,
      "log You get 125 coins."}},
    {"Sign79", 79, 11, nullptr, {}, {"87:9 [1] -> 1"}, {"sdf 279,11=1"}},
    {"Bridge79Boat", 79, 21, [] { g_party.boat_in_use = 1; }, {}, {},
     {"at 375,393", "log You carefully pilot your boat under the bridge."}},
    // Section 80.
    {"Camp80Left", 80, 1, nullptr, {1}, {"95:22 95:23 95:24 [7 83] -> 1", "88:28 [1] -> 1"},
     {"sdf 280,1=1"}},
    {"Camp80Fight", 80, 1, nullptr, {2}, {"95:22 95:23 95:24 [7 83] -> 2"},
     {"sdf 280,1=1", "group 4 at 408,408"}},
    {"Camp80Later", 80, 1, [] { store_sdf(308, 7, 1); }, {}, {}, {"sdf 280,1=1"}},
    {"Ashgrove80Unknown", 80, 11, [] { g_party.reputation = 39; }, {2},
     {"95:10 [54 53] -> 2", "95:40 95:41 [1] -> 1"}, {}},
    {"Ashgrove80", 80, 11, [] { g_party.reputation = 40; }, {2, 2},
     {"95:10 [54 53] -> 2", "95:16 95:17 [2 28] -> 2"}, {"shop Ashgrove's Potions"}},
    {"Ashgrove80Left", 80, 11, [] { g_party.reputation = 40; }, {2, 1},
     {"95:10 [54 53] -> 2", "95:16 95:17 [2 28] -> 1", "88:27 [1] -> 1"}, {}},
    {"Note80", 80, 14, nullptr, {}, {"95:34 95:35 [1] -> 1"}, {}},
    {"Mark80", 80, 15, nullptr, {}, {}, {"sdf 280,10=1"}},
    {"Passage80", 80, 30, [] { put_terrain(422, 413, 4); }, {}, {},
     {"terrain 422,413=0", "log You find a concealed passage in the cliff face!"}},
    // Section 81.
    {"Shrine81", 81, 1, nullptr, {2}, {"96:22 [54 53] -> 2", "88:39 [1] -> 1"},
     {"sdf 281,11=20", "status 0:43=2", kStatusUntilRest}},
    {"Shrine81Again", 81, 1, [] { store_sdf(281, 11, 20); }, {2},
     {"96:22 [54 53] -> 2", "96:12 [1] -> 1"}, {}},
    {"Well81", 81, 2, [] { store_sdf(307, 3, 1); }, {2},
     {"96:10 [54 53] -> 2", "88:42 [1] -> 1", "96:14 [1] -> 1"}, {}},
    {"Mine81First", 81, 3, nullptr, {2, 2},
     {"96:10 [54 53] -> 2", "96:16 96:17 96:18 96:19 [54 53] -> 2"},
     {"sdf 281,14=1", "shop Remote iron mine."}},
    {"Mine81Later", 81, 3, [] { store_sdf(281, 14, 1); }, {2, 1},
     {"96:10 [54 53] -> 2", "96:24 96:25 [54 53] -> 1"}, {}},
    {"Camp81Left", 81, 4, nullptr, {1}, {"96:28 [84 83] -> 1", "88:43 [1] -> 1"}, {"sdf 281,4=1"}},
    {"Camp81Fight", 81, 4, nullptr, {2}, {"96:28 [84 83] -> 2", "88:44 [1] -> 1"},
     {"sdf 281,4=1", "sdf 281,5=1", "group 4 at 24,456"}},
    // Sections 82 and 83.
    {"Raiders82", 82, 2, nullptr, {}, {"88:32 [1] -> 1"}, {"sdf 282,2=1", "group 5 at 72,456"}},
    {"Bandit83", 83, 1, nullptr, {2}, {"96:46 [2 50] -> 2", "88:49 [1] -> 1"},
     {"sdf 283,1=1", "group 4 at 120,456"}},
    {"Cairn83", 83, 3, nullptr, {}, {"96:65 96:66 96:67 96:68 [1] -> 1"}, {"sdf 283,3=1"}},
    {"Farm83Closing", 83, 14, [] { on_day(15); }, {}, {"88:53 [1] -> 1"}, {"sdf 283,15=1"}},
    {"Farm83Closed", 83, 14, [] { on_day(15); store_sdf(283, 15, 1); }, {}, {}, {}},
    {"Farm83Open", 83, 14, [] { on_day(14); }, {2}, {"96:55 [2 12] -> 2", "88:52 [1] -> 1"}, {}},
    {"Farm83Story", 83, 11, [] { on_day(34); }, {2}, {"96:55 96:56 [2 12] -> 2", "88:50 88:51 [1] -> 1"},
     {}},
    {"Farmhouse83First", 83, 12, nullptr, {2, 2}, {"96:55 [2 12] -> 2", "96:61 96:62 [2 53] -> 2"},
     {"sdf 283,17=1", "shop Friendly Farmhouse"}},
    {"Farmhouse83Left", 83, 12, nullptr, {1}, {"96:55 [2 12] -> 1"}, {}},
    {"Farmhouse83Later", 83, 12, [] { store_sdf(283, 17, 1); }, {1}, {"96:61 96:62 [2 53] -> 1"},
     {}},
    // Section 84.
    {"Toll84TooPoor", 84, 1, [] { g_party.coins = 40; }, {1}, {"96:10 96:11 [23 4] -> 1", "88:55 [1] -> 1"},
     {"sdf 284,1=1", "group 4 at 168,456"}},
    {"Toll84Paid", 84, 1, [] { g_party.coins = 50; }, {1}, {"96:10 96:11 [23 4] -> 1", "88:54 [1] -> 1"},
     {"coins 0", "log You lose 50 coins."}},
    {"Hill84Closed", 84, 2, nullptr, {2}, {"96:16 [2 12] -> 2", "88:58 [1] -> 1"}, {"at 163,446"}},
    {"Hill84First", 84, 2, [] { store_sdf(307, 3, 1); }, {2, 2},
     {"96:16 [2 12] -> 2", "96:22 96:23 96:24 [2 28] -> 2"}, {"sdf 284,12=1", "shop Hill dwellers"}},
    {"Hill84Later", 84, 2, [] { store_sdf(307, 3, 1); store_sdf(284, 12, 1); }, {2, 1},
     {"96:16 [2 12] -> 2", "96:26 [2 28] -> 1", "88:59 [1] -> 1"}, {}},
    {"Note84", 84, 5, nullptr, {}, {"88:62 [1] -> 1"}, {"sdf 284,5=1"}},
    {"Ruins84", 84, 11, nullptr, {}, {"88:85 88:86 [1] -> 1"}, {}},
    // Section 85.
    {"Guard85Joined", 85, 1, nullptr, {1, 2},
     {"96:25 96:26 96:27 [46 4] -> 1", "96:31 96:32 96:33 [154 169] -> 2", "88:69 88:70 [1] -> 1"},
     {"sdf 285,12=1", "group 5 at 216,456"}},
    {"Guard85Sent", 85, 1, nullptr, {1, 1},
     {"96:25 96:26 96:27 [46 4] -> 1", "96:31 96:32 96:33 [154 169] -> 1"}, {"sdf 285,13=1"}},
    {"Guard85Fight", 85, 1, nullptr, {2}, {"96:25 96:26 96:27 [46 4] -> 2", "88:11 [1] -> 1"},
     {"sdf 285,1=1", "group 4 at 216,456"}},
    {"Guard85Friend", 85, 1, [] { store_sdf(285, 12, 1); }, {1}, {"96:39 [46 4] -> 1"}, {}},
    {"Guard85SentAgain", 85, 1, [] { store_sdf(285, 13, 1); }, {2},
     {"96:40 [46 4] -> 2", "88:11 [1] -> 1"}, {"sdf 285,1=1", "group 4 at 216,456"}},
    {"Cave85", 85, 2, nullptr, {2}, {"96:42 96:43 96:44 [2 12] -> 2", "96:46 [1] -> 1"},
     {"sdf 285,14=1", "at 235,437", "group 6 at 235,437"}},
    {"Cave85Chest", 85, 2, [] { store_sdf(285, 14, 1); }, {2}, {"96:48 [11 3] -> 2"},
     {"sdf 285,2=1", "sdf 305,0=1", "item 550", kReceived}},
    {"Ferry85TooPoor", 85, 12, [] { g_party.coins = 9; }, {2}, {"96:37 [40 23] -> 2"},
     {"log Take Ferry: You don't have the money."}},
    {"Ferry85", 85, 11, [] { g_party.coins = 10; }, {2}, {"96:37 [40 23] -> 2", "88:71 [1] -> 1"},
     {"coins 0", "at 228,446", "log You lose 10 coins."}},
    // Section 86.
    {"Pass86", 86, 1, nullptr, {2}, {"96:21 96:22 96:23 [2 4] -> 2"},
     {"sdf 286,9=1", "at 264,468", "group 4 at 264,468"}},
    {"Herbs86Unknown", 86, 1, [] { store_sdf(286, 9, 1); lore(9); }, {}, {"96:30 [1] -> 1"}, {}},
    {"Herbs86", 86, 1, [] { store_sdf(286, 9, 1); lore(10); }, {2}, {"96:28 [11 3] -> 2"},
     {"sdf 300,5=250", "item 293", "item 293", kReceived, kReceived}},
    {"Boat86", 86, 15, nullptr, {2}, {"96:16 [2 46] -> 2"}, {"at 255,459", kToIsland}},
    {"Boat86TooPoor", 86, 20, [] { g_party.coins = 9; }, {2}, {"96:10 [2 23] -> 2"},
     {"log Take Boat Ride: You don't have enough money."}},
    // Section 87.
    {"Boat87", 87, 21, [] { g_party.coins = 10; }, {2}, {"96:10 [2 23] -> 2"},
     {"coins 0", "at 303,454", "log You lose 10 coins.", kToIsland}},
    {"Boat87Free", 87, 14, nullptr, {2}, {"96:16 [2 46] -> 2"}, {"at 312,451", kToIsland}},
    {"Raiders87", 87, 3, [] { store_sdf(79, 9, 1); }, {}, {"88:75 88:76 [1] -> 1"},
     {"sdf 287,3=1", "group 6 at 312,456"}},
    {"Raiders87NotYet", 87, 3, nullptr, {}, {}, {}},
    {"Wolves87", 87, 2, nullptr, {}, {"88:78 [1] -> 1"}, {"sdf 287,2=1", "group 5 at 312,456"}},
    // Section 88.
    {"Bandits88", 88, 1, nullptr, {2}, {"97:22 [54 53] -> 2", "97:12 [1] -> 1"},
     {"sdf 288,1=1", "group 4 at 360,456"}},
    {"Herbs88Picked", 88, 3, [] { store_sdf(300, 1, 250); }, {}, {"88:18 [1] -> 1"}, {}},
    {"Camp88", 88, 4, nullptr, {}, {"88:21 88:22 [1] -> 1"},
     {"sdf 288,4=1", "group 5 at 364,475", "group 6 at 370,473"}},
    // Section 89.
    {"Token89", 89, 2, nullptr, {2}, {"98:15 98:16 [11 3] -> 2", "98:18 [1] -> 1"},
     {"sdf 289,2=1", "special 14=1", "log You gain an item: ."}},
    {"Sage89Left", 89, 3, nullptr, {1}, {"98:22 [2 22] -> 1", "88:4 [1] -> 1"}, {"sdf 289,3=1"}},
    {"Sage89", 89, 3, nullptr, {2}, {"98:22 [2 22] -> 2", "88:2 88:3 [1] -> 1"},
     {"sdf 289,3=1", "xp 0=66", "log You have earned some experience!"}},
    {"Sage89Later", 89, 3, [] { store_sdf(308, 7, 1); }, {}, {}, {}},
};

// Adds nothing to the base fixture, but gives this table a suite of its own. GoogleTest runs every
// TEST_P of a suite with every instantiation of that suite, so sharing one fixture class with
// another table would run both tables through both bodies.
class SouthernSpots : public qtest::OutdoorSpotCases {};

// Runs once per row, each time with a new fixture object. The game state is global, though, and
// rows count on a fresh start: Thief79Loot expects 100 + 250 = 350 coins although Ferry78 before
// it spent the party's last 10. When adding rows, note that the group squares fit sections of 48
// by 48 squares, nine to a row, with the middle as the usual place: section 85 is column 4, row 9,
// so 4 * 48 + 24 = 216 and 9 * 48 + 24 = 456, as in Guard85Fight.
TEST_P(SouthernSpots, ShowAndChange) { run_case(GetParam()); }

// Turns each row into a separately named test that can be picked with --gtest_filter. The last
// argument supplies the name suffix, and GoogleTest requires those suffixes to be unique and free
// of spaces and punctuation, so keep that in mind when naming a new row. ValuesIn takes the whole
// array, so a row added to kCases needs no change here.
INSTANTIATE_TEST_SUITE_P(Sections72To89, SouthernSpots, ::testing::ValuesIn(kCases),
                         qtest::OutdoorSpotCases::name_of);

}  // namespace
