// The start-up contents of the game's fixed tables. Every table of world state exists for the
// whole run and holds its first contents before main() runs, so that every "empty" marker (-1
// in a record's type field) holds from the start; later resets use the same record resets.
#pragma once

// Resets all 108,600 records of the town item store: item type -1, every other field 0.
void init_town_item_store();
