// Damage, resistances, healing and death: every change of health and energy goes through here.
#pragma once

#include <cstdint>

// Gives energy back to a character (a negative amount drains); flag shows the effects.
void restore_energy_char(int16_t ch, int16_t amount, int16_t flag);
