// The specials of towns 91, 93, 94, 96 and 99, run through run_special as the game calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encounters/specials.h"
#include "encounters/town_case_checks.h"
#include "encounters/town_cases.h"
#include "support/encounter_cases.h"
#include "world/char_record.h"
#include "world/game_state.h"
#include "world/map_fields.h"
#include "world/party_record.h"

namespace {

using namespace qtest;

constexpr const char* kBeds = "'There are several comfortable,' [2 49]";
// Answer 1 leaves the book closed and answer 2 reads it. Like kBeds and kSendAhead, this text has
// no answer yet and rows complete it with answered(), whereas the lesson windows below already end
// in -> 1.
constexpr const char* kBook = "'There is a thick book on this ' [37 38]";
constexpr const char* kBasic = "'You can gain basic knowledge o' 'With work, you gain more profi' "
                               "'Ann gains basic knowledge of t' [1] -> 1";
constexpr const char* kAdvanced = "'You can improve your knowledge' 'With work, you gain more profi' "
                                  "'Ann gains advanced knowledge o' [1] -> 1";
// The lesson refused to a party whose Arcane Lore total is below the requirement.
constexpr const char* kTooLittleLore =
    "'You can improve your knowledge' 'Your group's total Arcane Lore' [1] -> 1";
// The three buttons carry no number, hence the dashes. With Ann and Bob in the party, answer 1
// sends nobody and answer 3 sends Bob, so the answer is not the slot number.
constexpr const char* kSendAhead = "'Select a character to send on ' [- - -]";

// Completes an expected window: answered(kBeds, 2) ends in [2 49] -> 2. The arrow is made a
// std::string because two C strings cannot be joined with +.
std::string answered(const char* window, int button) {
  return window + std::string(" -> ") + std::to_string(button);
}
// Basic and advanced knowledge of spell k of school s (1 = known).
int16_t basic(int school, int spell) { return g_chars[0].stats_acquired[40 + 25 * school + spell]; }
// Blocks of 25 spells start at index 40, so advanced(1, 5) reads 40 + 25 + 5 = 70. The spell has
// to stay within 0-24, since 25 would read the first spell of the next school.
int16_t advanced(int school, int spell) { return g_chars[0].stats_innate[40 + 25 * school + spell]; }
// The fixture's way of putting party members on the map, for the cases' set-ups.
struct Cast : EncounterCases {
  using EncounterCases::member;
};
// Every call places Bob in slot 1 through the fixture again, so it belongs in set-ups; the checks
// read g_chars[1] directly.
char_record& bob() { return Cast::member(1, "Bob"); }
// Ann is alone in the rows that use this, so her value is the group's total. They sit on both
// sides of each limit: 9 and 8 for town 94's book, 7 and 6 for town 96's study.
void arcane_lore(int16_t total) { g_chars[0].stats_innate[21] = total; }
// Energy e of a member whose level lets it hold 100 (a status recounts the maximum).
void energy(char_record& ch, int16_t e) {
  ch.level = 20;
  ch.energy = e;
}

// clang-format off
const town_case kCases[] = {
    // Town 91.
    {"Beds1Rested", 91, 1, nullptr, {2}, {answered(kBeds, 2), "65:11 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 1); expect_teleport(18, 23); }},
    {"Beds1Declined", 91, 1, nullptr, {1}, {answered(kBeds, 1)}, [] { expect_teleport(-1, -1); }},
    {"Order2Joined", 91, 2, nullptr, {2}, {"99:26 99:27 [2 34] -> 2", "65:16 [1] -> 1"},
     [] {
       // Joining sets (4, 0) to 2, which is not yet enough at the altars: Altar14Outsider is
       // struck at 2, while Altar15Member learns at 3.
       EXPECT_EQ(sdf_at(4, 0), 2);
       EXPECT_EQ(sdf_at(91, 2), 20);
       EXPECT_EQ(sdf_at(309, 11), 20);
       // (-1, -1) is what the test body stores before the run, so this says that the party was not
       // moved.
       expect_teleport(-1, -1);
     }},
    {"Order2Refused", 91, 2, nullptr, {1}, {"99:26 99:27 [2 34] -> 1"},
     [] {
       // Refusing leaves the flags at 0, so the question can be put again, and the party is sent
       // back to (34, 18).
       EXPECT_EQ(sdf_at(4, 0), 0);
       EXPECT_EQ(sdf_at(91, 2), 0);
       EXPECT_EQ(g_party.last_special_rect, 2);
       expect_teleport(34, 18);
     }},
    {"Field3", 91, 3, nullptr, {}, {}, [] { EXPECT_EQ(get_field_type(0, 29, 43), 6); }},
    {"Door11", 91, 11, [] { towns_on_file({4}); }, {}, {}, [] { expect_in_town(4, 8, 25); }},
    {"Door12", 91, 12, [] { towns_on_file({4}); }, {}, {}, [] { expect_in_town(4, 16, 7); }},
    // A member of the order learns priest spells 5-9 at the second altar, basic knowledge only.
    {"Altar15Member", 91, 15, [] { sdf_at(4, 0) = 3; }, {2},
     {"99:32 [2 93] -> 2", "65:14 [1] -> 1", kBasic, kBasic, kBasic, kBasic, kBasic},
     [] {
       // Spells 4 and 10 are the neighbours of the taught range and catch a loop that starts or
       // ends one off. The row expects five kBasic windows, one for each spell from 5 to 9.
       EXPECT_EQ(basic(1, 4), 0);
       for (int spell = 5; spell <= 9; ++spell) EXPECT_EQ(basic(1, spell), 1) << spell;
       EXPECT_EQ(basic(1, 10), 0);
       // Index 5 was just taught, so this would show a lesson that also wrote to the advanced
       // table. Status 8 at 0 then shows that a member is spared the 50 that Altar14Outsider
       // expects.
       EXPECT_EQ(advanced(1, 5), 0);
       EXPECT_EQ(g_chars[0].statuses[8], 0);
     }},
    // Anyone else is struck: members 0-3 only, the ally in slot 4 is spared.
    {"Altar14Outsider", 91, 14, [] { sdf_at(4, 0) = 2; Cast::member(4, "Ally"); }, {2},
     {"99:32 [2 93] -> 2", "65:12 [1] -> 1"},
     [] {
       EXPECT_EQ(g_chars[0].statuses[8], 50);
       EXPECT_EQ(g_chars[4].statuses[8], 0);
       // The blow comes in place of the lesson, so no knowledge may be gained.
       EXPECT_EQ(basic(1, 0), 0);
     }},
    {"Altar16Left", 91, 16, [] { sdf_at(4, 0) = 3; }, {1}, {"99:32 [2 93] -> 1"},
     [] { EXPECT_EQ(basic(1, 10), 0); }},
    {"Altar17AnyoneLearns", 91, 17, [] { sdf_at(4, 0) = 2; }, {2}, {"99:32 [2 93] -> 2", kAdvanced},
     [] { EXPECT_EQ(advanced(1, 16), 1); }},
    {"Gift20", 91, 20, nullptr, {}, {"99:20 99:21 [1] -> 1"},
     [] { EXPECT_EQ(g_party.coins, 2100); EXPECT_EQ(sdf_at(91, 11), 1); }},
    {"Gift20Taken", 91, 20, [] { sdf_at(91, 11) = 1; }, {}, {}, [] { EXPECT_EQ(g_party.coins, 100); }},
    // Town 93: the cure reaches slots 0-5, whatever stands there, and no further.
    {"Cure1", 93, 1,
     [] {
       // Slots 0 and 5 are the two ends of the cured range and 6 is the first slot beyond it. The
       // body places just Ann, so 5 and 6 hold values without a member standing there.
       for (int slot : {0, 5, 6}) g_chars[slot].statuses[6] = g_chars[slot].statuses[7] = 4;
       // Status 8 is a control: the cure must clear 6 and 7 and leave this 4 alone.
       g_chars[0].statuses[8] = 4;
     },
     {2}, {"99:26 [2 27] -> 2", "65:25 [1] -> 1"},
     [] {
       for (int slot : {0, 5}) {
         EXPECT_EQ(g_chars[slot].statuses[6], 0) << slot;
         EXPECT_EQ(g_chars[slot].statuses[7], 0) << slot;
       }
       EXPECT_EQ(g_chars[6].statuses[6], 4);
       EXPECT_EQ(g_chars[6].statuses[7], 4);
       EXPECT_EQ(g_chars[0].statuses[8], 4);
       EXPECT_EQ(g_party.last_special_rect, 1);
     }},
    {"Cure1Declined", 93, 1, [] { g_chars[0].statuses[6] = 4; }, {1}, {"99:26 [2 27] -> 1"},
     [] { EXPECT_EQ(g_chars[0].statuses[6], 4); }},
    {"Note2", 93, 2, nullptr, {}, {"65:26 65:27 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(93, 2), 1); }},
    {"Note3", 93, 3, nullptr, {}, {"65:30 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(93, 3), 1); EXPECT_EQ(sdf_at(93, 11), 1); }},
    // Once its note was read, the special is not run again and SDF 93,11 is not set.
    {"Note3Read", 93, 3, [] { sdf_at(93, 3) = 1; }, {}, {}, [] { EXPECT_EQ(sdf_at(93, 11), 0); }},
    {"Find4Taken", 93, 4, nullptr, {2}, {"99:20 [11 3] -> 2"}, [] { EXPECT_EQ(sdf_at(93, 4), 1); }},
    {"Find4Left", 93, 4, nullptr, {1}, {"99:20 [11 3] -> 1"}, [] { EXPECT_EQ(sdf_at(93, 4), 0); }},
    {"Sign5", 93, 5, nullptr, {}, {"99:28 [1] -> 1"}, nullptr},
    // Town 94.
    {"Note1", 94, 1, nullptr, {}, {"65:40 65:41 [1] -> 1"}, [] { EXPECT_EQ(sdf_at(94, 1), 1); }},
    {"Sign11", 94, 11, nullptr, {}, {"65:44 [1] -> 1"}, nullptr},
    {"Book20Read", 94, 20, [] { arcane_lore(9); }, {2}, {answered(kBook, 2), kAdvanced},
     [] { EXPECT_EQ(advanced(1, 5), 1); }},
    {"Book20Unread", 94, 20, [] { arcane_lore(9); }, {1}, {answered(kBook, 1)},
     [] { EXPECT_EQ(advanced(1, 5), 0); }},
    {"Book20TooLittleLore", 94, 20, [] { arcane_lore(8); }, {2},
     {answered(kBook, 2), kTooLittleLore},
     [] { EXPECT_EQ(advanced(1, 5), 0); }},
    // Town 96: what lies by the sign follows SDF 4,13.
    {"Sign4Before", 96, 4, nullptr, {}, {"99:22 99:23 [1] -> 1"},
     [] { EXPECT_EQ(g_party.last_special_rect, 4); }},
    {"Sign4Find", 96, 4, [] { sdf_at(4, 13) = 1; }, {1, 2}, {"99:22 [1] -> 1", "99:20 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[23], 1); EXPECT_EQ(sdf_at(96, 4), 1); }},
    {"Sign4Later", 96, 4, [] { sdf_at(4, 13) = 2; }, {}, {},
     [] { EXPECT_EQ(g_party.last_special_rect, 4); EXPECT_EQ(g_party.spec_items[23], 0); }},
    {"Study9", 96, 9, [] { arcane_lore(7); }, {}, {kAdvanced}, [] { EXPECT_EQ(advanced(0, 0), 1); }},
    {"Study9TooLittleLore", 96, 9, [] { arcane_lore(6); }, {}, {kTooLittleLore},
     [] { EXPECT_EQ(advanced(0, 0), 0); }},
    {"Door11To4", 96, 11, [] { towns_on_file({4}); }, {}, {}, [] { expect_in_town(4, 5, 54); }},
    {"Door12To4", 96, 12, [] { towns_on_file({4}); }, {}, {}, [] { expect_in_town(4, 44, 7); }},
    // Town 99: the ward drains 50 energy, down to 0 at least, and throws the party back.
    {"Ward1", 99, 1, [] { energy(g_chars[0], 30); energy(bob(), 80); }, {}, {"65:48 [1] -> 1"},
     [] {
       // 30 - 50 would fall below zero, so Ann shows the stop at 0, while Bob has enough and ends
       // at 80 - 50 = 30.
       EXPECT_EQ(g_chars[0].energy, 0);
       EXPECT_EQ(g_chars[1].energy, 30);
       EXPECT_EQ(g_chars[0].statuses[43], 1);
       EXPECT_EQ(g_chars[1].statuses[43], 1);
       EXPECT_EQ(g_party.last_special_rect, 1);
       expect_teleport(11, 17);
     }},
    {"Ward1InCombat", 99, 1, [] { energy(g_chars[0], 60); g_game_mode = kModeCombat; }, {},
     {"65:48 [1] -> 1"},
     [] {
       // 60 - 50 = 10: the drain and status 43 work in combat as they do outside it. What is left
       // out is the throw, so the destination keeps its starting (-1, -1).
       EXPECT_EQ(g_chars[0].energy, 10);
       EXPECT_EQ(g_chars[0].statuses[43], 1);
       expect_teleport(-1, -1);
     }},
    {"Promise2", 99, 2, nullptr, {2}, {"99:32 [2 3] -> 2", "65:50 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(99, 6), 1); EXPECT_EQ(sdf_at(99, 2), 20); }},
    {"Promise2Refused", 99, 2, nullptr, {1}, {"99:32 [2 3] -> 1"},
     [] { EXPECT_EQ(sdf_at(99, 6), 0); EXPECT_EQ(sdf_at(99, 2), 0); }},
    {"Ordeal3TurnedBack", 99, 3, nullptr, {1}, {"99:38 [2 172] -> 1", "65:51 [1] -> 1"},
     [] { expect_teleport(14, 29); EXPECT_EQ(sdf_at(99, 3), 0); }},
    {"Ordeal3Passed", 99, 3,
     [] { sdf_at(99, 6) = 1; g_party.quest_status[53] = 2; hidden_groups({1}); }, {2, 2},
     {"99:38 [2 172] -> 2", "99:44 [2 173] -> 2", "65:64 65:65 [1] -> 1"},
     [] {
       // Passing and failing both write 20 here, so the outcome is told by (99, 7). Special 4
       // reads that flag and shows 99:22 instead of offering to send someone ahead.
       EXPECT_EQ(sdf_at(99, 3), 20);
       EXPECT_EQ(sdf_at(99, 7), 1);
       EXPECT_EQ(g_party.quest_status[53], 3);
       // Group 1 was hidden in the set-up and must stay so after a pass; failing wakes it.
       EXPECT_FALSE(woke(1));
     }},
    {"Ordeal3Failed", 99, 3,
     [] { sdf_at(99, 6) = 1; g_party.quest_status[53] = 2; hidden_groups({1}); }, {2, 1},
     {"99:38 [2 172] -> 2", "99:44 [2 173] -> 1", "65:52 [1] -> 1"},
     [] {
       // The second question appears because (99, 6) is 1, the promise made at special 2.
       // Answering it with 1 ends as the unpromised row does: window 65:52, the ordeal used up and
       // group 1 awake.
       EXPECT_EQ(sdf_at(99, 3), 20);
       EXPECT_EQ(sdf_at(99, 7), 0);
       EXPECT_EQ(g_party.quest_status[53], 2);
       EXPECT_TRUE(woke(1));
     }},
    // Without the promise there is no second question.
    {"Ordeal3Unpromised", 99, 3, [] { hidden_groups({1}); }, {2},
     {"99:38 [2 172] -> 2", "65:52 [1] -> 1"},
     [] { EXPECT_EQ(sdf_at(99, 3), 20); EXPECT_EQ(sdf_at(99, 7), 0); EXPECT_TRUE(woke(1)); }},
    {"Scout4AfterOrdeal", 99, 4, [] { sdf_at(99, 7) = 1; }, {}, {"99:22 [1] -> 1"}, nullptr},
    {"Scout4Sent", 99, 4, [] { bob(); report_sounds(); }, {2, 3},
     {"99:20 [2 148] -> 2", answered(kSendAhead, 3)},
     [] {
       // The chosen member keeps creature_type 0 and the one left behind gets -2000, the state
       // that special 16 undoes.
       EXPECT_EQ(g_chars[0].creature_type, -2000);
       EXPECT_EQ(g_chars[1].creature_type, 0);
       EXPECT_EQ(g_chars[1].pos.tile_x, 48);
       EXPECT_EQ(g_chars[1].pos.tile_y, 27);
       // This relies on report_sounds() in the set-up. Scout4NoneSent calls it too, so that its
       // EXPECT_FALSE is a real finding.
       EXPECT_TRUE(sound_played(189));
     }},
    {"Scout4NoneSent", 99, 4, [] { bob(); report_sounds(); }, {2, 1},
     {"99:20 [2 148] -> 2", answered(kSendAhead, 1)},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); EXPECT_FALSE(sound_played(189)); }},
    {"Scout4Declined", 99, 4, nullptr, {1}, {"99:20 [2 148] -> 1"},
     [] { EXPECT_EQ(g_chars[0].creature_type, 0); }},
    {"Rejoin16", 99, 16, [] { bob().creature_type = -2000; report_sounds(); }, {2}, {"99:26 [2 148] -> 2"},
     [] {
       EXPECT_EQ(g_chars[1].creature_type, 0);
       EXPECT_EQ(g_chars[1].pos.tile_x, 46);  // the last member heads the party
       EXPECT_EQ(g_chars[1].pos.tile_y, 35);
       EXPECT_TRUE(sound_played(189));
     }},
    {"Rejoin16Declined", 99, 16, [] { bob().creature_type = -2000; }, {1}, {"99:26 [2 148] -> 1"},
     [] { EXPECT_EQ(g_chars[1].creature_type, -2000); }},
    {"Find19", 99, 19, nullptr, {2}, {"99:47 [11 3] -> 2"},
     [] { EXPECT_EQ(g_party.spec_items[56], 1); EXPECT_EQ(sdf_at(99, 19), 1); }},
};
// clang-format on

class TownSpecials91To99 : public TownCases {
 protected:
  // Some rows switch sound reporting on in their set-up. Googletest calls TearDown after a failed
  // check as well, so switching it off here keeps it from leaking into the next test, which a call
  // at the end of a row's check could not ensure for the whole table.
  void TearDown() override {
    stop_reporting_sounds();
    TownCases::TearDown();
  }
};

// The body makes the common start and then runs the row. Ann must be there first, because set-ups
// write to slot 0 and the lesson windows name her; Bob or an ally is added by the row that needs
// one.
TEST_P(TownSpecials91To99, ShowsAndChanges) {
  member(0, "Ann");
  // No row expects a move to (-1, -1), so it can stand for not moved. It has to be stored before
  // run_case(), or a destination left by an earlier test could pass for a new one.
  g_teleport_dest = {-1, -1};
  run_case();
}

// A row can be run alone under a name such as Rows/TownSpecials91To99.ShowsAndChanges/Cure1. Names
// must be unique within this table but may repeat those of another suite.
INSTANTIATE_TEST_SUITE_P(Rows, TownSpecials91To99, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
