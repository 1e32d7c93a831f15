// Figures in every pose and facing: the party members, a townsperson, a giant beetle, and the
// party portraits. Each figure is drawn from a few shapes through one transform, so the death
// pose can tip it over and the hit pose push it back.
#include <cmath>
#include <functional>

#include "generators.h"
#include "sheet.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979;
const Rgba kOutline = rgb(24, 18, 14);

enum Pose { kIdle = 0, kWalk = 1, kAttack = 3, kDeath = 5, kHit = 6, kCast = 7 };

struct Look {
  Rgba skin, hair, tunic, legs, boots, trim;
  int species = 0;  // 0 human, 2 kethri (ears, tail), 3 saurk (snout, crest)
  bool robe = false;
  bool weapon_drawn = false;
  bool weapon = true;
};

// Screen direction of a facing: 0 up, 2 left, 4 down (toward the viewer), 6 right.
Point facing_dir(int facing) {
  const double a = (90 + 45 * facing) * kPi / 180;
  return Point{std::cos(a), -std::sin(a)};
}

struct PoseState {
  double bob = 0, swing = 0, lean = 0, arm_raise = 0, strike = 0, fall = 0, hurt = 0, cast = 0;
};

PoseState pose_state(int pose, int frame, int frames) {
  PoseState p;
  const double t = frames > 1 ? double(frame) / frames : 0;
  switch (pose) {
    case kIdle: p.bob = frame % 2; break;
    case kWalk:
      p.swing = std::sin(2 * kPi * t);
      p.bob = std::fabs(std::sin(2 * kPi * t)) * -1.5;
      break;
    case kAttack:  // wind up, swing, follow through, recover
      p.arm_raise = frame == 0 ? 1.0 : (frame == 1 ? 0.6 : (frame == 2 ? -0.4 : 0.2));
      p.strike = frame == 2 ? 1 : (frame == 1 ? 0.5 : 0);
      p.lean = p.strike * 3;
      break;
    case kDeath: p.fall = double(frame + 1) / frames; break;
    case kHit: p.hurt = frame == 0 ? 1.0 : 0.5; p.lean = -3 * p.hurt; break;
    case kCast: p.cast = double(frame + 1) / frames; p.arm_raise = 1.2; break;
  }
  return p;
}

// Maps figure-space points (before falling) into the cell.
struct Xform {
  double cx, foot_y, fall_angle;
  Point operator()(double x, double y) const {
    const double dx = x - cx, dy = y - foot_y;
    const double c = std::cos(fall_angle), s = std::sin(fall_angle);
    return Point{cx + dx * c - dy * s, foot_y + dx * s + dy * c};
  }
};

Rgba hurt_tint(Rgba c, double hurt) { return hurt > 0 ? mix(c, rgb(230, 40, 30), 0.45 * hurt) : c; }

void person(Canvas& c, double cx, double foot_y, int facing, int pose, int frame, int frames,
            const Look& look) {
  const Point d = facing_dir(facing);
  const PoseState ps = pose_state(pose, frame, frames);
  const Point side{-d.y, d.x};  // the figure's right-hand side on screen
  // Dead figures tip over sideways, away from where they look.
  const Xform T{cx, foot_y, ps.fall * (d.x >= 0 ? -1.35 : 1.35)};
  auto col = [&](Rgba k) { return hurt_tint(k, ps.hurt); };
  const double lean_x = d.x * ps.lean;
  const double hip_y = foot_y - 24 + ps.bob, shoulder_y = foot_y - 40 + ps.bob, head_y = foot_y - 50 + ps.bob;
  const double bx = cx + lean_x;

  auto limb = [&](double x0, double y0, double x1, double y1, Rgba k, double w) {
    const Point a = T(x0, y0), b = T(x1, y1);
    c.line(a.x, a.y, b.x, b.y, kOutline, w + 1.6);
    c.line(a.x, a.y, b.x, b.y, col(k), w);
  };
  auto blob = [&](double x, double y, double rx, double ry, Rgba k) {
    const Point p = T(x, y);
    const double rot = std::fabs(std::sin(T.fall_angle));
    const double ex = rx * (1 - rot) + ry * rot, ey = ry * (1 - rot) + rx * rot;
    c.fill_ellipse(p.x, p.y, ex + 1, ey + 1, kOutline);
    c.fill_ellipse(p.x, p.y, ex, ey, col(k));
  };

  // Shadow on the ground.
  c.fill_ellipse(cx, foot_y, 11 + ps.fall * 8, 4, rgb(30, 30, 30, 110));

  // Legs: the feet step along the facing while walking.
  for (int s = -1; s <= 1; s += 2) {
    const double step = ps.swing * s * 5;
    const double fx = bx + side.x * 4 * s + d.x * step, fy = foot_y - 1 + side.y * 2 * s + d.y * step * 0.5;
    if (!look.robe) limb(bx + side.x * 3 * s, hip_y, fx, fy - 2, look.legs, 4);
    blob(fx + d.x * 1.5, fy - 1, 3, 2, look.boots);
  }
  // Body.
  if (look.robe) {
    const Point a = T(bx - 9, foot_y - 2), b = T(bx + 9, foot_y - 2), t1 = T(bx + 6, shoulder_y), t0 = T(bx - 6, shoulder_y);
    c.fill_polygon({a, b, t1, t0}, col(look.tunic));
    c.line(a.x, a.y, b.x, b.y, kOutline, 1.2);
  } else {
    blob(bx, (hip_y + shoulder_y) / 2, 7.5, 10, look.tunic);
    blob(bx, hip_y - 1, 7, 2, look.trim);  // belt
  }
  if (look.species == 2) {  // tail
    limb(bx - d.x * 5, hip_y, bx - d.x * 13 + side.x * 3, hip_y + 6, look.skin, 2.5);
  }
  // Arms: the weapon hand is on the figure's right; swung with the walk, raised to strike.
  auto hand_pos = [&](int s) {
    const double sx = bx + side.x * 8 * s, sy = shoulder_y + 2 + side.y * 2 * s;
    double hx = sx - d.x * ps.swing * s * 4, hy = sy + 12;
    if (s == 1 && ps.arm_raise != 0) {
      hx = sx + d.x * 6 * ps.strike;
      hy = sy + 10 - ps.arm_raise * 18 + d.y * 6 * ps.strike;
    }
    if (ps.cast > 0) {
      hx = sx + d.x * 4;
      hy = sy - 12;
    }
    return std::pair<Point, Point>{Point{sx, sy}, Point{hx, hy}};
  };
  auto draw_arm = [&](int s) {
    const auto [sh, h] = hand_pos(s);
    limb(sh.x, sh.y, h.x, h.y, look.robe ? look.tunic : look.skin, 3.2);
    if (s == 1 && look.weapon && look.weapon_drawn) {  // sword in hand
      const double len = 15;
      const double ax = ps.arm_raise > 0.5 ? 0.3 * d.x : d.x * (0.6 + 0.4 * ps.strike);
      const double ay = ps.arm_raise > 0.5 ? -1 : (ps.strike > 0 ? 0.2 : -0.8);
      const double n = std::hypot(ax, ay);
      limb(h.x, h.y, h.x + ax / n * len, h.y + ay / n * len, rgb(200, 204, 216), 1.8);
      limb(h.x - ay / n * 3, h.y + ax / n * 3, h.x + ay / n * 3, h.y - ax / n * 3, rgb(150, 110, 40), 1.5);
    }
  };
  // The arm on the far side first.
  const int far = d.x * side.x + d.y * side.y > 0 ? 1 : -1;
  const bool back_view = d.y < -0.3;
  if (back_view) draw_arm(1), draw_arm(-1);
  else draw_arm(-far), draw_arm(far);
  if (look.weapon && !look.weapon_drawn) {  // sheathed blade across the back
    if (back_view) limb(bx - 6, shoulder_y - 2, bx + 6, hip_y + 2, rgb(120, 84, 40), 2.2);
  }
  // Head.
  const double hx = bx + d.x * 0.8;
  if (look.species == 3) blob(hx + d.x * 5, head_y + 2 + d.y * 2, 4.5, 3, look.skin);  // snout
  blob(hx, head_y, 6.5, 6.5, look.skin);
  if (look.species == 2)
    for (int s = -1; s <= 1; s += 2) {
      const Point a = T(hx + 5 * s, head_y - 3), b = T(hx + 2 * s, head_y - 6), tip = T(hx + 5 * s, head_y - 11);
      c.fill_polygon({a, b, tip}, col(look.hair));
    }
  // Hair: a cap on top, covering the whole head from behind.
  if (look.species != 3) {
    const Point h = T(hx - d.x * 1.5, head_y - 3 - (back_view ? -2 : 0));
    c.fill_ellipse(h.x, h.y, 6.5, back_view ? 5.5 : 3.5, col(look.hair));
  } else {
    limb(hx - d.x * 2, head_y - 6, hx - d.x * 6, head_y - 2, look.hair, 2.5);  // crest
  }
  // Face toward the facing: two eyes from the front, one from the side, none from behind.
  if (d.y > -0.5 && ps.fall < 0.9) {
    const double ex = hx + d.x * 3.5, ey = head_y + 1 + d.y;
    const double sep = 2.4 * std::max(0.0, d.y) + (std::fabs(d.x) > 0.9 ? 0 : 0.8);
    for (int s = -1; s <= 1; s += 2) {
      if (sep < 0.5 && s == 1) break;
      const Point e = T(ex + sep * s, ey);
      c.fill_circle(e.x, e.y, 1.1, kOutline);
    }
  }
  // Casting glow between the raised hands.
  if (ps.cast > 0) {
    const Point g = T(bx + d.x * 4, shoulder_y - 18);
    c.fill_circle(g.x, g.y, 2 + 4 * ps.cast, rgb(120, 180, 250, 200));
    c.fill_circle(g.x, g.y, 1 + 2 * ps.cast, rgb(220, 240, 254));
  }
}

// A giant beetle: oval shell, head toward the facing, six legs.
void beetle(Canvas& c, double cx, double foot_y, int facing, int pose, int frame, int frames) {
  const Point d = facing_dir(facing);
  const PoseState ps = pose_state(pose, frame, frames);
  const Point dv{d.x, d.y * 0.55};  // ground-plane foreshortening
  const Point side{-dv.y, dv.x};
  const double by = foot_y - 12 + ps.bob * 0.5, bx = cx + dv.x * ps.lean;
  auto col = [&](Rgba k) { return hurt_tint(k, ps.hurt); };
  c.fill_ellipse(cx, foot_y - 4, 18, 6, rgb(30, 30, 30, 110));
  const bool flipped = ps.fall > 0.5;
  for (int s = -1; s <= 1; s += 2)
    for (int i = -1; i <= 1; ++i) {
      const double wig = (pose == kWalk ? ps.swing * ((i + s) % 2 == 0 ? 1 : -1) * 3 : 0);
      const double lx = bx + dv.x * (i * 6 + wig), ly = by + dv.y * (i * 6 + wig);
      const double tx = lx + side.x * 16 * s, ty = ly + side.y * 16 * s + (flipped ? -10 : 7);
      c.line(lx, ly, tx, ty, kOutline, 2.2);
    }
  const double squash = 1 - 0.4 * ps.fall;
  c.fill_ellipse(bx, by, 15, 10 * squash, kOutline);
  c.fill_ellipse(bx, by, 14, 9 * squash, col(flipped ? rgb(150, 110, 60) : rgb(60, 40, 120)));
  if (!flipped) {
    c.line(bx - dv.x * 12, by - dv.y * 12 - 2, bx + dv.x * 4, by + dv.y * 4 - 2, rgb(30, 20, 70), 1.2);
    c.fill_ellipse(bx - 4, by - 4, 4, 2, rgb(130, 110, 220));
  }
  const double reach = 13 + ps.strike * 5;
  const Point h{bx + dv.x * reach, by + dv.y * reach + 1};
  c.fill_circle(h.x, h.y, 6, kOutline);
  c.fill_circle(h.x, h.y, 5, col(rgb(40, 30, 80)));
  const double open = pose == kAttack ? 0.4 + 0.5 * ps.strike : 0.25;
  for (int s = -1; s <= 1; s += 2) {
    const double ang = std::atan2(dv.y, dv.x) + s * open;
    c.line(h.x, h.y, h.x + std::cos(ang) * 9, h.y + std::sin(ang) * 9, rgb(150, 120, 60), 1.8);
  }
  if (d.y > -0.4) {
    c.fill_circle(h.x + side.x * 2.5 + dv.x * 2, h.y - 1.5, 1.2, rgb(230, 50, 40));
    c.fill_circle(h.x - side.x * 2.5 + dv.x * 2, h.y - 1.5, 1.2, rgb(230, 50, 40));
  }
  if (ps.cast > 0) c.fill_circle(bx, by - 14, 2 + 4 * ps.cast, rgb(120, 250, 120, 200));
}

using FigureFn = std::function<void(Canvas&, double cx, double foot_y, int facing, int pose, int frame, int frames)>;

// One pose of a multi-facing template: single-row poses have 8 rows of all frames; the
// two-row poses (walk, attack, cast) fill two sheets, facings 0..3 then 4..7, two rows each.
void pose_sheets(const std::string& dir, int tmpl, CellSize cell, int pose, int frames,
                 const FigureFn& fig) {
  const bool two_row = pose == kWalk || pose == kAttack || pose == kCast;
  const int half = two_row ? frames / 2 : frames;
  for (int part = 0; part < (two_row ? 2 : 1); ++part) {
    Sheet s(cell, half, 8);
    for (int f = 0; f < (two_row ? 4 : 8); ++f) {
      const int facing = f + part * 4;
      for (int k = 0; k < frames; ++k) {
        const int row = two_row ? f * 2 + k / half : f, colm = k % half;
        s.focus(row, colm);
        fig(s.canvas(), s.x0(colm) + cell.w / 2.0, s.y0(row) + cell.h - 4, facing, pose, k, frames);
        s.unfocus();
      }
    }
    save_picture(s.canvas(), dir, sheet_picture(tmpl, pose + part));
  }
}

void figure_template(const std::string& dir, int tmpl, CellSize cell, const FigureFn& fig) {
  pose_sheets(dir, tmpl, cell, kIdle, kIdleFrames, fig);
  pose_sheets(dir, tmpl, cell, kWalk, kWalkFrames, fig);
  pose_sheets(dir, tmpl, cell, kAttack, kAttackFrames, fig);
  pose_sheets(dir, tmpl, cell, kDeath, kDeathFrames, fig);
  pose_sheets(dir, tmpl, cell, kHit, kHitFrames, fig);
  pose_sheets(dir, tmpl, cell, kCast, kCastFrames, fig);
}

// Portrait: head and shoulders on a soft backdrop.
void portrait(const std::string& dir, int n, const Look& look) {
  Canvas c(184, 207, kWhite);
  c.vgradient(0, 0, 184, 207, rgb(70, 80, 110), rgb(30, 30, 44));
  const double cx = 92;
  c.fill_ellipse(cx, 200, 78, 48, kOutline);
  c.fill_ellipse(cx, 200, 76, 46, look.tunic);
  c.fill_rect(80, 120, 104, 160, look.skin);
  if (look.species == 3) c.fill_ellipse(cx + 22, 108, 26, 17, look.skin);  // snout
  c.fill_ellipse(cx, 92, 42, 50, kOutline);
  c.fill_ellipse(cx, 92, 40, 48, look.skin);
  if (look.species == 2)
    for (int s = -1; s <= 1; s += 2)
      c.fill_polygon({{cx + 34.0 * s, 66}, {cx + 14.0 * s, 48}, {cx + 38.0 * s, 14}}, look.hair);
  if (look.species != 3) c.fill_ellipse(cx, 56, 42, 22, look.hair);
  else c.line(cx - 10, 40, cx - 30, 70, look.hair, 8);
  for (int s = -1; s <= 1; s += 2) {
    c.fill_ellipse(cx + 15 * s, 92, 7, 5, rgb(250, 250, 240));
    c.fill_circle(cx + 15 * s, 93, 3.5, kOutline);
  }
  c.line(cx - 12, 120, cx + 12, 120, rgb(120, 50, 50), 2.5);
  c.fill_rect(70, 170, 114, 176, look.trim);
  save_picture(c, dir, n);
}

Look party_look(int slot) {
  Look l;
  switch (slot) {
    case 0:  // Maren: red tunic, dark hair
      l = Look{rgb(232, 188, 150), rgb(70, 40, 24), rgb(190, 40, 40), rgb(70, 60, 100), rgb(70, 44, 26), rgb(220, 180, 60)};
      break;
    case 1:  // Sisk'Ath, saurk: green scales, yellow vest
      l = Look{rgb(90, 160, 80), rgb(200, 80, 40), rgb(210, 180, 50), rgb(90, 70, 50), rgb(60, 50, 40), rgb(120, 60, 20)};
      l.species = 3;
      break;
    case 2:  // Grumak, kethri: tawny fur, blue tunic
      l = Look{rgb(200, 150, 80), rgb(150, 100, 50), rgb(50, 90, 190), rgb(80, 70, 60), rgb(60, 40, 30), rgb(200, 200, 210)};
      l.species = 2;
      break;
    default:  // Elsabet: green tunic, fair hair
      l = Look{rgb(236, 196, 164), rgb(230, 200, 90), rgb(50, 140, 70), rgb(110, 80, 50), rgb(80, 50, 30), rgb(150, 90, 40)};
      break;
  }
  return l;
}

}  // namespace

void make_figure_sheets(const std::string& dir) {
  for (int slot = 0; slot < 4; ++slot) {
    for (int combat = 0; combat < 2; ++combat) {
      Look l = party_look(slot);
      l.weapon_drawn = combat == 1;
      figure_template(dir, kPartyTemplates[slot] + combat, kPersonCell,
                      [l](Canvas& c, double cx, double fy, int f, int p, int k, int n) { person(c, cx, fy, f, p, k, n, l); });
    }
  }
  Look npc{rgb(226, 186, 150), rgb(120, 120, 124), rgb(120, 70, 150), rgb(80, 60, 40), rgb(70, 50, 30), rgb(210, 180, 80)};
  npc.robe = true;
  npc.weapon = false;
  figure_template(dir, kNpcTemplate, kPersonCell,
                  [npc](Canvas& c, double cx, double fy, int f, int p, int k, int n) { person(c, cx, fy, f, p, k, n, npc); });
  figure_template(dir, kMonsterTemplate, kBeastCell, beetle);
  // Portraits 220..243, one per appearance base; bases of the same species share a palette
  // with varied tunic colours.
  for (int n = 220; n <= 243; ++n) {
    const int species = n < 235 ? 0 : (n < 240 ? 2 : 3);
    Look l = party_look(species == 0 ? (n % 2 == 0 ? 0 : 3) : (species == 2 ? 2 : 1));
    const Rgba tunics[6] = {rgb(190, 40, 40), rgb(50, 140, 70), rgb(50, 90, 190), rgb(160, 120, 40), rgb(120, 60, 150), rgb(40, 140, 150)};
    l.tunic = tunics[n % 6];
    if (n == 220) l = party_look(0);
    if (n == 241) l = party_look(1);
    if (n == 236) l = party_look(2);
    if (n == 227) l = party_look(3);
    portrait(dir, n, l);
  }
}

}  // namespace art
