// Ability descriptions: the mouseover lines of a spell described for its caster and of an area
// ability described with no user, line by line with indents and colours; the training window,
// the chance, the amount ranges, the one header per description and the singular cure line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rules/ability_descriptions.h"
#include "rules/rules_world.h"
#include "script/text_libraries.h"
#include "shell/shell_feedback.h"
#include "ui/mouseover.h"
#include "world/definition_records.h"

namespace {

constexpr int16_t kBolt = 200;
constexpr int16_t kQuake = 201;
constexpr int16_t kFireSpellSkill = 45;

struct shown_line {
  std::string text;
  int16_t indent;
  int16_t colour;
  bool operator==(const shown_line&) const = default;
};

void PrintTo(const shown_line& l, std::ostream* os) {
  *os << '"' << l.text << "\" indent " << l.indent << " colour " << l.colour;
}

class AbilityDescriptions : public qtest::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    install_library(12, kFireSpellSkill + 11, "A spell of the fire school.");
    install_library(8, 3 * 6, "Poisoned");
    begin_mouseover(nullptr, nullptr, 0, 250);

    ability_def& bolt = g_ability_defs[kBolt];
    std::strcpy(bolt.name, "Searing Bolt");
    bolt.abil_type = 3;
    bolt.skill_ability_linked_to = kFireSpellSkill;
    bolt.energy_cost = 4;
    bolt.base_cooldown = 2;
    set_node(bolt.nodes[0], 0, 2, 2, 4);        // Fire damage
    set_node(bolt.nodes[1], 1, 6, 3, 1);        // poison for some turns, on a chance
    bolt.nodes[1].probability = 40;
    bolt.nodes[1].prob_per_train_level = 5;
    bolt.nodes[1].min_training = 2;
    set_node(bolt.nodes[2], 20, 0, 10, 1);      // a heal that needs more training
    bolt.nodes[2].min_training = 10;
    set_node(bolt.nodes[3], 22, 0, 7, 3);       // cure 12-22
    set_node(bolt.nodes[4], 22, 0, -4, 1);      // cure 1
    set_node(bolt.nodes[5], 20, 0, 1, 1);       // only below training 3: skipped
    bolt.nodes[5].max_training = 3;
    set_node(bolt.nodes[6], 20, 0, 1, 1);       // no chance at all: skipped
    bolt.nodes[6].probability = 0;

    ability_def& quake = g_ability_defs[kQuake];
    std::strcpy(quake.name, "Quake");
    quake.abil_type = 23;
    set_node(quake.nodes[0], 80, 0, 5, 3);      // cone: its header
    set_node(quake.nodes[1], 100, 6, 1, 1);     // area: no second header
    set_node(quake.nodes[2], 178, 0, 0, 0);
    set_node(quake.nodes[3], 99, 0, 0, 0);      // a kind without a line
    set_node(quake.nodes[4], 9, 5, 0, 0);       // a field
  }
  void TearDown() override {
    free_text_libraries();
    g_ability_defs[kBolt] = ability_def{};
    g_ability_defs[kQuake] = ability_def{};
    RulesWorld::TearDown();
  }
  static void install_library(int16_t library, int16_t string, const char* text) {
    if (g_text_libraries[library] == nullptr) g_text_libraries[library] = new char*[kLibraryStrings]();
    char* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    g_text_libraries[library][string] = copy;
  }
  static void set_node(ability_node& n, int16_t kind, int16_t effect, int16_t base, int16_t per_level) {
    n = ability_node{kind, effect, base, per_level, 0, -1, -1, 0, 0, -1, 100, 0, 0, -1};
  }
  static std::vector<shown_line> shown() {
    std::vector<shown_line> lines;
    for (int16_t i = 0; i <= g_mouseover_last; ++i) {
      if (g_mouseover_kinds[i] == kMouseoverGap)
        lines.push_back({"gap " + std::to_string(g_mouseover_indents[i]), 0, 0});
      else
        lines.push_back({g_mouseover_lines[i], g_mouseover_indents[i], g_mouseover_colours[i]});
    }
    return lines;
  }
};

// The spell for its caster: level 4 and fire skill 3 give 5 dice (level / 2 + skill).
TEST_F(AbilityDescriptions, SpellForItsCaster) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  char_record& mage = put_char(0, 0, 10, 10);
  mage.level = 4;
  mage.stats_acquired[kFireSpellSkill] = 3;
  set_abil_user(0);
  ability_used = kBolt;
  abil_place_in_mouseover(1, 1, 4);
  EXPECT_EQ(shown(), (std::vector<shown_line>{
                         {"Searing Bolt", 0, 4},
                         {"gap 2", 0, 0},
                         {"A spell of the fire school.", 12, 3},
                         {"gap 3", 0, 0},
                         {"Magical Missile", 12, 4},
                         {"Energy Cost: 4. Turns to recover: 2. ", 12, 3},
                         {"7-22 Fire damage.", 12, 4},
                         {"Poisoned for 8 Turns. (55%)", 12, 4},
                         {"Cure 12-22 hostile effects.", 12, 4},
                         {"Cures 1 hostile effect.", 12, 4},
                     }));
  EXPECT_EQ(g_mouseover_large[0], 1);
}

// With no user the amounts are the bases alone and damage reads "base"; only the cone's header
// is shown although an area node follows.
TEST_F(AbilityDescriptions, AreaAbilityWithNoUser) {
  install_shell_feedback();  // what the presentation makes of it is part of the test
  ability_used = kQuake;
  abil_place_in_mouseover(0, 0, 0);
  EXPECT_EQ(shown(), (std::vector<shown_line>{
                         {"Affects Nearby Foes", 12, 0},
                         {"Cone Attack", 12, 0},
                         {"5 base Physical damage.", 12, 0},
                         {"1 base Cold damage.", 12, 0},
                         {"Makes copy of target in spirit prism.", 12, 0},
                         {"Can cast Simulacrum to summon later.", 12, 0},
                         {"Places Blessing on ground.", 12, 0},
                     }));
}

TEST_F(AbilityDescriptions, NoAbilityInUse) {
  abil_place_in_mouseover(1, 1, 0);
  EXPECT_EQ(g_mouseover_last, -1);
  EXPECT_EQ(logged_kind("abil_place_in_mouseover called prematurely."), kLogRefusal);
}

}  // namespace
