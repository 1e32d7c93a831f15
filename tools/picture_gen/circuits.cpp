// The energy circuit's pictures: the emitter and crystal terrains, the mirror that the party
// pushes, and the beam pieces the map draws over a tile a beam crosses.
#include "generators.h"
#include "iso.h"
#include "sheet.h"

namespace art {
namespace {

// A faceted crystal standing on the tile's centre (cx, by the ground point).
void crystal(Canvas& c, double cx, double by, Rgba body, Rgba light) {
  c.fill_polygon({{cx - 10, by - 6}, {cx - 12, by - 40}, {cx, by - 62}, {cx + 12, by - 40}, {cx + 10, by - 6}, {cx, by}},
                 body);
  c.fill_polygon({{cx - 12, by - 40}, {cx, by - 62}, {cx, by - 4}, {cx - 10, by - 6}}, light);
  c.line(cx, by - 62, cx, by - 2, shade(body, 0.6), 1);
}

void emitter(Canvas& c, double ox, double oy, bool powered, bool spent) {
  const FacePaint stone = [](double, double, int face) {
    return face == 0 ? rgb(150, 146, 140) : face == 1 ? rgb(110, 106, 100) : rgb(128, 124, 118);
  };
  prism(c, ox, oy, 0.25, 0.75, 0.25, 0.75, 0, 26, stone);
  const Point top = iso(ox, oy, 0.5, 0.5, 34);
  if (spent) {
    c.fill_circle(top.x, top.y, 7, rgb(50, 46, 44));
    c.line(top.x - 6, top.y - 4, top.x + 5, top.y + 6, rgb(20, 18, 18), 1.5);
    return;
  }
  if (powered) c.fill_circle(top.x, top.y, 11, rgb(250, 200, 120));
  c.fill_circle(top.x, top.y, 7, powered ? rgb(250, 140, 60) : rgb(120, 70, 50));
  c.fill_circle(top.x - 2, top.y - 2, 2, rgb(250, 240, 220));
}

// Template 91: sheet 0 cells 0 emitter, 1 charged crystal, 2 uncharged crystal, 3 spent
// emitter; sheet 1 the same with the emitter lit (an emitter beside a charged crystal).
void circuit_terrain_sheets(const std::string& dir) {
  for (int sheet = 0; sheet < 2; ++sheet) {
    Sheet s(kTerrainCell, kCircuitCellCount, 1);
    Canvas& c = s.canvas();
    for (int k = 0; k < kCircuitCellCount; ++k) {
      s.focus(0, k);
      const double ox = s.x0(k), oy = s.y0(0) + kTerrainCell.h - 44;
      const double cx = ox + 32, by = oy + 30;
      switch (k) {
        case kCircuitEmitter: emitter(c, ox, oy, sheet == 1, false); break;
        case kCircuitCharged: crystal(c, cx, by, rgb(240, 120, 40), rgb(250, 200, 140)); break;
        case kCircuitUncharged: crystal(c, cx, by, rgb(90, 84, 100), rgb(130, 124, 140)); break;
        case kCircuitSpent: emitter(c, ox, oy, false, true); break;
      }
      s.unfocus();
    }
    save_picture(c, dir, sheet_picture(kCircuitTemplate, sheet));
  }
}

// Template 98: sheet 0 cell 0 the mirror on its stand; sheet 3 cells 0..5 the mirror lit by a
// beam (the cell by the sides the beam leaves from; they look alike here).
void mirror_sheets(const std::string& dir) {
  for (int sheet : {0, 3}) {
    const int cells = sheet == 0 ? 1 : 6;
    Sheet s(kObjectCell, cells, 1);
    Canvas& c = s.canvas();
    for (int k = 0; k < cells; ++k) {
      s.focus(0, k);
      const double ox = s.x0(k), oy = s.y0(0) + kObjectCell.h - 44;
      const FacePaint wood = [](double, double, int face) {
        return face == 0 ? rgb(120, 84, 50) : rgb(90, 60, 36);
      };
      prism(c, ox, oy, 0.3, 0.7, 0.3, 0.7, 0, 6, wood);
      const Point a = iso(ox, oy, 0.25, 0.75, 8), b = iso(ox, oy, 0.75, 0.25, 8);
      const Point a2 = iso(ox, oy, 0.25, 0.75, 40), b2 = iso(ox, oy, 0.75, 0.25, 40);
      c.fill_polygon({a, b, b2, a2}, rgb(90, 60, 36));
      const Rgba glass = sheet == 3 ? rgb(250, 220, 160) : rgb(170, 200, 220);
      c.fill_polygon({{a.x + 3, a.y - 3}, {b.x - 3, b.y - 1}, {b2.x - 3, b2.y + 3}, {a2.x + 3, a2.y + 1}}, glass);
      s.unfocus();
    }
    save_picture(c, dir, sheet_picture(kMirrorTemplate, sheet));
  }
}

// Template 43, sheets 0 (strong circuit) and 1 (weak): at left 236, three 46 x 55 pieces one
// under the other from top 1 (56 apart): a beam along the map's x axis, one along its y axis,
// and the two crossing.
void beam_sheets(const std::string& dir) {
  for (int sheet = 0; sheet < 2; ++sheet) {
    Canvas c(kBeamSheetWidth, kBeamSheetHeight, kWhite);
    const Rgba glow = sheet == 0 ? rgb(80, 120, 240) : rgb(240, 110, 40);
    const Rgba core = sheet == 0 ? rgb(200, 220, 250) : rgb(250, 220, 150);
    for (int row = 0; row < 3; ++row) {
      const int left = kBeamLeft, top = 1 + row * kBeamPitch;
      c.set_clip(Clip{left, top, left + kBeamWidth, top + kBeamHeight});
      // Centre of the piece, a little above the tile's ground point; the map's axes run at
      // 22 pixels down per 32 across.
      const double cx = left + 23, cy = top + 30, dx = 23, dy = 23 * 22.0 / 32.0;
      const bool along_x = row != 1, along_y = row != 0;
      for (const auto& [w, col] : {std::pair{7.0, shade(glow, 0.8)}, std::pair{4.0, glow}, std::pair{1.5, core}}) {
        if (along_x) c.line(cx - dx, cy - dy, cx + dx, cy + dy, col, w);
        if (along_y) c.line(cx + dx, cy - dy, cx - dx, cy + dy, col, w);
      }
      c.clear_clip();
    }
    save_picture(c, dir, sheet_picture(kBeamTemplate, sheet));
  }
}

}  // namespace

void make_circuit_pictures(const std::string& dir) {
  add_job([dir] {
    circuit_terrain_sheets(dir);
    mirror_sheets(dir);
    beam_sheets(dir);
  });
}

}  // namespace art
