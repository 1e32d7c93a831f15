// Ability descriptions: the lines that describe an ability for the item help and the screens.
#pragma once

#include <cstdint>

// Appends the description of the ability in use (ability_used) to the mouseover box, in the
// game's wording: with show_name its name (large), the spell school, the notes of a few
// abilities, its kind, with show_costs its energy cost and recovery, then one line per node
// within the user's training, with the amounts from the user's skill and power (the bases alone
// without a user) and the chance when below 100 %. Lines are indented 12 in colour (0 white,
// 1 red, 2 green, 3 blue, 4 grey); the school, notes and costs in blue.
void abil_place_in_mouseover(int16_t show_name, int16_t show_costs, int16_t colour);
