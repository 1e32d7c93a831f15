// The click feedback of buttons.
#pragma once

#include <cstdint>

// Plays the sound (usually 15 or 16) at volume 255; nothing for a negative sound number.
void press_feedback(int16_t sound);
