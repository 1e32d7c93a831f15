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
      // The field after the lost fight, in the painting's own coordinates (both halves draw it
      // and each keeps its part): a great beetle on the ridge against the red sky, and in the
      // foreground a sword driven into the ground, a dropped shield and a helm. Everything stays
      // left of the text box (lower right) and inside the part a small game area shows.
      auto px = [xoff](double x) { return x - xoff; };
      const Rgba dark = rgb(24, 14, 18), steel = rgb(130, 120, 128), wood = rgb(86, 54, 32);
      c.fill_ellipse(px(720), horizon - 14, 140, 66, dark);  // the beetle's shell
      c.fill_ellipse(px(600), horizon - 18, 48, 36, dark);   // its head
      c.line(px(560), horizon - 34, px(520), horizon - 70, dark, 9);  // mandibles
      c.line(px(560), horizon - 6, px(514), horizon + 8, dark, 9);
      for (int i = -1; i <= 1; ++i) c.line(px(720 + i * 70), horizon + 30, px(720 + i * 104), horizon + 84, dark, 11);
      c.line(px(640), horizon - 70, px(800), horizon - 76, shade(sky_bottom, 0.8), 3);  // the shell's sheen
      c.line(px(470), 800, px(498), 610, steel, 12);  // the sword's blade, driven in
      c.line(px(466), 628, px(536), 640, wood, 10);   // crossguard
      c.line(px(502), 604, px(508), 566, wood, 11);   // grip
      c.fill_circle(px(509), 560, 9, steel);          // pommel
      c.fill_ellipse(px(610), 804, 78, 30, wood);     // the shield, lying flat
      c.fill_ellipse(px(610), 800, 22, 10, steel);
      c.fill_ellipse(px(395), 822, 38, 24, steel);    // the helm
      c.fill_rect(static_cast<int>(px(360)), 822, static_cast<int>(px(431)), 832, shade(land, 0.6));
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

// World map pages: parchment maps of the outdoors, 48 squares to a section, drawn to the
// scale the world map window reads them at. Pages 206 (the north, section rows 0..4) and 207
// (the south, rows 5..9) show section columns 0..6, 140 pixels a section: open country of
// downs, forests, lakes and one river running across both. Page 208 (360 x 540) is the
// south-east, where the Quiet Vale lies: columns 7..8 and rows 7..9, 180 pixels a section, with
// the vale's villages, roads, wood and fen where the sample's maps and the game's place table
// put them.
constexpr Rgba kMapInk = rgb(96, 70, 44), kMapGreen = rgb(80, 108, 64), kMapWater = rgb(84, 128, 136),
               kMapRoad = rgb(150, 112, 70), kMapRoof = rgb(150, 56, 40), kMapWall = rgb(196, 178, 140);

void section_grid(Canvas& c, int w, int h, int section) {
  for (int x = section; x < w; x += section) c.line(x, 0, x, h, rgb(196, 172, 128), 1);
  for (int y = section; y < h; y += section) c.line(0, y, w, y, rgb(196, 172, 128), 1);
}

// A clump of trees around (cx, cy) of about radius r.
void forest(Canvas& c, Noise& rng, double cx, double cy, double r, int trees) {
  for (int i = 0; i < trees; ++i) {
    const double a = rng.range(628) / 100.0, d = r * std::sqrt(rng.range(1000) / 1000.0);
    symbol(c, Sym::Tree, cx + d * std::cos(a), cy + d * std::sin(a), 7 + rng.range(4), kMapGreen);
  }
}

// The river's x at page y, the same line across the north and the south page.
double river_x(double world_y) { return 520 + 90 * std::sin(world_y / 170.0) + 30 * std::sin(world_y / 53.0); }

void wide_page(const std::string& dir, int n, bool south) {
  constexpr int w = 980, h = 700;
  Canvas c(w, h, kBlack);
  parchment(c, R{0, 0, h, w}, static_cast<uint32_t>(n));
  section_grid(c, w, h, 140);
  Noise rng(static_cast<uint32_t>(n));
  const double y0 = south ? h : 0;  // the south page continues the north one
  // Forests first: the lakes and the river lie over their edges.
  for (int i = 0; i < 9; ++i) {
    const double x = 70 + rng.range(w - 140), y = (south ? 40 : 110) + rng.range(h - 200);
    if (std::abs(x - river_x(y + y0)) < 60) continue;
    forest(c, rng, x, y, 30 + rng.range(30), 14 + rng.range(12));
  }
  for (int y = 0; y < h; y += 2)
    c.line(river_x(y + y0), y, river_x(y + y0 + 2), y + 2, kMapWater, 5);
  for (int i = 0; i < 5; ++i) {
    const double x = 60 + rng.range(w - 120), y = 60 + rng.range(h - 120);
    if (std::abs(x - river_x(y + y0)) < 70) continue;
    c.fill_ellipse(x, y, 22 + rng.range(30), 12 + rng.range(16), kMapWater);
  }
  if (!south) {  // the downs along the north edge
    for (int x = 20; x < w; x += 26) symbol(c, Sym::Mountain, x + rng.range(10), 30 + rng.range(40), 12 + rng.range(6), kMapInk);
  } else {  // the southern coast
    for (int x = 0; x < w; ++x) {
      const int top = h - 46 - static_cast<int>(14 * std::sin(x / 61.0) + 8 * std::sin(x / 17.0));
      c.fill_rect(x, top, x + 1, h, kMapWater);
    }
  }
  draw_caption(c, south ? "Quellan: the South" : "Quellan: the North", 150, h - 80, 22, kMapInk, Font::Serif);
  c.frame_rect(0, 0, w, h, kBronze, 4);
  save_picture(c, dir, n);
}

// Page 2's pixel of outdoor square (x, y): 3.75 pixels a square from square (336, 336).
double vx(double x) { return (x - 336) * 3.75; }
double vy(double y) { return (y - 336) * 3.75; }

void house(Canvas& c, double x, double y) {
  c.fill_rect(static_cast<int>(x - 6), static_cast<int>(y - 5), static_cast<int>(x + 6), static_cast<int>(y + 4), kMapWall);
  c.fill_polygon({{x - 8, y - 5}, {x, y - 12}, {x + 8, y - 5}}, kMapRoof);
}

void vale_page(const std::string& dir) {
  constexpr int w = 360, h = 540;
  Canvas c(w, h, kBlack);
  parchment(c, R{0, 0, h, w}, 208);
  section_grid(c, w, h, 180);
  Noise rng(208);
  // The high downs north of the vale (row 7): hills and scattered trees.
  for (int i = 0; i < 16; ++i)
    symbol(c, i % 3 ? Sym::Mountain : Sym::Tree, 20 + rng.range(w - 40), 30 + rng.range(130), 9 + rng.range(5), i % 3 ? kMapInk : kMapGreen);
  // The Old Wood (section 7,8), thick but for its clearing.
  for (int y = 208; y < 352; y += 11)
    for (int x = 10; x < 176; x += 12) {
      const double tx = x + rng.range(6), ty = y + rng.range(5);
      if (std::hypot(tx - vx(360), ty - vy(404)) < 24) continue;
      symbol(c, Sym::Tree, tx, ty, 6, (x / 12 + y / 11) % 3 ? kMapGreen : shade(kMapGreen, 0.8));
    }
  // Pines along the east edge and oaks along the south.
  for (int y = 186; y < 520; y += 14) symbol(c, Sym::Tree, vx(429.5), y, 7, kMapGreen);
  for (int x = 8; x < 340; x += 14) symbol(c, Sym::Tree, x, vy(477.5), 7, kMapGreen);
  // The Southern Fen: its pools and reeds (section 7,9).
  c.fill_ellipse(vx(347), vy(442), 42, 11, kMapWater);
  c.fill_ellipse(vx(359), vy(442), 34, 10, kMapWater);
  c.fill_ellipse(vx(352), vy(446), 30, 8, shade(kMapWater, 0.9));
  for (int i = 0; i < 14; ++i) symbol(c, Sym::Leaf, vx(340) + rng.range(110), vy(436) + rng.range(40), 5, kMapGreen);
  // Roads: the north road from Haven's gate up to Brookmere, the path west through the fen.
  c.line(vx(420), vy(468), vx(420), vy(421), kMapRoad, 4);
  c.line(vx(420), vy(420.5), vx(401), vy(420.5), kMapRoad, 4);
  c.line(vx(419), vy(471.5), vx(336), vy(471.5), kMapRoad, 3);
  // Brookmere, a market by the north road's turn; Haven behind its palisade.
  for (int i = 0; i < 6; ++i) house(c, vx(392) + 11 * (i % 3), vy(412) + 13 * (i / 3));
  draw_caption(c, "Brookmere", vx(397), vy(405), 14, kInk, Font::Serif);
  c.frame_rect(static_cast<int>(vx(414)), static_cast<int>(vy(466)), static_cast<int>(vx(427)),
               static_cast<int>(vy(472)), kWoodDark, 2);
  for (int i = 0; i < 3; ++i) house(c, vx(416.5) + 12 * i, vy(469.5));
  draw_caption(c, "Haven", vx(408), vy(462), 14, kInk, Font::Serif);
  // The fen beacon on its mound.
  c.fill_ellipse(vx(366), vy(452.5), 9, 5, rgb(150, 130, 90));
  c.fill_rect(static_cast<int>(vx(366) - 2), static_cast<int>(vy(452) - 14), static_cast<int>(vx(366) + 2),
              static_cast<int>(vy(452)), kMapInk);
  c.fill_circle(vx(366), vy(452) - 16, 3, kMapRoof);
  const char* names[6] = {"", "", "Old Wood", "Brookmere Fields", "Southern Fen", "Haven Meadows"};
  for (int k = 2; k < 6; ++k) draw_caption(c, names[k], 180 * (k % 2) + 90, 180 * (k / 2) + 14, 13, kMapInk, Font::Serif);
  c.frame_rect(0, 0, w, h, kBronze, 4);
  save_picture(c, dir, 208);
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
  add_job([dir] { wide_page(dir, 206, false); });
  add_job([dir] { wide_page(dir, 207, true); });
  add_job([dir] { vale_page(dir); });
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
