#include "platform/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

namespace {

// SDL refuses to scale from or to a longer side than this; such a copy draws nothing.
constexpr int kMaxScaledSide = 65535;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

uint32_t byte_of(uint32_t px, int shift) { return (px >> shift) & 0xFF; }

// ---- The scaled picture (the copy's source rectangle scaled to the destination's size) ----

// Where one column (or row) of the scaled picture takes its colour: source columns i0 and i1,
// f/128 of the way from the first to the second (f 0 for nearest sampling and at the edges).
struct Tap {
  int i0, i1, f;
};

// SDL's linear stretch as the machines run it (its SSE2 form): pixel centres in 16.16 fixed
// point, the first and last source pixels repeated beyond the edges.
void linear_taps(int src_n, int dst_n, int from, int to, std::vector<Tap>& taps) {
  const int step = static_cast<int>((static_cast<uint32_t>(src_n) << 16) / static_cast<uint32_t>(dst_n));
  const int first = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  taps.clear();
  for (int i = from; i < to; ++i) {
    const int fp = static_cast<int>(static_cast<uint32_t>(first) +
                                    static_cast<uint32_t>(i) * static_cast<uint32_t>(step));
    const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
    if (fp < 0) {
      taps.push_back({0, 0, 0});
    } else if (index > src_n - 2) {
      taps.push_back({src_n - 1, src_n - 1, 0});
    } else {
      taps.push_back({index, index + 1, static_cast<int>(static_cast<uint32_t>(fp >> 9) & 127)});
    }
  }
}

// SDL's nearest stretch: the source pixel under each pixel's centre, in 16.16 fixed point.
void nearest_taps(int src_n, int dst_n, int from, int to, std::vector<Tap>& taps) {
  const uint32_t step = static_cast<uint32_t>((src_n << 16) / dst_n);
  taps.clear();
  for (int i = from; i < to; ++i) {
    const int index = static_cast<int>((step / 2 + static_cast<uint32_t>(i) * step) >> 16);
    taps.push_back({index, index, 0});
  }
}

// One pixel of the linear stretch: rows first (top weighted 128 - fh, bottom fh), both columns
// kept at full precision, then the columns, rounded down once.
uint32_t stretch_pixel(uint32_t top0, uint32_t top1, uint32_t bottom0, uint32_t bottom1, int f, int fh) {
  const uint32_t h1 = static_cast<uint32_t>(128 - fh), h0 = static_cast<uint32_t>(fh);
  const uint32_t f1 = static_cast<uint32_t>(128 - f), f0 = static_cast<uint32_t>(f);
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const uint32_t left = h1 * byte_of(top0, shift) + h0 * byte_of(bottom0, shift);
    const uint32_t right = h1 * byte_of(top1, shift) + h0 * byte_of(bottom1, shift);
    out |= ((f1 * left + f0 * right) >> 14) << shift;
  }
  return out;
}

// The pixels of the scaled picture that a copy reads: a block of it, or the picture itself
// when the copy takes the whole picture at its own size.
struct Source {
  const uint32_t* pixels = nullptr;  // the pixel at (left, top)
  int left = 0, top = 0;
  std::ptrdiff_t pitch = 0;
  int w = 0, h = 0;  // the whole scaled picture's size
  uint32_t at(int u, int v) const { return pixels[(v - top) * pitch + (u - left)]; }
};

// Makes the block `part` of the copy's source rectangle scaled to w x h, as SDL scales it
// with its blend mode set aside (unscaled: the pixels as they are).
Source scaled_block(const SpritePixels& picture, const TransformedCopy& c, int w, int h,
                    const Rect& part, std::vector<uint32_t>& block) {
  static thread_local std::vector<Tap> columns, rows;
  const bool unscaled = w == c.sw && h == c.sh;
  if (unscaled) {
    columns.clear();
    rows.clear();
    for (int u = part.x; u < part.x + part.w; ++u) columns.push_back({u, u, 0});
    for (int v = part.y; v < part.y + part.h; ++v) rows.push_back({v, v, 0});
  } else if (c.smooth) {
    linear_taps(c.sw, w, part.x, part.x + part.w, columns);
    linear_taps(c.sh, h, part.y, part.y + part.h, rows);
  } else {
    nearest_taps(c.sw, w, part.x, part.x + part.w, columns);
    nearest_taps(c.sh, h, part.y, part.y + part.h, rows);
  }
  block.resize(static_cast<size_t>(part.w) * part.h);
  const uint32_t* const base = picture.argb.data() + static_cast<std::ptrdiff_t>(c.sy) * picture.w + c.sx;
  uint32_t* out = block.data();
  for (const Tap& row : rows) {
    const uint32_t* top = base + static_cast<std::ptrdiff_t>(row.i0) * picture.w;
    const uint32_t* bottom = base + static_cast<std::ptrdiff_t>(row.i1) * picture.w;
    if (unscaled || !c.smooth) {
      for (const Tap& col : columns) *out++ = top[col.i0];
      continue;
    }
    for (const Tap& col : columns)
      *out++ = stretch_pixel(top[col.i0], top[col.i1], bottom[col.i0], bottom[col.i1], col.f, row.f);
  }
  Source s;
  s.pixels = block.data();
  s.left = part.x;
  s.top = part.y;
  s.pitch = part.w;
  s.w = w;
  s.h = h;
  return s;
}

// ---- The turn ----

// The turned square SDL makes: its place relative to the destination's corner and size, the
// turn as SDL steps through it, and the quarter turn (0..3) when the angle is a whole number
// of them (-1 otherwise).
struct Turn {
  Rect box;
  double cos_angle = 1, sin_angle = 0;
  int quarter = -1;
};

Turn turn_of(int width, int height, double angle, float cx, float cy) {
  const double radians = angle * (M_PI / 180.0);
  const double s = std::sin(radians), c = std::cos(radians);
  double xs[4], ys[4];
  const double corners[4][2] = {
      {0.5, 0.5}, {width - 0.5, 0.5}, {0.5, height - 0.5}, {width - 0.5, height - 0.5}};
  for (int i = 0; i < 4; ++i) {
    const double x = corners[i][0] - cx, y = corners[i][1] - cy;
    xs[i] = c * x - s * y + cx;
    ys[i] = s * x + c * y + cy;
  }
  const auto lowest = [](const double* v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); };
  const auto highest = [](const double* v) { return std::max(std::max(v[0], v[1]), std::max(v[2], v[3])); };
  Turn t;
  const int min_x = static_cast<int>(std::floor(lowest(xs)));
  const int max_x = static_cast<int>(std::ceil(highest(xs)));
  const int min_y = static_cast<int>(std::floor(lowest(ys)));
  const int max_y = static_cast<int>(std::ceil(highest(ys)));
  t.box = {min_x, min_y, max_x - min_x, max_y - min_y};
  t.sin_angle = -s;  // SDL turns clockwise
  t.cos_angle = c;
  int quarter = static_cast<int>(angle / 90);
  if (quarter == angle / 90) {
    quarter %= 4;
    if (quarter < 0) quarter += 4;
    if (quarter & 1) {
      t.box.w = height;
      t.box.h = width;
      t.cos_angle = 0;
      t.sin_angle = quarter == 1 ? -1 : 1;
    } else {
      t.box.w = width;
      t.box.h = height;
      t.cos_angle = quarter == 0 ? 1 : -1;
      t.sin_angle = 0;
    }
    t.quarter = quarter;
  }
  return t;
}

// A place in the source as a column and a row, stepped as SDL steps its pixel pointer.
struct Step {
  int col = 0, row = 0;
  Step operator+(Step o) const { return {col + o.col, row + o.row}; }
  Step operator*(int k) const { return {col * k, row * k}; }
  Step operator-() const { return {-col, -row}; }
};

// A quarter turn (and the mirrors) copies pixels: the source pixel of the turned square's
// (x, y) is origin + y * down + x * across.
struct QuarterWalk {
  Step origin, across, down;
};

QuarterWalk quarter_walk(int quarter, bool flip_x, bool flip_y, int src_w, int src_h, int box_w) {
  const Step one{flip_x ? -1 : 1, 0};
  const Step line{0, flip_y ? -1 : 1};
  Step across, next_line;
  int sign_x = 1, sign_y = 1;
  switch (quarter) {
    case 0:
      across = one;
      next_line = line + -(across * src_w);
      break;
    case 1:
      across = -line;
      next_line = one + -(across * src_h);
      sign_y = -1;
      break;
    case 2:
      across = -one;
      next_line = -(across * src_w) + -line;
      sign_x = sign_y = -1;
      break;
    default:
      across = line;
      next_line = -(across * src_h) + -one;
      sign_x = -1;
      break;
  }
  if (flip_x) sign_x = -sign_x;
  if (flip_y) sign_y = -sign_y;
  QuarterWalk walk;
  walk.origin = {sign_x < 0 ? src_w - 1 : 0, sign_y < 0 ? src_h - 1 : 0};
  walk.across = across;
  walk.down = across * box_w + next_line;
  return walk;
}

// Any other angle: SDL's rotozoomer, stepping a 16.16 fixed-point source position along each
// row of the turned square, smooth (bilinear) or nearest.
struct FreeWalk {
  int isin = 0, icos = 0, cx = 0, cy = 0;
  double start_x = 0;  // the first column's offset from the centre
  double centre_y = 0, box_y = 0;
  // The source position of the row's first pixel.
  void row_start(int y, int& sdx, int& sdy) const {
    const double src_y = box_y + y + 0.5 - centre_y;
    sdx = static_cast<int>((icos * start_x - isin * src_y) + cx - 0x8000);
    sdy = static_cast<int>((isin * start_x + icos * src_y) + cy - 0x8000);
  }
};

int advanced(int start, int x, int step) {
  return static_cast<int>(static_cast<uint32_t>(start) + static_cast<uint32_t>(x) * static_cast<uint32_t>(step));
}

// One pixel of the smooth rotozoomer from its four neighbours (c00 at the position, c01 right
// of it, c10 below), the fractions ex, ey in 1/65536.
uint32_t turned_pixel(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(byte_of(c00, shift)), b = static_cast<int>(byte_of(c01, shift));
    const int c = static_cast<int>(byte_of(c10, shift)), d = static_cast<int>(byte_of(c11, shift));
    const int t1 = ((((b - a) * ex) >> 16) + a) & 0xFF;
    const int t2 = ((((d - c) * ex) >> 16) + c) & 0xFF;
    out |= static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xFF) << shift;
  }
  return out;
}

// The part of [0, n) inside [lo, hi).
void cut(int& lo, int& hi, int n) {
  lo = std::max(lo, 0);
  hi = std::min(hi, n);
}

// A copy neither turned nor mirrored but scaled, partly outside the frame: SDL scales the whole
// source rectangle to the destination's size and copies the result, cut to the frame.
bool draw_scaled(const SpritePixels& picture, const TransformedCopy& c, const FrameView& frame,
                 const BlitColour& colour) {
  // SDL drops a destination that does not meet the frame, then takes it in whole pixels.
  if (!(c.dw > 0 && c.dh > 0)) return true;
  const float fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
  if (std::min(c.dx + c.dw, fw) <= std::max(c.dx, 0.0f) || std::min(c.dy + c.dh, fh) <= std::max(c.dy, 0.0f))
    return true;
  const Rect d{static_cast<int>(c.dx), static_cast<int>(c.dy), static_cast<int>(c.dw), static_cast<int>(c.dh)};
  if (d.w == c.sw && d.h == c.sh) {
    blit_sprite(picture, c.sx, c.sy, c.sw, c.sh, frame, d.x, d.y, colour);
    return true;
  }
  if (d.x >= 0 && d.y >= 0 && d.x + d.w <= frame.width && d.y + d.h <= frame.height) return false;
  if (d.w <= 0 || d.h <= 0 || d.w > kMaxScaledSide || d.h > kMaxScaledSide) return true;
  int x0 = -d.x, x1 = frame.width - d.x, y0 = -d.y, y1 = frame.height - d.y;
  cut(x0, x1, d.w);
  cut(y0, y1, d.h);
  if (x0 >= x1 || y0 >= y1) return true;
  static thread_local std::vector<uint32_t> block;
  const Source s = scaled_block(picture, c, d.w, d.h, {x0, y0, x1 - x0, y1 - y0}, block);
  for (int v = y0; v < y1; ++v)
    blend_row(&s.pixels[(v - y0) * s.pitch], frame.pixels + static_cast<std::ptrdiff_t>(d.y + v) * frame.pitch + d.x + x0,
              x1 - x0, colour);
  return true;
}

// A turned or mirrored copy: SDL scales the source rectangle to the destination's size (unless
// it is the whole picture at its own size), turns the result about the destination's centre
// into the smallest square holding it, and copies that, cut to the frame.
bool draw_turned(const SpritePixels& picture, const TransformedCopy& c, const FrameView& frame,
                 const BlitColour& colour) {
  const int w = static_cast<int>(c.dw), h = static_cast<int>(c.dh);
  if (w <= 0 || h <= 0) return true;
  const bool whole = c.sx == 0 && c.sy == 0 && c.sw == w && c.sh == h && c.sw == picture.w && c.sh == picture.h;
  const bool scaled = w != c.sw || h != c.sh;
  if (scaled && (w > kMaxScaledSide || h > kMaxScaledSide)) return true;
  const float cx = c.dw / 2.0f, cy = c.dh / 2.0f;
  const Turn turn = turn_of(w, h, c.angle, cx, cy);
  const int tx = static_cast<int>(c.dx) + turn.box.x, ty = static_cast<int>(c.dy) + turn.box.y;
  // The part of the turned square inside the frame.
  int x0 = -tx, x1 = frame.width - tx, y0 = -ty, y1 = frame.height - ty;
  cut(x0, x1, turn.box.w);
  cut(y0, y1, turn.box.h);
  if (x0 >= x1 || y0 >= y1) return true;

  // Where the square's visible part reads the scaled picture.
  QuarterWalk quarter;
  FreeWalk free;
  int u_lo = 0, u_hi = -1, v_lo = 0, v_hi = -1;
  const auto take = [&](int u, int v) {
    if (u_lo > u_hi) {
      u_lo = u_hi = u;
      v_lo = v_hi = v;
      return;
    }
    u_lo = std::min(u_lo, u);
    u_hi = std::max(u_hi, u);
    v_lo = std::min(v_lo, v);
    v_hi = std::max(v_hi, v);
  };
  if (turn.quarter >= 0) {
    quarter = quarter_walk(turn.quarter, c.flip_x, c.flip_y, w, h, turn.box.w);
    for (const int y : {y0, y1 - 1}) {
      for (const int x : {x0, x1 - 1}) {
        const Step at = quarter.origin + quarter.down * y + quarter.across * x;
        take(at.col, at.row);
      }
    }
  } else {
    free.isin = static_cast<int>(turn.sin_angle * 65536.0);
    free.icos = static_cast<int>(turn.cos_angle * 65536.0);
    free.cx = static_cast<int>(cx * 65536.0);
    free.cy = static_cast<int>(cy * 65536.0);
    free.start_x = turn.box.x + 0 + 0.5 - cx;
    free.centre_y = cy;
    free.box_y = turn.box.y;
    for (int y = y0; y < y1; ++y) {
      int sdx, sdy;
      free.row_start(y, sdx, sdy);
      for (const int x : {x0, x1 - 1}) {
        int u = advanced(sdx, x, free.icos) >> 16, v = advanced(sdy, x, free.isin) >> 16;
        if (c.flip_x) u = w - 1 - u;
        if (c.flip_y) v = h - 1 - v;
        take(u, v);
        take(u + 1, v + 1);
      }
    }
  }
  cut(u_lo, u_hi, w - 1);
  cut(v_lo, v_hi, h - 1);
  // Nothing of the picture under the visible part: SDL's square is clear there.
  if (u_lo > u_hi || v_lo > v_hi) return true;

  static thread_local std::vector<uint32_t> block, row;
  Source s;
  if (whole) {
    s.pixels = picture.argb.data();
    s.pitch = picture.w;
    s.w = w;
    s.h = h;
  } else {
    s = scaled_block(picture, c, w, h, {u_lo, v_lo, u_hi - u_lo + 1, v_hi - v_lo + 1}, block);
  }

  row.assign(static_cast<size_t>(x1 - x0), 0);
  const int last_col = w - 1, last_row = h - 1;
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = row.data();
    if (turn.quarter >= 0) {
      Step at = quarter.origin + quarter.down * y + quarter.across * x0;
      for (int x = x0; x < x1; ++x, at = at + quarter.across) *out++ = s.at(at.col, at.row);
    } else {
      int sdx, sdy;
      free.row_start(y, sdx, sdy);
      for (int x = x0; x < x1; ++x, ++out) {
        const int px = advanced(sdx, x, free.icos), py = advanced(sdy, x, free.isin);
        int u = px >> 16, v = py >> 16;
        *out = 0;
        if (c.smooth) {
          if (c.flip_x) u = last_col - u;
          if (c.flip_y) v = last_row - v;
          if (u <= -1 || v <= -1 || u >= w - 1 || v >= h - 1) continue;
          uint32_t c00 = s.at(u, v), c01 = s.at(u + 1, v), c10 = s.at(u, v + 1), c11 = s.at(u + 1, v + 1);
          if (c.flip_x) {
            std::swap(c00, c01);
            std::swap(c10, c11);
          }
          if (c.flip_y) {
            std::swap(c00, c10);
            std::swap(c01, c11);
          }
          *out = turned_pixel(c00, c01, c10, c11, px & 0xFFFF, py & 0xFFFF);
        } else {
          if (static_cast<unsigned>(u) >= static_cast<unsigned>(w) ||
              static_cast<unsigned>(v) >= static_cast<unsigned>(h))
            continue;
          if (c.flip_x) u = last_col - u;
          if (c.flip_y) v = last_row - v;
          *out = s.at(u, v);
        }
      }
    }
    blend_row(row.data(), frame.pixels + static_cast<std::ptrdiff_t>(ty + y) * frame.pitch + tx + x0,
              x1 - x0, colour);
  }
  return true;
}

}  // namespace

bool draw_transformed(const SpritePixels& picture, const TransformedCopy& copy,
                      const FrameView& frame, const BlitColour& colour) {
  if (picture.empty() || !frame.pixels) return false;
  const bool turned =
      copy.flip_x || copy.flip_y || static_cast<int>(copy.angle / 360) != copy.angle / 360;
  return turned ? draw_turned(picture, copy, frame, colour) : draw_scaled(picture, copy, frame, colour);
}

}  // namespace kit::detail
