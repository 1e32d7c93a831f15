// Captions baked into interface pictures (title buttons, menu labels), drawn with FreeType.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

// Opens DejaVu Sans Bold once; false when it cannot be had (captions are then left out).
bool text_init();
void text_done();
// Draws text centred on (cx, cy) at the pixel size, ink colour c.
void draw_caption(Canvas& c, const std::string& text, double cx, double cy, int px, Rgba ink);

}  // namespace art
