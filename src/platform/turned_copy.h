// The software frame's turned, mirrored and scaled copies. SDL's software renderer makes such a
// copy whole before it cuts it to the frame (the picture scaled to the full destination, then
// turned into a surface holding the full turned square), so a copy far larger than the window
// costs its full size, seconds for the title's spinner. This draws the same pixels, to the
// last rounding, by taking each frame pixel the copy covers back through the turn and the
// scale into the picture: a copy costs the pixels it writes.
// Used only inside src/platform/.
#pragma once

#include "platform/sprite_blit.h"

namespace kit::detail {

// A copy as SDL's renderer is asked for it.
struct TransformedCopy {
  int sx = 0, sy = 0, sw = 0, sh = 0;  // the source rectangle, inside the picture
  float dx = 0, dy = 0, dw = 0, dh = 0;  // the destination rectangle
  double angle = 0;  // SDL's angle: degrees, clockwise
  bool flip_x = false, flip_y = false;
  bool smooth = true;  // linear sampling, else nearest
};

// Draws the copy into the frame exactly as SDL's software renderer draws it into a surface of
// the frame's size, with the colour's modulation and blend. False when it leaves the copy to
// SDL: a copy scaled with nearest sampling, neither turned nor mirrored, that lies wholly inside
// the frame (SDL's scaling blitter draws those at the cost of their own pixels).
bool draw_transformed(const SpritePixels& picture, const TransformedCopy& copy,
                      const FrameView& frame, const BlitColour& colour);

}  // namespace kit::detail
