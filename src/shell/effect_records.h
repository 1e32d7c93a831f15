// Effect animations and floating text: the effect records.
#pragma once

#include <cstdint>

// Frees every used effect record (animations and floating text).
void clear_effects();
// Frees the effect records attached to who-number who.
void clear_effects_attached_to(int16_t who);
// Advances effect record e when it is in use.
void step_sfx(int16_t e);
// A floating text over a present character in colour kind 0..; texts of 40 characters or more
// are refused with "Floating text too long.".
void add_floating_text(int16_t slot, const char* text, int16_t colour);
