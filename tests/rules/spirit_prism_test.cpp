// The spirit prism: what resists a capture (rank, special ability, level against knowledge of
// the spell, the level gap), the chance, where a copy is stored, and the rising soul particles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/rules_world.h"
#include "rules/spirit_prism.h"
#include "shell/effect_records.h"
#include "shell/shell_feedback.h"
#include "support/modal_window.h"
#include "ui/encounter_window.h"
#include "world/definition_records.h"
#include "world/visual_records.h"

namespace {

constexpr int16_t kCaptureSkill = 54;
constexpr int16_t kTargetType = 42;

class SpiritPrism : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    clear_effects();
    fresh_prism();
    put_char(0, 0, 10, 10);
    put_char(8, kTargetType, 11, 10, 10);
  }
  // A new party's prism: the starting creature and seven empty entries.
  static void fresh_prism() {
    for (int16_t& type : g_party.prism) type = -1;
    g_party.prism[0] = 83;
  }
  // The user's level and knowledge of the spell; the target's level.
  static void set_levels(int16_t user_level, int16_t knows, int16_t target_level) {
    g_chars[0].level = user_level;
    g_chars[0].stats_acquired[kCaptureSkill] = knows;
    g_chars[8].level = target_level;
  }
  // The floating texts over the target, oldest first.
  static std::vector<std::string> floated() {
    std::vector<std::string> texts;
    for (const effect_record& e : g_effects)
      if (e.kind >= 1001 && e.kind <= 1005 && e.owner == 8) texts.emplace_back(e.text);
    return texts;
  }
  static int16_t stored() {
    int16_t n = 0;
    for (int16_t type : g_party.prism) n = static_cast<int16_t>(n + (type == kTargetType ? 1 : 0));
    return n;
  }
};

TEST_F(SpiritPrism, ResistedCaptures) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  struct resist_case {
    const char* name;
    int16_t rank, user_level, knows, target_level;
    std::string log;
    bool floats;
  };
  const std::string knowledge = "Capture Soul: It is resisted. You need to know this spell at a higher level to copy";
  const resist_case cases[] = {
      {"boss rank", 1, 30, 2, 1, "Capture Soul: It is resisted. This foe is too powerful to copy.", true},
      {"level 22 needs advanced", 0, 30, 1, 22, knowledge, false},
      {"level 25 needs more", 0, 40, 2, 25, knowledge, false},
      {"level gap", 0, 5, 2, 12, "Capture Soul: It is resisted. Your target's level is too much higher than yours.", true},
  };
  for (const resist_case& c : cases) {
    SCOPED_TRACE(c.name);
    init_message_log();
    clear_effects();
    g_chars[8].rank = c.rank;
    set_levels(c.user_level, c.knows, c.target_level);
    capture_soul(g_party, 0, 8);
    EXPECT_TRUE(logged(c.log));
    EXPECT_EQ(logged("  this creature."), c.log == knowledge);
    EXPECT_EQ(floated(), c.floats ? std::vector<std::string>{"Resisted"} : std::vector<std::string>{});
    EXPECT_EQ(stored(), 0);
  }
}

// Three soul particles rise one after another, whatever the outcome.
TEST_F(SpiritPrism, SoulRisesFromTheTarget) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  g_chars[8].rank = 1;
  capture_soul(g_party, 0, 8);
  std::vector<int16_t> ages;
  for (const particle_slot& p : g_chars[8].particles)
    if (p.kind == 2005) {
      ages.push_back(p.age);
      EXPECT_EQ(p.vertical_vel, 20);
    }
  EXPECT_EQ(ages, (std::vector<int16_t>{0, -15, -30}));
}

// Knowledge 2, level 10 against 12: past the level gap, a 65 % chance; every failure says so.
TEST_F(SpiritPrism, ChanceFromKnowledgeAndLevels) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  set_levels(10, 2, 12);
  bool succeeded = false, failed = false;
  for (int i = 0; i < 200 && !(succeeded && failed); ++i) {
    init_message_log();
    clear_effects();
    fresh_prism();
    capture_soul(g_party, 0, 8);
    if (stored() == 1) {
      succeeded = true;
      EXPECT_TRUE(logged("Capture Soul: Your target's essence is stored in your spirit prism."));
      EXPECT_EQ(floated(), std::vector<std::string>{"Success!"});
    } else {
      failed = true;
      EXPECT_TRUE(logged("Capture Soul: This attempt failed. (65%)"));
      EXPECT_EQ(floated(), std::vector<std::string>{"Copy failed."});
    }
  }
  EXPECT_TRUE(succeeded);
  EXPECT_TRUE(failed);
}

// A sure capture goes to the first empty entry; a full prism gives up its starting creature
// first, and after that a random entry.
TEST_F(SpiritPrism, WhereTheCopyGoes) {
  set_levels(30, 2, 10);
  EXPECT_EQ(g_party.prism[0], 83);
  capture_soul(g_party, 0, 8);
  EXPECT_EQ(g_party.prism[0], 83);
  EXPECT_EQ(g_party.prism[1], kTargetType);
  for (int16_t i = 1; i < kPrismSlots; ++i) g_party.prism[i] = 100;
  capture_soul(g_party, 0, 8);
  EXPECT_EQ(g_party.prism[0], kTargetType);
  g_party.prism[0] = 100;
  capture_soul(g_party, 0, 8);
  EXPECT_EQ(stored(), 1);
}

// The choice: one button per stored creature, labelled with its name; the third button
// answers the creature of the third entry.
class PrismChoice : public qtest::ModalWindow {};

TEST_F(PrismChoice, ButtonsNameTheStoredCreatures) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  party_record prism_owner{};
  for (int16_t& type : prism_owner.prism) type = -1;
  prism_owner.prism[0] = 83;
  prism_owner.prism[1] = 12;
  prism_owner.prism[2] = kTargetType;
  std::strcpy(g_creature_defs[83].name, "Wolf");
  std::strcpy(g_creature_defs[12].name, "Bat");
  std::strcpy(g_creature_defs[kTargetType].name, "Drake");
  answer([] { press_digit(3); });
  EXPECT_EQ(choose_prism_creature(prism_owner), kTargetType);
  EXPECT_FALSE(watchdog_fired());
  EXPECT_STREQ(g_dialog_lines[0], "What creature would you like to draw forth from your spirit prism?");
  EXPECT_STREQ(g_dialog_buttons[0], "Wolf");
  EXPECT_STREQ(g_dialog_buttons[1], "Bat");
  EXPECT_STREQ(g_dialog_buttons[2], "Drake");
  EXPECT_STREQ(g_dialog_buttons[3], "");
}

}  // namespace
