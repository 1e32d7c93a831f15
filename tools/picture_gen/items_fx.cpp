// Item icons, effect bursts and missiles.
#include <cmath>

#include "generators.h"
#include "sheet.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kInk = rgb(24, 18, 14);

void item_icon(Canvas& c, double x, double y, int kind) {
  const double cx = x + 18, cy = y + 18;
  switch (kind) {
    case kItemSword:
      c.line(x + 8, y + 28, x + 28, y + 8, kInk, 5);
      c.line(x + 8, y + 28, x + 28, y + 8, rgb(200, 204, 220), 3);
      c.line(x + 6, y + 22, x + 14, y + 30, rgb(160, 120, 40), 3);
      c.fill_circle(x + 6, y + 30, 2.5, rgb(200, 160, 50));
      break;
    case kItemArmour:
      c.fill_polygon({{x + 8, y + 6}, {x + 28, y + 6}, {x + 32, y + 14}, {x + 27, y + 16},
                      {x + 26, y + 32}, {x + 10, y + 32}, {x + 9, y + 16}, {x + 4, y + 14}},
                     rgb(140, 96, 50));
      c.line(cx, y + 8, cx, y + 31, rgb(90, 60, 30), 1.5);
      c.fill_rect(int(x + 10), int(y + 22), int(x + 26), int(y + 24), rgb(70, 50, 26));
      break;
    case kItemBread:
      c.fill_ellipse(cx, cy + 3, 14, 9, kInk);
      c.fill_ellipse(cx, cy + 3, 13, 8, rgb(200, 140, 60));
      for (int i = -1; i <= 1; ++i) c.line(cx + i * 6 - 2, cy - 1, cx + i * 6 + 2, cy + 6, rgb(150, 90, 40), 1.5);
      break;
    case kItemPotion:
      c.fill_rect(int(cx - 3), int(y + 5), int(cx + 3), int(y + 13), rgb(160, 170, 190));
      c.fill_circle(cx, cy + 5, 10, kInk);
      c.fill_circle(cx, cy + 5, 9, rgb(200, 40, 60));
      c.fill_circle(cx - 3, cy + 2, 2.5, rgb(250, 180, 190));
      break;
    case kItemCoins:
      for (int i = 0; i < 4; ++i) {
        c.fill_ellipse(cx - 4 + (i % 2) * 6, y + 28 - i * 5, 8, 3.5, kInk);
        c.fill_ellipse(cx - 4 + (i % 2) * 6, y + 28 - i * 5, 7, 3, rgb(230, 190, 50));
      }
      break;
    case kItemKey:
      c.ring(x + 11, y + 12, 5, 2.5, rgb(210, 170, 60));
      c.line(x + 15, y + 16, x + 30, y + 30, rgb(210, 170, 60), 2.5);
      c.line(x + 25, y + 25, x + 21, y + 29, rgb(210, 170, 60), 2.5);
      break;
    case kItemScroll:
      c.fill_rect(int(x + 8), int(y + 8), int(x + 28), int(y + 28), rgb(230, 214, 170));
      c.fill_ellipse(x + 18, y + 8, 11, 3, rgb(200, 180, 130));
      c.fill_ellipse(x + 18, y + 28, 11, 3, rgb(200, 180, 130));
      for (int i = 0; i < 3; ++i) c.line(x + 11, y + 14 + i * 5, x + 25, y + 14 + i * 5, rgb(90, 70, 50), 1);
      break;
    case kItemShield:
      c.fill_polygon({{x + 7, y + 6}, {x + 29, y + 6}, {x + 29, y + 18}, {cx, y + 32}, {x + 7, y + 18}}, rgb(60, 70, 160));
      c.line(cx, y + 7, cx, y + 30, rgb(220, 190, 60), 2);
      c.line(x + 8, y + 15, x + 28, y + 15, rgb(220, 190, 60), 2);
      break;
    case kItemBow:
      c.ring(x + 6, cy, 16, 2.5, rgb(140, 90, 40));
      c.fill_rect(int(x), int(y), int(x + 8), int(y + 36), kWhite);  // keep only the right arc
      c.line(x + 8, y + 4, x + 8, y + 32, rgb(200, 200, 190), 1);
      break;
    case kItemRing:
      c.ring(cx, cy + 3, 8, 3, rgb(220, 180, 50));
      c.fill_circle(cx, cy - 6, 3.5, rgb(60, 180, 220));
      break;
  }
}

void item_sheet(const std::string& dir) {
  Sheet s(kItemCell, kItemCellCount, 1);
  for (int k = 0; k < kItemCellCount; ++k) {
    s.focus(0, k);
    item_icon(s.canvas(), s.x0(k), s.y0(0), k);
    s.unfocus();
  }
  save_picture(s.canvas(), dir, sheet_picture(kItemTemplate, 0));
}

// A burst in six frames: it grows, then thins out.
void sfx_sheets(const std::string& dir) {
  const Rgba colours[kSfxSheets] = {rgb(250, 230, 200), rgb(250, 130, 30), rgb(200, 120, 250),
                                    rgb(150, 220, 250), rgb(120, 220, 60), rgb(120, 40, 140)};
  for (int sheet = 0; sheet < kSfxSheets; ++sheet) {
    Sheet s(kSfxCell, kSfxFrames, 1);
    for (int f = 0; f < kSfxFrames; ++f) {
      s.focus(0, f);
      const double cx = s.x0(f) + 24, cy = s.y0(0) + 24;
      const double r = 4 + f * 3.5, fade = 1.0 - f / double(kSfxFrames + 1);
      const Rgba col = colours[sheet];
      for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * kPi / 4 + sheet * 0.3;
        s.canvas().line(cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, cx + std::cos(a) * r,
                        cy + std::sin(a) * r, Rgba{col.r, col.g, col.b, uint8_t(255 * fade)}, 2.5);
      }
      if (f < 4) s.canvas().fill_circle(cx, cy, r * 0.45, shade(col, 0.9));
      s.unfocus();
    }
    save_picture(s.canvas(), dir, sheet_picture(kSfxTemplate, sheet));
  }
}

void missile_sheet(const std::string& dir) {
  Sheet s(kMissileCell, 12, 1);
  Canvas& c = s.canvas();
  for (int k = 0; k < 12; ++k) {
    s.focus(0, k);
    const double cx = s.x0(k) + 12, cy = s.y0(0) + 12;
    switch (k) {
      case 0: c.fill_ellipse(cx, cy, 5, 3, rgb(200, 120, 30)); c.line(cx - 5, cy, cx + 5, cy, rgb(120, 70, 20), 1); break;
      case 1: c.fill_ellipse(cx, cy, 1.5, 4, rgb(120, 160, 230)); break;
      case 2: for (int i = 0; i < 3; ++i) c.line(cx - 4 * std::cos(i * kPi / 3), cy - 4 * std::sin(i * kPi / 3), cx + 4 * std::cos(i * kPi / 3), cy + 4 * std::sin(i * kPi / 3), rgb(230, 236, 250), 1.2); break;
      case 3: c.fill_circle(cx, cy, 4, rgb(200, 250, 120, 150)); c.fill_circle(cx, cy, 2, rgb(250, 254, 180)); break;
      default: {  // arrows in the 8 facings (0 up the screen, counter-clockwise)
        const double a = (90 + 45 * (k - 4)) * kPi / 180;
        const double dx = std::cos(a), dy = -std::sin(a);
        c.line(cx - dx * 9, cy - dy * 9, cx + dx * 9, cy + dy * 9, rgb(120, 80, 40), 1.6);
        c.fill_polygon({{cx + dx * 10, cy + dy * 10}, {cx + dx * 5 - dy * 3, cy + dy * 5 + dx * 3}, {cx + dx * 5 + dy * 3, cy + dy * 5 - dx * 3}}, rgb(170, 170, 180));
      }
    }
    s.unfocus();
  }
  save_picture(c, dir, sheet_picture(kMissileTemplate, 0));
}

}  // namespace

void make_item_and_effect_sheets(const std::string& dir) {
  item_sheet(dir);
  sfx_sheets(dir);
  missile_sheet(dir);
}

}  // namespace art
