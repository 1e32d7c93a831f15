// The software frame's translucent fills. SDL's software renderer blends a fill one pixel at a
// time through its generic blender, milliseconds for a window-sized fade; this writes the same
// pixels, to the last rounding, four at a time.
// Used only inside src/platform/.
#pragma once

#include <cstdint>

#include "platform/sprite_blit.h"

namespace kit::detail {

// Fills the rectangle at (x, y) of w x h, as SDL's renderer is asked for it, with the colour
// alpha-blended as SDL's software renderer blends a fill (the colour weighted by a, the frame
// by 255 - a, alpha included). False when it leaves the fill to SDL (a rectangle beyond any
// frame's reach).
bool fill_blended(const FrameView& frame, float x, float y, float w, float h, uint8_t r, uint8_t g,
                  uint8_t b, uint8_t a);

}  // namespace kit::detail
