// The pictures of the screens: the title screen and its intro, the medium panel, the type
// rows and game-menu buttons, the side panel of the talk and encounter windows, and the
// overlays of the inventory, training and control-panel screens.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "generators.h"
#include "paint.h"
#include "sheet.h"
#include "text.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;

// The vale at dusk: sky, distant ridge, the drowned towers of the old reach standing in the
// lake. xoff/total_w let two halves join seamlessly.
void landscape(Canvas& c, int xoff, int total_w, uint32_t seed) {
  const int w = c.width(), h = c.height();
  c.vgradient(0, 0, w, h * 55 / 100, rgb(30, 40, 90), rgb(210, 140, 96));
  c.vgradient(0, h * 55 / 100, w, h, rgb(36, 76, 110), rgb(10, 24, 44));
  for (int x = 0; x < w; ++x) {
    const double gx = (x + xoff) / double(total_w);
    const double ridge = h * (0.42 + 0.06 * std::sin(gx * 9 + 1) + 0.03 * std::sin(gx * 23));
    c.fill_rect(x, static_cast<int>(ridge), x + 1, h * 55 / 100, rgb(46, 40, 64));
    const double near = h * (0.5 + 0.04 * std::sin(gx * 5 + 2) + 0.02 * std::sin(gx * 31));
    c.fill_rect(x, static_cast<int>(near), x + 1, h * 55 / 100, rgb(34, 46, 44));
  }
  Noise rng(seed);
  for (int i = 0; i < 80; ++i) c.put(rng.range(w), rng.range(h / 3), rgb(250, 250, 220));
  for (int i = 0; i < 6; ++i) {  // sunken towers in the lake, with their reflections
    const int x = rng.range(std::max(1, w - 40)), top = h * 55 / 100 - rng.range(120);
    c.fill_rect(x, top, x + 26, h * 55 / 100, rgb(52, 50, 72));
    c.fill_polygon({{x - 4.0, double(top)}, {x + 30.0, double(top)}, {x + 13.0, top - 30.0}}, rgb(62, 56, 82));
    c.fill_rect(x + 10, top + 20, x + 16, top + 30, rgb(240, 200, 120));
    for (int y = h * 55 / 100; y < h * 55 / 100 + (h * 55 / 100 - top) * 2 / 3; y += 3)
      c.fill_rect(x + (y % 7) - 3, y, x + 26 + (y % 5) - 2, y + 1, rgb(40, 60, 90));
  }
}

void title_pictures(const std::string& dir) {
  add_job([dir] {
    Canvas left(640, 960, kBlack), right(640, 960, kBlack);
    landscape(left, 0, 1280, 1);
    landscape(right, 640, 1280, 2);
    save_picture(left, dir, 129);
    save_picture(right, dir, 130);
  });
  add_job([dir] {
    Canvas c(340, 330, kWhite);
    const char* labels[7] = {"New Party", "Load Game", "Character Editor", "Instructions", "Settings", "Medals", "Quit"};
    const R rects[7] = {{11, 8, 49, 328}, {53, 8, 91, 328}, {113, 8, 151, 328}, {157, 8, 195, 328},
                        {202, 8, 240, 328}, {242, 8, 280, 328}, {287, 8, 325, 328}};
    for (int i = 0; i < 7; ++i) {
      wood(c, rects[i], rgb(96, 64, 36), 158 + i);
      trim(c, rects[i], 4);
      draw_caption(c, labels[i], rects[i].cx() + 1, rects[i].cy() + 1, 20, kInk, Font::Serif);
      draw_caption(c, labels[i], rects[i].cx(), rects[i].cy(), 20, rgb(244, 224, 164), Font::Serif);
    }
    save_picture(c, dir, 158);
  });
  add_job([dir] {
    Canvas c(450, 226, kWhite);
    draw_caption(c, "QUELLAN 3", 228, 84, 64, rgb(40, 24, 10), Font::Serif);
    draw_caption(c, "QUELLAN 3", 224, 78, 64, rgb(236, 200, 90), Font::Serif);
    c.line(60, 124, 390, 124, rgb(236, 200, 90), 2);
    draw_caption(c, "Sunken Reach", 226, 162, 36, rgb(20, 20, 30), Font::Serif);
    draw_caption(c, "Sunken Reach", 225, 160, 36, rgb(200, 224, 240), Font::Serif);
    save_picture(c, dir, 159);
  });
  add_job([dir] {
    Canvas c(540, 145, kBlack);
    c.vgradient(0, 0, 540, 145, rgb(20, 16, 30), rgb(50, 30, 20));
    draw_caption(c, "Tallowick Software", 270, 60, 40, rgb(236, 200, 90), Font::Serif);
    draw_caption(c, "presents", 270, 112, 22, rgb(200, 200, 210), Font::Serif);
    save_picture(c, dir, 198);
  });
  add_job([dir] {
    Canvas c(512, 512, kWhite);  // a rune wheel that spins in the intro
    c.ring(256, 256, 230, 10, kGold);
    c.ring(256, 256, 170, 4, rgb(120, 180, 230));
    for (int i = 0; i < 12; ++i) {
      const double a = i * kPi / 6;
      c.line(256 + std::cos(a) * 60, 256 + std::sin(a) * 60, 256 + std::cos(a) * 220, 256 + std::sin(a) * 220, kGold, 4);
      c.fill_circle(256 + std::cos(a + kPi / 12) * 200, 256 + std::sin(a + kPi / 12) * 200, 10, rgb(120, 180, 230));
    }
    c.fill_circle(256, 256, 50, rgb(60, 40, 100));
    symbol(c, Sym::Star, 256, 256, 36, kGold);
    save_picture(c, dir, 201);
  });
  add_job([dir] {
    Canvas left(700, 1000, kBlack), right(700, 1000, kBlack);
    landscape(left, 0, 1400, 5);
    landscape(right, 700, 1400, 6);
    draw_caption(left, "Quellan 3", 520, 300, 90, rgb(236, 200, 90), Font::Serif);
    draw_caption(right, "Sunken", 120, 300, 90, rgb(236, 200, 90), Font::Serif);
    save_picture(left, dir, 204);
    save_picture(right, dir, 205);
  });
}

// Picture 203: the character-type rows (left, 277 x 28 each) with their names baked in, and
// the game menu's buttons (right, 277 x 28) with their labels.
void picture_203(const std::string& dir) {
  Canvas c(560, 292, kClear);
  const char* types[10] = {"Soldier", "Brawler", "Priest", "Mage", "Ranger", "Archer", "Nomad", "Sage", "Shaman", "Free Spirit"};
  const Sym type_syms[10] = {Sym::Sword, Sym::Fists, Sym::Sun, Sym::Star, Sym::Boot, Sym::Bow, Sym::Spear, Sym::Book, Sym::Leaf, Sym::Feather};
  const char* menu[10] = {"Return to Game", "", "Save Game", "Load Game", "", "Settings", "Keyboard", "Instructions", "Back to Title", "Quit"};
  for (int i = 0; i < 10; ++i) {
    const R row{1 + 29 * i, 1, 29 + 29 * i, 278};
    bevel(c, row, rgb(214, 192, 146), 2);
    c.frame_rect(row.left, row.top, row.right, row.bottom, kBronze);
    icon_tile(c, R{row.top + 2, row.left + 4, row.bottom - 2, row.left + 28}, type_syms[i], rgb(110, 80, 50), rgb(250, 230, 180));
    draw_caption(c, types[i], row.cx() + 14, row.cy(), 17, kInk, Font::Serif);
    const R b{1 + 29 * i, 279, 29 + 29 * i, 556};
    if (menu[i][0]) button(c, b, menu[i], 16);
    else bevel(c, b, rgb(76, 60, 46));
  }
  save_picture(c, dir, 203, true);
}

void panel_pictures(const std::string& dir) {
  add_job([dir] {
    Canvas c(460, 467, kBlack);  // medium panel background
    wood(c, R{0, 0, 467, 460}, kWood, 140);
    parchment(c, R{10, 10, 457, 450}, 141);
    trim(c, R{0, 0, 467, 460}, 10);
    c.frame_rect(10, 10, 450, 457, rgb(150, 120, 80), 1);
    save_picture(c, dir, 140);
  });
  add_job([dir] { picture_203(dir); });
  add_job([dir] {
    Canvas c(146, 556, kBlack);  // talk and encounter side panel
    landscape(c, 300, 1280, 9);
    Canvas& k = c;
    for (int i = 0; i < 3; ++i) {  // reeds in the foreground
      const double x = 20 + 45 * i;
      k.line(x, 556, x + 6, 440 - 20 * i, rgb(40, 60, 40), 3);
      k.fill_ellipse(x + 6, 440 - 20 * i, 3, 10, rgb(90, 60, 40));
    }
    trim(c, R{0, 0, 556, 146}, 6);
    save_picture(c, dir, 139);
  });
}

// The inventory's overlay (697 x 608), drawn over the large background: the equipment board
// with its 12 cells around the portrait, the getting area, the pack and the quick-use row.
void picture_141(const std::string& dir) {
  Canvas c(697, 608, kClear);
  const R board{60, 32, 413, 412};
  wood(c, board, rgb(90, 68, 46), 141);
  trim(c, board, 6);
  well(c, R{144, 128, 402, 314}, rgb(40, 32, 26));
  const int eq[12][2] = {{175, 309}, {116, 292}, {116, 116}, {175, 98}, {232, 84}, {290, 308},
                         {349, 116}, {232, 322}, {349, 290}, {97, 232}, {97, 174}, {290, 98}};
  for (auto& e : eq) well(c, R{e[0] - 2, e[1] - 2, e[0] + 43, e[1] + 43}, rgb(54, 44, 36));
  const R get{54, 440, 198, 666}, pack{249, 440, 565, 666};
  for (R r : {get, pack}) {
    fill(c, r, rgb(120, 96, 66));
    trim(c, r, 4);
  }
  for (int i = 0; i < 15; ++i) well(c, R{60 + 44 * (i / 5), 446 + 44 * (i % 5), 101 + 44 * (i / 5), 487 + 44 * (i % 5)}, rgb(70, 56, 42));
  for (int i = 0; i < 35; ++i) well(c, R{255 + 44 * (i / 5), 446 + 44 * (i % 5), 296 + 44 * (i / 5), 487 + 44 * (i % 5)}, rgb(70, 56, 42));
  const R quick{471, 40, 524, 406};
  fill(c, quick, rgb(120, 96, 66));
  trim(c, quick, 4);
  for (int k = 0; k < 8; ++k) well(c, R{477, 47 + 44 * k, 518, 88 + 44 * k}, rgb(70, 56, 42));
  bevel(c, R{194, 484, 216, 617}, rgb(110, 80, 50));
  save_picture(c, dir, 141, true);
}

// The ground of the training screen's tabs.
constexpr Rgba kTabInlay = rgb(58, 44, 34);

// The training screen's overlay (697 x 608).
void picture_142(const std::string& dir) {
  Canvas c(697, 608, kClear);
  auto box = [&](R r) {
    c.frame_rect(r.left, r.top, r.right, r.bottom, kBronze, 2);
    c.frame_rect(r.left + 3, r.top + 3, r.right - 3, r.bottom - 3, rgb(190, 160, 110), 1);
  };
  well(c, R{38, 34, 123, 119}, rgb(40, 32, 26), 3);
  box(R{36, 120, 114, 306});
  box(R{122, 30, 152, 290});
  box(R{153, 28, 266, 310});
  box(R{288, 28, 466, 330});
  box(R{482, 28, 522, 322});
  // The tab area is a dark inlay: the traits list (which has no page of its own) is written on
  // it in light rose, and the skill pages lie over it.
  wood(c, R{90, 329, 570, 670}, kTabInlay, 142);
  c.frame_rect(326, 86, 674, 574, kBronze, 3);
  c.frame_rect(330, 90, 670, 570, kGold, 1);
  save_picture(c, dir, 142, true);
}

// Skill tab pages (341 x 480), drawn at (90, 329) of the training window: a pedestal under
// every skill cell of the tab and a heading for each group.
void tab_page(const std::string& dir, int n, const std::vector<std::pair<int, int>>& cells) {
  Canvas c(341, 480, kClear);
  // Dark like the inlay under it: "Points to spend" is written on it in light rose.
  wood(c, R{0, 0, 480, 341}, kTabInlay, n);
  c.frame_rect(0, 0, 341, 480, kBronze, 2);
  for (auto [top, left] : cells) {
    const R cell{top - 90, left - 329, top - 90 + 46, left - 329 + 46};
    well(c, cell.grow(4), rgb(150, 124, 86), 2);
    c.fill_ellipse(cell.cx(), cell.bottom + 7, 26, 4, rgb(120, 96, 66));
  }
  save_picture(c, dir, n, true);
}

void training_pictures(const std::string& dir) {
  add_job([dir] { picture_141(dir); });
  add_job([dir] { picture_142(dir); });
  add_job([dir] {
    tab_page(dir, 143,
             {{477, 358}, {477, 437}, {477, 516}, {477, 595}, {357, 358}, {357, 437}, {231, 358},
              {231, 437}, {294, 516}, {294, 595}, {110, 358}, {110, 437}, {110, 516}, {110, 595}});
  });
  add_job([dir] {
    tab_page(dir, 144,
             {{477, 358}, {477, 437}, {477, 516}, {294, 358}, {294, 437}, {294, 516}, {357, 595},
              {110, 358}, {110, 437}, {214, 595}});
  });
  add_job([dir] {
    Canvas c(697, 608, kClear);  // control-panel background: a brass machine face
    panel(c, R{40, 30, 560, 667}, rgb(120, 106, 80), 134);
    trim(c, R{40, 30, 560, 667}, 8);
    for (int i = 0; i < 6; ++i) c.fill_circle(60 + 115 * i, 60, 6, rgb(180, 160, 110));
    save_picture(c, dir, 134, true);
  });
}

}  // namespace

void make_screen_pictures(const std::string& dir) {
  title_pictures(dir);
  panel_pictures(dir);
  training_pictures(dir);
}

}  // namespace art
