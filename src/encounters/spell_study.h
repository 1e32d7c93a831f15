// Learning spells at the lecterns, books and shelves of the world, and the party's lore totals
// that the encounters test before they offer a study or a find.
//
// A spell is a school (0 or 1) and a number 0..24 within it; character statistic 40 + 25 x
// school + spell holds its knowledge: 1 in the acquired part is basic knowledge, 1 in the
// innate part advanced knowledge.
#pragma once

#include <cstdint>

// Statistic 21 of the party + 3 x trait 44 + the count of special item 64.
int16_t party_arcane_lore_total();
// The party's total of statistic 26 (Nature Lore) is at least n.
bool party_nature_lore_at_least(int16_t n);

// The party studies a spell: when its lore total reaches the requirement every able member
// (slots 0..7, health 0 or more) gains basic (level below 3) or advanced knowledge; each
// member's result is a line of the window. School 0 is refused while the party belongs to the
// Ashara (stuff-done flag 4,0 = 3). Returns the button pressed.
int16_t study_spell(int16_t requirement, int16_t school, int16_t spell, int16_t level);
