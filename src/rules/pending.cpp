// Stand-ins for rules pieces not written yet, grouped by the header that declares them. Each
// does the least harmless thing; a piece that lands deletes its group here.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "rules/ability_engine.h"
#include "rules/ability_nodes.h"
#include "rules/char_class_tables.h"
#include "rules/char_placement.h"
#include "rules/monster_ai.h"
#include "rules/statuses.h"
#include "rules/walking.h"
#include "shell/missiles.h"
#include "ui/message_log.h"
#include "ui/roster_panels.h"
#include "ui/screens.h"
#include "ui/training_screen.h"
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/party_record.h"

// ---- rules/char_placement.h ----

// Missing: the new world id, the starting equipment (a weapon, armour and bread) and the
// members made in play; the member is built from creature type 0 with its type's statistics
// and trait, and its default name and appearance when new.
void create_pc(int16_t char_class, int16_t slot, int16_t new_char) {
  if (slot < 0 || slot >= 4 || char_class < 0 || char_class >= kCharClasses) return;
  struct made {
    const char* name;
    int16_t species;
    int16_t appearance;
  };
  constexpr made kDefaults[4] = {
      {"Maren", 0, 150}, {"Sisk'Ath", 3, 255}, {"Grumak", 2, 230}, {"Elsabet", 0, 185}};
  char_record& ch = g_chars[slot];
  char name[sizeof ch.name];
  std::memcpy(name, ch.name, sizeof name);
  reset_char_record(ch);
  ch.slot = slot;
  ch.creature_type = 0;
  ch.graphic = g_creature_defs[0].graphic;
  ch.attitude = 0;
  ch.pos.level = 0;
  init_char_from_type(ch, true);
  if (new_char) {
    std::snprintf(ch.name, sizeof ch.name, "%s", kDefaults[slot].name);
    ch.species = kDefaults[slot].species;
    ch.graphic.template_num = kDefaults[slot].appearance;
    ch.colour_variant = 0;
  } else {
    std::memcpy(ch.name, name, sizeof name);
    if (ch.colour_variant < 0) ch.colour_variant = 0;
  }
  for (int16_t s = 0; s < kClassSkills; ++s) {
    ch.stats_innate[s] = static_cast<int16_t>(kClassStatistics[char_class][s] + (s < 4 ? 2 : 0));
    ch.stats_acquired[s] = 0;
  }
  if (kClassTraits[char_class] >= 0) ch.traits[kClassTraits[char_class]] = 1;
  ch.skill_points = char_class == kUntrainedClass ? 1 : 0;
  ch.char_class = char_class;
  recalc_max_health_energy(ch);
  ch.health = ch.max_health;
  ch.energy = ch.max_energy;
}
