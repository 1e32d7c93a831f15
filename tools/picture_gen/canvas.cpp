/*
 * Stores a picture as one row-major vector of pixels plus a clip window, and draws into it. Each
 * shape works out which pixels it touches and hands them to put, which overwrites, or to blend,
 * which mixes by coverage; both drop whatever lies outside the clip. Rectangles, polygons and
 * speckles go through put and have hard edges, while lines, ellipses and rings go through blend
 * and have soft ones. save_png reads the vector directly, so the clip has no effect on what is
 * written.
 */
#include "canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace art {

namespace {

uint8_t clamp_byte(double v) {
  // Clamping comes before the narrowing cast, because 300 cast straight to a byte would wrap to
  // 44.
  return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(v)), 0, 255));
}

// A drawn colour must never land on pure white, the sheets' transparent key.
Rgba off_white(Rgba c) {
  if (c.r == 255 && c.g == 255 && c.b == 255) c.b = 254;
  return c;
}

}  // namespace

Rgba shade(Rgba c, double f) {
  // Brightening can saturate: grey 200 at f = 2 gives 400 per channel, clamped to 255, and
  // off_white then makes it 255, 255, 254. Alpha is not scaled.
  return off_white(Rgba{clamp_byte(c.r * f), clamp_byte(c.g * f), clamp_byte(c.b * f), c.a});
}

Rgba mix(Rgba a, Rgba b, double t) {
  return off_white(Rgba{clamp_byte(a.r + (b.r - a.r) * t), clamp_byte(a.g + (b.g - a.g) * t),
                        clamp_byte(a.b + (b.b - a.b) * t), clamp_byte(a.a + (b.a - a.a) * t)});
}

Canvas::Canvas(int w, int h, Rgba fill)
    : w_(w), h_(h), clip_{0, 0, w, h}, px_(static_cast<size_t>(w) * h, fill) {}

void Canvas::set_clip(const Clip& c) {
  // Intersecting with the canvas bounds is what lets put and blend index px_ after testing only
  // the clip. The new window replaces the previous one, and one that misses the canvas lets
  // nothing through.
  clip_ = Clip{std::max(0, c.x0), std::max(0, c.y0), std::min(w_, c.x1), std::min(h_, c.y1)};
}
void Canvas::clear_clip() { clip_ = Clip{0, 0, w_, h_}; }

bool Canvas::inside(int x, int y) const {
  return x >= clip_.x0 && x < clip_.x1 && y >= clip_.y0 && y < clip_.y1;
}

Rgba Canvas::get(int x, int y) const {
  // Reads ignore the clip, and a position off the canvas counts as background.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kWhite;
  return px_[static_cast<size_t>(y) * w_ + x];
}

// Stores the colour unchanged, alpha and pure white included; the font sheet's white ink with
// coverage as alpha depends on this.
void Canvas::put(int x, int y, Rgba c) {
  if (inside(x, y)) px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Canvas::blend(int x, int y, Rgba c, double a) {
  if (!inside(x, y) || a <= 0) return;
  // The colour's own alpha scales the coverage: coverage 0.5 with alpha 128 gives about 0.25.
  a = std::min(1.0, a) * (c.a / 255.0);
  Rgba& d = px_[static_cast<size_t>(y) * w_ + x];
  if (a >= 0.999) {
    d = Rgba{c.r, c.g, c.b, 255};
    return;
  }
  // Over a transparent key pixel the colour simply takes its place (keeps edges clean).
  if (d.r == 255 && d.g == 255 && d.b == 255) {
    if (a >= 0.5) d = off_white(Rgba{c.r, c.g, c.b, 255});
    return;
  }
  // The destination keeps its alpha; only the colour channels move towards c, so 100 blended with
  // 200 at 0.25 becomes 125.
  d = off_white(Rgba{clamp_byte(d.r + (c.r - d.r) * a), clamp_byte(d.g + (c.g - d.g) * a),
                     clamp_byte(d.b + (c.b - d.b) * a), d.a});
}

void Canvas::fill_rect(int x0, int y0, int x1, int y1, Rgba c) {
  // Cutting the loops to the clip avoids walking pixels that put would drop. A reversed or empty
  // rectangle draws nothing.
  for (int y = std::max(y0, clip_.y0); y < std::min(y1, clip_.y1); ++y)
    for (int x = std::max(x0, clip_.x0); x < std::min(x1, clip_.x1); ++x) put(x, y, c);
}

void Canvas::frame_rect(int x0, int y0, int x1, int y1, Rgba c, int t) {
  // The border grows inwards. The strips overlap at the corners, which does not show because
  // fill_rect overwrites instead of blending.
  fill_rect(x0, y0, x1, y0 + t, c);
  fill_rect(x0, y1 - t, x1, y1, c);
  fill_rect(x0, y0, x0 + t, y1, c);
  fill_rect(x1 - t, y0, x1, y1, c);
}

void Canvas::vgradient(int x0, int y0, int x1, int y1, Rgba top, Rgba bottom) {
  for (int y = y0; y < y1; ++y) {
    // Dividing by the height less one makes the last row exactly the bottom colour: five rows get
    // 0, 0.25, 0.5, 0.75 and 1. A single row takes the top colour and avoids a division by zero.
    const double t = y1 - y0 > 1 ? double(y - y0) / (y1 - y0 - 1) : 0.0;
    fill_rect(x0, y, x1, y + 1, mix(top, bottom, t));
  }
}

void Canvas::line(double x0, double y0, double x1, double y1, Rgba c, double width) {
  const double r = width / 2.0;
  const int minx = static_cast<int>(std::floor(std::min(x0, x1) - r - 1));
  const int maxx = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
  const int miny = static_cast<int>(std::floor(std::min(y0, y1) - r - 1));
  const int maxy = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Projects the pixel centre onto the line; clamping t to the segment gives round ends, and a
      // zero-length line becomes a dot.
      double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
      const double d = std::sqrt(ex * ex + ey * ey);
      // With width 1, r is 0.5, so coverage falls from 1 on the line to 0 one pixel away.
      blend(x, y, c, std::clamp(r + 0.5 - d, 0.0, 1.0));
    }
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, Rgba c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
    for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
      const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      // This distance is 1 on the outline whatever the radii; multiplying by the smaller radius
      // turns it roughly back into pixels.
      const double d = std::sqrt(nx * nx + ny * ny);
      // Edge coverage about one pixel wide.
      blend(x, y, c, std::clamp((1.0 - d) * std::min(rx, ry) + 0.5, 0.0, 1.0));
    }
}

void Canvas::fill_circle(double cx, double cy, double r, Rgba c) { fill_ellipse(cx, cy, r, r, c); }

void Canvas::ring(double cx, double cy, double r, double width, Rgba c) {
  for (int y = static_cast<int>(cy - r - width); y <= static_cast<int>(cy + r + width); ++y)
    for (int x = static_cast<int>(cx - r - width); x <= static_cast<int>(cx + r + width); ++x) {
      // The band straddles r: radius 10 and width 2 give full coverage from 9.5 to 10.5, fading to
      // none at 8.5 and 11.5.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      blend(x, y, c, std::clamp(width / 2 + 0.5 - std::fabs(d - r), 0.0, 1.0));
    }
}

void Canvas::fill_polygon(const std::vector<Point>& pts, Rgba c) {
  if (pts.size() < 3) return;
  double miny = pts[0].y, maxy = pts[0].y;
  for (const Point& p : pts) {
    miny = std::min(miny, p.y);
    maxy = std::max(maxy, p.y);
  }
  // Scanline fill sampled at pixel centres (crisp edges suit small sprites).
  for (int y = static_cast<int>(std::floor(miny)); y <= static_cast<int>(std::ceil(maxy)); ++y) {
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex shared by two edges once and skips horizontal edges, so
      // crossings come in pairs and the division is never by zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Each pair of sorted crossings bounds one filled span, so overlapping parts follow the
    // even-odd rule. A span from 2.2 to 5.6 fills pixels 2 to 5, whose centres lie inside.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x)
        put(x, y, c);
  }
}

void Canvas::speckle(int x0, int y0, int x1, int y1, Rgba c, int n, uint32_t seed) {
  // An empty rectangle must stop here, since range takes a remainder by the width and height.
  if (x1 <= x0 || y1 <= y0) return;
  Noise rng(seed);
  for (int i = 0; i < n; ++i) put(x0 + rng.range(x1 - x0), y0 + rng.range(y1 - y0), c);
}

bool make_parent_dirs(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  return !ec;
}

bool Canvas::save_png(const std::string& path, bool with_alpha) const {
  if (!make_parent_dirs(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any later png call also
  // ends in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // Fast, still small: these are flat-coloured drawings.
  png_set_compression_level(png, 3);
  png_set_IHDR(png, info, w_, h_, 8, with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int channels = with_alpha ? 4 : 3;
  std::vector<uint8_t> row(static_cast<size_t>(w_) * channels);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      const Rgba& p = px_[static_cast<size_t>(y) * w_ + x];
      uint8_t* o = &row[static_cast<size_t>(x) * channels];
      o[0] = p.r;
      o[1] = p.g;
      o[2] = p.b;
      if (with_alpha) o[3] = p.a;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered data, so a late write error, such as a full disk, can first show
  // here.
  return std::fclose(f) == 0;
}

}  // namespace art
