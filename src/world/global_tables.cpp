// The fixed tables of world state that no other file owns, and the one place that gives every
// table its first contents, in a fixed order, before main() runs.
#include "world/global_tables.h"

#include <cstring>

#include "script/definitions.h"
#include "world/char_record.h"
#include "world/items.h"
#include "world/map_fields.h"
#include "world/map_memory.h"
#include "world/map_objects.h"
#include "world/party_record.h"
#include "world/saved_games.h"
#include "world/scenario_file.h"
#include "world/session_state.h"
#include "world/visual_records.h"

// Defined here rather than beside its record's code: every program reads this table, so the
// linker always takes this file out of the library, and with it the start-up step below.
map_object_record g_map_objects[kMapObjects];

void init_town_item_store() {
  for (auto& town : g_town_item_store)
    for (item_record& item : town) reset_item(item);
}

namespace {

// Static storage starts zeroed: the tables whose first contents are all zero (the sprite-sheet
// cache, the obstacle indexes, the instance list, the path finder's lists, the map memory) need
// no step here. The journal's slots are emptied where its strings are constructed.
struct GlobalTablesInit {
  GlobalTablesInit() {
    init_save_header(g_save_header);
    init_town_record(g_pristine_town);
    reset_defs_templates_to_items();
    reset_defs_objects_to_projectiles();
    reset_scen_header(g_scen_header);
    init_party_record();
    std::memset(&g_fields, 0, sizeof g_fields);
    for (char_record& ch : g_chars) init_char_record(ch);
    for (map_object_record& obj : g_map_objects) init_map_object(obj);
    for (item_record& item : g_floor_items) reset_item(item);
    for (missile_record& missile : g_missiles) reset_missile_record(missile);
    for (effect_record& effect : g_effects) reset_effect_record(effect);
    for (spot_effect_record& spot : g_spot_effects) reset_spot_effect_record(spot);
    for (outdoor_section_record& section : g_outdoor_sections) reset_outdoor_section(section);
    init_town_record(g_town);
    init_town_item_store();
    // Tables outside the documented list that hold items start empty too.
    for (item_record& item : g_junk_bag) reset_item(item);
    reset_item(g_carried_item);
  }
} g_global_tables_init;

}  // namespace

KEEP_SESSION_STATE(g_map_objects);
