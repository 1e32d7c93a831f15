/*
 * Paints the shared surfaces, borders, buttons and icon symbols straight onto a Canvas that the
 * caller passes in, and keeps no state between calls. Later strokes go over earlier ones, so the
 * order of calls inside a function is part of the look: ground first, then edges, then text or
 * symbol. The larger pieces build on the smaller ones: button starts from bevel, and icon_tile
 * ends in symbol, which runs draw_sym twice. Wood and parchment take their texture from a hash of
 * pixel position and seed, so the same rectangle and seed give the same texture again.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "text.h"

namespace art {

namespace {
constexpr double kPi = 3.14159265358979;

// Repeatable noise from 0 to 1, both ends included: the position and seed are mixed and the low 16
// bits are divided by 65535. The arithmetic is unsigned on purpose, since overflow then wraps in a
// defined way and negative coordinates are accepted too.
double hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Returns 2 * n corners that alternate between the outer and inner radius, starting with an outer
// one. As y grows downward, the default rotation of -pi/2 puts that first tip straight up. With n
// = 5 there are ten corners, 36 degrees apart.
std::vector<Point> star_points(double cx, double cy, double outer, double inner, int n, double rot = -kPi / 2) {
  std::vector<Point> p;
  for (int i = 0; i < 2 * n; ++i) {
    const double a = rot + i * kPi / n, r = i % 2 ? inner : outer;
    p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return p;
}

// One symbol in one colour; `symbol` draws it twice for a drop shadow.
void draw_sym(Canvas& c, Sym s, double x, double y, double k, Rgba col) {
  // The floor keeps thin strokes visible on small symbols; it applies below k = 9.375, where k *
  // 0.16 drops under 1.5.
  const double w = std::max(1.5, k * 0.16);  // stroke width
  switch (s) {
    case Sym::Sword:
      c.line(x - k * 0.7, y + k * 0.7, x + k * 0.75, y - k * 0.75, col, w * 1.2);
      // The guard, a short stroke at right angles to the blade, centred on it at (-0.35k, +0.35k).
      c.line(x - k * 0.55, y + k * 0.15, x - k * 0.15, y + k * 0.55, col, w);
      break;
    case Sym::Axe:
      c.line(x - k * 0.6, y + k * 0.8, x + k * 0.4, y - k * 0.6, col, w);
      c.fill_polygon({{x + k * 0.1, y - k * 0.9}, {x + k * 0.9, y - k * 0.5}, {x + k * 0.7, y + k * 0.1}, {x + k * 0.25, y - k * 0.3}}, col);
      break;
    case Sym::Spear:
      c.line(x - k * 0.8, y + k * 0.8, x + k * 0.5, y - k * 0.5, col, w * 0.8);
      c.fill_polygon({{x + k * 0.9, y - k * 0.9}, {x + k * 0.3, y - k * 0.6}, {x + k * 0.6, y - k * 0.3}}, col);
      break;
    case Sym::Bow:
      for (int i = 0; i < 24; ++i) {
        // The limb is 24 short chords from -75.6 to +75.6 degrees, 6.3 degrees each, bulging to
        // the right. a1 is the next step's a0, so the chords meet without gaps.
        const double a0 = -kPi * 0.42 + i * kPi * 0.84 / 24, a1 = a0 + kPi * 0.84 / 24;
        c.line(x - k * 0.35 + std::cos(a0) * k * 0.9, y + std::sin(a0) * k * 0.9, x - k * 0.35 + std::cos(a1) * k * 0.9, y + std::sin(a1) * k * 0.9, col, w);
      }
      // The string joins the two ends of that arc, so its angles must stay at the same 0.42 * pi
      // as the loop's limits.
      c.line(x - k * 0.35 + std::cos(-kPi * 0.42) * k * 0.9, y - std::sin(kPi * 0.42) * k * 0.9, x - k * 0.35 + std::cos(kPi * 0.42) * k * 0.9, y + std::sin(kPi * 0.42) * k * 0.9, col, 1.2);
      c.line(x - k * 0.8, y, x + k * 0.85, y, col, 1.4);
      break;
    case Sym::Star: c.fill_polygon(star_points(x, y, k * 0.95, k * 0.4, 5), col); break;
    case Sym::Sun:
      c.fill_circle(x, y, k * 0.45, col);
      for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        c.line(x + std::cos(a) * k * 0.6, y + std::sin(a) * k * 0.6, x + std::cos(a) * k * 0.95, y + std::sin(a) * k * 0.95, col, w * 0.8);
      }
      break;
    case Sym::Fists:
      c.line(x - k * 0.8, y + k * 0.8, x + k * 0.8, y - k * 0.8, col, w);
      c.line(x + k * 0.8, y + k * 0.8, x - k * 0.8, y - k * 0.8, col, w);
      // Short bars across the lower ends of the two diagonals, which makes them read as crossed
      // weapons.
      c.line(x - k * 0.75, y + k * 0.35, x - k * 0.35, y + k * 0.75, col, w);
      c.line(x + k * 0.75, y + k * 0.35, x + k * 0.35, y + k * 0.75, col, w);
      break;
    case Sym::Bag:
      c.fill_ellipse(x, y + k * 0.25, k * 0.7, k * 0.6, col);
      c.fill_polygon({{x - k * 0.3, y - k * 0.35}, {x + k * 0.3, y - k * 0.35}, {x + k * 0.45, y - k * 0.8}, {x - k * 0.45, y - k * 0.8}}, col);
      break;
    case Sym::Book:
      c.fill_polygon({{x - k * 0.85, y - k * 0.6}, {x, y - k * 0.45}, {x, y + k * 0.75}, {x - k * 0.85, y + k * 0.6}}, col);
      // The right page starts at 0.06k instead of at the centre, leaving a thin gap as the spine,
      // and is darker so that the two halves stand apart.
      c.fill_polygon({{x + k * 0.85, y - k * 0.6}, {x + k * 0.06, y - k * 0.45}, {x + k * 0.06, y + k * 0.75}, {x + k * 0.85, y + k * 0.6}}, shade(col, 0.8));
      break;
    case Sym::Scroll:
      // fill_rect takes whole pixels and int() cuts off the fraction, so symbols with rectangles
      // can sit a pixel off from their polygon parts at small sizes.
      c.fill_rect(int(x - k * 0.5), int(y - k * 0.6), int(x + k * 0.5), int(y + k * 0.6), col);
      c.fill_ellipse(x, y - k * 0.6, k * 0.62, k * 0.18, shade(col, 0.8));
      c.fill_ellipse(x, y + k * 0.6, k * 0.62, k * 0.18, shade(col, 0.8));
      break;
    case Sym::Flame:  // three tongues over a rounded base
      c.fill_circle(x, y + k * 0.35, k * 0.5, col);
      c.fill_polygon({{x - k * 0.5, y + k * 0.35}, {x - k * 0.55, y - k * 0.3}, {x - k * 0.2, y}, {x, y - k}, {x + k * 0.2, y - k * 0.1},
                      {x + k * 0.55, y - k * 0.55}, {x + k * 0.5, y + k * 0.35}}, col);
      // The lighter core has to come after the body, which would otherwise cover it.
      c.fill_circle(x, y + k * 0.4, k * 0.22, shade(col, 1.35));
      break;
    case Sym::Snow:
      for (int i = 0; i < 3; ++i) {
        const double a = i * kPi / 3;
        c.line(x - std::cos(a) * k * 0.9, y - std::sin(a) * k * 0.9, x + std::cos(a) * k * 0.9, y + std::sin(a) * k * 0.9, col, w * 0.8);
      }
      break;
    case Sym::Bolt:
      c.fill_polygon({{x + k * 0.2, y - k}, {x - k * 0.55, y + k * 0.1}, {x - k * 0.05, y + k * 0.1}, {x - k * 0.25, y + k}, {x + k * 0.55, y - k * 0.15}, {x + k * 0.05, y - k * 0.15}}, col);
      break;
    case Sym::Drop:
      c.fill_circle(x, y + k * 0.3, k * 0.55, col);
      c.fill_polygon({{x, y - k * 0.9}, {x + k * 0.5, y + k * 0.1}, {x - k * 0.5, y + k * 0.1}}, col);
      break;
    case Sym::Leaf:
      c.fill_ellipse(x, y, k * 0.45, k * 0.85, col);
      c.line(x, y - k * 0.8, x, y + k * 0.95, shade(col, 0.6), 1.2);
      break;
    case Sym::Heart:
      c.fill_circle(x - k * 0.35, y - k * 0.2, k * 0.42, col);
      c.fill_circle(x + k * 0.35, y - k * 0.2, k * 0.42, col);
      c.fill_polygon({{x - k * 0.75, y - k * 0.05}, {x + k * 0.75, y - k * 0.05}, {x, y + k * 0.8}}, col);
      break;
    case Sym::Shield:
      c.fill_polygon({{x - k * 0.75, y - k * 0.8}, {x + k * 0.75, y - k * 0.8}, {x + k * 0.7, y + k * 0.1}, {x, y + k * 0.9}, {x - k * 0.7, y + k * 0.1}}, col);
      break;
    case Sym::Eye:
      c.fill_ellipse(x, y, k * 0.9, k * 0.45, col);
      c.fill_circle(x, y, k * 0.3, shade(col, 0.3));
      break;
    case Sym::Skull:
      c.fill_circle(x, y - k * 0.15, k * 0.65, col);
      c.fill_rect(int(x - k * 0.35), int(y + k * 0.3), int(x + k * 0.35), int(y + k * 0.75), col);
      c.fill_circle(x - k * 0.25, y - k * 0.15, k * 0.17, shade(col, 0.25));
      c.fill_circle(x + k * 0.25, y - k * 0.15, k * 0.17, shade(col, 0.25));
      break;
    case Sym::Spiral:
      for (int i = 0; i < 40; ++i) {
        // r1 is the next step's r0, which keeps the curve unbroken. Over 40 steps the radius grows
        // from 0.05k to 0.93k while the angle covers 14 radians, a little over two turns.
        const double a0 = i * 0.35, a1 = a0 + 0.35, r0 = k * 0.05 + i * k * 0.022, r1 = r0 + k * 0.022;
        c.line(x + std::cos(a0) * r0, y + std::sin(a0) * r0, x + std::cos(a1) * r1, y + std::sin(a1) * r1, col, w * 0.7);
      }
      break;
    case Sym::Hand:
      c.fill_ellipse(x, y + k * 0.3, k * 0.5, k * 0.5, col);
      // The fingers fan out slightly towards the tips, and the first and last are 0.2k shorter:
      // their tips end at -0.55k, the middle two at -0.75k.
      for (int f = 0; f < 4; ++f) c.line(x - k * 0.36 + f * k * 0.24, y + k * 0.1, x - k * 0.4 + f * k * 0.26, y - k * 0.75 + (f == 0 || f == 3 ? k * 0.2 : 0), col, w * 0.9);
      c.line(x - k * 0.45, y + k * 0.4, x - k * 0.85, y - k * 0.05, col, w * 0.9);
      break;
    case Sym::Wing:
      // Four flat ellipses, each further right and lower than the one before and shorter by 0.12k:
      // half-widths 0.75k, 0.63k, 0.51k and 0.39k.
      for (int i = 0; i < 4; ++i)
        c.fill_ellipse(x - k * 0.2 + i * k * 0.18, y - k * 0.35 + i * k * 0.25, k * 0.75 - i * k * 0.12, k * 0.16, col);
      break;
    case Sym::Moon: {  // a crescent: the outer arc, then the inner arc back
      std::vector<Point> p;
      // Both loops include step 20, so each arc gets its two end points. The outer arc runs from
      // 63 to 297 degrees, round the left side.
      for (int i = 0; i <= 20; ++i) {
        const double a = kPi * 0.35 + i * kPi * 1.3 / 20;
        p.push_back({x + std::cos(a) * k * 0.85, y + std::sin(a) * k * 0.85});
      }
      // Counting down walks the inner arc the opposite way, so the outline goes on from the outer
      // arc's end and closes at its start. Counting up would make the polygon cross itself.
      for (int i = 20; i >= 0; --i) {
        const double a = kPi * 0.45 + i * kPi * 1.1 / 20;
        p.push_back({x + k * 0.35 + std::cos(a) * k * 0.62, y - k * 0.1 + std::sin(a) * k * 0.62});
      }
      c.fill_polygon(p, col);
      break;
    }
    case Sym::Cross:
      c.fill_rect(int(x - k * 0.2), int(y - k * 0.85), int(x + k * 0.2), int(y + k * 0.85), col);
      // The crossbar lies wholly above the centre, from -0.4k to 0; that and the longer upright
      // set this shape apart from Plus, whose arms are equal.
      c.fill_rect(int(x - k * 0.65), int(y - k * 0.4), int(x + k * 0.65), int(y), col);
      break;
    case Sym::Plus:
      c.fill_rect(int(x - k * 0.2), int(y - k * 0.75), int(x + k * 0.2), int(y + k * 0.75), col);
      c.fill_rect(int(x - k * 0.75), int(y - k * 0.2), int(x + k * 0.75), int(y + k * 0.2), col);
      break;
    case Sym::Up: c.fill_polygon({{x, y - k * 0.85}, {x + k * 0.75, y + k * 0.1}, {x + k * 0.3, y + k * 0.1}, {x + k * 0.3, y + k * 0.8}, {x - k * 0.3, y + k * 0.8}, {x - k * 0.3, y + k * 0.1}, {x - k * 0.75, y + k * 0.1}}, col); break;
    case Sym::Down: c.fill_polygon({{x, y + k * 0.85}, {x + k * 0.75, y - k * 0.1}, {x + k * 0.3, y - k * 0.1}, {x + k * 0.3, y - k * 0.8}, {x - k * 0.3, y - k * 0.8}, {x - k * 0.3, y - k * 0.1}, {x - k * 0.75, y - k * 0.1}}, col); break;
    case Sym::Hourglass:
      c.fill_polygon({{x - k * 0.6, y - k * 0.85}, {x + k * 0.6, y - k * 0.85}, {x, y}}, col);
      c.fill_polygon({{x, y}, {x + k * 0.6, y + k * 0.85}, {x - k * 0.6, y + k * 0.85}}, col);
      break;
    case Sym::Gem:
      c.fill_polygon({{x - k * 0.8, y - k * 0.25}, {x - k * 0.4, y - k * 0.7}, {x + k * 0.4, y - k * 0.7}, {x + k * 0.8, y - k * 0.25}, {x, y + k * 0.85}}, col);
      c.line(x - k * 0.8, y - k * 0.25, x + k * 0.8, y - k * 0.25, shade(col, 1.4), 1.0);
      break;
    case Sym::Key:
      c.ring(x - k * 0.45, y - k * 0.35, k * 0.3, w * 0.8, col);
      c.line(x - k * 0.2, y - k * 0.1, x + k * 0.8, y + k * 0.8, col, w * 0.8);
      c.line(x + k * 0.45, y + k * 0.45, x + k * 0.2, y + k * 0.7, col, w * 0.8);
      break;
    case Sym::Lock:
      c.ring(x, y - k * 0.3, k * 0.4, w * 0.8, col);
      // Drawn after the ring so that the body hides its lower part and only the shackle shows.
      c.fill_rect(int(x - k * 0.6), int(y - k * 0.15), int(x + k * 0.6), int(y + k * 0.8), col);
      break;
    case Sym::Ring: c.ring(x, y, k * 0.65, w * 1.1, col); break;
    case Sym::Spikes:
      // Each triangle is 0.4k wide at the base and starts where the last one ended, so the row
      // runs unbroken from -0.8k to +0.8k.
      for (int i = 0; i < 4; ++i) c.fill_polygon({{x - k * 0.8 + i * k * 0.4, y + k * 0.7}, {x - k * 0.6 + i * k * 0.4, y - k * 0.8}, {x - k * 0.4 + i * k * 0.4, y + k * 0.7}}, col);
      break;
    case Sym::Paw:
      c.fill_ellipse(x, y + k * 0.35, k * 0.45, k * 0.38, col);
      for (int i = 0; i < 4; ++i) c.fill_circle(x - k * 0.55 + i * k * 0.37, y - k * 0.3 - (i == 1 || i == 2 ? k * 0.2 : 0), k * 0.17, col);
      break;
    case Sym::Potion:
      c.fill_rect(int(x - k * 0.15), int(y - k * 0.85), int(x + k * 0.15), int(y - k * 0.3), col);
      c.fill_circle(x, y + k * 0.2, k * 0.6, col);
      break;
    case Sym::Feather:
      c.fill_ellipse(x, y, k * 0.28, k * 0.9, col);
      c.line(x, y - k * 0.8, x + k * 0.15, y + k * 0.95, shade(col, 0.6), 1.2);
      break;
    case Sym::Hammer:
      c.line(x - k * 0.6, y + k * 0.8, x + k * 0.2, y - k * 0.2, col, w);
      c.fill_polygon({{x - k * 0.1, y - k * 0.75}, {x + k * 0.4, y - k * 0.95}, {x + k * 0.9, y - k * 0.25}, {x + k * 0.5, y}}, col);
      break;
    case Sym::Boot:
      c.fill_polygon({{x - k * 0.4, y - k * 0.85}, {x + k * 0.2, y - k * 0.85}, {x + k * 0.2, y + k * 0.2}, {x + k * 0.85, y + k * 0.4}, {x + k * 0.85, y + k * 0.8}, {x - k * 0.4, y + k * 0.8}}, col);
      break;
    case Sym::Brain:
      c.fill_ellipse(x - k * 0.3, y, k * 0.5, k * 0.6, col);
      c.fill_ellipse(x + k * 0.3, y, k * 0.5, k * 0.6, col);
      c.line(x, y - k * 0.55, x, y + k * 0.55, shade(col, 0.55), 1.2);
      break;
    case Sym::Web:
      for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 4;
        // The strands have a fixed width instead of w, which stays fine when the symbol is large.
        // Four lines through the centre give eight spokes.
        c.line(x - std::cos(a) * k * 0.9, y - std::sin(a) * k * 0.9, x + std::cos(a) * k * 0.9, y + std::sin(a) * k * 0.9, col, 1.1);
      }
      c.ring(x, y, k * 0.35, 1.1, col);
      c.ring(x, y, k * 0.7, 1.1, col);
      break;
    case Sym::Mountain:
      c.fill_polygon({{x - k * 0.95, y + k * 0.7}, {x - k * 0.2, y - k * 0.7}, {x + k * 0.2, y}, {x + k * 0.45, y - k * 0.35}, {x + k * 0.95, y + k * 0.7}}, col);
      break;
    case Sym::Tree:
      c.fill_rect(int(x - k * 0.12), int(y + k * 0.2), int(x + k * 0.12), int(y + k * 0.9), col);
      c.fill_polygon({{x, y - k * 0.95}, {x + k * 0.7, y + k * 0.3}, {x - k * 0.7, y + k * 0.3}}, col);
      break;
    case Sym::Target:
      c.ring(x, y, k * 0.75, w * 0.7, col);
      c.ring(x, y, k * 0.4, w * 0.7, col);
      c.fill_circle(x, y, k * 0.12, col);
      break;
    case Sym::Cloak:
      c.fill_polygon({{x - k * 0.25, y - k * 0.85}, {x + k * 0.25, y - k * 0.85}, {x + k * 0.8, y + k * 0.85}, {x - k * 0.8, y + k * 0.85}}, col);
      c.fill_circle(x, y - k * 0.75, k * 0.28, col);
      break;
    case Sym::Chain:
      for (int i = 0; i < 3; ++i) c.ring(x - k * 0.55 + i * k * 0.55, y - k * 0.3 + i * k * 0.3, k * 0.3, w * 0.6, col);
      break;
    case Sym::Coin:
      c.fill_circle(x, y, k * 0.75, col);
      c.ring(x, y, k * 0.5, 1.2, shade(col, 0.7));
      break;
    case Sym::Count: break;
  }
}

}  // namespace

// R lists top, left, bottom, right, while Canvas wants left, top, right, bottom. Passing the
// fields by name here keeps callers from mixing up the two orders.
void fill(Canvas& c, R r, Rgba col) { c.fill_rect(r.left, r.top, r.right, r.bottom, col); }
void clear(Canvas& c, R r) { fill(c, r, kClear); }

void panel(Canvas& c, R r, Rgba base, uint32_t seed) {
  fill(c, r, base);
  // The speckle amounts follow the area, so small and large panels look equally dense: 46 x 46 is
  // 2116 pixels, giving 176 dark and 132 light. The second pass uses seed + 1 so that it does not
  // reuse the first one's seed.
  const int area = r.w() * r.h();
  c.speckle(r.left, r.top, r.right, r.bottom, shade(base, 0.9), area / 12, seed);
  c.speckle(r.left, r.top, r.right, r.bottom, shade(base, 1.08), area / 16, seed + 1);
}

void wood(Canvas& c, R r, Rgba base, uint32_t seed) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Bands across y repeat about every 11.4 rows (2 * pi / 0.55). The inner sine bends them by
      // up to 7 rows along x, and noise held over blocks of 23 x 3 pixels shifts them by up to 3
      // more, which breaks up the regular lines.
      const double g = std::sin((y + 7 * std::sin(x * 0.013 + seed) + 3 * hash01(x / 23, y / 3, seed)) * 0.55);
      // The brightness stays between 0.80 and 1.02 of the base colour. The last term adds fine
      // streaks, 3 pixels long and one row high.
      const double k = 0.88 + 0.08 * g + 0.06 * hash01(x / 3, y, seed + 3);
      c.put(x, y, shade(base, k));
    }
}

void parchment(Canvas& c, R r, uint32_t seed) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Three layers of noise, in blocks of 9, 3 and 1 pixels. The weights add up to 1, so n stays
      // between 0 and 1.
      const double n = hash01(x / 9, y / 9, seed) * 0.5 + hash01(x / 3, y / 3, seed + 1) * 0.3 + hash01(x, y, seed + 2) * 0.2;
      // Edges darken a little, like old paper.
      const double ex = std::min(x - r.left, r.right - 1 - x), ey = std::min(y - r.top, r.bottom - 1 - y);
      // 0 on the outermost pixels, rising to 1 at 24 pixels in. At 12 pixels it is 0.5, which adds
      // 0.03 to the brightness below. A sheet less than 49 pixels across never reaches the full
      // value.
      const double edge = std::min(1.0, std::min(ex, ey) / 24.0);
      c.put(x, y, shade(kParchment, 0.86 + 0.1 * n + 0.06 * edge));
    }
}

// The strips overlap at the corners and the later one wins. The bottom strip takes the lower-left
// corner, while the right strip starts e below the top and so leaves the upper-right corner light.
void bevel(Canvas& c, R r, Rgba face, int e) {
  fill(c, r, face);
  c.fill_rect(r.left, r.top, r.right, r.top + e, shade(face, 1.35));
  c.fill_rect(r.left, r.top, r.left + e, r.bottom, shade(face, 1.25));
  c.fill_rect(r.left, r.bottom - e, r.right, r.bottom, shade(face, 0.55));
  c.fill_rect(r.right - e, r.top + e, r.right, r.bottom, shade(face, 0.6));
}

void well(Canvas& c, R r, Rgba face, int e) {
  fill(c, r, face);
  c.fill_rect(r.left, r.top, r.right, r.top + e, shade(face, 0.55));
  c.fill_rect(r.left, r.top, r.left + e, r.bottom, shade(face, 0.6));
  // Starts at left + e, unlike the one in bevel, so that the dark left edge keeps the lower-left
  // corner.
  c.fill_rect(r.left + e, r.bottom - e, r.right, r.bottom, shade(face, 1.3));
  c.fill_rect(r.right - e, r.top + e, r.right, r.bottom, shade(face, 1.25));
}

// Lays thin frames inside each other, the later ones over the bronze band. With t = 4 the pixels
// from the outside in are dark, bronze, gold, dark. Below t = 3 the closing dark line falls on the
// gold one and hides it.
void trim(Canvas& c, R r, int t) {
  c.frame_rect(r.left, r.top, r.right, r.bottom, kWoodDark, 1);
  c.frame_rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, kBronze, std::max(1, t - 2));
  const int g = t / 2;
  c.frame_rect(r.left + g, r.top + g, r.right - g, r.bottom - g, kGold, 1);
  c.frame_rect(r.left + t - 1, r.top + t - 1, r.right - t + 1, r.bottom - t + 1, kWoodDark, 1);
}

void button(Canvas& c, R r, const std::string& label, int px, Rgba face) {
  bevel(c, r, face);
  c.frame_rect(r.left, r.top, r.right, r.bottom, kInk);
  // The dark copy, one pixel right and down, must come before the light one to act as its shadow.
  draw_caption(c, label, r.cx() + 1, r.cy() + 1, px, kInk, Font::Serif);
  draw_caption(c, label, r.cx(), r.cy(), px, rgb(244, 224, 164), Font::Serif);
}

// dx and dy may have any length, since they are scaled to a unit vector, but must not both be 0
// because that length is the divisor. The corners are tip, wing, notch, wing. Pointing right in a
// 40 x 40 rectangle, s is 16.8: the tip is 16.8 right of centre, the wings 10.08 left and 13.44 up
// or down, the notch 3.36 left.
void arrow(Canvas& c, R r, double dx, double dy, Rgba col) {
  const double cx = r.cx(), cy = r.cy();
  const double n = std::hypot(dx, dy), ux = dx / n, uy = dy / n, s = std::min(r.w(), r.h()) * 0.42;
  c.fill_polygon({{cx + ux * s, cy + uy * s}, {cx - ux * s * 0.6 - uy * s * 0.8, cy - uy * s * 0.6 + ux * s * 0.8},
                  {cx - ux * s * 0.2, cy - uy * s * 0.2}, {cx - ux * s * 0.6 + uy * s * 0.8, cy - uy * s * 0.6 - ux * s * 0.8}}, col);
}

void symbol(Canvas& c, Sym s, double cx, double cy, double size, Rgba col) {
  // The shadow goes first, and its offset grows with the symbol: at size 16.56 it is about 1.76
  // pixels each way. The constant 0.6 keeps it from vanishing at small sizes.
  draw_sym(c, s, cx + size * 0.07 + 0.6, cy + size * 0.07 + 0.6, size, rgb(20, 14, 10, 200));
  draw_sym(c, s, cx, cy, size, col);
}

void icon_tile(Canvas& c, R r, Sym s, Rgba back, Rgba ink) {
  const double cx = r.cx(), cy = r.cy();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // Distance from the tile's centre, measured at pixel centres so that the glow is
      // symmetrical. The scale uses the width alone: in a square tile the corners reach about
      // 0.94, a brightness near 0.73 against 1.25 in the middle. The cap at 1 matters for tiles
      // taller than they are wide.
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / (r.w() * 0.75);
      c.put(x, y, shade(back, 1.25 - 0.55 * std::min(1.0, d)));
    }
  c.frame_rect(r.left, r.top, r.right, r.bottom, shade(back, 0.45));
  c.frame_rect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1, shade(back, 1.4));
  // The size is a radius, so 0.36 of the shorter side fills about 72 percent of it and leaves a
  // margin inside the two frames. A 46 x 46 tile gives 16.56.
  symbol(c, s, cx, cy, std::min(r.w(), r.h()) * 0.36, ink);
}

}  // namespace art
