#include "platform/turned_copy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
Tap linear_tap(int src_n, int dst_n, int i) {
  const int step = static_cast<int>((static_cast<uint32_t>(src_n) << 16) / static_cast<uint32_t>(dst_n));
  const int first = static_cast<int>((static_cast<int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
  const int fp = static_cast<int>(static_cast<uint32_t>(first) + static_cast<uint32_t>(i) * static_cast<uint32_t>(step));
  const int index = static_cast<int>(static_cast<uint32_t>(fp) >> 16);
  if (fp < 0) return {0, 0, 0};
  if (index > src_n - 2) return {src_n - 1, src_n - 1, 0};
  return {index, index + 1, static_cast<int>(static_cast<uint32_t>(fp >> 9) & 127)};
}

// SDL's nearest stretch: the source pixel under each pixel's centre, in 16.16 fixed point.
Tap nearest_tap(int src_n, int dst_n, int i) {
  const uint32_t step = static_cast<uint32_t>((src_n << 16) / dst_n);
  const int index = static_cast<int>((step / 2 + static_cast<uint32_t>(i) * step) >> 16);
  return {index, index, 0};
}

// Where pixel i of w scaled pixels takes its colour from n source pixels.
Tap tap_of(int n, int w, bool smooth, int i) {
  if (n == w) return {i, i, 0};
  return smooth ? linear_tap(n, w, i) : nearest_tap(n, w, i);
}

// The linear stretch of the rows and columns given, into `out`: for each row, the source
// columns it needs mixed down once (rows first, at full precision), then each pixel from its
// two columns.
void stretch_rows(const uint32_t* base, int pitch, const std::vector<Tap>& rows,
                  const std::vector<Tap>& columns, uint32_t* out) {
  if (columns.empty()) return;
  int lo = columns.front().i0, hi = columns.back().i1;
  for (const Tap& col : columns) {
    lo = std::min(lo, col.i0);
    hi = std::max(hi, col.i1);
  }
  static thread_local std::vector<uint64_t> mixed;  // four 16-bit channels a source column
  mixed.resize(static_cast<size_t>(hi - lo + 2));
  uint64_t* const mix = mixed.data() - lo;
  for (const Tap& row : rows) {
    const uint32_t* top = base + static_cast<std::ptrdiff_t>(row.i0) * pitch;
    const uint32_t* bottom = base + static_cast<std::ptrdiff_t>(row.i1) * pitch;
    const uint32_t h1 = static_cast<uint32_t>(128 - row.f), h0 = static_cast<uint32_t>(row.f);
    int i = lo;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i top_weight = _mm_set1_epi16(static_cast<short>(h1));
    const __m128i bottom_weight = _mm_set1_epi16(static_cast<short>(h0));
    for (; i + 2 <= hi + 1; i += 2) {
      const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + i)), zero);
      const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + i)), zero);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(mix + i),
                       _mm_add_epi16(_mm_mullo_epi16(t, top_weight), _mm_mullo_epi16(b, bottom_weight)));
    }
#endif
    for (; i <= hi; ++i) {
      uint64_t v = 0;
      for (int shift = 0; shift < 32; shift += 8)
        v |= static_cast<uint64_t>(h1 * byte_of(top[i], shift) + h0 * byte_of(bottom[i], shift)) << (shift * 2);
      mix[i] = v;
    }
    for (const Tap& col : columns) {
#if defined(__SSE2__)
      const __m128i pair = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(mix + col.i0)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(mix + col.i1)));
      const __m128i weights = _mm_set1_epi32(col.f << 16 | (128 - col.f));
      __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pair, weights), 14);
      sum = _mm_packs_epi32(sum, sum);
      *out++ = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
      const uint64_t a = mix[col.i0], b = mix[col.i1];
      const uint64_t f1 = static_cast<uint64_t>(128 - col.f), f0 = static_cast<uint64_t>(col.f);
      uint32_t px = 0;
      for (int ch = 0; ch < 4; ++ch)
        px |= static_cast<uint32_t>((f1 * (a >> (16 * ch) & 0xFFFF) + f0 * (b >> (16 * ch) & 0xFFFF)) >> 14) << (8 * ch);
      *out++ = px;
#endif
    }
  }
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
                    const Rect& part, PixelWords& block) {
  static thread_local std::vector<Tap> columns, rows;
  // Unscaled only when both sides keep their size (SDL copies the pixels then).
  const bool unscaled = w == c.sw && h == c.sh;
  columns.clear();
  rows.clear();
  for (int u = part.x; u < part.x + part.w; ++u) columns.push_back(unscaled ? Tap{u, u, 0} : tap_of(c.sw, w, c.smooth, u));
  for (int v = part.y; v < part.y + part.h; ++v) rows.push_back(unscaled ? Tap{v, v, 0} : tap_of(c.sh, h, c.smooth, v));
  block.resize(static_cast<size_t>(part.w) * part.h);
  const uint32_t* const base = picture.argb.data() + static_cast<std::ptrdiff_t>(c.sy) * picture.w + c.sx;
  uint32_t* out = block.data();
  if (unscaled || !c.smooth) {
    for (const Tap& row : rows) {
      const uint32_t* line = base + static_cast<std::ptrdiff_t>(row.i0) * picture.w;
      for (const Tap& col : columns) *out++ = line[col.i0];
    }
  } else {
    stretch_rows(base, picture.w, rows, columns, out);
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

// One pixel of the smooth rotozoomer from the two pixels at `top` (at the position and right of
// it) and the two below them, swapped for the mirrors as SDL swaps them; the fractions ex, ey
// in 1/65536. Each channel: t = ((b - a) * ex >> 16) + a along both rows, then the same down.
uint32_t turned_pixel(const uint32_t* top, const uint32_t* bottom, bool flip_x, bool flip_y, int ex, int ey) {
#if defined(__SSE2__)
  // A channel to a 16-bit lane; (d * e) >> 16 for an unsigned 16-bit e is the signed high
  // product with e taken as signed, plus d where e has its top bit set.
  const auto scaled = [](__m128i d, int e) {
    const __m128i ev = _mm_set1_epi16(static_cast<short>(e));
    return _mm_add_epi16(_mm_mulhi_epi16(d, ev), _mm_and_si128(d, _mm_srai_epi16(ev, 15)));
  };
  const __m128i zero = _mm_setzero_si128();
  __m128i upper = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top));
  __m128i lower = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom));
  if (flip_y) std::swap(upper, lower);
  const __m128i by_column = _mm_unpacklo_epi32(upper, lower);  // left above, left below, right...
  __m128i left = _mm_unpacklo_epi8(by_column, zero), right = _mm_unpackhi_epi8(by_column, zero);
  if (flip_x) std::swap(left, right);
  const __m128i across = _mm_add_epi16(scaled(_mm_sub_epi16(right, left), ex), left);
  const __m128i below = _mm_unpackhi_epi64(across, across);
  const __m128i down = _mm_add_epi16(scaled(_mm_sub_epi16(below, across), ey), across);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(down, down)));
#else
  uint32_t c00 = top[0], c01 = top[1], c10 = bottom[0], c11 = bottom[1];
  if (flip_x) {
    std::swap(c00, c01);
    std::swap(c10, c11);
  }
  if (flip_y) {
    std::swap(c00, c10);
    std::swap(c01, c11);
  }
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>(byte_of(c00, shift)), b = static_cast<int>(byte_of(c01, shift));
    const int c = static_cast<int>(byte_of(c10, shift)), d = static_cast<int>(byte_of(c11, shift));
    const int t1 = ((((b - a) * ex) >> 16) + a) & 0xFF;
    const int t2 = ((((d - c) * ex) >> 16) + c) & 0xFF;
    out |= static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xFF) << shift;
  }
  return out;
#endif
}

// True when every pixel of the picture in columns x0..x1 and rows y0..y1 is fully transparent
// (read from the blitter's runs). Whatever SDL makes of such pixels, scaled and turned, stays
// fully transparent, and a fully transparent pixel leaves the frame as it was in every blend.
bool clear_block(const SpritePixels& picture, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y) {
    const uint16_t* runs = &picture.runs[static_cast<size_t>(y) * picture.w];
    for (int x = x0; x <= x1; x += runs[x] & SpritePixels::kMaxRun)
      if ((runs[x] >> 14) != kRunClear) return false;
  }
  return true;
}

// The same for the part (u0..u1, v0..v1) of the copy's scaled picture (w x h).
bool clear_part(const SpritePixels& picture, const TransformedCopy& c, int w, int h, int u0, int v0,
                int u1, int v1) {
  const bool unscaled = w == c.sw && h == c.sh;
  const Tap left = unscaled ? Tap{u0, u0, 0} : tap_of(c.sw, w, c.smooth, u0);
  const Tap right = unscaled ? Tap{u1, u1, 0} : tap_of(c.sw, w, c.smooth, u1);
  const Tap top = unscaled ? Tap{v0, v0, 0} : tap_of(c.sh, h, c.smooth, v0);
  const Tap bottom = unscaled ? Tap{v1, v1, 0} : tap_of(c.sh, h, c.smooth, v1);
  return clear_block(picture, c.sx + std::min(left.i0, left.i1), c.sy + std::min(top.i0, top.i1),
                     c.sx + std::max(right.i0, right.i1), c.sy + std::max(bottom.i0, bottom.i1));
}

// The part of [0, n) inside [lo, hi).
void cut(int& lo, int& hi, int n) {
  lo = std::max(lo, 0);
  hi = std::min(hi, n);
}

// A copy neither turned nor mirrored but scaled. SDL scales the whole source rectangle to the
// destination's size and copies the result, cut to the frame (partly outside it), or, wholly
// inside, scales it through its blitter: with linear sampling that is the same stretch into a
// picture of the destination's size, copied 1:1; with nearest sampling SDL's scaling blitter
// blends by other rules, and such a copy (which costs SDL only its own pixels) is left to it.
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
  const bool inside = d.x >= 0 && d.y >= 0 && d.x + d.w <= frame.width && d.y + d.h <= frame.height;
  if (inside && !c.smooth) return false;
  if (d.w <= 0 || d.h <= 0 || d.w > kMaxScaledSide || d.h > kMaxScaledSide) return true;
  int x0 = -d.x, x1 = frame.width - d.x, y0 = -d.y, y1 = frame.height - d.y;
  cut(x0, x1, d.w);
  cut(y0, y1, d.h);
  if (x0 >= x1 || y0 >= y1) return true;
  // A strip of rows at a time, made just before it is copied.
  constexpr int kStrip = 32;
  static thread_local PixelWords block;
  for (int strip = y0; strip < y1; strip += kStrip) {
    const int strip_end = std::min(strip + kStrip, y1);
    if (clear_part(picture, c, d.w, d.h, x0, strip, x1 - 1, strip_end - 1)) continue;
    const Source s = scaled_block(picture, c, d.w, d.h, {x0, strip, x1 - x0, strip_end - strip}, block);
    for (int v = strip; v < strip_end; ++v)
      blend_row(&s.pixels[(v - strip) * s.pitch],
                frame.pixels + static_cast<std::ptrdiff_t>(d.y + v) * frame.pitch + d.x + x0, x1 - x0, colour);
  }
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

  QuarterWalk quarter;
  FreeWalk free;
  if (turn.quarter >= 0) {
    quarter = quarter_walk(turn.quarter, c.flip_x, c.flip_y, w, h, turn.box.w);
  } else {
    free.isin = static_cast<int>(turn.sin_angle * 65536.0);
    free.icos = static_cast<int>(turn.cos_angle * 65536.0);
    free.cx = static_cast<int>(cx * 65536.0);
    free.cy = static_cast<int>(cy * 65536.0);
    free.start_x = turn.box.x + 0 + 0.5 - cx;
    free.centre_y = cy;
    free.box_y = turn.box.y;
  }

  // Tile by tile, so that the part of the scaled picture a tile reads is made just before and
  // read while it is still in the cache.
  constexpr int kTile = 64;
  static thread_local PixelWords block, row;
  row.resize(kTile);
  const int last_col = w - 1, last_row = h - 1;
  for (int tile_y = y0; tile_y < y1; tile_y += kTile) {
    const int tile_y1 = std::min(tile_y + kTile, y1);
    for (int tile_x = x0; tile_x < x1; tile_x += kTile) {
      const int tile_x1 = std::min(tile_x + kTile, x1);
      // Where the tile reads the scaled picture.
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
        for (const int y : {tile_y, tile_y1 - 1}) {
          for (const int x : {tile_x, tile_x1 - 1}) {
            const Step at = quarter.origin + quarter.down * y + quarter.across * x;
            take(at.col, at.row);
          }
        }
      } else {
        for (int y = tile_y; y < tile_y1; ++y) {
          int sdx, sdy;
          free.row_start(y, sdx, sdy);
          for (const int x : {tile_x, tile_x1 - 1}) {
            int u = advanced(sdx, x, free.icos) >> 16, v = advanced(sdy, x, free.isin) >> 16;
            if (c.flip_x) u = last_col - u;
            if (c.flip_y) v = last_row - v;
            take(u, v);
            take(u + 1, v + 1);
          }
        }
      }
      cut(u_lo, u_hi, last_col);
      cut(v_lo, v_hi, last_row);
      // Nothing of the picture under the tile, or only clear pixels: nothing changes there.
      if (u_lo > u_hi || v_lo > v_hi || clear_part(picture, c, w, h, u_lo, v_lo, u_hi, v_hi)) continue;
      Source s;
      if (whole) {
        s.pixels = picture.argb.data();
        s.pitch = picture.w;
        s.w = w;
        s.h = h;
      } else {
        s = scaled_block(picture, c, w, h, {u_lo, v_lo, u_hi - u_lo + 1, v_hi - v_lo + 1}, block);
      }
      for (int y = tile_y; y < tile_y1; ++y) {
        uint32_t* out = row.data();
        if (turn.quarter >= 0) {
          Step at = quarter.origin + quarter.down * y + quarter.across * tile_x;
          for (int x = tile_x; x < tile_x1; ++x, at = at + quarter.across) *out++ = s.at(at.col, at.row);
        } else {
          int sdx, sdy;
          free.row_start(y, sdx, sdy);
          for (int x = tile_x; x < tile_x1; ++x, ++out) {
            const int px = advanced(sdx, x, free.icos), py = advanced(sdy, x, free.isin);
            int u = px >> 16, v = py >> 16;
            *out = 0;
            if (c.smooth) {
              if (c.flip_x) u = last_col - u;
              if (c.flip_y) v = last_row - v;
              if (u <= -1 || v <= -1 || u >= last_col || v >= last_row) continue;
              const uint32_t* at = &s.pixels[(v - s.top) * s.pitch + (u - s.left)];
              *out = turned_pixel(at, at + s.pitch, c.flip_x, c.flip_y, px & 0xFFFF, py & 0xFFFF);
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
        blend_row(row.data(), frame.pixels + static_cast<std::ptrdiff_t>(ty + y) * frame.pitch + tx + tile_x,
                  tile_x1 - tile_x, colour);
      }
    }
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
