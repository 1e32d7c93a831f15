// Ability descriptions: the lines that describe an ability for the item help and the screens.
#pragma once

#include <cstdint>

// The lines describing the item's ability (as_attack: the basic attack as character ch makes
// it), separated by '\n', into text (size bytes, always terminated).
void describe_item_ability(int16_t ability, int16_t ch, uint8_t as_attack, char* text,
                           int16_t size);
// Appends the description of the ability in use (ability_used) to the mouseover box.
void abil_place_in_mouseover(int16_t show_name, int16_t show_costs, int16_t colour);
