// Figures in every pose and facing: the party members, a townsperson, a giant beetle, and the
// party portraits. Each figure is drawn from a few shapes through one transform, so the death
// pose can tip it over and the hit pose push it back.
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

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
  bool hood = false;       // a hood over the hair (bandits, the elder)
  bool long_hair = false;  // hair down to the shoulders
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
  // Hair: a cap on top, covering the whole head from behind; long hair falls behind the
  // shoulders; a hood covers both.
  if (look.species != 3) {
    if (look.long_hair && !look.hood) {
      const Point a = T(hx - d.x * 2, head_y), b = T(hx - d.x * 3, head_y + 9);
      c.fill_ellipse((a.x + b.x) / 2, (a.y + b.y) / 2, 6, 7, col(look.hair));
    }
    const Point h = T(hx - d.x * 1.5, head_y - 3 - (back_view ? -2 : 0));
    c.fill_ellipse(h.x, h.y, look.hood ? 7.5 : 6.5, look.hood ? (back_view ? 7 : 4.5) : (back_view ? 5.5 : 3.5),
                   col(look.hood ? look.trim : look.hair));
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
void beetle(Canvas& c, double cx, double foot_y, int facing, int pose, int frame, int frames,
            Rgba shell = rgb(60, 40, 120), Rgba head = rgb(40, 30, 80), double size = 1.0) {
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
  c.fill_ellipse(bx, by, 15 * size, 10 * squash * size, kOutline);
  c.fill_ellipse(bx, by, 14 * size, 9 * squash * size, col(flipped ? rgb(150, 110, 60) : shell));
  if (!flipped) {
    c.line(bx - dv.x * 12, by - dv.y * 12 - 2, bx + dv.x * 4, by + dv.y * 4 - 2, rgb(30, 20, 70), 1.2);
    c.fill_ellipse(bx - 4, by - 4, 4, 2, shade(shell, 1.8));
  }
  const double reach = 13 + ps.strike * 5;
  const Point h{bx + dv.x * reach, by + dv.y * reach + 1};
  c.fill_circle(h.x, h.y, 6, kOutline);
  c.fill_circle(h.x, h.y, 5, col(head));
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

// A marsh wisp: a floating ball of pale light with a trail of sparks; it bobs instead of
// walking and flares when it strikes.
void wisp(Canvas& c, double cx, double foot_y, int facing, int pose, int frame, int frames) {
  const Point d = facing_dir(facing);
  const PoseState ps = pose_state(pose, frame, frames);
  const double fall = ps.fall;
  const double cy = foot_y - 22 + 3 * std::sin(frame * 1.3) + fall * 14;
  const double r = (7 + 3 * ps.strike + 2 * ps.cast) * (1 - 0.6 * fall);
  c.fill_ellipse(cx, foot_y - 2, 8, 3, rgb(30, 30, 30, 90));
  for (int i = 1; i <= 4; ++i)
    c.fill_circle(cx - d.x * i * 4, cy - d.y * i * 3 + i, 2.2 - i * 0.4, rgb(200, 250, 180, 180));
  c.fill_circle(cx, cy, r + 4, rgb(160, 240, 200, 90));
  c.fill_circle(cx, cy, r, hurt_tint(rgb(200, 250, 220), ps.hurt));
  c.fill_circle(cx + d.x * 2, cy - 1, r * 0.45, rgb(250, 254, 240));
}

// A fen toad: a squat green body, big eyes toward the facing, a leap when it attacks.
void toad(Canvas& c, double cx, double foot_y, int facing, int pose, int frame, int frames) {
  const Point d = facing_dir(facing);
  const PoseState ps = pose_state(pose, frame, frames);
  const Point dv{d.x, d.y * 0.55};
  const double hop = pose == kWalk ? std::fabs(std::sin(frame * kPi / 5)) * 6 : ps.strike * 5;
  const double bx = cx + dv.x * ps.lean, by = foot_y - 11 - hop;
  auto col = [&](Rgba k) { return hurt_tint(k, ps.hurt); };
  const bool flipped = ps.fall > 0.5;
  c.fill_ellipse(cx, foot_y - 3, 16, 5, rgb(30, 30, 30, 110));
  for (int s = -1; s <= 1; s += 2)
    c.fill_ellipse(bx - dv.y * 10 * s - dv.x * 4, by + 6, 6, 4, kOutline);
  c.fill_ellipse(bx, by, 15, flipped ? 7 : 11, kOutline);
  c.fill_ellipse(bx, by, 14, flipped ? 6 : 10, col(flipped ? rgb(200, 190, 120) : rgb(90, 140, 60)));
  if (!flipped) {
    c.fill_ellipse(bx - 3, by - 4, 5, 3, col(rgb(120, 170, 80)));
    if (d.y > -0.4)
      for (int s = -1; s <= 1; s += 2) {
        const double ex = bx + dv.x * 9 - dv.y * 5 * s, ey = by - 8 + dv.y * 3;
        c.fill_circle(ex, ey, 3.2, kOutline);
        c.fill_circle(ex, ey, 2.5, rgb(240, 200, 60));
        c.fill_circle(ex + dv.x, ey, 1.1, kOutline);
      }
    if (pose == kAttack && ps.strike > 0.4) c.line(bx + dv.x * 12, by, bx + dv.x * 26, by + dv.y * 10, rgb(220, 90, 110), 2);
  }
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

// A bust for the portraits (party portraits 184 x 257, talk portraits smaller): head and
// shoulders at scale k, the head centred on (cx, top + 64 k), the body down to `bottom` (by
// default 260 k below the top).
void bust(Canvas& c, const Look& look, double cx, double top, double k, double bottom = -1) {
  const double hy = top + 64 * k;
  const double foot = bottom < 0 ? top + 260 * k : bottom;
  auto torso = [&](double grow, Rgba col) {
    c.fill_polygon({{cx - (80 + grow) * k, foot}, {cx - (76 + grow) * k, top + (160 - grow) * k},
                    {cx - (50 + grow) * k, top + (126 - grow) * k}, {cx + (50 + grow) * k, top + (126 - grow) * k},
                    {cx + (76 + grow) * k, top + (160 - grow) * k}, {cx + (80 + grow) * k, foot}}, col);
  };
  torso(2, kOutline);
  torso(0, look.tunic);
  c.fill_ellipse(cx - 40 * k, top + 150 * k, 22 * k, 12 * k, shade(look.tunic, 1.15));
  if (look.robe) c.fill_rect(int(cx - 3 * k), int(top + 130 * k), int(cx + 3 * k), int(foot - 3 * k), look.trim);
  else c.fill_rect(int(cx - 60 * k), int(top + 215 * k), int(cx + 60 * k), int(top + 223 * k), look.trim);
  if (look.long_hair && !look.hood) c.fill_ellipse(cx, hy + 30 * k, 40 * k, 56 * k, look.hair);
  if (look.hood) c.fill_ellipse(cx, hy + 10 * k, 48 * k, 58 * k, shade(look.trim, 0.8));
  c.fill_rect(int(cx - 13 * k), int(top + 96 * k), int(cx + 13 * k), int(top + 130 * k), shade(look.skin, 0.82));
  c.fill_polygon({{cx - 24 * k, top + 125 * k}, {cx, top + 152 * k}, {cx + 24 * k, top + 125 * k}}, look.trim);
  c.fill_polygon({{cx - 18 * k, top + 125 * k}, {cx, top + 144 * k}, {cx + 18 * k, top + 125 * k}}, shade(look.skin, 0.82));
  if (look.species == 3) {
    c.fill_ellipse(cx + 28 * k, hy + 16 * k, 24 * k, 15 * k, kOutline);
    c.fill_ellipse(cx + 28 * k, hy + 16 * k, 22 * k, 13 * k, look.skin);
    c.fill_circle(cx + 44 * k, hy + 10 * k, 2 * k, kOutline);
  }
  c.fill_ellipse(cx, hy, 35 * k, 41 * k, kOutline);
  c.fill_ellipse(cx, hy, 33 * k, 39 * k, look.skin);
  c.fill_ellipse(cx - 18 * k, hy + 14 * k, 7 * k, 4 * k, mix(look.skin, rgb(220, 110, 100), 0.25));
  c.fill_ellipse(cx + 18 * k, hy + 14 * k, 7 * k, 4 * k, mix(look.skin, rgb(220, 110, 100), 0.25));
  if (look.species == 2)
    for (int s = -1; s <= 1; s += 2)
      c.fill_polygon({{cx + 28.0 * s * k, hy - 18 * k}, {cx + 10.0 * s * k, hy - 32 * k}, {cx + 32.0 * s * k, hy - 62 * k}}, look.hair);
  if (look.species == 3) {
    for (int i = 0; i < 4; ++i) c.fill_circle(cx - 12 * k + i * 8 * k, hy - 38 * k + std::abs(i - 1.5) * 3 * k, 6 * k, look.hair);
  } else if (look.hood) {
    c.fill_ellipse(cx, hy - 28 * k, 38 * k, 19 * k, shade(look.trim, 0.8));
  } else {
    c.fill_ellipse(cx, hy - 26 * k, 35 * k, 18 * k, look.hair);
    c.fill_polygon({{cx - 33 * k, hy - 24 * k}, {cx - 10 * k, hy - 14 * k}, {cx + 4 * k, hy - 22 * k}, {cx + 33 * k, hy - 12 * k}, {cx + 34 * k, hy - 26 * k}, {cx - 34 * k, hy - 30 * k}}, look.hair);
  }
  for (int s = -1; s <= 1; s += 2) {
    c.fill_ellipse(cx + 12 * s * k, hy + 2 * k, 6 * k, 4 * k, rgb(250, 250, 240));
    c.fill_circle(cx + 12 * s * k + k, hy + 3 * k, 2.8 * k, look.species == 3 ? rgb(200, 150, 30) : kOutline);
    c.line(cx + 6 * s * k, hy - 6 * k, cx + 17 * s * k, hy - 7 * k, shade(look.hair, 0.7), std::max(1.2, 2 * k));
  }
  c.line(cx - 8 * k, hy + 24 * k, cx + 8 * k, hy + 24 * k, rgb(120, 50, 50), std::max(1.5, 2.2 * k));
}

// A party portrait serves four screens, each cutting its own part: the roster panel the top 60
// rows of columns 60..146 (the face), the training screen rows 0..79 of columns 55..134, party
// creation rows 1..126 over the name line's right end with rows 126..206 as a faded reflection,
// and the inventory rows 2..256 between equipment cells that reach 30 pixels into either side.
// So the head sits in the top 60 rows around column 97, the body runs to the bottom, and the
// ground is white (the colour key): the panels, the name and the cells show around the figure.
void party_portrait(const std::string& dir, int n, const Look& look) {
  Canvas c(184, 257, kWhite);
  constexpr double k = 0.62, head_y = 34;
  bust(c, look, 97, head_y - 64 * k, k, 257);
  save_picture(c, dir, n);
}

void talk_portrait(const std::string& dir, int n, const Look& look, Rgba back) {
  Canvas c(122, 152, kWhite);
  c.vgradient(0, 0, 122, 152, shade(back, 1.2), shade(back, 0.5));
  bust(c, look, 62, 10, 0.62);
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
      l.long_hair = true;
      break;
  }
  return l;
}

// The look of every appearance the party window offers: humans 150..220, kethri 225..240,
// saurk 250..265, in steps of 5. The four default members keep their own looks.
Look base_look(int tmpl) {
  if (tmpl == 150) return party_look(0);
  if (tmpl == 255) return party_look(1);
  if (tmpl == 230) return party_look(2);
  if (tmpl == 185) return party_look(3);
  const int i = (tmpl - 150) / 5;
  const Rgba tunics[8] = {rgb(190, 40, 40), rgb(50, 140, 70), rgb(50, 90, 190), rgb(170, 130, 40),
                          rgb(120, 60, 150), rgb(40, 140, 150), rgb(150, 80, 40), rgb(90, 90, 100)};
  const Rgba trims[4] = {rgb(220, 180, 60), rgb(200, 200, 210), rgb(120, 60, 20), rgb(40, 40, 50)};
  Look l;
  l.tunic = tunics[(i * 3) % 8];
  l.trim = trims[i % 4];
  l.legs = rgb(80 + 10 * (i % 3), 70, 60 + 15 * (i % 4));
  l.boots = rgb(60, 44, 30);
  if (tmpl < 225) {
    const Rgba skins[5] = {rgb(240, 204, 170), rgb(226, 180, 140), rgb(190, 140, 100), rgb(140, 96, 64), rgb(100, 70, 48)};
    const Rgba hairs[6] = {rgb(40, 30, 24), rgb(120, 70, 30), rgb(230, 200, 100), rgb(170, 60, 30), rgb(200, 200, 200), rgb(20, 20, 20)};
    l.skin = skins[(i * 2) % 5];
    l.hair = hairs[(i * 5) % 6];
    l.long_hair = i % 3 == 1;
    l.robe = i % 5 == 3;
  } else if (tmpl < 250) {
    const Rgba furs[4] = {rgb(200, 150, 80), rgb(160, 110, 70), rgb(220, 200, 160), rgb(110, 90, 80)};
    l.skin = furs[(tmpl - 225) / 5 % 4];
    l.hair = shade(l.skin, 0.7);
    l.species = 2;
  } else {
    const Rgba scales[4] = {rgb(90, 160, 80), rgb(70, 130, 140), rgb(150, 140, 70), rgb(120, 90, 150)};
    l.skin = scales[(tmpl - 250) / 5 % 4];
    l.hair = rgb(200, 80 + 30 * ((tmpl - 250) / 5), 40);
    l.species = 3;
  }
  return l;
}

void person_template(const std::string& dir, int tmpl, const Look& l) {
  add_job([dir, tmpl, l] {
    figure_template(dir, tmpl, kPersonCell,
                    [l](Canvas& c, double cx, double fy, int f, int p, int k, int n) { person(c, cx, fy, f, p, k, n, l); });
  });
}

// The people of the vale (townsfolk templates) and their talk portraits.
struct Townsperson {
  int tmpl;
  Look look;
};

Look townsfolk(Rgba skin, Rgba hair, Rgba tunic, Rgba trim, bool robe, bool hood, bool weapon) {
  Look l{skin, hair, tunic, rgb(80, 60, 40), rgb(70, 50, 30), trim};
  l.robe = robe;
  l.hood = hood;
  l.weapon = weapon;
  l.weapon_drawn = weapon;
  return l;
}

}  // namespace

void make_figure_sheets(const std::string& dir) {
  // Every appearance the party window offers, outside combat (t) and with a weapon drawn (t + 1).
  for (int t = 150; t <= 265; t += 5) {
    if (t > 240 && t < 250) continue;
    for (int combat = 0; combat < 2; ++combat) {
      Look l = base_look(t);
      l.weapon_drawn = combat == 1;
      person_template(dir, t + combat, l);
    }
    const int n = (t - 150) / 5 + 220;
    add_job([dir, t, n] { party_portrait(dir, n, base_look(t)); });
  }
  // Townsfolk: 71 villager, 75 shopkeeper, 76 elder, 77 watchman, 74 bandit.
  const Look villager = townsfolk(rgb(226, 186, 150), rgb(120, 120, 124), rgb(120, 70, 150), rgb(210, 180, 80), true, false, false);
  const Look keeper = townsfolk(rgb(236, 196, 160), rgb(140, 70, 30), rgb(60, 120, 70), rgb(220, 210, 180), false, false, false);
  const Look elder = townsfolk(rgb(220, 190, 170), rgb(220, 220, 220), rgb(110, 110, 120), rgb(70, 70, 90), true, true, false);
  const Look watch = townsfolk(rgb(200, 150, 110), rgb(50, 40, 30), rgb(50, 80, 150), rgb(190, 190, 200), false, false, true);
  const Look bandit = townsfolk(rgb(210, 170, 130), rgb(40, 30, 20), rgb(80, 70, 50), rgb(60, 50, 40), false, true, true);
  person_template(dir, kNpcTemplate, villager);
  person_template(dir, 75, keeper);
  person_template(dir, 76, elder);
  person_template(dir, 77, watch);
  person_template(dir, 74, bandit);
  // Beasts: 70 bog beetle, 72 marsh wisp, 73 fen toad.
  add_job([dir] { figure_template(dir, kMonsterTemplate, kBeastCell, [](Canvas& c, double cx, double fy, int f, int p, int k, int n) { beetle(c, cx, fy, f, p, k, n); }); });
  add_job([dir] { figure_template(dir, 72, kBeastCell, wisp); });
  add_job([dir] { figure_template(dir, 73, kBeastCell, toad); });
  // Talk portraits by personality picture: the people of Haven and Brookmere first, then a
  // varied cast for the rest of the table.
  struct TalkPortrait {
    int n;
    Look look;
    Rgba back;
  };
  std::vector<TalkPortrait> talk = {
      {268, elder, rgb(90, 80, 110)},                                     // Maudry, the elder of Haven
      {248, townsfolk(rgb(220, 170, 130), rgb(90, 50, 30), rgb(150, 80, 40), rgb(230, 220, 200), false, false, false), rgb(120, 90, 60)},  // Hobb
      {251, keeper, rgb(70, 110, 90)},                                    // Tessa
      {254, townsfolk(rgb(200, 160, 120), rgb(200, 200, 200), rgb(100, 60, 40), rgb(180, 150, 80), false, false, false), rgb(110, 80, 60)},  // Corwin, the trainer
      {259, villager, rgb(100, 80, 120)},                                 // Wenna
      {278, townsfolk(rgb(236, 200, 170), rgb(200, 120, 40), rgb(80, 130, 60), rgb(200, 170, 90), true, false, false), rgb(60, 100, 60)},  // Nettie, the herbalist
      {270, watch, rgb(60, 80, 120)},                                     // Captain Brand
  };
  const int others[] = {245, 247, 260, 262, 266, 267, 269, 271, 273, 274, 275, 276, 277};
  for (size_t i = 0; i < std::size(others); ++i) {
    Look l = base_look(150 + 5 * static_cast<int>((i * 4) % 15));
    talk.push_back({others[i], l, rgb(70 + 10 * static_cast<int>(i % 4), 80, 100)});
  }
  for (const TalkPortrait& p : talk) add_job([dir, p] { talk_portrait(dir, p.n, p.look, p.back); });
}

}  // namespace art
