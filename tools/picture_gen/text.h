// Captions baked into interface pictures (title buttons, menu labels, page texts), drawn with
// FreeType. Safe to call from several drawing jobs at once.
#pragma once

#include <string>

#include "canvas.h"

namespace art {

enum class Font { Sans, Serif };

// Opens DejaVu Sans Bold and DejaVu Serif Bold once; false when neither can be had (captions
// are then left out). A missing serif face falls back to the sans face.
bool text_init();
void text_done();
// Draws text centred on (cx, cy) at the pixel size, ink colour c.
void draw_caption(Canvas& c, const std::string& text, double cx, double cy, int px, Rgba ink,
                  Font font = Font::Sans);
// Draws text left-aligned from (x, y) (top of the first line), wrapped at width pixels; returns
// the y below the last line.
int draw_paragraph(Canvas& c, const std::string& text, int x, int y, int width, int px, Rgba ink,
                   Font font = Font::Serif);

}  // namespace art
