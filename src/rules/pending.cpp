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
#include "world/char_queries.h"
#include "world/char_record.h"
#include "world/definition_records.h"
#include "world/game_state.h"
#include "world/geometry.h"
#include "world/log_lines.h"
#include "world/party_record.h"
