// Ground, floors, walls, cliffs, terrain pieces and map objects of the isometric map.
#include <cmath>

#include "generators.h"
#include "iso.h"
#include "sheet.h"

namespace art {

namespace {

// Using floor keeps the result between 0 and 1 for negative input too: -0.25 gives 0.75.
double frac(double x) { return x - std::floor(x); }

// Cheap hash noise 0..1 of a lattice point.
double hash01(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so the same point and seed give the same value in
  // every run. The low 16 bits are scaled at the end, which makes both 0 and 1 possible results.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

enum class Ground { Grass, Paving, Dirt, Water, Wood, Sand, Cobble, Carpet, Lava };

// The look of a ground material at tile-space (u, v); variant and phase vary the pattern.
Rgba ground_colour(Ground g, double u, double v, int variant, int phase) {
  // The tile is cut into 16 x 16 squares and n is constant within one, which turns the noise into
  // flecks. For example, u = 0.5 falls in square 8. The variant goes into the seed, so the
  // variants of a material get different flecks.
  const int gx = static_cast<int>(u * 16), gy = static_cast<int>(v * 16);
  const double n = hash01(gx, gy, 17 + variant * 31);
  switch (g) {
    case Ground::Grass: {
      // About 15 in 100 squares turn light and as many dark. The flower test uses a separate hash
      // and comes last, so it overrides either tone.
      Rgba base = rgb(62, 128, 48);
      if (n > 0.85) base = rgb(92, 160, 60);
      else if (n < 0.15) base = rgb(44, 100, 38);
      if (hash01(gx * 3 + 1, gy * 3, variant) > 0.97) base = rgb(210, 200, 70);  // a flower
      return base;
    }
    case Ground::Paving: {
      // Three slabs per tile side, with odd columns shifted by half a slab so that the cross
      // joints are staggered. At u = 0.5 the column is 1, so v = 0.5 gives sv = 2.0, which lies on
      // a joint.
      const double su = u * 3, sv = v * 3 + (static_cast<int>(u * 3) % 2) * 0.5;
      if (frac(su) < 0.07 || frac(sv) < 0.08) return rgb(88, 84, 80);
      const double k = hash01(static_cast<int>(su), static_cast<int>(sv), variant);
      return shade(rgb(156, 150, 140), 0.85 + k * 0.25);
    }
    case Ground::Dirt: {
      Rgba base = shade(rgb(130, 96, 60), 0.9 + n * 0.2);
      if (hash01(gx * 2, gy * 2 + 1, variant + 5) > 0.95) base = rgb(160, 150, 130);  // pebble
      return base;
    }
    case Ground::Water: {
      // Two crossing waves give w between -2 and 2. The phase step of 2.1 is close to a third of a
      // full turn, so frames 0, 1 and 2 are evenly spaced and frame 2 leads back into frame 0.
      const double w = std::sin((u + v) * 12 + phase * 2.1 + variant) + std::sin((u - v) * 7);
      Rgba base = rgb(40, 90, 170);
      if (w > 1.3) base = rgb(120, 170, 230);
      else if (w < -1.2) base = rgb(30, 70, 140);
      return base;
    }
    case Ground::Wood: {
      const double plank = v * 5;
      if (frac(plank) < 0.08) return rgb(70, 44, 24);
      // The board number and a coarse step along u choose the tone together, so a board changes
      // shade along its length.
      const double k = hash01(static_cast<int>(plank), static_cast<int>(u * 2 + plank), variant);
      return shade(rgb(150, 104, 58), 0.85 + k * 0.25);
    }
    case Ground::Sand:
      return n > 0.9 ? rgb(200, 180, 120) : shade(rgb(222, 200, 140), 0.95 + n * 0.08);
    case Ground::Cobble: {
      // cu and cv run from -0.5 to 0.5 within one of 4 x 4 stones. The limit 0.18 is a squared
      // radius, about 0.42, so neighbouring stones nearly touch and the dark gap shows mainly in
      // the corners.
      const double cu = frac(u * 4) - 0.5, cv = frac(v * 4) - 0.5;
      if (cu * cu + cv * cv > 0.18) return rgb(60, 58, 56);
      return shade(rgb(120, 118, 112), 0.85 + hash01(int(u * 4), int(v * 4), variant) * 0.3);
    }
    case Ground::Carpet: {
      if (u < 0.1 || u > 0.9 || v < 0.1 || v > 0.9) return rgb(200, 160, 40);
      return ((gx + gy) % 4 == 0) ? rgb(150, 30, 40) : rgb(120, 20, 30);
    }
    case Ground::Lava: {
      // The cosine bends the bands along v, while phase slides them along u from frame to frame.
      // The sine stays within -1 and 1, and the two limits below split it into bright, glowing and
      // crusted parts.
      const double w = std::sin((u * 9 + phase * 1.7) + std::cos(v * 8 + variant));
      return w > 0.6 ? rgb(250, 200, 60) : (w > -0.2 ? rgb(220, 90, 20) : rgb(120, 30, 10));
    }
  }
  return kBlack;
}

// A ground or wall-layer style sheet: nine variants in rows 0 and 1, then the fourteen edge
// shapes in rows 2 and 3 (the same material with a ragged edge).
void style_sheet(const std::string& dir, int tmpl, Ground g, int phase) {
  Sheet s(kTileCell, 7, 4);
  for (int v = 0; v < 9; ++v) {
    // A row holds seven cells: variant 6 is row 0, column 6, and variant 7 starts row 1 at column
    // 0.
    const int row = v < 7 ? 0 : 1, col = v < 7 ? v : v - 7;
    fill_diamond(s.canvas(), s.x0(col), s.y0(row),
                 [&](double u, double w) { return ground_colour(g, u, w, v, phase); });
  }
  for (int shape = 1; shape <= 14; ++shape) {
    const int row = shape <= 7 ? 2 : 3, col = shape <= 7 ? shape - 1 : shape - 8;
    fill_diamond(s.canvas(), s.x0(col), s.y0(row), [&](double u, double w) {
      // edge is the distance to the nearest side of the tile. The rim's width varies between 0.04
      // and 0.09 in steps of u + w, and the shape number feeds the hash, so each shape gets its
      // own rim. Inside and rim use the same pattern, the rim at 75 percent brightness.
      const double edge = std::min(std::min(u, 1 - u), std::min(w, 1 - w));
      const double rag = 0.04 + 0.05 * hash01(static_cast<int>((u + w) * 20), shape, 3);
      return edge < rag ? shade(ground_colour(g, u, w, shape, phase), 0.75)
                        : ground_colour(g, u, w, shape, phase);
    }, 0.02);
  }
  save_picture(s.canvas(), dir, sheet_picture(tmpl, 0));
}

void floor_sheet(const std::string& dir) {
  // The order must follow FloorCell, because i serves as list index, cell column and pattern
  // variant at once. Water is a single still frame here, phase 0.
  const Ground kinds[kFloorCellCount] = {Ground::Grass, Ground::Paving, Ground::Dirt,
                                         Ground::Water, Ground::Wood,   Ground::Sand,
                                         Ground::Cobble, Ground::Carpet};
  Sheet s(kTileCell, kFloorCellCount, 1);
  for (int i = 0; i < kFloorCellCount; ++i)
    fill_diamond(s.canvas(), s.x0(i), s.y0(0),
                 [&](double u, double v) { return ground_colour(kinds[i], u, v, i, 0); });
  save_picture(s.canvas(), dir, sheet_picture(kFloorTemplate, 0));
}

// Masonry or planks on a wall face.
FacePaint wall_paint(bool stone, int variant) {
  // Both arguments are captured by value because the painter outlives this call. s runs along the
  // face and t up from its foot. The face's light is applied at the end, so joints, moss and
  // cracks are lit like the wall around them.
  return [stone, variant](double s, double t, int face) {
    const double light = face == 0 ? 1.15 : (face == 1 ? 0.95 : 0.75);
    if (stone) {
      // Six courses of four stones, odd courses shifted by half a stone. At t = 0.25 the row is
      // 1.5, so s = 0.3 gives col = 1.7.
      const double row = t * 6, col = s * 4 + (static_cast<int>(row) % 2) * 0.5;
      Rgba c = shade(rgb(150, 146, 138), 0.9 + 0.2 * hash01(int(col), int(row), variant));
      if (face != 0 && (frac(row) < 0.12 || frac(col) < 0.06)) c = rgb(80, 76, 72);
      if (variant == 1 && face != 0 && t < 0.35 && hash01(int(s * 12), int(t * 12), 9) > 0.6)
        c = rgb(70, 120, 60);  // moss at the foot
      // The crack leans: it crosses s = 0.35 at the foot and s = 0.65 at the top.
      if (variant == 2 && face == 1 && std::fabs(s - 0.5 - (t - 0.5) * 0.3) < 0.02) c = rgb(50, 48, 46);
      return shade(c, light);
    }
    const double plank = s * 5;
    Rgba c = shade(rgb(140, 92, 50), 0.85 + 0.25 * hash01(int(plank), variant, 4));
    // Later assignments win, so the iron band runs across the gaps between planks. The band covers
    // t from 0.22 to 0.28 and the window from 0.48 to 0.72, so the two do not overlap.
    if (face == 0) c = rgb(110, 72, 40);
    else if (frac(plank) < 0.1) c = rgb(70, 44, 24);
    if (face != 0 && std::fabs(t - 0.25) < 0.03) c = rgb(60, 60, 64);  // iron band
    if (variant == 2 && face == 1 && std::fabs(t - 0.6) < 0.12 && std::fabs(s - 0.5) < 0.15)
      c = rgb(60, 80, 110);  // a shuttered window
    return shade(c, light);
  };
}

constexpr double kWallHeight = 50;
// In tile units: a wall runs from 0.38 to 0.62 across its tile, 0.24 in all.
constexpr double kHalfThick = 0.12;

void wall_cell(Sheet& s, int row, int col, int kind, bool stone, int variant) {
  s.focus(row, col);
  Canvas& c = s.canvas();
  // The ground tile is the bottom 44 rows of the cell and the rest is room for height. In a 96-row
  // cell that puts oy 52 rows below the cell's top.
  const double ox = s.x0(col), oy = s.y0(row) + s.cell().h - 44;
  const FacePaint p = wall_paint(stone, variant);
  const double a = 0.5 - kHalfThick, b = 0.5 + kHalfThick;
  switch (kind) {
    case kWallAlongX:
      prism(c, ox, oy, 0, 1, a, b, 0, kWallHeight, p);
      break;
    case kWallAlongY:
      prism(c, ox, oy, a, b, 0, 1, 0, kWallHeight, p);
      break;
    case kWallPost:
      // The post is 0.5 wide against 0.24 for a wall, and 4 higher, so it stands out where walls
      // meet.
      prism(c, ox, oy, 0.25, 0.75, 0.25, 0.75, 0, kWallHeight + 4, p);
      break;
    case kWallDoorX:  // back piece, lintel, front piece in drawing order
      prism(c, ox, oy, 0, 0.3, a, b, 0, kWallHeight, p);
      // The lintel begins at height 34, which leaves the middle 0.4 of the wall open below it.
      prism(c, ox, oy, 0.3, 0.7, a, b, 34, kWallHeight, p);
      prism(c, ox, oy, 0.7, 1, a, b, 0, kWallHeight, p);
      break;
    case kWallDoorY:
      prism(c, ox, oy, a, b, 0, 0.3, 0, kWallHeight, p);
      prism(c, ox, oy, a, b, 0.3, 0.7, 34, kWallHeight, p);
      prism(c, ox, oy, a, b, 0.7, 1, 0, kWallHeight, p);
      break;
  }
  s.unfocus();
}

void wall_sheets(const std::string& dir, int tmpl, bool stone) {
  Sheet main_sheet(kWallCell, kWallCellCount, 1);
  // k is both the column and the WallCell kind, so the enum's order is the layout of the sheet.
  for (int k = 0; k < kWallCellCount; ++k) wall_cell(main_sheet, 0, k, k, stone, 0);
  save_picture(main_sheet.canvas(), dir, sheet_picture(tmpl, 0));
  // Sheet 4: variants of the straight walls, 0 and 2 along y, 1 and 3 along x.
  Sheet variants(kWallCell, 4, 1);
  // k % 2 picks the direction and k / 2 the look: cells 0 and 1 get variant 1, cells 2 and 3
  // variant 2. For k = 3 that is a wall along x with variant 2.
  for (int k = 0; k < 4; ++k)
    wall_cell(variants, 0, k, (k % 2 == 0) ? kWallAlongY : kWallAlongX, stone, 1 + k / 2);
  save_picture(variants.canvas(), dir, sheet_picture(tmpl, 4));
}

// Cliff faces: earth and rock strata in the fixed pieces the cliff drawing cuts.
void cliff_sheets(const std::string& dir) {
  for (int sheet = 0; sheet < 2; ++sheet) {
    Canvas c(140, 56, kWhite);
    const Rgba base = sheet == 0 ? rgb(120, 96, 70) : rgb(110, 110, 116);
    for (int y = 1; y < 53; ++y)
      for (int x = 1; x < 137; ++x) {
        // Integer division gives blocks 6 pixels wide and 4 high in one tone, from 0.75 to 1.05 of
        // the base. Rows 13, 26, 39 and 52 become dark seams instead.
        const double k = hash01(x / 6, y / 4, sheet + 40);
        Rgba col = shade(base, 0.75 + 0.3 * k);
        if (y % 13 == 0) col = shade(base, 0.6);
        c.put(x, y, col);
      }
    save_picture(c, dir, sheet_picture(kCliffTemplate, sheet));
  }
}

void tree(Canvas& c, double cx, double by, bool pine) {
  // The half-transparent shadow goes down first so that the trunk stands on top of it; the crown
  // comes last and hides the trunk's upper end.
  c.fill_ellipse(cx, by - 4, 18, 6, rgb(40, 60, 30, 160));
  c.fill_rect(static_cast<int>(cx - 3), static_cast<int>(by - 34), static_cast<int>(cx + 3),
              static_cast<int>(by - 2), rgb(100, 66, 36));
  if (pine) {
    for (int i = 0; i < 3; ++i) {
      // Each tier starts 18 lower, ends 12 lower and is 5 wider to each side than the one before:
      // half widths 14, 19 and 24. The tiers overlap, and the lower, lighter one is painted over
      // the one above.
      const double top = by - 90 + i * 18, bot = by - 40 + i * 12;
      c.fill_polygon({{cx, top}, {cx + 14 + i * 5, bot}, {cx - 14 - i * 5, bot}},
                     shade(rgb(30, 100, 56), 0.9 + i * 0.1));
    }
    return;
  }
  c.fill_circle(cx, by - 54, 24, rgb(40, 110, 44));
  c.fill_circle(cx - 9, by - 62, 13, rgb(60, 140, 56));
  c.fill_circle(cx + 10, by - 48, 11, rgb(34, 94, 38));
}

void terrain_sheet(const std::string& dir) {
  Sheet s(kTerrainCell, kTerrainCellCount, 1);
  Canvas& c = s.canvas();
  for (int k = 0; k < kTerrainCellCount; ++k) {
    s.focus(0, k);
    const double ox = s.x0(k), oy = s.y0(0) + kTerrainCell.h - 44;
    // cx is the middle of the 64-pixel cell and by the line where pieces meet the ground, 88 rows
    // below the cell's top. The pine reaches 90 above by, so the clip set by focus is what cuts
    // off its last 2 rows.
    const double cx = ox + 32, by = oy + 36;
    const FacePaint wood = wall_paint(false, 0);
    switch (k) {
      case kTerrTree: tree(c, cx, by, false); break;
      case kTerrPine: tree(c, cx, by, true); break;
      case kTerrRock:
        c.fill_polygon({{cx - 22, by}, {cx - 18, by - 20}, {cx - 4, by - 32}, {cx + 14, by - 26},
                        {cx + 22, by - 6}, {cx + 10, by + 4}},
                       rgb(120, 118, 112));
        c.fill_polygon({{cx - 18, by - 20}, {cx - 4, by - 32}, {cx + 14, by - 26}, {cx, by - 16}},
                       rgb(160, 156, 150));
        break;
      case kTerrTable:
        // The legs come first so that the table top, from height 16 to 20, is painted over their
        // upper ends.
        for (double u : {0.25, 0.75})
          for (double v : {0.25, 0.75}) prism(c, ox, oy, u - 0.04, u + 0.04, v - 0.04, v + 0.04, 0, 16, wood);
        prism(c, ox, oy, 0.18, 0.82, 0.18, 0.82, 16, 20, wood);
        break;
      case kTerrBarrel: {
        const Rgba staves = rgb(136, 88, 44);
        c.fill_rect(static_cast<int>(cx - 11), static_cast<int>(by - 30), static_cast<int>(cx + 11),
                    static_cast<int>(by - 2), staves);
        // This ellipse rounds off the foot of the rectangle. The lid comes last because it
        // overlaps the rectangle's upper edge.
        c.fill_ellipse(cx, by - 2, 11, 5, staves);
        for (double y : {by - 24.0, by - 8.0}) c.fill_rect(int(cx - 11), int(y), int(cx + 11), int(y + 2), rgb(60, 60, 66));
        c.fill_ellipse(cx, by - 30, 11, 5, rgb(170, 120, 70));
        break;
      }
      case kTerrBush:
        c.fill_circle(cx - 8, by - 10, 10, rgb(50, 120, 48));
        c.fill_circle(cx + 8, by - 10, 10, rgb(44, 110, 44));
        c.fill_circle(cx, by - 18, 11, rgb(70, 150, 60));
        break;
      case kTerrSignpost:
        c.fill_rect(int(cx - 2), int(by - 40), int(cx + 2), int(by), rgb(100, 66, 36));
        c.fill_rect(int(cx - 16), int(by - 44), int(cx + 16), int(by - 30), rgb(170, 124, 70));
        c.frame_rect(int(cx - 16), int(by - 44), int(cx + 16), int(by - 30), rgb(80, 52, 28));
        c.line(cx - 10, by - 37, cx + 10, by - 37, rgb(60, 40, 20), 1.5);
        break;
      case kTerrCrates:
        // The smaller crate starts at height 22, where the lower one ends, and is painted second
        // because it stands on it.
        prism(c, ox, oy, 0.2, 0.8, 0.2, 0.8, 0, 22, wood);
        prism(c, ox, oy, 0.3, 0.7, 0.3, 0.7, 22, 40, wood);
        break;
    }
    s.unfocus();
  }
  save_picture(c, dir, sheet_picture(kTerrainTemplate, 0));
}

void object_sheet(const std::string& dir) {
  Sheet s(kObjectCell, kObjectCellCount, 1);
  Canvas& c = s.canvas();
  const FacePaint wood = wall_paint(false, 0);
  // The lid ignores the position on the face and stays plain, with face 0 darker than the sides,
  // so it stands apart from the planked body.
  const FacePaint lid = [](double, double, int face) {
    return face == 0 ? rgb(90, 56, 30) : rgb(150, 100, 50);
  };
  for (int k = 0; k < kObjectCellCount; ++k) {
    s.focus(0, k);
    // In a 64-row cell the ground tile starts 20 rows below the cell's top, against 52 for walls
    // and terrains.
    const double ox = s.x0(k), oy = s.y0(0) + kObjectCell.h - 44;
    switch (k) {
      case kObjChest:
        prism(c, ox, oy, 0.3, 0.7, 0.35, 0.65, 0, 14, wood);
        prism(c, ox, oy, 0.3, 0.7, 0.35, 0.65, 14, 18, lid);
        // Direct canvas calls take pixels counted from ox and oy, whereas prism takes positions in
        // tile units. Moving the chest means changing both.
        c.fill_rect(int(ox + 30), int(oy + 24), int(ox + 34), int(oy + 29), rgb(220, 190, 60));
        break;
      case kObjChestOpen:
        prism(c, ox, oy, 0.3, 0.7, 0.35, 0.65, 0, 14, wood);
        // The gold ends level with the body at height 14 and is set in by 0.03 on each side, so a
        // rim of wood shows around it. The lid then stands upright as a thin slab from 14 to 30.
        prism(c, ox, oy, 0.33, 0.67, 0.38, 0.62, 13, 14, [](double, double, int) { return rgb(220, 190, 60); });
        prism(c, ox, oy, 0.3, 0.7, 0.33, 0.36, 14, 30, lid);
        break;
      case kObjCrate: prism(c, ox, oy, 0.25, 0.75, 0.25, 0.75, 0, 24, wood); break;
      case kObjCrateBroken:
        prism(c, ox, oy, 0.2, 0.5, 0.3, 0.45, 0, 4, wood);
        prism(c, ox, oy, 0.5, 0.8, 0.55, 0.7, 0, 4, wood);
        break;
      case kObjDoorX: prism(c, ox, oy, 0.15, 0.85, 0.46, 0.54, 0, 40, wood); break;
      // An open door keeps its end at 0.15 and turns across the tile to the edge at 1.0. The Y
      // door does the same with the axes swapped.
      case kObjDoorXOpen: prism(c, ox, oy, 0.15, 0.23, 0.46, 1.0, 0, 40, wood); break;
      case kObjDoorY: prism(c, ox, oy, 0.46, 0.54, 0.15, 0.85, 0, 40, wood); break;
      case kObjDoorYOpen: prism(c, ox, oy, 0.46, 1.0, 0.15, 0.23, 0, 40, wood); break;
      case kObjLectern:  // a slanted reading stand with an open book
        prism(c, ox, oy, 0.44, 0.56, 0.44, 0.56, 0, 24, wood);
        prism(c, ox, oy, 0.3, 0.7, 0.35, 0.65, 24, 28, wood);
        c.fill_polygon({{ox + 22, oy + 4}, {ox + 32, oy + 8}, {ox + 42, oy + 4}, {ox + 42, oy - 2}, {ox + 32, oy + 2}, {ox + 22, oy - 2}}, rgb(236, 226, 200));
        c.line(ox + 32, oy + 2, ox + 32, oy + 8, rgb(120, 90, 60), 1);
        break;
      case kObjBoard:  // a notice board on two posts, papers pinned to it
        prism(c, ox, oy, 0.2, 0.26, 0.46, 0.54, 0, 40, wood);
        prism(c, ox, oy, 0.74, 0.8, 0.46, 0.54, 0, 40, wood);
        prism(c, ox, oy, 0.18, 0.82, 0.48, 0.52, 18, 40, wood);
        // Each paper sits 9 pixels right and 5 down from the last, following the board as it runs
        // from upper left to lower right. They are painted after the board because they lie on it.
        for (int i = 0; i < 3; ++i)
          c.fill_polygon({{ox + 20 + i * 9.0, oy - 10 + i * 5.0}, {ox + 27 + i * 9.0, oy - 6 + i * 5.0}, {ox + 27 + i * 9.0, oy + 3 + i * 5.0}, {ox + 20 + i * 9.0, oy - 1 + i * 5.0}}, rgb(240, 232, 210));
        break;
      case kObjNest:  // a mound of mud and shell shards with a dark hole
        c.fill_ellipse(ox + 32, oy + 24, 26, 14, rgb(90, 70, 50));
        c.fill_ellipse(ox + 32, oy + 20, 20, 10, rgb(110, 86, 60));
        c.fill_ellipse(ox + 32, oy + 20, 9, 5, rgb(20, 14, 10));
        c.fill_ellipse(ox + 18, oy + 26, 4, 2, rgb(70, 50, 130));
        c.fill_ellipse(ox + 46, oy + 28, 4, 2, rgb(70, 50, 130));
        break;
      case kObjNestBroken:
        c.fill_ellipse(ox + 32, oy + 26, 26, 10, rgb(90, 70, 50));
        c.fill_ellipse(ox + 24, oy + 24, 6, 3, rgb(110, 86, 60));
        c.fill_ellipse(ox + 42, oy + 27, 7, 3, rgb(110, 86, 60));
        break;
    }
    s.unfocus();
  }
  save_picture(c, dir, sheet_picture(kObjectTemplate, 0));
}

// Death stains: dark splashes, two sheets so neighbouring tiles differ.
void stain_sheets(const std::string& dir) {
  for (int sheet = 0; sheet < 2; ++sheet) {
    Sheet s(kTileCell, 7, 1);
    for (int k = 0; k < 7; ++k) {
      s.focus(0, k);
      // The column is the stain kind minus 10, so kind 13 is green, kind 14 grey and the others
      // red.
      const Rgba col = k == 3 ? rgb(60, 140, 50) : (k == 4 ? rgb(60, 60, 70) : rgb(120, 20, 20));
      // Each cell has its own generator, so its splashes do not depend on the cells drawn before
      // it. The seeds differ across both sheets: column 0 gets 1 on sheet 0 and 14 on sheet 1.
      Noise rng(k * 7 + sheet * 13 + 1);
      const double cx = s.x0(k) + 32, cy = s.y0(0) + 24;
      s.canvas().fill_ellipse(cx, cy, 14, 7, col);
      for (int i = 0; i < 6; ++i)
        s.canvas().fill_ellipse(cx + rng.range(36) - 18, cy + rng.range(18) - 9, 3 + rng.range(4),
                                2 + rng.range(2), shade(col, 0.8));
      s.unfocus();
    }
    save_picture(s.canvas(), dir, sheet_picture(kStainTemplate, sheet));
  }
}

// Fixed sheets that the cache loads with the first zone: plain marker cells.
void fixed_sheet(const std::string& dir, int tmpl, CellSize cell, Rgba tint) {
  Sheet s(cell, 8, 2);
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 8; ++k) {
      s.focus(r, k);
      const double cx = s.x0(k) + cell.w / 2.0, cy = s.y0(r) + cell.h / 2.0;
      // Brightness rises with the column from 0.6 to 1.3, and rings and discs alternate like a
      // chessboard, so neighbouring cells can be told apart.
      const Rgba col = shade(tint, 0.6 + 0.1 * k);
      // Sizes follow the shorter side, which keeps the markers inside narrow cells: 36 x 36 gives
      // a ring of radius 15 and a disc of radius 9.
      if ((k + r) % 2 == 0) s.canvas().ring(cx, cy, std::min(cell.w, cell.h) / 2.0 - 3, 2.5, col);
      else s.canvas().fill_circle(cx, cy, std::min(cell.w, cell.h) / 4.0, col);
      s.unfocus();
    }
  save_picture(s.canvas(), dir, sheet_picture(tmpl, 0));
}

}  // namespace

void make_map_sheets(const std::string& dir) {
  // Nothing is drawn until run_jobs. The jobs then run after this function has returned, so each
  // holds its own copy of dir. They may run at the same time, so no two may write the same
  // picture.
  add_job([dir] {
    // Template 0 (picture 1000): all white, so every record left at graphic 0 draws nothing.
    save_picture(Canvas(131, 91, kWhite), dir, sheet_picture(kBlankTemplate, 0));
    style_sheet(dir, kStyleGrass, Ground::Grass, 0);
    style_sheet(dir, kStyleDirt, Ground::Dirt, 0);
    style_sheet(dir, kStylePaving, Ground::Paving, 0);
    style_sheet(dir, kStyleSand, Ground::Sand, 0);
    style_sheet(dir, kStyleCobble, Ground::Cobble, 0);
    style_sheet(dir, kStyleWood, Ground::Wood, 0);
    style_sheet(dir, kStyleCarpet, Ground::Carpet, 0);
  });
  add_job([dir] {
    // Each frame is a template of its own, not another sheet: water frame 2 is template 142,
    // picture 2420.
    for (int f = 0; f < kStyleWaterFrames; ++f) {
      style_sheet(dir, kStyleWater + f, Ground::Water, f);
      style_sheet(dir, kStyleLava + f, Ground::Lava, f);
    }
    floor_sheet(dir);
  });
  add_job([dir] {
    wall_sheets(dir, kWallStoneTemplate, true);
    wall_sheets(dir, kWallWoodTemplate, false);
    cliff_sheets(dir);
  });
  add_job([dir] {
    terrain_sheet(dir);
    object_sheet(dir);
    stain_sheets(dir);
    // Unseen floor (template 35, sheet 7): a dark diamond.
    Sheet unseen(kTileCell, 1, 1);
    // Position 1, 1 is the cell's corner just inside the gutter, the same as x0(0) and y0(0). The
    // picture number is 35 x 10 + 7 + 1000 = 1357.
    fill_diamond(unseen.canvas(), 1, 1, [](double, double) { return rgb(16, 14, 20); });
    save_picture(unseen.canvas(), dir, sheet_picture(kUnseenTemplate, 7));
    fixed_sheet(dir, 51, kItemCell, rgb(200, 170, 60));
    fixed_sheet(dir, 52, kItemCell, rgb(90, 160, 220));
    fixed_sheet(dir, 53, kItemCell, rgb(200, 90, 90));
    fixed_sheet(dir, 38, kTileCell, rgb(220, 220, 90));
    fixed_sheet(dir, 33, CellSize{29, 35}, rgb(150, 220, 150));
    fixed_sheet(dir, 63, CellSize{36, 42}, rgb(200, 140, 220));
  });
}

}  // namespace art
