// The numbered interface pictures (below 1000): panels, frame and border pieces, buttons, the
// cursor, particles, title screen and intro pictures, portraits' companions. Pieces are drawn
// at the source rectangles the screens cut them from; the rest of each sheet is plain panel.
#include <cmath>
#include <string>

#include "generators.h"
#include "sheet.h"
#include "text.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kInk = rgb(24, 18, 14);
const Rgba kGold = rgb(214, 176, 80);
const Rgba kBronze = rgb(120, 84, 44);

// Rectangles as the screens give them: top, left, bottom, right (exclusive).
struct R {
  int top, left, bottom, right;
};

void panel(Canvas& c, R r, Rgba base, uint32_t seed) {
  c.fill_rect(r.left, r.top, r.right, r.bottom, base);
  c.speckle(r.left, r.top, r.right, r.bottom, shade(base, 0.9), (r.right - r.left) * (r.bottom - r.top) / 12, seed);
  c.speckle(r.left, r.top, r.right, r.bottom, shade(base, 1.08), (r.right - r.left) * (r.bottom - r.top) / 16, seed + 1);
}
void parchment(Canvas& c, R r, uint32_t seed) { panel(c, r, rgb(226, 208, 166), seed); }
void bevel(Canvas& c, R r, Rgba face) {
  c.fill_rect(r.left, r.top, r.right, r.bottom, face);
  c.fill_rect(r.left, r.top, r.right, r.top + 2, shade(face, 1.35));
  c.fill_rect(r.left, r.top, r.left + 2, r.bottom, shade(face, 1.25));
  c.fill_rect(r.left, r.bottom - 2, r.right, r.bottom, shade(face, 0.55));
  c.fill_rect(r.right - 2, r.top, r.right, r.bottom, shade(face, 0.6));
}
void clear(Canvas& c, R r) { c.fill_rect(r.left, r.top, r.right, r.bottom, Rgba{255, 255, 255, 0}); }
void button(Canvas& c, R r, const std::string& label, int px) {
  bevel(c, r, rgb(96, 64, 36));
  c.frame_rect(r.left, r.top, r.right, r.bottom, kInk);
  draw_caption(c, label, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0, px, rgb(240, 220, 160));
}
// An arrow head pointing along (dx, dy) in a box.
void arrow(Canvas& c, R r, double dx, double dy, Rgba col) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const double n = std::hypot(dx, dy), ux = dx / n, uy = dy / n, s = std::min(r.right - r.left, r.bottom - r.top) * 0.42;
  c.fill_polygon({{cx + ux * s, cy + uy * s}, {cx - ux * s * 0.6 - uy * s * 0.8, cy - uy * s * 0.6 + ux * s * 0.8},
                  {cx - ux * s * 0.2, cy - uy * s * 0.2}, {cx - ux * s * 0.6 + uy * s * 0.8, cy - uy * s * 0.6 - ux * s * 0.8}}, col);
}
void diamond_outline(Canvas& c, int ox, int oy, Rgba col) {
  c.line(ox + 32, oy + 1, ox + 63, oy + 22, col, 1.2);
  c.line(ox + 63, oy + 22, ox + 32, oy + 43, col, 1.2);
  c.line(ox + 32, oy + 43, ox + 1, oy + 22, col, 1.2);
  c.line(ox + 1, oy + 22, ox + 32, oy + 1, col, 1.2);
}
void icon_symbol(Canvas& c, R r, int n) {
  const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
  const Rgba hues[8] = {rgb(220, 80, 60), rgb(80, 160, 220), rgb(90, 190, 90), rgb(220, 190, 70),
                        rgb(170, 100, 210), rgb(230, 140, 60), rgb(80, 200, 190), rgb(210, 210, 220)};
  const Rgba h = hues[n % 8];
  switch ((n / 8) % 4) {
    case 0: c.fill_circle(cx, cy, 13, h); c.fill_circle(cx - 4, cy - 4, 4, shade(h, 1.4)); break;
    case 1: {
      std::vector<Point> star;
      for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, rr = i % 2 ? 6 : 15;
        star.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
      }
      c.fill_polygon(star, h);
      break;
    }
    case 2: c.fill_polygon({{cx, cy - 15}, {cx + 13, cy}, {cx, cy + 15}, {cx - 13, cy}}, h); break;
    default: c.ring(cx, cy, 11, 4, h); c.line(cx - 8, cy + 8, cx + 8, cy - 8, h, 3); break;
  }
}

// The corner and edge pieces of a frame laid out as one square ring of the given width, a gold
// line along its middle; the screens cut corners and edges from it.
void frame_pieces(Canvas& c, R r, int width) {
  clear(c, r);
  c.frame_rect(r.left, r.top, r.right, r.bottom, kBronze, width);
  const int g = width / 2 - 1;
  c.frame_rect(r.left + g, r.top + g, r.right - g, r.bottom - g, kGold, 2);
  c.fill_rect(r.left + width, r.top + width, r.right - width, r.bottom - width, Rgba{255, 255, 255, 0});
}
// A translucent dark diamond cell fading away from one edge (cliff shadows, fog edges); side
// 0..3 picks the edge: v = 0, u = 0, u = 1, v = 1.
void shadow_diamond(Canvas& c, int left, int top, int side, double reach, int max_alpha) {
  clear(c, R{top, left, top + 44, left + 64});
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 64; ++x) {
      const double px = x + 0.5 - 32, py = y + 0.5;
      const double u = (px / 32 + py / 22) / 2, v = (py / 22 - px / 32) / 2;
      if (u < 0 || u > 1 || v < 0 || v > 1) continue;
      const double edge = side == 0 ? v : (side == 1 ? u : (side == 2 ? 1 - u : 1 - v));
      const int a = static_cast<int>(std::max(0.0, 1 - edge * reach) * max_alpha);
      if (a > 0) c.put(left + x, top + y, rgb(0, 0, 0, a));
    }
}

void picture_128(const std::string& dir) {
  Canvas c(955, 955, kWhite);
  panel(c, R{0, 0, 955, 955}, rgb(70, 50, 34), 128);
  parchment(c, R{1, 1, 609, 698}, 7);  // large screen background (its middle is the small one)
  c.frame_rect(1, 1, 698, 609, kBronze, 3);
  // Notebook/training tabs: selected (light) over unselected (dark), three tabs.
  for (int k = 0; k < 3; ++k) {
    const int l = 363 + 112 * k;
    bevel(c, R{610, l, 650, l + 111}, rgb(200, 170, 110));
    bevel(c, R{651, l, 691, l + 111}, rgb(120, 90, 60));
  }
  // Day and night decorations (68 x 75).
  panel(c, R{610, 1, 685, 69}, rgb(90, 130, 200), 3);
  c.fill_circle(35, 647, 18, rgb(250, 210, 70));
  panel(c, R{610, 70, 685, 138}, rgb(30, 30, 70), 4);
  c.fill_circle(104, 647, 16, rgb(220, 224, 236));
  c.fill_circle(110, 641, 14, rgb(30, 30, 70));
  // Action bar background with its button wells.
  panel(c, R{722, 1, 909, 954}, rgb(80, 56, 36), 9);
  c.frame_rect(1, 722, 954, 909, kGold, 2);
  const int lefts[15] = {37, 85, 156, 206, 256, 331, 381, 526, 574, 622, 670, 718, 766, 814, 862};
  for (int left : lefts) bevel(c, R{722 + 116, 1 + left, 722 + 162, 1 + left + 46}, rgb(50, 36, 24));
  parchment(c, R{730, 420, 830, 780}, 11);  // message log area
  // Cliff shadows: eight darkening pieces, translucent.
  // Edge order per cell: v, u, 1 - v, 1 - u, twice (the engine picks them by neighbour).
  const int shadow_side[4] = {0, 1, 3, 2};
  for (int k = 0; k < 8; ++k) shadow_diamond(c, 1 + 65 * k, 910, shadow_side[k % 4], 2.5, 150);
  save_picture(c, dir, 128, true);
}

void picture_132(const std::string& dir) {
  Canvas c(1000, 706, kWhite);
  for (int row = 0; row < 15; ++row)
    for (int col = 0; col < 21; ++col) {
      const R r{1 + 47 * row, 1 + 47 * col, 47 + 47 * row, 47 + 47 * col};
      bevel(c, r, rgb(70, 56, 44));
      icon_symbol(c, r, row * 21 + col);
    }
  // OK and Cancel faces.
  bevel(c, R{142, 48, 188, 94}, rgb(60, 110, 60));
  c.line(58, 165, 68, 176, rgb(230, 250, 230), 4);
  c.line(68, 176, 86, 152, rgb(230, 250, 230), 4);
  bevel(c, R{142, 1, 188, 47}, rgb(130, 50, 40));
  c.line(12, 153, 36, 177, rgb(250, 230, 230), 4);
  c.line(36, 153, 12, 177, rgb(250, 230, 230), 4);
  // The ring overlay: a gold ring on transparent ground.
  clear(c, R{142, 236, 188, 282});
  c.ring(259, 165, 20, 3, kGold);
  // Combat button faces: in combat (top) and outside.
  for (int k = 0; k < 2; ++k) {
    const R r = k == 0 ? R{1, 283, 65, 347} : R{66, 283, 130, 347};
    bevel(c, r, k == 0 ? rgb(150, 40, 30) : rgb(90, 70, 50));
    c.line(r.left + 14, r.top + 50, r.left + 50, r.top + 14, rgb(210, 214, 226), 4);
    c.line(r.left + 14, r.top + 14, r.left + 50, r.top + 50, rgb(210, 214, 226), 4);
  }
  save_picture(c, dir, 132, true);
}

void picture_133(const std::string& dir) {
  Canvas c(640, 640, kWhite);
  panel(c, R{0, 0, 640, 640}, rgb(96, 70, 44), 133);
  // Record face (40 x 32): a closed book.
  bevel(c, R{1, 1, 33, 41}, rgb(120, 40, 36));
  c.fill_rect(6, 6, 10, 28, kGold);
  // Badge and small arrows of the training screen.
  c.fill_circle(21, 54, 19, kGold);
  c.fill_circle(21, 54, 15, rgb(150, 40, 30));
  arrow(c, R{161, 124, 180, 143}, 0, -1, kGold);
  arrow(c, R{161, 144, 180, 163}, 0, 1, kGold);
  bevel(c, R{163, 164, 181, 183}, rgb(60, 120, 60));
  c.line(168, 172, 178, 172, rgb(240, 240, 230), 2);
  c.line(173, 167, 173, 177, rgb(240, 240, 230), 2);
  // Race buttons: human, kethri, saurk faces.
  const Rgba skins[3] = {rgb(232, 188, 150), rgb(200, 150, 80), rgb(90, 160, 80)};
  for (int k = 0; k < 3; ++k) {
    const R r{78, 46 * k, 127, 46 * k + 46};
    bevel(c, r, rgb(70, 60, 90));
    c.fill_circle(r.left + 23, 102, 14, skins[k]);
    if (k == 1) for (int s = -1; s <= 1; s += 2) c.fill_polygon({{r.left + 23.0 + 12 * s, 94}, {r.left + 23.0 + 5 * s, 90}, {r.left + 23.0 + 13 * s, 82}}, skins[k]);
    if (k == 2) c.fill_ellipse(r.left + 33, 106, 8, 5, skins[k]);
    c.fill_circle(r.left + 18, 100, 1.6, kInk);
    c.fill_circle(r.left + 28, 100, 1.6, kInk);
  }
  // Health bars: friendly frame and fill, hostile 10 lower.
  for (int k = 0; k < 2; ++k) {
    const int t = 1 + 10 * k;
    c.fill_rect(124, t, 153, t + 4, kInk);
    c.fill_rect(125, t + 1, 152, t + 3, rgb(60, 50, 40));
    c.fill_rect(124, t + 5, 153, t + 9, k == 0 ? rgb(60, 200, 60) : rgb(220, 50, 40));
  }
  // Scroll bar: up arrow, thumb, track, down arrow.
  bevel(c, R{1, 179, 15, 193}, rgb(110, 80, 50));
  arrow(c, R{1, 179, 15, 193}, 0, -1, kGold);
  bevel(c, R{17, 179, 26, 193}, rgb(180, 140, 80));
  c.fill_rect(179, 27, 193, 148, rgb(50, 36, 24));
  bevel(c, R{148, 179, 162, 193}, rgb(110, 80, 50));
  arrow(c, R{148, 179, 162, 193}, 0, 1, kGold);
  // Experience bar and its fill 8 lower.
  c.fill_rect(285, 207, 466, 215, rgb(40, 30, 20));
  c.fill_rect(285, 215, 466, 223, rgb(90, 120, 220));
  // Fog edges: four darkening half-diamonds, translucent.
  for (int k = 0; k < 4; ++k) shadow_diamond(c, 1 + 65 * k, 238, k, 2.0, 220);
  // Combat grid cell: a light diamond outline.
  clear(c, R{1, 274, 45, 338});
  diamond_outline(c, 274, 1, rgb(230, 230, 200));
  // Border pieces (13 wide) and frame pieces (10 wide): bronze with a gold line.
  frame_pieces(c, R{0, 352, 117, 469}, 13);
  frame_pieces(c, R{256, 397, 367, 487}, 10);
  // Progress bar frame and fill.
  bevel(c, R{283, 1, 344, 355}, rgb(60, 44, 30));
  c.fill_rect(1, 345, 355, 356, rgb(200, 170, 60));
  // Status icons 0..47 (32 x 32).
  for (int n = 0; n < 48; ++n) {
    const R r{361 + 33 * (n / 12), 1 + 33 * (n % 12), 393 + 33 * (n / 12), 33 + 33 * (n % 12)};
    bevel(c, r, rgb(40, 40, 60));
    icon_symbol(c, R{r.top - 7, r.left - 7, r.bottom + 7, r.right + 7}, n);
  }
  // Item slot marks (36 x 36, half opacity) and the quick-use mark.
  for (int s = 0; s < 13; ++s) {
    const R r = s < 12 ? R{503, 37 * s + 1, 539, 37 * s + 37} : R{503, 445, 539, 481};
    clear(c, r);
    c.ring((r.left + r.right) / 2.0, 521, 12, 2, rgb(180, 160, 120));
  }
  // Off-screen markers: eight arrows, index a points as the game area edge needs.
  const double dirs[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  for (int a = 0; a < 8; ++a) {
    const R r{540 + (a / 4) * 33, 1 + (a % 4) * 43, 572 + (a / 4) * 33, 43 + (a % 4) * 43};
    clear(c, r);
    arrow(c, r, dirs[a][0], dirs[a][1], rgb(230, 40, 30));
  }
  // Two button faces of the notebook panels.
  bevel(c, R{540, 348, 586, 394}, rgb(60, 110, 60));
  bevel(c, R{540, 301, 586, 347}, rgb(110, 60, 50));
  save_picture(c, dir, 133, true);
}

void picture_136(const std::string& dir) {
  Canvas c(1 + 37 * 12, 38, kWhite);
  for (int k = 0; k < 12; ++k) {
    const double x = 1 + 37 * k, y = 1;
    c.set_clip(Clip{static_cast<int>(x), 1, static_cast<int>(x) + 36, 37});
    auto sword = [&](Rgba col) {
      c.line(x + 4, y + 4, x + 28, y + 28, kInk, 5);
      c.line(x + 4, y + 4, x + 28, y + 28, col, 3);
      c.line(x + 20, y + 28, x + 28, y + 20, rgb(160, 110, 40), 3);
    };
    auto no = [&]() { c.ring(x + 24, y + 24, 8, 3, rgb(220, 30, 30)); c.line(x + 18, y + 18, x + 30, y + 30, rgb(220, 30, 30), 3); };
    auto crosshair = [&](Rgba col) {
      c.ring(x + 18, y + 18, 11, 2.5, col);
      c.line(x + 18, y + 2, x + 18, y + 34, col, 2);
      c.line(x + 2, y + 18, x + 34, y + 18, col, 2);
    };
    switch (k) {
      case 0:  // use or talk: an open hand
        c.fill_ellipse(x + 16, y + 22, 9, 10, kInk);
        c.fill_ellipse(x + 16, y + 22, 8, 9, rgb(236, 196, 160));
        for (int f = 0; f < 4; ++f) c.line(x + 9 + f * 4.5, y + 16, x + 9 + f * 4.5, y + 4 + (f == 0 || f == 3 ? 4 : 0), rgb(236, 196, 160), 3);
        break;
      case 1: sword(rgb(210, 214, 226)); break;
      case 2:  // plain pointer, tip at the cell's corner
        c.fill_polygon({{x, y}, {x + 22, y + 14}, {x + 12, y + 16}, {x + 18, y + 30}, {x + 13, y + 32}, {x + 7, y + 19}, {x, y + 26}}, kInk);
        c.fill_polygon({{x + 2, y + 4}, {x + 18, y + 14}, {x + 10, y + 15}, {x + 16, y + 29}, {x + 14, y + 30}, {x + 8, y + 16}, {x + 2, y + 22}}, rgb(240, 226, 180));
        break;
      case 3:  // walk here: two footprints
        c.fill_ellipse(x + 12, y + 22, 4, 7, rgb(90, 200, 90));
        c.fill_ellipse(x + 24, y + 14, 4, 7, rgb(90, 200, 90));
        break;
      case 4: c.ring(x + 18, y + 18, 12, 3, rgb(250, 220, 80)); break;
      case 5: c.ring(x + 18, y + 18, 12, 3, rgb(220, 40, 30)); break;
      case 6: sword(rgb(150, 150, 160)); no(); break;
      case 7: crosshair(rgb(250, 200, 60)); break;
      case 8: crosshair(rgb(150, 150, 150)); no(); break;
      case 9: crosshair(rgb(230, 50, 40)); break;
      case 10: crosshair(rgb(120, 90, 90)); no(); break;
      default:  // busy: an hourglass
        c.fill_polygon({{x + 8, y + 4}, {x + 28, y + 4}, {x + 18, y + 18}}, rgb(200, 170, 90));
        c.fill_polygon({{x + 18, y + 18}, {x + 28, y + 32}, {x + 8, y + 32}}, rgb(200, 170, 90));
        break;
    }
    c.clear_clip();
  }
  save_picture(c, dir, 136);
}

// Soft round glows in a grid, on transparent ground (alpha) or on black (the black-keyed 135).
void glow_grid(const std::string& dir, int n, int w, int h, int pitch, bool on_black, uint32_t seed) {
  Canvas c(w, h, on_black ? kBlack : Rgba{255, 255, 255, 0});
  const Rgba hues[6] = {rgb(250, 220, 120), rgb(120, 200, 250), rgb(250, 120, 80),
                        rgb(140, 250, 140), rgb(220, 140, 250), rgb(250, 250, 200)};
  int k = 0;
  for (int top = 1; top + pitch - 1 <= h; top += pitch)
    for (int left = 1; left + pitch - 1 <= w; left += pitch, ++k) {
      const Rgba hue = hues[(k + seed) % 6];
      const double cx = left + (pitch - 1) / 2.0, cy = top + (pitch - 1) / 2.0, r = (pitch - 1) / 2.0 - 1;
      for (int y = top; y < top + pitch - 1; ++y)
        for (int x = left; x < left + pitch - 1; ++x) {
          const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
          if (d >= 1) continue;
          const double f = (1 - d) * (1 - d);
          if (on_black) c.put(x, y, shade(hue, f));
          else c.put(x, y, Rgba{hue.r, hue.g, hue.b, static_cast<uint8_t>(230 * f)});
        }
    }
  save_picture(c, dir, n, !on_black);
}

void picture_147(const std::string& dir) {
  // Small particles: 40 x 40 cells, ten a row; row 4 columns 2..4 are the move-preview marks.
  Canvas c(411, 290, Rgba{255, 255, 255, 0});
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 10; ++col) {
      const double cx = 1 + 41 * col + 20, cy = 1 + 41 * row + 20;
      c.set_clip(Clip{1 + 41 * col, 1 + 41 * row, 41 + 41 * col, 41 + 41 * row});
      const Rgba hue = mix(rgb(250, 230, 120), rgb(120, 180, 250), (row * 10 + col) % 7 / 6.0);
      if (row == 4 && col >= 2 && col <= 4) {
        const Rgba mark = col == 2 ? rgb(250, 240, 120) : (col == 3 ? rgb(90, 220, 90) : rgb(230, 50, 40));
        if (col == 2) c.fill_circle(cx, cy, 5, mark);
        else c.ring(cx, cy, 12, 3, mark);
      } else {
        for (int i = 0; i < 4; ++i) {
          const double a = i * kPi / 4;
          c.line(cx - std::cos(a) * 14, cy - std::sin(a) * 14, cx + std::cos(a) * 14, cy + std::sin(a) * 14, Rgba{hue.r, hue.g, hue.b, 170}, i % 2 ? 1.5 : 2.5);
        }
        c.fill_circle(cx, cy, 4, hue);
      }
      c.clear_clip();
    }
  save_picture(c, dir, 147, true);
}

void landscape(Canvas& c, int xoff, int total_w, uint32_t seed) {
  const int w = c.width(), h = c.height();
  c.vgradient(0, 0, w, h * 55 / 100, rgb(30, 40, 90), rgb(200, 130, 90));
  c.vgradient(0, h * 55 / 100, w, h, rgb(30, 70, 110), rgb(10, 24, 44));
  for (int x = 0; x < w; ++x) {
    const double gx = (x + xoff) / double(total_w);
    const double ridge = h * (0.42 + 0.06 * std::sin(gx * 9 + 1) + 0.03 * std::sin(gx * 23));
    c.fill_rect(x, static_cast<int>(ridge), x + 1, h * 55 / 100, rgb(40, 36, 60));
  }
  Noise rng(seed);
  for (int i = 0; i < 80; ++i) c.put(rng.range(w), rng.range(h / 3), rgb(250, 250, 220));
  for (int i = 0; i < 6; ++i) {  // sunken towers in the water
    const int x = rng.range(w - 40), top = h * 55 / 100 - rng.range(120);
    c.fill_rect(x, top, x + 26, h * 70 / 100, rgb(50, 50, 70));
    c.fill_polygon({{x - 4.0, double(top)}, {x + 30.0, double(top)}, {x + 13.0, top - 30.0}}, rgb(60, 56, 80));
  }
}

void title_pictures(const std::string& dir) {
  {
    Canvas left(640, 960, kBlack), right(640, 960, kBlack);
    landscape(left, 0, 1280, 1);
    landscape(right, 640, 1280, 2);
    save_picture(left, dir, 129);
    save_picture(right, dir, 130);
  }
  {
    Canvas c(340, 330, kWhite);
    const char* labels[7] = {"New Party", "Load Game", "Character Editor", "Instructions", "Settings", "Medals", "Quit"};
    const R rects[7] = {{11, 8, 49, 328}, {53, 8, 91, 328}, {113, 8, 151, 328}, {157, 8, 195, 328},
                        {202, 8, 240, 328}, {242, 8, 280, 328}, {287, 8, 325, 328}};
    for (int i = 0; i < 7; ++i) button(c, rects[i], labels[i], 20);
    save_picture(c, dir, 158);
  }
  {
    Canvas c(450, 226, kWhite);
    draw_caption(c, "QUELLAN 3", 227, 82, 64, rgb(40, 24, 10));
    draw_caption(c, "QUELLAN 3", 224, 78, 64, rgb(236, 200, 90));
    draw_caption(c, "Sunken Reach", 225, 160, 36, rgb(200, 224, 240));
    save_picture(c, dir, 159);
  }
  {
    Canvas c(540, 145, kBlack);
    c.vgradient(0, 0, 540, 145, rgb(20, 16, 30), rgb(50, 30, 20));
    draw_caption(c, "Tallowick Software", 270, 60, 40, rgb(236, 200, 90));
    draw_caption(c, "presents", 270, 112, 22, rgb(200, 200, 210));
    save_picture(c, dir, 198);
  }
  {
    Canvas c(512, 512, kWhite);  // a rune wheel that spins in the intro
    c.ring(256, 256, 230, 10, kGold);
    c.ring(256, 256, 170, 4, rgb(120, 180, 230));
    for (int i = 0; i < 12; ++i) {
      const double a = i * kPi / 6;
      c.line(256 + std::cos(a) * 60, 256 + std::sin(a) * 60, 256 + std::cos(a) * 220, 256 + std::sin(a) * 220, kGold, 4);
      c.fill_circle(256 + std::cos(a + kPi / 12) * 200, 256 + std::sin(a + kPi / 12) * 200, 10, rgb(120, 180, 230));
    }
    c.fill_circle(256, 256, 50, rgb(60, 40, 100));
    save_picture(c, dir, 201);
  }
  {
    Canvas left(700, 1000, kBlack), right(700, 1000, kBlack);
    landscape(left, 0, 1400, 5);
    landscape(right, 700, 1400, 6);
    draw_caption(right, "Sunken", 120, 300, 90, rgb(236, 200, 90));
    draw_caption(left, "Quellan 3", 520, 300, 90, rgb(236, 200, 90));
    save_picture(left, dir, 204);
    save_picture(right, dir, 205);
  }
}

void panel_pictures(const std::string& dir) {
  {
    Canvas c(460, 467, kBlack);  // medium panel background
    panel(c, R{0, 0, 467, 460}, rgb(70, 50, 34), 140);
    parchment(c, R{10, 10, 457, 450}, 141);
    c.frame_rect(10, 10, 450, 457, kBronze, 3);
    save_picture(c, dir, 140);
  }
  {
    Canvas c(560, 292, kBlack);  // character-type rows and game-menu buttons
    panel(c, R{0, 0, 292, 560}, rgb(70, 50, 34), 203);
    const char* menu[10] = {"Return to Game", "", "Save Game", "Load Game", "", "Settings", "Keyboard", "Instructions", "Back to Title", "Quit"};
    for (int i = 0; i < 10; ++i) {
      const R row{1 + 29 * i, 1, 29 + 29 * i, 278};
      bevel(c, row, rgb(110, 84, 60));
      icon_symbol(c, R{row.top - 9, row.left + 4, row.bottom + 9, row.left + 50}, i * 9);
      const R b{1 + 29 * i, 279, 29 + 29 * i, 556};
      if (menu[i][0]) button(c, b, menu[i], 16);
      else bevel(c, b, rgb(70, 56, 44));
    }
    save_picture(c, dir, 203);
  }
  {
    Canvas c(146, 556, kBlack);  // talk and encounter side panel
    landscape(c, 0, 146, 9);
    c.frame_rect(0, 0, 146, 556, kBronze, 3);
    save_picture(c, dir, 139);
  }
}

}  // namespace

void make_interface_pictures(const std::string& dir) {
  text_init();
  picture_128(dir);
  picture_132(dir);
  picture_133(dir);
  picture_136(dir);
  glow_grid(dir, 135, 561, 401, 112, true, 0);
  glow_grid(dir, 137, 130, 130, 65, false, 1);
  glow_grid(dir, 146, 810, 455, 101, false, 2);
  picture_147(dir);
  glow_grid(dir, 148, 534, 534, 89, false, 3);
  glow_grid(dir, 149, 534, 534, 89, false, 4);
  glow_grid(dir, 162, 390, 449, 65, false, 5);
  glow_grid(dir, 163, 520, 760, 65, false, 6);
  title_pictures(dir);
  panel_pictures(dir);
  text_done();
}

}  // namespace art
