// Bitmap-font text drawing.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

// The glyph sheet, picture 290 (loaded by init_game).
extern kit::KGraphic* g_font_sheet;

// Text draw modes.
inline constexpr int16_t kTextWrapped = 0;
inline constexpr int16_t kTextCentred = 1;
inline constexpr int16_t kTextOneLine = 2;

// Draws text in rect (window coordinates); colour on the 0..31 scale.
void draw_text_in_rect(int16_t mode, const char* text, int16_t size, int16_t r, int16_t g,
                       int16_t b, screen_rect rect);
