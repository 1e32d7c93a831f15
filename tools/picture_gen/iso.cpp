/*
 * Paints isometric shapes by walking the pixels of a bounding box and mapping each pixel centre
 * back to face coordinates, so the colour callback is asked just for covered pixels. The prism
 * code builds three parallelograms from iso() points and hands them to fill_quad. Nothing compares
 * depth, so where prisms overlap the order of the calls decides.
 */
#include "iso.h"

#include <algorithm>
#include <cmath>

namespace art {

void fill_diamond(Canvas& c, int ox, int oy, const std::function<Rgba(double, double)>& paint,
                  double inset) {
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 64; ++x) {
      const double px = x + 0.5 - 32, py = y + 0.5;
      // Inverse of iso() at height 0: px / 32 is u - v and py / 22 is u + v. For x = 32, y = 22
      // this gives u about 0.52 and v about 0.50, the middle of the tile.
      const double u = (px / 32 + py / 22) / 2, v = (py / 22 - px / 32) / 2;
      if (u < inset || u > 1 - inset || v < inset || v > 1 - inset) continue;
      c.put(ox + x, oy + y, paint(u, v));
    }
}

namespace {

// Fills a parallelogram given by origin o and edge vectors a, b; paint gets (s, t) in 0..1.
void fill_quad(Canvas& c, Point o, Point a, Point b, int face, const FacePaint& paint) {
  const double det = a.x * b.y - a.y * b.x;
  // Parallel or zero-length edges have no inverse. A prism with z0 equal to z1 drops its two side
  // faces here and keeps its top.
  if (std::fabs(det) < 1e-9) return;
  const double xs[4] = {o.x, o.x + a.x, o.x + b.x, o.x + a.x + b.x};
  const double ys[4] = {o.y, o.y + a.y, o.y + b.y, o.y + a.y + b.y};
  const int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
  const int x1 = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)));
  const int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
  const int y1 = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = x + 0.5 - o.x, dy = y + 0.5 - o.y;
      const double s = (dx * b.y - dy * b.x) / det;
      const double t = (a.x * dy - a.y * dx) / det;
      if (s < 0 || s > 1 || t < 0 || t > 1) continue;
      c.put(x, y, paint(s, t, face));
    }
}

Point sub(Point p, Point q) { return Point{p.x - q.x, p.y - q.y}; }

}  // namespace

void prism(Canvas& c, double ox, double oy, double u0, double u1, double v0, double v1, double z0,
           double z1, const FacePaint& paint) {
  const double h = z1 - z0;
  // +v face: along u at v1, rising.
  {
    const Point o = iso(ox, oy, u0, v1, z0);
    // Screen y grows downward, so the upward edge is -h.
    fill_quad(c, o, sub(iso(ox, oy, u1, v1, z0), o), Point{0, -h}, 1, paint);
  }
  // +u face: along v at u1 (s runs toward the viewer's right-front corner).
  {
    const Point o = iso(ox, oy, u1, v1, z0);
    fill_quad(c, o, sub(iso(ox, oy, u1, v0, z0), o), Point{0, -h}, 2, paint);
  }
  // Top.
  {
    const Point o = iso(ox, oy, u0, v0, z1);
    fill_quad(c, o, sub(iso(ox, oy, u1, v0, z1), o), sub(iso(ox, oy, u0, v1, z1), o), 0,
              [&](double s, double t, int f) { return paint(s, t, f); });
  }
}

}  // namespace art
