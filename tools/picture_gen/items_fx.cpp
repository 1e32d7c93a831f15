// Item icons, effect bursts and missiles.
#include <cmath>

#include "generators.h"
#include "sheet.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kInk = rgb(24, 18, 14);
const Rgba kGoldItem = rgb(214, 176, 80);

// Draws one icon around the centre (x + 18, y + 18) in layers: later shapes cover earlier ones, so
// the order of calls within a case matters. Many icons start with a kInk shape and repeat it
// slightly smaller in colour, which leaves a dark rim; the sword's 3-wide line over a 5-wide one
// shows one pixel on each side. A kind with no case draws nothing.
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
      // Stacks upward from y + 28 to y + 13 in steps of 5, shifting between cx - 4 and cx + 2, so
      // each coin partly covers the one below it.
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
      // The string goes on after the wipe because it lies along the wiped area's right edge; drawn
      // earlier, part of it could be painted over.
      c.line(x + 8, y + 4, x + 8, y + 32, rgb(200, 200, 190), 1);
      break;
    case kItemRing:
      c.ring(cx, cy + 3, 8, 3, rgb(220, 180, 50));
      c.fill_circle(cx, cy - 6, 3.5, rgb(60, 180, 220));
      break;
    case kItemAxe:
      c.line(x + 8, y + 30, x + 24, y + 8, kInk, 4);
      c.line(x + 8, y + 30, x + 24, y + 8, rgb(140, 96, 50), 2.5);
      c.fill_polygon({{x + 18, y + 4}, {x + 32, y + 10}, {x + 28, y + 22}, {x + 20, y + 14}}, rgb(190, 194, 206));
      break;
    case kItemHerbs:
      for (int i = -1; i <= 1; ++i) {
        c.line(cx + i * 3, y + 30, cx + i * 8, y + 8, rgb(60, 120, 40), 2);
        c.fill_ellipse(cx + i * 8, y + 9, 4, 6, rgb(90, 170, 60));
      }
      // Drawn last so the band crosses the stems, which fan out from 3 pixels apart at the foot to
      // 8 at the top.
      c.fill_rect(int(cx - 5), int(y + 22), int(cx + 5), int(y + 26), rgb(180, 150, 90));
      break;
    case kItemMushroom:
      c.fill_rect(int(cx - 3), int(cy), int(cx + 3), int(y + 30), rgb(230, 220, 190));
      c.fill_ellipse(cx, cy, 12, 8, kInk);
      c.fill_ellipse(cx, cy, 11, 7, rgb(120, 220, 200));
      c.fill_circle(cx - 4, cy - 2, 1.8, rgb(240, 254, 250));
      c.fill_circle(cx + 4, cy - 3, 1.5, rgb(240, 254, 250));
      break;
    case kItemBook:
      c.fill_rect(int(x + 8), int(y + 6), int(x + 28), int(y + 30), kInk);
      c.fill_rect(int(x + 9), int(y + 7), int(x + 27), int(y + 29), rgb(120, 70, 40));
      c.fill_rect(int(x + 25), int(y + 8), int(x + 27), int(y + 28), rgb(230, 220, 190));
      c.fill_rect(int(x + 12), int(y + 12), int(x + 22), int(y + 14), kGoldItem);
      break;
    case kItemShell:
      c.fill_ellipse(cx, cy + 2, 13, 9, kInk);
      c.fill_ellipse(cx, cy + 2, 12, 8, rgb(70, 50, 130));
      c.line(cx, cy - 6, cx, cy + 10, rgb(40, 30, 80), 1.5);
      c.fill_ellipse(cx - 4, cy - 1, 3, 2, rgb(140, 120, 220));
      break;
    case kItemBoots:
      c.fill_polygon({{x + 10, y + 6}, {x + 20, y + 6}, {x + 20, y + 22}, {x + 30, y + 26}, {x + 30, y + 31}, {x + 10, y + 31}}, rgb(110, 76, 44));
      c.fill_rect(int(x + 10), int(y + 6), int(x + 20), int(y + 9), rgb(70, 50, 30));
      break;
    case kItemAmulet:
      c.ring(cx, y + 12, 9, 1.5, rgb(200, 170, 60));
      c.fill_circle(cx, y + 24, 6, kInk);
      c.fill_circle(cx, y + 24, 5, rgb(200, 60, 90));
      break;
    case kItemStaff:
      c.line(x + 8, y + 32, x + 26, y + 6, kInk, 4);
      c.line(x + 8, y + 32, x + 26, y + 6, rgb(150, 110, 60), 2.5);
      c.fill_circle(x + 27, y + 5, 3.5, rgb(120, 220, 240));
      break;
    case kItemHelm:
      c.fill_ellipse(cx, cy + 2, 12, 11, kInk);
      c.fill_ellipse(cx, cy + 2, 11, 10, rgb(170, 170, 180));
      // Wipes the lower part of the ellipse, which reaches down to cy + 13, to leave a dome. The
      // brim has to follow, because its rows from cy + 4 to cy + 7 cover the cut edge.
      c.fill_rect(int(cx - 12), int(cy + 6), int(cx + 12), int(cy + 13), kWhite);
      c.fill_rect(int(cx - 12), int(cy + 4), int(cx + 12), int(cy + 7), rgb(120, 120, 130));
      break;
    case kItemArrows:
      for (int i = -1; i <= 1; ++i) {
        c.line(cx + i * 4 - 6, y + 30, cx + i * 4 + 6, y + 6, rgb(140, 100, 50), 1.5);
        c.fill_polygon({{cx + i * 4 + 7, y + 4}, {cx + i * 4 + 3, y + 8}, {cx + i * 4 + 8, y + 9}}, rgb(180, 180, 190));
      }
      break;
  }
}

// The cell index doubles as the item kind, so the kItem values fix the column each icon lands in.
// Reordering those constants moves the icons on the sheet.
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
      // The radius grows by 3.5 a frame while the opacity falls. With six frames, frame 0 has r =
      // 4 and alpha 255, and frame 5 has r = 21.5 and fade 2/7, so alpha 72. Even then the rays,
      // with half their width, end within 24 pixels of the centre.
      const double r = 4 + f * 3.5, fade = 1.0 - f / double(kSfxFrames + 1);
      const Rgba col = colours[sheet];
      for (int ray = 0; ray < 8; ++ray) {
        // Eight rays 45 degrees apart; the 0.3 radians per sheet turn each burst a little, so the
        // sheets differ in more than colour.
        const double a = ray * kPi / 4 + sheet * 0.3;
        s.canvas().line(cx + std::cos(a) * r * 0.4, cy + std::sin(a) * r * 0.4, cx + std::cos(a) * r,
                        cy + std::sin(a) * r, Rgba{col.r, col.g, col.b, uint8_t(255 * fade)}, 2.5);
      }
      // The solid core is drawn in frames 0 to 3; from frame 4 on just the fading rays remain.
      if (f < 4) s.canvas().fill_circle(cx, cy, r * 0.45, shade(col, 0.9));
      s.unfocus();
    }
    save_picture(s.canvas(), dir, sheet_picture(kSfxTemplate, sheet));
  }
}

// Cells 0 to 3 hold single motifs and cells 4 to 11 one arrow for each of the eight facings. The
// result is sheet 0 of the missile template.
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
        // Facing k - 4 becomes an angle: k = 4 gives 90 degrees and (dx, dy) = (0, -1), up; k = 6
        // gives 180 degrees and (-1, 0), left. The sine is negated because screen y grows
        // downward.
        const double a = (90 + 45 * (k - 4)) * kPi / 180;
        const double dx = std::cos(a), dy = -std::sin(a);
        c.line(cx - dx * 9, cy - dy * 9, cx + dx * 9, cy + dy * 9, rgb(120, 80, 40), 1.6);
        // The tip lies 10 pixels out, just past the shaft's end at 9; the two base corners sit 5
        // out and 3 to either side, along the perpendicular (-dy, dx).
        c.fill_polygon({{cx + dx * 10, cy + dy * 10}, {cx + dx * 5 - dy * 3, cy + dy * 5 + dx * 3}, {cx + dx * 5 + dy * 3, cy + dy * 5 - dx * 3}}, rgb(170, 170, 180));
      }
    }
    s.unfocus();
  }
  save_picture(c, dir, sheet_picture(kMissileTemplate, 0));
}

// Spell and weapon missiles, one sheet each (template 96, sheets 1..7, four 24 x 24 cells):
// 1 fire bolt, 2 frost shard, 3 acid glob, 4 spark, 5 arrow (one cell, pointing up-left, the
// engine turns it by the missile's facing), 6 falling leaf, 7 firefly.
void missile_anim_sheets(const std::string& dir) {
  // Starts at 1 because missile_sheet writes sheet 0 of the same template.
  for (int sheet = 1; sheet <= 7; ++sheet) {
    const int frames = sheet == 5 ? 1 : 4;
    Sheet s(kMissileCell, frames, 1);
    Canvas& c = s.canvas();
    for (int f = 0; f < frames; ++f) {
      s.focus(0, f);
      // Over frames 0 to 3 the sine gives 0, 1, 0, -1, so pulse runs 1, 1.15, 1, 0.85, and the
      // step from the last frame back to the first is no bigger than the others.
      const double cx = s.x0(f) + 12, cy = s.y0(0) + 12, pulse = 1 + 0.15 * std::sin(f * kPi / 2);
      switch (sheet) {
        case 1:
          c.fill_circle(cx, cy, 7 * pulse, rgb(250, 120, 30, 160));
          c.fill_circle(cx, cy, 4.5 * pulse, rgb(254, 200, 80));
          c.fill_circle(cx, cy, 2, rgb(254, 250, 220));
          break;
        case 2:
          c.fill_polygon({{cx - 8, cy + 3}, {cx, cy - 9 * pulse}, {cx + 8, cy + 3}, {cx, cy + 6}}, rgb(170, 220, 250));
          c.line(cx, cy - 7, cx, cy + 5, rgb(240, 250, 254), 1.2);
          break;
        case 3:
          c.fill_circle(cx, cy, 6 * pulse, rgb(110, 200, 50));
          c.fill_circle(cx - 2, cy - 2, 2, rgb(200, 250, 150));
          break;
        case 4:
          for (int i = 0; i < 3; ++i) {
            // The spokes stand about 120 degrees apart (2.1 radians), and each frame turns them by
            // 0.8 radians, about 46 degrees.
            const double a = f * 0.8 + i * 2.1;
            c.line(cx, cy, cx + std::cos(a) * 9, cy + std::sin(a) * 9, rgb(200, 180, 254), 1.5);
          }
          c.fill_circle(cx, cy, 3, rgb(240, 240, 254));
          break;
        case 5:
          c.line(cx + 8, cy + 8, cx - 7, cy - 7, rgb(120, 80, 40), 1.6);
          c.fill_polygon({{cx - 9, cy - 9}, {cx - 8, cy - 3}, {cx - 3, cy - 8}}, rgb(170, 170, 180));
          c.line(cx + 8, cy + 8, cx + 10, cy + 4, rgb(230, 230, 230), 1.2);
          c.line(cx + 8, cy + 8, cx + 4, cy + 10, rgb(230, 230, 230), 1.2);
          break;
        case 6: {
          const double a = f * kPi / 4;
          // The width alone suggests the turning: the horizontal radius is 6.5, 5.0, 1.5 and 5.0
          // over the four frames. The cosine is negative in frame 3, hence fabs, and the added 1.5
          // keeps the leaf visible edge-on in frame 2.
          c.fill_ellipse(cx, cy, 5 * std::fabs(std::cos(a)) + 1.5, 3, rgb(200, 120, 30));
          break;
        }
        default:
          c.fill_circle(cx, cy, 4 * pulse, rgb(200, 250, 120, 120));
          c.fill_circle(cx, cy, 1.8 * pulse, rgb(250, 254, 180));
          break;
      }
      s.unfocus();
    }
    save_picture(c, dir, sheet_picture(kMissileTemplate, sheet));
  }
}

}  // namespace

// The lambdas copy dir, so a job does not depend on the caller's string staying alive. Each job
// builds its own Sheet and saves a different template or sheet number, so the four need no order
// among themselves.
void make_item_and_effect_sheets(const std::string& dir) {
  add_job([dir] { item_sheet(dir); });
  add_job([dir] { sfx_sheets(dir); });
  add_job([dir] { missile_sheet(dir); });
  add_job([dir] { missile_anim_sheets(dir); });
}

}  // namespace art
