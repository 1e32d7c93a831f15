// Damage, resistances, healing and death: every change of health and energy goes through here.
#pragma once

#include <cstdint>

// Hurts a present character by amount of a type 0..9; lethal 1 kills whatever the amount; show
// 0 keeps the floating number and the log lines back.
void damage_char(int16_t target, int16_t amount, int16_t type, int16_t unused, int16_t lethal,
                 int16_t show);
// Gives energy back to a character (a negative amount drains); flag shows the effects.
void restore_energy_char(int16_t ch, int16_t amount, int16_t flag);
