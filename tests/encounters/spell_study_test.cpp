/*
 * Each test scripts the key presses, calls study_spell with the lore needed, the school, the spell
 * and the level of teaching, and then reads the windows recorded by shown() and the members'
 * stats. The keys have to be set before the call, which uses one for its window. Basic knowledge
 * lands in stats_acquired and advanced knowledge in stats_innate. The spell names come from a
 * small library file that SetUp writes before the studies run.
 */
#include "encounters/spell_study.h"

#include <gtest/gtest.h>

#include <string>

#include "encounter_world.h"
#include "ui/message_log.h"
#include "world/char_record.h"
#include "world/party_record.h"

namespace {

using qtest::kScanReturn;

// Spell 7 of school 0 is string 8 of the spell library, spell 2 of school 1 string 28.
class SpellStudy : public qtest::EncounterWorld {
 protected:
  void SetUp() override {
    EncounterWorld::SetUp();
    init_message_log();
    write_data_file("Scripts/textspelldescs.txt",
                    "begintextlibrary; 8 = \"Quickfire\"; 28 = \"Mending\";");
    put_member(0, "Ama");
    put_member(1, "Bren");
    put_member(2, "Cato");
  }
  // Spell stats start at 40 with 25 to a school, so the stat number minus 39 is the library
  // string: 47 gives 8 and 67 gives 28.
  static constexpr int kQuickfire = 40 + 7;
  static constexpr int kMending = 40 + 25 + 2;
};

TEST_F(SpellStudy, EnoughLoreTeachesEveryAbleMemberBasicKnowledge) {
  g_party.spec_items[64] = 4;  // counts toward the lore total
  EXPECT_EQ(party_arcane_lore_total(), 4);
  reset_char_record(g_chars[1]);  // slot 1 empty: slot 2 keeps its own line
  put_member(3, "Dara", -1);          // unconscious: skipped, no line
  g_chars[2].stats_acquired[kQuickfire] = 1;  // knows it already
  answer_keys({kScanReturn});
  EXPECT_EQ(study_spell(4, 0, 7, 2), 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0],
            "You can gain basic knowledge of the spell Quickfire here. You concentrate and try to "
            "memorize it.");
  EXPECT_EQ(shown()[0].lines[1], "With work, you gain more proficiency with this spell:")
      << "level 2 teaches basic knowledge with the line of the higher levels";
  EXPECT_EQ(shown()[0].lines[2], "Ama gains basic knowledge of the spell Quickfire.");
  EXPECT_EQ(shown()[0].lines[3], "");
  EXPECT_EQ(shown()[0].lines[4], "Cato already knows how to cast Quickfire.");
  EXPECT_EQ(shown()[0].lines[5], "");
  EXPECT_EQ(shown()[0].buttons[0], "OK");
  EXPECT_EQ(g_chars[0].stats_acquired[kQuickfire], 1);
  EXPECT_EQ(g_chars[0].stats_innate[kQuickfire], 0);
  EXPECT_EQ(g_chars[3].stats_acquired[kQuickfire], 0);
}

TEST_F(SpellStudy, AdvancedKnowledgeAndTheFirstLevelsLine) {
  g_chars[1].stats_innate[kMending] = 1;
  put_member(6, "Ally");  // learns, but has no line left
  answer_keys({kScanReturn, kScanReturn});
  study_spell(0, 1, 2, 3);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[0],
            "You can improve your knowledge of the spell Mending here. You concentrate and try to "
            "master this ritual.");
  EXPECT_EQ(shown()[0].lines[2], "Ama gains advanced knowledge of the spell Mending.");
  EXPECT_EQ(shown()[0].lines[3], "Bren already has advanced knowledge of the spell Mending.");
  EXPECT_EQ(g_chars[0].stats_innate[kMending], 1);
  EXPECT_EQ(g_chars[0].stats_acquired[kMending], 0);
  EXPECT_EQ(g_chars[6].stats_innate[kMending], 1);

  // This call uses the second scripted key. Its window is added behind the first, since the record
  // of windows starts afresh with answer_keys, not with a study.
  study_spell(0, 1, 2, 1);
  EXPECT_EQ(shown().back().lines[1], "With work, those who don't know this spell learn it:");
}

TEST_F(SpellStudy, TooLittleLoreTeachesNothing) {
  g_party.spec_items[64] = 4;
  answer_keys({kScanReturn});
  study_spell(5, 0, 7, 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[1],
            "Your group's total Arcane Lore skill needs to be at least 5 to learn this spell. (You "
            "have 4.) Unfortunately, you aren't able to understand it.");
  EXPECT_EQ(shown()[0].lines[2], "");
  EXPECT_EQ(g_chars[0].stats_acquired[kQuickfire], 0);
}

TEST_F(SpellStudy, TheAsharaForbidTheFirstSchoolOnly) {
  // Flag (4, 0) at 3 marks the membership. The lore needed is 0, so the refusal can't come from
  // too little lore.
  store_sdf(4, 0, 3);
  answer_keys({kScanReturn});
  study_spell(0, 0, 7, 1);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].lines[1], "While you belong to the Ashara, you won't be able to study magic.");
  EXPECT_EQ(g_chars[0].stats_acquired[kQuickfire], 0);

  answer_keys({kScanReturn});
  study_spell(0, 1, 2, 1);
  EXPECT_EQ(shown()[0].lines[2], "Ama gains basic knowledge of the spell Mending.");
  EXPECT_EQ(g_chars[0].stats_acquired[kMending], 1);
}

TEST_F(SpellStudy, ASpellOutsideTheSchoolsIsRefused) {
  answer_keys({kScanReturn});
  EXPECT_EQ(study_spell(1, 24, 2, 0), 1);
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(logged("Error: Spell 2 of school 24 is out of range."));
  // Without a check on the spell number, 40 + 25 would reach stat 65, the first spell of school 1.
  EXPECT_EQ(study_spell(0, 0, 25, 0), 1);
  EXPECT_EQ(g_chars[0].stats_acquired[40 + 25], 0);
}

}  // namespace
