// A small RGBA drawing surface for the content generators: filled shapes, lines, gradients and
// a PNG writer. Everything the sample world's pictures are made of is drawn with these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};
constexpr Rgba rgb(int r, int g, int b, int a = 255) {
  return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
              static_cast<uint8_t>(a)};
}
inline constexpr Rgba kWhite = rgb(255, 255, 255);  // the sheets' transparent colour
inline constexpr Rgba kBlack = rgb(0, 0, 0);

// The colour scaled by f (0..2), kept off pure white so it never turns transparent.
Rgba shade(Rgba c, double f);
// Linear mix of a and b, t 0..1.
Rgba mix(Rgba a, Rgba b, double t);

struct Point {
  double x, y;
};

// A clip window: drawing outside [x0, x1) x [y0, y1) is dropped. Cells of a sheet draw through
// one so that a figure can never spill into a neighbour cell or its gutter.
struct Clip {
  int x0, y0, x1, y1;
};

class Canvas {
 public:
  Canvas(int w, int h, Rgba fill);
  int width() const { return w_; }
  int height() const { return h_; }

  void set_clip(const Clip& c);
  void clear_clip();

  Rgba get(int x, int y) const;
  void put(int x, int y, Rgba c);            // replaces the pixel
  void blend(int x, int y, Rgba c, double a);  // source-over with coverage a (0..1)

  void fill_rect(int x0, int y0, int x1, int y1, Rgba c);  // right, bottom exclusive
  void frame_rect(int x0, int y0, int x1, int y1, Rgba c, int thickness = 1);
  // Top-to-bottom gradient.
  void vgradient(int x0, int y0, int x1, int y1, Rgba top, Rgba bottom);
  void line(double x0, double y0, double x1, double y1, Rgba c, double width = 1.0);
  void fill_circle(double cx, double cy, double r, Rgba c);
  void fill_ellipse(double cx, double cy, double rx, double ry, Rgba c);
  void ring(double cx, double cy, double r, double width, Rgba c);
  void fill_polygon(const std::vector<Point>& pts, Rgba c);
  // Deterministic speckle: n dots of colour c inside the rectangle, positions from seed.
  void speckle(int x0, int y0, int x1, int y1, Rgba c, int n, uint32_t seed);

  // Writes an 8-bit RGBA PNG (with_alpha) or RGB PNG. False on any failure.
  bool save_png(const std::string& path, bool with_alpha = false) const;

 private:
  bool inside(int x, int y) const;
  int w_, h_;
  Clip clip_;
  std::vector<Rgba> px_;
};

// A deterministic small generator for texture noise (no dependence on the game's).
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed * 2654435761u + 1) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int range(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

// Makes every folder of path's parent; false on failure.
bool make_parent_dirs(const std::string& path);

}  // namespace art
