// Whole-page pictures: the loading screens, the death and ending paintings, the world map
// pages, the medals, the instruction illustrations, the skill pictures of the training
// mouseovers and the documents and plaques read in encounters.
#include <cmath>
#include <string>

#include "generators.h"
#include "paint.h"
#include "sheet.h"
#include "text.h"

namespace art {

namespace {

double hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// A painted scene (700 x 1000 halves of a 1400 x 1000 painting): sky, hills, water, and the
// scene's own subject. Half 0 is the left, 1 the right.
enum class Scene { Vale, Village, Fen, Wood, Beetle, Fallen, Dawn };

void scene(Canvas& c, Scene s, int half, uint32_t seed) {
  const int w = c.width(), h = c.height(), xoff = half * w, total = 2 * w;
  Rgba sky_top = rgb(40, 60, 120), sky_bottom = rgb(230, 170, 110), land = rgb(60, 100, 56), water = rgb(40, 80, 120);
  if (s == Scene::Fen) sky_top = rgb(14, 18, 40), sky_bottom = rgb(60, 70, 90), land = rgb(40, 60, 46), water = rgb(30, 50, 60);
  if (s == Scene::Wood) sky_top = rgb(70, 110, 150), sky_bottom = rgb(190, 210, 170), land = rgb(40, 80, 40);
  if (s == Scene::Fallen) sky_top = rgb(20, 10, 14), sky_bottom = rgb(110, 40, 30), land = rgb(40, 30, 26), water = rgb(40, 20, 20);
  if (s == Scene::Dawn) sky_top = rgb(90, 120, 200), sky_bottom = rgb(250, 210, 150);
  const int horizon = h * 52 / 100;
  c.vgradient(0, 0, w, horizon, sky_top, sky_bottom);
  c.vgradient(0, horizon, w, h, land, shade(land, 0.45));
  for (int x = 0; x < w; ++x) {
    const double gx = (x + xoff) / double(total);
    const double far = horizon - h * (0.08 + 0.05 * std::sin(gx * 7 + seed) + 0.02 * std::sin(gx * 29));
    c.fill_rect(x, static_cast<int>(far), x + 1, horizon, mix(sky_bottom, rgb(60, 60, 90), 0.6));
    const double near = horizon + h * (0.03 * std::sin(gx * 4 + 1) + 0.015 * std::sin(gx * 17));
    c.fill_rect(x, static_cast<int>(near), x + 1, horizon + 4, land);
    // The lake in the middle distance.
    const double lake = std::exp(-std::pow((gx - 0.55) * 3.2, 2));
    const int lt = horizon + 40, lb = horizon + 40 + static_cast<int>(lake * h * 0.18);
    c.fill_rect(x, lt, x + 1, lb, shade(water, 0.9 + 0.2 * hash01(x / 9, 0, seed)));
  }
  Noise rng(seed * 7 + half);
  switch (s) {
    case Scene::Village:
    case Scene::Dawn:
      for (int i = 0; i < 7; ++i) {
        const int x = 60 + rng.range(w - 160), y = horizon + 60 + rng.range(h / 4);
        c.fill_rect(x, y - 60, x + 90, y, rgb(200, 180, 140));
        c.fill_polygon({{x - 12.0, y - 60.0}, {x + 45.0, y - 110.0}, {x + 102.0, y - 60.0}}, rgb(150, 60, 40));
        c.fill_rect(x + 36, y - 36, x + 54, y, rgb(70, 50, 30));
        c.fill_rect(x + 10, y - 46, x + 24, y - 32, rgb(250, 220, 120));
      }
      break;
    case Scene::Fen:
      for (int i = 0; i < 60; ++i) {
        const double x = rng.range(w), y = horizon + 40 + rng.range(h / 2);
        c.line(x, y, x + rng.range(9) - 4, y - 40 - rng.range(60), rgb(60, 80, 50), 3);
      }
      for (int i = 0; i < 25; ++i) c.fill_circle(rng.range(w), horizon + rng.range(h / 3), 3, rgb(200, 250, 140, 200));
      break;
    case Scene::Wood:
      for (int i = 0; i < 14; ++i) {
        const double x = rng.range(w), by = horizon + 100 + rng.range(h / 3);
        c.fill_rect(int(x - 8), int(by - 160), int(x + 8), int(by), rgb(70, 50, 30));
        c.fill_circle(x, by - 200, 70 + rng.range(30), shade(rgb(40, 100, 40), 0.8 + 0.4 * hash01(i, 0, seed)));
      }
      break;
    case Scene::Beetle:
    case Scene::Fallen: {
      const double x = half == 0 ? w * 0.7 : w * 0.3, y = h * 0.75;
      c.fill_ellipse(x, y, 220, 140, rgb(30, 22, 50));
      c.fill_ellipse(x - 60, y - 50, 80, 30, rgb(80, 70, 140));
      for (int i = -1; i <= 1; ++i) {
        c.line(x + i * 90, y + 60, x + i * 150, y + 180, rgb(20, 14, 30), 14);
      }
      break;
    }
    case Scene::Vale:
      for (int i = 0; i < 5; ++i) {
        const int x = rng.range(w - 40), top = horizon + 40 - rng.range(160);
        c.fill_rect(x, top, x + 34, horizon + 60, rgb(52, 50, 72));
        c.fill_polygon({{x - 6.0, double(top)}, {x + 40.0, double(top)}, {x + 17.0, top - 44.0}}, rgb(62, 56, 82));
      }
      break;
  }
}

void painting_pair(const std::string& dir, int first, Scene s, uint32_t seed) {
  add_job([=] {
    Canvas c(700, 1000, kBlack);
    scene(c, s, 0, seed);
    save_picture(c, dir, first);
  });
  add_job([=] {
    Canvas c(700, 1000, kBlack);
    scene(c, s, 1, seed);
    save_picture(c, dir, first + 1);
  });
}

// World map pages: parchment with coasts, forests and the sections drawn as a grid. Page 2
// (360 x 540) is the south-east of the world, where the Quiet Vale lies: columns 7..8 and
// rows 7..9, 180 pixels a section.
void map_page(const std::string& dir, int n, int w, int h, uint32_t seed, bool vale) {
  Canvas c(w, h, kBlack);
  parchment(c, R{0, 0, h, w}, seed);
  Noise rng(seed);
  for (int i = 0; i < w * h / 9000; ++i) {
    const double x = rng.range(w), y = rng.range(h);
    symbol(c, rng.range(3) ? Sym::Tree : Sym::Mountain, x, y, 8 + rng.range(6), rgb(90, 110, 70));
  }
  if (vale) {
    const char* names[6] = {"", "", "Old Wood", "Brookmere Fields", "Southern Fen", "Haven Meadows"};
    for (int k = 0; k < 6; ++k) {
      const R r{180 * (k / 2), 180 * (k % 2), 180 * (k / 2) + 180, 180 * (k % 2) + 180};
      c.frame_rect(r.left, r.top, r.right, r.bottom, rgb(170, 140, 100), 1);
      if (names[k][0]) draw_caption(c, names[k], r.cx(), r.top + 20, 15, rgb(90, 50, 30), Font::Serif);
    }
    c.line(180 + 36 * 3.75, 540 - 20, 180 + 36 * 3.75, 180 + 100, rgb(150, 110, 70), 4);  // the north road
    c.fill_ellipse(90, 450, 60, 40, rgb(90, 120, 110));  // the fen
    symbol(c, Sym::Cross, 270, 450, 10, rgb(160, 50, 40));
    draw_caption(c, "Haven", 270, 475, 14, kInk, Font::Serif);
    symbol(c, Sym::Cross, 246, 280, 10, rgb(160, 50, 40));
    draw_caption(c, "Brookmere", 246, 305, 14, kInk, Font::Serif);
  }
  c.frame_rect(0, 0, w, h, kBronze, 4);
  save_picture(c, dir, n);
}

void medal_sheet(const std::string& dir, int n, bool earned) {
  Canvas c(326, 456, kClear);
  for (int k = 0; k < 35; ++k) {
    const R r{65 * (k / 5) + 1, 65 * (k % 5) + 1, 65 * (k / 5) + 65, 65 * (k % 5) + 65};
    const Rgba metal = !earned ? rgb(110, 110, 110) : (k % 3 == 0 ? kGold : (k % 3 == 1 ? rgb(200, 200, 210) : rgb(200, 130, 70)));
    c.line(r.cx() - 10, r.top + 2, r.cx(), r.cy(), earned ? rgb(160, 40, 40) : rgb(90, 90, 90), 6);
    c.line(r.cx() + 10, r.top + 2, r.cx(), r.cy(), earned ? rgb(40, 60, 160) : rgb(80, 80, 80), 6);
    c.fill_circle(r.cx(), r.cy() + 6, 22, shade(metal, 0.6));
    c.fill_circle(r.cx(), r.cy() + 6, 19, metal);
    symbol(c, static_cast<Sym>(k % static_cast<int>(Sym::Count)), r.cx(), r.cy() + 6, 10, shade(metal, 0.45));
  }
  save_picture(c, dir, n, true);
}

// An illustration for the instructions or a document: a framed vignette of one symbol.
void vignette(const std::string& dir, int n, int w, int h, Sym s, const char* caption) {
  Canvas c(w, h, kBlack);
  parchment(c, R{0, 0, h, w}, n);
  c.frame_rect(0, 0, w, h, kBronze, 3);
  symbol(c, s, w / 2.0, h / 2.0 - 8, std::min(w, h) * 0.3, rgb(110, 70, 40));
  if (caption[0]) draw_caption(c, caption, w / 2.0, h - 16, 14, kInk, Font::Serif);
  save_picture(c, dir, n);
}

// Skill pictures of the training mouseovers: 96 x 64, the skill's symbol on a tinted plate.
void skill_picture(const std::string& dir, int k) {
  static const Sym syms[28] = {
      Sym::Hammer, Sym::Feather, Sym::Brain, Sym::Heart, Sym::Sword, Sym::Spear, Sym::Bow, Sym::Axe,
      Sym::Mountain, Sym::Fists, Sym::Shield, Sym::Boot, Sym::Target, Sym::Cloak, Sym::Sword,
      Sym::Chain, Sym::Star, Sym::Eye, Sym::Flame, Sym::Sun, Sym::Spiral, Sym::Book, Sym::Ring,
      Sym::Gem, Sym::Key, Sym::Plus, Sym::Leaf, Sym::Coin};
  Canvas c(96, 64, kBlack);
  const Rgba back = k < 4 ? rgb(110, 60, 50) : (k < 18 ? rgb(70, 90, 70) : rgb(70, 70, 110));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) c.put(x, y, shade(back, 0.7 + 0.5 * (1 - std::hypot(x - 48.0, y - 32.0) / 58)));
  symbol(c, syms[k], 48, 32, 22, rgb(240, 226, 190));
  c.frame_rect(0, 0, 96, 64, kGold, 2);
  save_picture(c, dir, 400 + k);
}

}  // namespace

void make_page_pictures(const std::string& dir) {
  // Loading screens: five pairs, one picked at random when a game is loaded.
  painting_pair(dir, 170, Scene::Vale, 1);
  painting_pair(dir, 172, Scene::Village, 2);
  painting_pair(dir, 174, Scene::Fen, 3);
  painting_pair(dir, 176, Scene::Wood, 4);
  painting_pair(dir, 178, Scene::Beetle, 5);
  // The death page (180, 181) and the ending (182, 183).
  painting_pair(dir, 180, Scene::Fallen, 6);
  painting_pair(dir, 182, Scene::Dawn, 7);
  // World map pages and their overlays (the overlays mark places the story opens up).
  add_job([dir] { map_page(dir, 206, 980, 700, 206, false); });
  add_job([dir] { map_page(dir, 207, 980, 700, 207, false); });
  add_job([dir] { map_page(dir, 208, 360, 540, 208, true); });
  for (int n = 209; n <= 215; ++n)
    add_job([dir, n] {
      const bool page1 = n == 209 || n == 211 || n == 213;
      Canvas c(980, 700, kWhite);
      symbol(c, Sym::Star, 200 + 80 * (n - 209), page1 ? 300 : 400, 16, rgb(160, 50, 40));
      save_picture(c, dir, n);
    });
  add_job([dir] { vignette(dir, 217, 235, 119, Sym::Mountain, "Uncharted"); });
  add_job([dir] { medal_sheet(dir, 160, true); });
  add_job([dir] { medal_sheet(dir, 161, false); });
  // Instruction topics with a picture.
  add_job([dir] { vignette(dir, 165, 390, 150, Sym::Mountain, "The Quiet Vale"); });
  add_job([dir] { vignette(dir, 167, 390, 150, Sym::Fists, "Combat"); });
  add_job([dir] { vignette(dir, 168, 390, 150, Sym::Star, "Spells"); });
  add_job([dir] { vignette(dir, 197, 390, 150, Sym::Bag, "Items"); });
  add_job([dir] { vignette(dir, 216, 390, 150, Sym::Book, "The Journal"); });
  // Maps, documents and plaques read in encounters.
  add_job([dir] { vignette(dir, 510, 300, 200, Sym::Scroll, "A crude map"); });
  add_job([dir] { vignette(dir, 511, 300, 200, Sym::Mountain, "Two camps"); });
  add_job([dir] { vignette(dir, 512, 300, 200, Sym::Tree, "The north"); });
  add_job([dir] { vignette(dir, 513, 300, 200, Sym::Target, ""); });
  add_job([dir] { vignette(dir, 515, 300, 200, Sym::Paw, "Scrawled in charcoal"); });
  add_job([dir] { vignette(dir, 516, 300, 200, Sym::Book, "Stolen papers"); });
  for (int n = 517; n <= 526; ++n)
    add_job([dir, n] { vignette(dir, n, 240, 160, static_cast<Sym>((n * 7) % static_cast<int>(Sym::Count)), ""); });
  for (int k = 0; k < 28; ++k) add_job([dir, k] { skill_picture(dir, k); });
}

}  // namespace art
