// A small town for the rules tests: a blank town in memory (mode 11, party level 0), the
// distance tables, an empty message log, every character slot empty and numbered, the ability
// engine reset, Normal difficulty and seeded dice. A test puts the few characters it is about on
// the map with put_char and reads the log with logged / log_lines.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "rules/ability_engine.h"
#include "support/scenario_builder.h"
#include "support/test_world.h"
#include "ui/message_log.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/party_record.h"
#include "world/utilities.h"

namespace qtest {

class RulesWorld : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    use_blank_town();
    init_trig_tables();
    init_message_log();
    for (int16_t i = 0; i < kCharSlots; ++i) {
      init_char_record(g_chars[i]);
      g_chars[i].slot = i;
    }
    g_abil_in_use = 0;
    reset_abil_engine();
    g_party.difficulty = 1;
  }

  // A present character of creature type `type` standing on tile (x, y) of level 0, with 100
  // health, named after its slot ("Slot 8").
  static char_record& put_char(int16_t slot, int16_t type, int32_t x, int32_t y,
                               int16_t attitude = 0) {
    char_record& ch = g_chars[slot];
    reset_char_record(ch);
    ch.creature_type = type;
    std::snprintf(ch.name, sizeof ch.name, "Slot %d", slot);
    init_pos_record(ch.pos, x * 256 + 64, y * 256 + 64, 128, 128, 40, 60);
    ch.pos.level = 0;
    ch.health = ch.max_health = 100;
    ch.attitude = attitude;
    return ch;
  }

  // Makes the maximum health the record holds now the one its definition, statistics and level
  // give (the health bonus makes up the rest), so that a recalculation (a status, a turn start,
  // a rest) keeps it. The health stays as it was.
  static void hold_max_health(char_record& ch) {
    const int16_t wanted = ch.max_health, health = ch.health;
    ch.health_bonus = 0;
    recalc_max_health_energy(ch);
    ch.health_bonus = static_cast<int16_t>(wanted - ch.max_health);
    recalc_max_health_energy(ch);
    ch.health = health;
  }

  // Ability abil with a single node that waits a second and holds the engine, so that a
  // launched ability is still running (its rolls kept) when the test looks. Its other fields
  // are left as they are.
  static ability_def& define_held_ability(int16_t abil) {
    ability_def& def = g_ability_defs[abil];
    for (ability_node& node : def.nodes) node.node_type = -1;
    def.nodes[0].node_type = 165;
    def.nodes[0].effect_type = 1000;
    def.nodes[0].hold_abil = 1;
    def.nodes[0].probability = 100;
    def.nodes[0].min_training = -1;
    def.nodes[0].max_training = -1;
    return def;
  }

  // A new item record of a type and amount, lying nowhere.
  static item_record make_item(int16_t type, int16_t amount = 0) {
    item_record item;
    reset_item(item);
    item.item_type = type;
    item.amount = amount;
    return item;
  }

  // The lines logged since SetUp, oldest first (at most the 60 the log keeps).
  static std::vector<std::string> log_lines() { return qtest::log_lines(); }
  static bool logged(const std::string& text) {
    for (const std::string& line : log_lines())
      if (line == text) return true;
    return false;
  }
  // The kind of the newest line that reads text; -1 when none does.
  static int16_t logged_kind(const std::string& text) {
    for (int i = kLogLines - 1; i >= 0; --i) {
      const int index = (g_log_next + i) % kLogLines;
      if (text == g_log_lines[index]) return g_log_kinds[index];
    }
    return -1;
  }
};

}  // namespace qtest
