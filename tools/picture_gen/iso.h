// Isometric helpers: the 64 x 44 tile diamond, tile-space coordinates (u along the map's x
// axis, v along its y axis, both 0..1 across a tile) and prisms standing on a tile.
#pragma once

#include <functional>

#include "canvas.h"

namespace art {

// Screen point of tile-space (u, v) raised by h pixels, for a tile whose 64 x 44 box has its
// top-left corner at (ox, oy).
inline Point iso(double ox, double oy, double u, double v, double h = 0) {
  return Point{ox + 32 + (u - v) * 32, oy + (u + v) * 22 - h};
}

// Fills the tile diamond of the box at (ox, oy), colour by tile-space position.
void fill_diamond(Canvas& c, int ox, int oy, const std::function<Rgba(double u, double v)>& paint,
                  double inset = 0.0);

// Texture of a prism face: s runs along the face (0..1), t up it (0..1).
using FacePaint = std::function<Rgba(double s, double t, int face)>;
// A box standing on the tile: u0..u1 x v0..v1, from height z0 to z1 (pixels). Draws the faces a
// viewer from below the screen sees: the +v face (lower left), the +u face (lower right) and
// the top (face 0 top, 1 left-front, 2 right-front).
void prism(Canvas& c, double ox, double oy, double u0, double u1, double v0, double v1, double z0,
           double z1, const FacePaint& paint);

}  // namespace art
