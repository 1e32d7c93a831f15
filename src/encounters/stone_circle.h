// The stone circle the party may kneel in again and again, and two powers over the land:
// breaking rock formations and cleansing the dark altars of certain towns.
#pragma once

#include <cstdint>

// The two dialogs of the circle and, when the party kneels, the next of its gifts (stuff-done
// flag 274,9 counts the kneelings). True when the party knelt.
bool visit_stone_circle();

// Breaks the visible rock formations within 4 squares of the party that the power can break;
// a formation that resists spoils the crumbling message.
void break_formations(int16_t power);
// Cleanses the dark altars of the current town near the party, or says there are none.
void perform_sanctification();
