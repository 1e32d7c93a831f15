// The interface sheets loaded at start-up: 128 (backgrounds, roster, map window, action bar,
// tabs, cliff shadows), 132 (buttons and icons), 133 (frames, bars, markers and small
// pieces), 136 (the cursor) and the particle and glow sheets. Every piece is drawn at the
// source rectangle the screens cut it from; the rest of each sheet is transparent.
#include <cmath>
#include <string>

#include "generators.h"
#include "paint.h"
#include "sheet.h"
#include "text.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;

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

void diamond_outline(Canvas& c, int ox, int oy, Rgba col) {
  c.line(ox + 32, oy + 1, ox + 63, oy + 22, col, 1.2);
  c.line(ox + 63, oy + 22, ox + 32, oy + 43, col, 1.2);
  c.line(ox + 32, oy + 43, ox + 1, oy + 22, col, 1.2);
  c.line(ox + 1, oy + 22, ox + 32, oy + 1, col, 1.2);
}

// A round medallion on transparent ground (the action bar's corner decorations sit in it).
void medallion_ring(Canvas& c, double cx, double cy, double r) {
  c.fill_circle(cx, cy, r + 4, kWoodDark);
  c.fill_circle(cx, cy, r + 2, kBronze);
  c.ring(cx, cy, r + 1, 1.2, kGold);
}

// ---------------------------------------------------------------- picture 128

// The day and night decorations of the action bar (68 x 75): the sun and the moon over the
// vale where daylight follows the clock, two lanterns where it does not (underground).
void decoration(Canvas& c, int top, int left, int kind) {
  const R r{top, left, top + 75, left + 68};
  clear(c, r);
  const double cx = r.cx(), cy = r.cy();
  const Rgba sky[4] = {rgb(110, 160, 220), rgb(26, 30, 70), rgb(40, 32, 26), rgb(40, 32, 26)};
  c.fill_circle(cx, cy, 33, kWoodDark);
  c.fill_circle(cx, cy, 31, kBronze);
  for (int y = top; y < top + 75; ++y)
    for (int x = left; x < left + 68; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d < 28) c.put(x, y, shade(sky[kind], 1.15 - 0.35 * (y - top) / 75.0));
    }
  c.ring(cx, cy, 29, 1.5, kGold);
  c.set_clip(Clip{left, top, left + 68, top + 75});
  switch (kind) {
    case 0:
      c.fill_circle(cx, cy - 4, 11, rgb(252, 214, 80));
      for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.line(cx + std::cos(a) * 14, cy - 4 + std::sin(a) * 14, cx + std::cos(a) * 19, cy - 4 + std::sin(a) * 19, rgb(252, 214, 80), 2);
      }
      c.fill_polygon({{cx - 28, cy + 14}, {cx - 10, cy + 6}, {cx + 6, cy + 12}, {cx + 28, cy + 4}, {cx + 28, cy + 30}, {cx - 28, cy + 30}}, rgb(60, 120, 60));
      break;
    case 1:
      symbol(c, Sym::Moon, cx + 2, cy - 6, 13, rgb(226, 228, 240));
      for (int i = 0; i < 9; ++i) c.fill_circle(cx - 20 + (i * 37) % 40, cy - 18 + (i * 23) % 26, 1.1, rgb(240, 240, 220));
      c.fill_polygon({{cx - 28, cy + 16}, {cx - 6, cy + 8}, {cx + 10, cy + 14}, {cx + 28, cy + 8}, {cx + 28, cy + 30}, {cx - 28, cy + 30}}, rgb(20, 40, 40));
      break;
    default:  // a lantern
      c.line(cx, cy - 26, cx, cy - 16, rgb(60, 50, 40), 2);
      c.fill_rect(int(cx - 9), int(cy - 16), int(cx + 9), int(cy + 12), rgb(60, 44, 30));
      c.fill_rect(int(cx - 6), int(cy - 12), int(cx + 6), int(cy + 8), rgb(250, 200, 90));
      c.fill_circle(cx, cy - 2, 3, rgb(254, 246, 200));
      c.fill_rect(int(cx - 11), int(cy + 12), int(cx + 11), int(cy + 16), rgb(60, 44, 30));
      break;
  }
  c.clear_clip();
}

// A character panel of the roster (196 x 102): portrait well, inventory and statistics
// buttons, the two bar wells.
void roster_panel(Canvas& c, int top, int left, bool active) {
  const R r{top, left, top + 102, left + 196};
  wood(c, r, active ? rgb(112, 84, 52) : kWood, 11 + top);
  trim(c, r, 4);
  well(c, R{top + 11, left + 20, top + 73, left + 108}, rgb(30, 26, 22));
  const R bag{top + 39, left + 105, top + 71, left + 137}, stats{top + 39, left + 140, top + 71, left + 172};
  bevel(c, bag, rgb(96, 70, 44));
  symbol(c, Sym::Bag, bag.cx(), bag.cy(), 11, rgb(200, 160, 100));
  bevel(c, stats, rgb(96, 70, 44));
  symbol(c, Sym::Scroll, stats.cx(), stats.cy(), 11, kParchment);
  well(c, R{top + 74, left + 16, top + 84, left + 178}, rgb(28, 22, 18), 1);
  well(c, R{top + 84, left + 16, top + 94, left + 178}, rgb(28, 22, 18), 1);
  if (active) c.frame_rect(left + 2, top + 2, left + 194, top + 100, rgb(250, 220, 120), 1);
}

// A title bar with its caption; the fold and move buttons are drawn over its ends.
void title_bar(Canvas& c, R r, const std::string& caption) {
  wood(c, r, rgb(90, 64, 40), 21 + r.top);
  trim(c, r, 3);
  draw_caption(c, caption, r.cx() + 1, r.cy() + 1, 15, kInk, Font::Serif);
  draw_caption(c, caption, r.cx(), r.cy(), 15, kGold, Font::Serif);
}

// World-map location icons (38 x 38, five to a row): village, town, tower, camp, cave, ruin,
// castle, farm, temple, mine.
void location_icon(Canvas& c, int k, R r) {
  clear(c, r);
  const double cx = r.cx(), by = r.bottom - 6;
  const Rgba wall = rgb(200, 184, 150), roof = rgb(160, 50, 40), dark = rgb(50, 40, 34);
  c.fill_ellipse(cx, by + 1, 15, 4, rgb(40, 60, 30, 140));
  switch (k % 10) {
    case 0: case 7:
      c.fill_rect(int(cx - 11), int(by - 12), int(cx + 11), int(by), wall);
      c.fill_polygon({{cx - 14, by - 12}, {cx, by - 24}, {cx + 14, by - 12}}, k == 7 ? rgb(190, 150, 60) : roof);
      c.fill_rect(int(cx - 3), int(by - 7), int(cx + 3), int(by), dark);
      break;
    case 1: case 6:
      for (int i = -1; i <= 1; ++i) c.fill_rect(int(cx + i * 10 - 5), int(by - 20 - (i == 0) * 6), int(cx + i * 10 + 5), int(by), wall);
      c.fill_rect(int(cx - 15), int(by - 10), int(cx + 15), int(by), shade(wall, 0.9));
      c.fill_rect(int(cx - 3), int(by - 7), int(cx + 3), int(by), dark);
      break;
    case 2: case 8:
      c.fill_rect(int(cx - 5), int(by - 28), int(cx + 5), int(by), wall);
      c.fill_polygon({{cx - 8, by - 28}, {cx, by - 34}, {cx + 8, by - 28}}, k == 8 ? kGold : roof);
      break;
    case 3:
      c.fill_polygon({{cx - 14, by}, {cx, by - 20}, {cx + 14, by}}, rgb(170, 130, 70));
      c.fill_polygon({{cx - 3, by}, {cx, by - 8}, {cx + 3, by}}, dark);
      break;
    case 4: case 9:
      c.fill_polygon({{cx - 16, by}, {cx - 8, by - 18}, {cx + 6, by - 22}, {cx + 16, by}}, rgb(120, 116, 110));
      c.fill_ellipse(cx, by - 5, 6, 6, dark);
      break;
    default:
      for (int i = -1; i <= 1; ++i) c.fill_rect(int(cx + i * 9 - 3), int(by - 16 + std::abs(i) * 5), int(cx + i * 9 + 3), int(by), rgb(150, 146, 140));
      break;
  }
}

void picture_128(const std::string& dir) {
  Canvas c(972, 955, kClear);
  // Large screen background (1, 1)-(609, 698); its middle is the small dialog's background.
  const R large{1, 1, 609, 698};
  wood(c, large, kWood, 128);
  parchment(c, R{9, 9, 601, 690}, 7);
  trim(c, large, 9);
  c.frame_rect(9, 9, 690, 601, rgb(150, 120, 80), 1);
  // Training tabs: selected (light) over unselected (dark); labels baked in.
  const char* tabs[3] = {"Skills", "Magic & Lore", "Traits"};
  for (int k = 0; k < 3; ++k) {
    const int l = 363 + 112 * k;
    for (int sel = 0; sel < 2; ++sel) {
      const R t{610 + 41 * sel, l, 650 + 41 * sel, l + 111};
      clear(c, t);
      const Rgba face = sel == 0 ? rgb(214, 190, 140) : rgb(110, 84, 56);
      c.fill_polygon({{double(t.left), double(t.bottom)}, {t.left + 8.0, t.top + 2.0}, {t.right - 8.0, t.top + 2.0}, {double(t.right), double(t.bottom)}}, kWoodDark);
      c.fill_polygon({{t.left + 2.0, double(t.bottom)}, {t.left + 9.0, t.top + 4.0}, {t.right - 9.0, t.top + 4.0}, {t.right - 2.0, double(t.bottom)}}, face);
      draw_caption(c, tabs[k], t.cx(), t.cy() + 2, 13, sel == 0 ? kInk : rgb(230, 210, 160), Font::Serif);
    }
  }
  // Decorations: sun and moon (daylight follows the clock), two lanterns (it does not).
  for (int k = 0; k < 4; ++k) decoration(c, 610, 1 + 69 * k, k);
  // Roster: title bar, a panel, the active character's panel.
  title_bar(c, R{298, 699, 329, 895}, "Party");
  roster_panel(c, 330, 699, false);
  roster_panel(c, 447, 699, true);
  // Map window: title bar and the contents' background (a 64 x 64 grid of 4-pixel cells from
  // (11, 1) of the contents).
  title_bar(c, R{1, 699, 31, 971}, "Map");
  const R map{32, 699, 297, 971};
  wood(c, map, kWood, 32);
  trim(c, map, 4);
  fill(c, R{33, 709, 290, 967}, rgb(176, 160, 122));
  for (int i = 0; i <= 64; i += 8) {
    c.fill_rect(709 + 4 * i, 33, 710 + 4 * i, 290, rgb(160, 144, 108));
    c.fill_rect(709, 33 + 4 * i, 967, 34 + 4 * i, rgb(160, 144, 108));
  }
  // World-map location icons.
  for (int k = 0; k < 10; ++k) location_icon(c, k, R{552 + 39 * (k / 5), 699 + 39 * (k % 5), 590 + 39 * (k / 5), 737 + 39 * (k % 5)});
  // Action bar (722, 1)-(909, 954): a raised middle holding the message log, stepped
  // shoulders, and low wings holding the two medallions; the click-through corners stay
  // transparent.
  const int bt = 722, bl = 1;
  auto bar = [&](int top, int left, int bottom, int right) { return R{bt + top, bl + left, bt + bottom, bl + right}; };
  const R body = bar(110, 0, 187, 953), middle = bar(0, 148, 110, 811), shoulder_l = bar(22, 104, 110, 148),
          shoulder_r = bar(22, 811, 110, 855);
  for (R r : {body, middle, shoulder_l, shoulder_r}) wood(c, r, kWood, 722);
  c.frame_rect(body.left, body.top, body.right, body.bottom, kWoodDark, 2);
  c.frame_rect(middle.left, middle.top, middle.right, middle.top + 2, kWoodDark, 2);
  c.fill_rect(middle.left, middle.top + 2, middle.right, middle.top + 3, kGold);
  for (R r : {shoulder_l, shoulder_r}) c.fill_rect(r.left, r.top, r.right, r.top + 2, kWoodDark);
  c.fill_rect(body.left, body.top + 2, body.right, body.top + 3, kGold);
  medallion_ring(c, bl + 25 + 34, bt + 34 + 37.5, 34);
  medallion_ring(c, bl + 856 + 34, bt + 34 + 37.5, 34);
  // The message log's text area and its scroll bar's channel.
  well(c, bar(10, 156, 101, 803), rgb(222, 204, 160));
  parchment(c, bar(12, 158, 99, 801), 722);
  // Wells of the menu buttons, the command buttons and the combat button.
  for (R r : {bar(23, 105, 63, 147), bar(67, 105, 107, 147), bar(23, 803, 63, 845), bar(67, 803, 107, 845)})
    well(c, r.grow(2), kWoodDark);
  const int lefts[15] = {37, 85, 156, 206, 256, 331, 381, 526, 574, 622, 670, 718, 766, 814, 862};
  for (int left : lefts) well(c, bar(114, left - 2, 164, left + 48), kWoodDark);
  well(c, bar(100, 441, 168, 509), kWoodDark);
  // Cliff shadows: eight darkening pieces, translucent (edge order per cell: v, u, 1 - v,
  // 1 - u, twice; the engine picks them by neighbour).
  const int shadow_side[4] = {0, 1, 3, 2};
  for (int k = 0; k < 8; ++k) shadow_diamond(c, 1 + 65 * k, 910, shadow_side[k % 4], 2.5, 150);
  save_picture(c, dir, 128, true);
}

// ---------------------------------------------------------------- picture 132

// The spells (mage 0..24, priest 25..49), the skills (0..27) and the battle disciplines
// (0..11): one symbol each.
constexpr Sym kSpellSyms[50] = {
    Sym::Flame, Sym::Snow, Sym::Moon, Sym::Star, Sym::Boot, Sym::Shield, Sym::Bolt, Sym::Spiral,
    Sym::Flame, Sym::Mountain, Sym::Chain, Sym::Eye, Sym::Drop, Sym::Skull, Sym::Wing, Sym::Snow,
    Sym::Flame, Sym::Heart, Sym::Bolt, Sym::Web, Sym::Feather, Sym::Paw, Sym::Star, Sym::Ring,
    Sym::Sun,
    Sym::Heart, Sym::Sun, Sym::Drop, Sym::Hammer, Sym::Brain, Sym::Shield, Sym::Up, Sym::Leaf,
    Sym::Potion, Sym::Cross, Sym::Flame, Sym::Shield, Sym::Heart, Sym::Skull, Sym::Bolt,
    Sym::Ring, Sym::Plus, Sym::Sword, Sym::Sun, Sym::Cross, Sym::Feather, Sym::Star, Sym::Cloak,
    Sym::Hammer, Sym::Wing};
constexpr Sym kSkillSyms[28] = {
    Sym::Hammer, Sym::Feather, Sym::Brain, Sym::Heart, Sym::Sword, Sym::Spear, Sym::Bow, Sym::Axe,
    Sym::Mountain, Sym::Fists, Sym::Shield, Sym::Boot, Sym::Target, Sym::Cloak, Sym::Sword,
    Sym::Chain, Sym::Star, Sym::Eye, Sym::Flame, Sym::Sun, Sym::Spiral, Sym::Book, Sym::Ring,
    Sym::Gem, Sym::Key, Sym::Plus, Sym::Leaf, Sym::Coin};
constexpr Sym kDisciplineSyms[12] = {
    Sym::Fists, Sym::Target, Sym::Sword, Sym::Axe, Sym::Shield, Sym::Boot, Sym::Hammer,
    Sym::Wing, Sym::Spikes, Sym::Bow, Sym::Chain, Sym::Heart};

R cell132(int row, int col) { return R{1 + 47 * row, 1 + 47 * col, 47 + 47 * row, 47 + 47 * col}; }

void picture_132(const std::string& dir) {
  Canvas c(1000, 706, kClear);
  const Rgba plain = rgb(80, 64, 48), paper = rgb(236, 220, 180);
  // Action bar icons: 0 melee, 1 missile, 2 mage spell, 3 priest spell, 4 discipline, 5 get
  // items, 10 empty quick-use slot, 12 journal, 25 the default attack's frame (its weapon is
  // drawn over it), 34 a slot holding an item.
  icon_tile(c, cell132(0, 0), Sym::Sword, plain, rgb(210, 214, 226));
  icon_tile(c, cell132(0, 1), Sym::Bow, plain, rgb(200, 160, 100));
  icon_tile(c, cell132(0, 2), Sym::Star, rgb(60, 70, 140), rgb(170, 190, 250));
  icon_tile(c, cell132(0, 3), Sym::Sun, rgb(130, 100, 40), rgb(250, 220, 110));
  icon_tile(c, cell132(0, 4), Sym::Fists, rgb(120, 50, 40), rgb(230, 200, 180));
  icon_tile(c, cell132(0, 5), Sym::Bag, plain, rgb(210, 170, 110));
  well(c, cell132(1, 0), rgb(56, 46, 38));
  c.ring(cell132(1, 0).cx(), cell132(1, 0).cy(), 12, 1.5, rgb(110, 96, 80));
  icon_tile(c, cell132(1, 2), Sym::Book, plain, rgb(180, 60, 50));
  well(c, cell132(2, 5), rgb(70, 56, 36));
  c.frame_rect(cell132(2, 5).left + 2, cell132(2, 5).top + 2, cell132(2, 5).right - 2, cell132(2, 5).bottom - 2, kGold, 2);
  well(c, cell132(3, 4), rgb(70, 56, 44));
  // Cancel (142, 1) and OK (142, 48) faces.
  bevel(c, R{142, 1, 188, 47}, rgb(140, 52, 40));
  c.line(13, 154, 35, 176, rgb(250, 232, 224), 5);
  c.line(35, 154, 13, 176, rgb(250, 232, 224), 5);
  bevel(c, R{142, 48, 188, 94}, rgb(56, 112, 60));
  c.line(58, 166, 67, 176, rgb(232, 250, 232), 5);
  c.line(67, 176, 84, 153, rgb(232, 250, 232), 5);
  // The ring overlay of spell and discipline buttons (142, 236): gold ring on clear ground.
  clear(c, R{142, 236, 188, 282});
  c.ring(259, 165, 20, 3, kGold);
  // Menu buttons (142, 283 + 47k)-(184, 323 + 47k): game menu, instructions, world map, party.
  const Sym menu[4] = {Sym::Scroll, Sym::Book, Sym::Mountain, Sym::Heart};
  for (int k = 0; k < 4; ++k) {
    const R r{142, 283 + 47 * k, 184, 323 + 47 * k};
    bevel(c, r, rgb(92, 66, 40));
    c.frame_rect(r.left, r.top, r.right, r.bottom, kInk);
    symbol(c, menu[k], r.cx(), r.cy(), 12, k == 3 ? rgb(230, 120, 110) : rgb(236, 214, 160));
  }
  // Combat button faces: in combat (top) and outside.
  for (int k = 0; k < 2; ++k) {
    const R r = k == 0 ? R{1, 283, 65, 347} : R{66, 283, 130, 347};
    c.fill_circle(r.cx(), r.cy(), 31, kWoodDark);
    c.fill_circle(r.cx(), r.cy(), 29, k == 0 ? rgb(170, 40, 30) : rgb(96, 74, 52));
    c.ring(r.cx(), r.cy(), 29, 2, kGold);
    symbol(c, Sym::Fists, r.cx(), r.cy(), 20, rgb(226, 228, 236));
  }
  // Spells: row 4 + s / 6, column s mod 6; mage spells on blue, priest spells on gold.
  for (int s = 0; s < 50; ++s)
    icon_tile(c, cell132(4 + s / 6, s % 6), kSpellSyms[s], s < 25 ? rgb(50, 66, 140) : rgb(150, 116, 40),
              s < 25 ? rgb(200, 220, 254) : rgb(254, 244, 200));
  // Skills: row 4 + k / 4, column 6 + k mod 4.
  for (int k = 0; k < 28; ++k) {
    const Rgba back = k < 4 ? rgb(110, 60, 50) : (k < 18 ? rgb(70, 90, 70) : rgb(70, 70, 110));
    icon_tile(c, cell132(4 + k / 4, 6 + k % 4), kSkillSyms[k], back, paper);
  }
  // Battle disciplines: row 13 + d / 6, column d mod 6.
  for (int d = 0; d < 12; ++d) icon_tile(c, cell132(13 + d / 6, d % 6), kDisciplineSyms[d], rgb(130, 46, 36), rgb(250, 214, 170));
  save_picture(c, dir, 132, true);
}

// ---------------------------------------------------------------- picture 133

// Status icons 0..47: what each icon shows (the roster maps statuses to these icons).
struct StatusLook {
  Sym sym;
  Rgba back, ink;
};
StatusLook status_look(int n) {
  const Rgba good = rgb(40, 90, 60), bad = rgb(110, 36, 30), mind = rgb(80, 40, 110), ward = rgb(40, 70, 130);
  const Rgba light = rgb(240, 240, 220);
  switch (n) {
    case 0: return {Sym::Up, good, rgb(250, 230, 120)};          // blessed
    case 1: return {Sym::Wing, good, light};                      // hasted
    case 2: return {Sym::Drop, bad, rgb(150, 240, 90)};           // acid
    case 3: return {Sym::Star, mind, rgb(250, 230, 120)};         // stunned
    case 4: return {Sym::Bolt, good, rgb(250, 220, 90)};          // mirthwort rush
    case 5: return {Sym::Heart, mind, rgb(250, 140, 180)};        // charmed
    case 6: return {Sym::Skull, bad, rgb(140, 230, 90)};          // poisoned
    case 7: return {Sym::Eye, mind, rgb(250, 250, 250)};          // terrified
    case 8: return {Sym::Shield, good, light};                    // protected
    case 9: return {Sym::Ring, ward, rgb(170, 210, 250)};         // ward
    case 10: return {Sym::Shield, bad, rgb(200, 170, 160)};       // vulnerable
    case 11: return {Sym::Down, bad, rgb(230, 200, 190)};         // cursed
    case 12: return {Sym::Sword, ward, light};                    // cloak of blades
    case 13: return {Sym::Gem, ward, rgb(200, 250, 240)};         // resist elements
    case 14: return {Sym::Mountain, ward, light};                 // stone skin
    case 15: return {Sym::Flame, ward, rgb(250, 200, 120)};       // ward of elements
    case 16: return {Sym::Shield, ward, rgb(250, 220, 160)};      // ward of iron
    case 17: return {Sym::Bow, ward, light};                      // cloak of arrows
    case 18: return {Sym::Skull, ward, rgb(210, 160, 250)};       // cloak of curses
    case 19: return {Sym::Spiral, mind, light};                   // dazed
    case 20: return {Sym::Mountain, good, rgb(220, 210, 190)};    // great protection
    case 22: return {Sym::Hourglass, bad, rgb(240, 220, 160)};    // slowed
    case 24: return {Sym::Spikes, good, light};                   // spines
    case 25: return {Sym::Drop, bad, rgb(240, 80, 70)};           // wounded
    case 26: return {Sym::Bolt, bad, rgb(200, 160, 250)};         // energy drain
    case 27: return {Sym::Boot, good, rgb(250, 220, 120)};        // extra action
    case 28: return {Sym::Brain, ward, light};                    // mind shield
    case 29: return {Sym::Skull, mind, rgb(240, 240, 240)};       // death curse
    case 30: return {Sym::Shield, good, rgb(250, 240, 200)};      // guarded
    case 31: return {Sym::Star, ward, rgb(250, 250, 200)};        // cloak of power
    case 32: return {Sym::Wing, ward, rgb(250, 250, 250)};        // flying
    case 33: case 34: return {Sym::Cross, bad, light};            // afflictions
    case 35: return {Sym::Target, mind, light};                   // nullity
    case 36: return {Sym::Flame, bad, rgb(250, 180, 60)};         // burning
    case 37: return {Sym::Snow, bad, rgb(190, 230, 250)};         // freezing
    case 38: return {Sym::Bolt, bad, rgb(250, 250, 140)};         // shocked
    case 40: return {Sym::Plus, good, rgb(140, 250, 140)};        // regenerating
    default: return {Sym::Gem, rgb(60, 60, 70), rgb(180, 180, 190)};
  }
}

void picture_133(const std::string& dir) {
  Canvas c(640, 640, kClear);
  const Rgba face = rgb(110, 80, 50);
  // Record face (1, 1)-(33, 41): a closed red book with a quill.
  bevel(c, R{1, 1, 33, 41}, rgb(130, 44, 38));
  c.fill_rect(6, 4, 9, 30, kGold);
  c.line(14, 27, 36, 6, rgb(240, 236, 220), 2);
  // Price button face (1, 42)-(19, 80): "Buy".
  bevel(c, R{1, 42, 19, 80}, rgb(60, 110, 60));
  draw_caption(c, "Buy", 61, 10, 11, rgb(240, 250, 230));
  // Badge of the skill cells (34, 1)-(74, 41).
  c.fill_circle(21, 54, 19, kWoodDark);
  c.fill_circle(21, 54, 17, kGold);
  c.fill_circle(21, 54, 14, rgb(150, 40, 30));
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
  // The party's marker on the world map (79, 138)-(119, 178): crossed weapons.
  symbol(c, Sym::Fists, 158, 99, 17, rgb(250, 230, 140));
  // Creature health bars (1, 124)-(5, 153): friendly frame and fill, hostile 10 lower.
  for (int k = 0; k < 2; ++k) {
    const int t = 1 + 10 * k;
    c.fill_rect(124, t, 153, t + 4, kInk);
    c.fill_rect(125, t + 1, 152, t + 3, rgb(60, 50, 40));
    c.fill_rect(124, t + 5, 153, t + 9, k == 0 ? rgb(60, 200, 60) : rgb(220, 50, 40));
  }
  // Quest destination and town icons (122, 209) and (122, 238), 28 x 28.
  clear(c, R{122, 209, 150, 266});
  c.fill_polygon({{223, 146}, {214, 130}, {218, 124}, {228, 124}, {232, 130}}, kInk);
  c.fill_polygon({{223, 144}, {216, 130}, {219, 126}, {227, 126}, {230, 130}}, rgb(230, 60, 40));
  c.fill_circle(223, 130, 2.5, rgb(250, 240, 200));
  c.fill_rect(244, 133, 261, 146, rgb(60, 44, 30));
  c.fill_rect(245, 134, 260, 145, rgb(220, 200, 160));
  c.fill_polygon({{241, 134}, {252, 125}, {264, 134}}, rgb(170, 50, 40));
  c.fill_rect(251, 139, 254, 145, rgb(60, 44, 30));
  // Scroll bar: up arrow, thumb, track, down arrow; then the pieces of a bar that cannot scroll.
  for (int k = 0; k < 2; ++k) {
    const int l = 179 + 15 * k;
    const Rgba f = k == 0 ? face : rgb(96, 90, 84), ink = k == 0 ? kGold : rgb(150, 146, 140);
    bevel(c, R{1, l, 15, l + 14}, f, 1);
    arrow(c, R{1, l, 15, l + 14}, 0, -1, ink);
    well(c, R{k == 0 ? 27 : 24, l, 148, l + 14}, k == 0 ? rgb(50, 36, 24) : rgb(70, 66, 62), 1);
    bevel(c, R{148, l, 162, l + 14}, f, 1);
    arrow(c, R{148, l, 162, l + 14}, 0, 1, ink);
  }
  bevel(c, R{17, 179, 26, 193}, rgb(200, 160, 90), 1);
  // Inventory scroll arrows (161, 124) and (161, 144), 19 x 19.
  bevel(c, R{161, 124, 180, 143}, face, 1);
  arrow(c, R{161, 124, 180, 143}, 0, -1, kGold);
  bevel(c, R{161, 144, 180, 163}, face, 1);
  arrow(c, R{161, 144, 180, 163}, 0, 1, kGold);
  // Training '+' (163, 164) and '-' (163, 183) buttons, 19 x 18.
  bevel(c, R{163, 164, 181, 183}, rgb(60, 120, 60), 1);
  c.fill_rect(169, 171, 178, 173, rgb(240, 240, 230));
  c.fill_rect(172, 168, 175, 176, rgb(240, 240, 230));
  bevel(c, R{163, 183, 181, 202}, rgb(140, 50, 40), 1);
  c.fill_rect(188, 171, 197, 173, rgb(240, 240, 230));
  // Fold buttons (folded, unfolded) and the move button, 24 x 19.
  for (int k = 0; k < 3; ++k) {
    const R r{172, 203 + 25 * k, 191, 227 + 25 * k};
    bevel(c, r, face, 1);
    if (k == 0) arrow(c, r, 0, 1, kGold);
    if (k == 1) arrow(c, r, 0, -1, kGold);
    if (k == 2) {
      c.line(r.left + 5, r.cy(), r.right - 5, r.cy(), kGold, 2);
      c.line(r.cx(), r.top + 4, r.cx(), r.bottom - 4, kGold, 2);
    }
  }
  // The training button face (192, 246)-(224, 278): a glowing '+'.
  bevel(c, R{192, 246, 224, 278}, rgb(170, 130, 40));
  symbol(c, Sym::Plus, 262, 208, 11, rgb(254, 250, 220));
  // Arrow marks beside the base statistics (201, 124) and (201, 133), 8 x 9.
  arrow(c, R{201, 124, 210, 132}, -1, 0, kInk);
  arrow(c, R{201, 133, 210, 141}, 1, 0, kInk);
  // Tab icons of the notebook (journal, special items, quests, diary).
  const R tab_icons[4] = {{66, 286, 98, 326}, {99, 286, 131, 326}, {132, 286, 164, 326}, {250, 326, 282, 366}};
  const Sym tab_syms[4] = {Sym::Book, Sym::Gem, Sym::Scroll, Sym::Feather};
  for (int k = 0; k < 4; ++k) {
    clear(c, tab_icons[k]);
    symbol(c, tab_syms[k], tab_icons[k].cx(), tab_icons[k].cy(), 12, k == 1 ? rgb(120, 220, 230) : rgb(230, 210, 160));
  }
  // Health and spell energy bars of the roster (160 x 8): empty, then full.
  for (int k = 0; k < 4; ++k) {
    const R r{118 + 9 * k, 327, 126 + 9 * k, 487};
    const bool full = k == 0 || k == 2;
    const Rgba col = k < 2 ? rgb(200, 40, 36) : rgb(50, 90, 210);
    fill(c, r, full ? col : rgb(40, 30, 24));
    if (full) c.fill_rect(r.left, r.top + 1, r.right, r.top + 3, shade(col, 1.4));
  }
  // Experience bar (207, 285)-(215, 466) and its fill 8 lower.
  c.fill_rect(285, 207, 466, 215, rgb(40, 30, 20));
  c.fill_rect(285, 215, 466, 223, rgb(90, 130, 220));
  // Fog edges: four darkening half-diamonds, translucent.
  for (int k = 0; k < 4; ++k) shadow_diamond(c, 1 + 65 * k, 238, k, 2.0, 220);
  // Combat grid cell (1, 274)-(45, 338): a light diamond outline.
  clear(c, R{1, 274, 45, 338});
  diamond_outline(c, 274, 1, rgb(230, 230, 200));
  // Border pieces (13 wide, (0, 352)-(117, 469)) and frame pieces (10 wide,
  // (256, 397)-(367, 487)): bronze with a gold line, a transparent middle.
  clear(c, R{0, 352, 117, 469});
  trim(c, R{0, 352, 117, 469}, 13);
  clear(c, R{256, 397, 367, 487});
  trim(c, R{256, 397, 367, 487}, 10);
  // Progress bar frame (283, 1)-(344, 355) and its fill (345, 1), 11 high.
  clear(c, R{283, 1, 344, 355});
  bevel(c, R{283, 1, 344, 355}, kWood, 3);
  trim(c, R{283, 1, 344, 355}, 5);
  well(c, R{287, 28, 299, 329}, rgb(30, 24, 18), 1);
  c.vgradient(1, 345, 355, 356, rgb(250, 220, 110), rgb(200, 140, 40));
  // Status icons 0..47 (32 x 32).
  for (int n = 0; n < 48; ++n) {
    const R r{361 + 33 * (n / 12), 1 + 33 * (n % 12), 393 + 33 * (n / 12), 33 + 33 * (n % 12)};
    const StatusLook l = status_look(n);
    icon_tile(c, r, l.sym, l.back, l.ink);
  }
  // Empty item slot silhouettes (36 x 36, drawn at half opacity): slots 0..11 by what they
  // take, and the quick-use mark.
  const Sym slot_syms[13] = {Sym::Sword, Sym::Cloak, Sym::Shield, Sym::Shield, Sym::Hand, Sym::Boot,
                             Sym::Ring, Sym::Ring, Sym::Gem, Sym::Skull, Sym::Bow, Sym::Feather, Sym::Potion};
  for (int s = 0; s < 13; ++s) {
    const R r = s < 12 ? R{503, 37 * s + 1, 539, 37 * s + 37} : R{503, 445, 539, 481};
    clear(c, r);
    symbol(c, slot_syms[s], r.cx(), r.cy(), 12, rgb(190, 176, 150));
  }
  // Off-screen markers: eight arrows, index a points as the game area edge needs.
  const double dirs[8][2] = {{0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}};
  for (int a = 0; a < 8; ++a) {
    const R r{540 + (a / 4) * 33, 1 + (a % 4) * 43, 572 + (a / 4) * 33, 43 + (a % 4) * 43};
    clear(c, r);
    arrow(c, R{r.top + 1, r.left + 6, r.bottom + 1, r.right + 6}, dirs[a][0], dirs[a][1], rgb(20, 10, 10, 160));
    arrow(c, r, dirs[a][0], dirs[a][1], rgb(230, 40, 30));
  }
  // Spreading field (540, 173 + 32f), 31 x 54, four frames of crackling light.
  for (int f = 0; f < 4; ++f) {
    const R r{540, 173 + 32 * f, 594, 204 + 32 * f};
    clear(c, r);
    for (int i = 0; i < 5; ++i) {
      const double x0 = r.left + 4 + (i * 7 + f * 5) % 24, x1 = r.left + 4 + (i * 11 + f * 3) % 24;
      c.line(x0, r.top + 4 + i * 9, x1, r.top + 12 + i * 9, rgb(160, 200, 250, 200), 2);
    }
    c.fill_ellipse(r.cx(), r.bottom - 10, 12, 5, rgb(120, 160, 250, 120));
  }
  // The two button faces of the notebook's control panels.
  bevel(c, R{540, 348, 586, 394}, rgb(60, 110, 60));
  bevel(c, R{540, 301, 586, 347}, rgb(110, 60, 50));
  save_picture(c, dir, 133, true);
}

// ---------------------------------------------------------------- picture 136, the cursor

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
  Canvas c(w, h, on_black ? kBlack : kClear);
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
  Canvas c(411, 290, kClear);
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

// Field pictures. 162: overlay cells (64 x 44) of field kinds t = 1..5 at row (t - 1) x 90,
// columns 0..1 the two variants and 2..5 sparkles; the half-row 45 lower holds the edge
// pieces. 163: ground cells (64 x 75, rows 76 apart) in rows 2 (t - 1) and one lower.
// Kinds: 1 fire, 2 sparks, 3 frost, 4 acid, 5 mist.
const Rgba kFieldHues[5] = {rgb(250, 120, 30), rgb(170, 150, 250), rgb(170, 220, 250), rgb(120, 220, 60), rgb(200, 200, 210)};

void field_blobs(Canvas& c, R cell, Rgba hue, uint32_t seed, int alpha) {
  Noise rng(seed);
  for (int i = 0; i < 9; ++i) {
    const double x = cell.left + 8 + rng.range(cell.w() - 16), y = cell.top + cell.h() / 3 + rng.range(cell.h() / 2);
    c.fill_ellipse(x, y, 6 + rng.range(6), 3 + rng.range(4), Rgba{hue.r, hue.g, hue.b, static_cast<uint8_t>(alpha)});
  }
}

void field_pictures(const std::string& dir) {
  Canvas over(390, 449, kClear);
  for (int t = 0; t < 5; ++t) {
    for (int col = 0; col < 6; ++col) {
      const R cell{90 * t, 1 + 65 * col, 90 * t + 44, 65 + 65 * col};
      over.set_clip(Clip{cell.left, cell.top, cell.right, cell.bottom});
      if (col < 2) field_blobs(over, cell, kFieldHues[t], 11 * t + col, 170);
      else symbol(over, Sym::Star, cell.cx(), cell.cy(), 6 + 2 * (col - 2), shade(kFieldHues[t], 1.3));
      over.clear_clip();
    }
    for (int col = 0; col < 4; ++col) {
      const R cell{90 * t + 45, 1 + 65 * col, 90 * t + 89, 65 + 65 * col};
      over.set_clip(Clip{cell.left, cell.top, cell.right, cell.bottom});
      field_blobs(over, R{cell.top + (col == 0 ? 0 : col == 2 ? 22 : 8), cell.left + (col == 1 ? 0 : col == 3 ? 32 : 12),
                          cell.bottom - (col == 2 ? 0 : col == 0 ? 22 : 8), cell.right - (col == 3 ? 0 : col == 1 ? 32 : 12)},
                  kFieldHues[t], 99 + t * 4 + col, 110);
      over.clear_clip();
    }
  }
  save_picture(over, dir, 162, true);
  Canvas ground(520, 760, kClear);
  for (int t = 0; t < 5; ++t)
    for (int half = 0; half < 2; ++half)
      for (int col = 0; col < 8; ++col) {
        const R cell{76 * (2 * t + half), 1 + 65 * col, 76 * (2 * t + half) + 75, 65 + 65 * col};
        ground.set_clip(Clip{cell.left, cell.top, cell.right, cell.bottom});
        field_blobs(ground, R{cell.top + 31, cell.left, cell.bottom, cell.right}, kFieldHues[t], 200 + 16 * t + 8 * half + col, 150);
        ground.clear_clip();
      }
  save_picture(ground, dir, 163, true);
}

}  // namespace

void make_interface_pictures(const std::string& dir) {
  add_job([dir] { picture_128(dir); });
  add_job([dir] { picture_132(dir); });
  add_job([dir] { picture_133(dir); });
  add_job([dir] { picture_136(dir); });
  add_job([dir] { glow_grid(dir, 135, 561, 401, 112, true, 0); });
  add_job([dir] { glow_grid(dir, 137, 130, 130, 65, false, 1); });
  add_job([dir] { glow_grid(dir, 146, 810, 455, 101, false, 2); });
  add_job([dir] { picture_147(dir); });
  add_job([dir] { glow_grid(dir, 148, 534, 534, 89, false, 3); });
  add_job([dir] { glow_grid(dir, 149, 534, 534, 89, false, 4); });
  add_job([dir] { field_pictures(dir); });
}

}  // namespace art
