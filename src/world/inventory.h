// Inventory operations.
#pragma once

// Uses up one unit of food from the party's packs, else from the junk bag; false when none.
bool party_take_food();
