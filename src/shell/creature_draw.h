// Creature drawing.
#pragma once

#include <cstdint>

// Draws character ch: kind 0 the full drawing, 1 the highlight redraw (in combat with the
// health bar), 3 the health bar alone.
void draw_char(int16_t ch, int16_t kind);
// The name and status labels under the hovered creature.
void draw_char_labels(int16_t ch);
