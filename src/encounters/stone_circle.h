// The stone circle's powers over the land: breaking rock formations and cleansing dark altars.
#pragma once

#include <cstdint>

// Breaks rock formations within 4 tiles by power level.
void break_formations(int16_t power);
// Cleanses the dark altars of the current town near the party, or says there are none.
void perform_sanctification();
