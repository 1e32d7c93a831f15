#include "platform/turned_copy.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw_workers.h"
#include "platform/wide_loops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit::detail {

namespace {

// SDL refuses to scale from or to a longer side than this; such a copy draws nothing.
constexpr int kMaxScaledSide = 65535;
// A turn of a picture with shorter sides steps its 16.16 positions well clear of wrapping.
constexpr int kStraightSide = 16384;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

[[maybe_unused]] uint32_t byte_of(uint32_t px, int shift) { return (px >> shift) & 0xFF; }

// ---- The scaled picture (the copy's source rectangle scaled to the destination's size) ----

// Where one column (or row) of the scaled picture takes its colour: source columns i0 and i1,
// f/128 of the way from the first to the second (f 0 for nearest sampling and at the edges).
struct Tap {
  int i0, i1, f;
};

// Where the pixels of one side of the scaled picture (w of them) take their colour from the n
// source pixels of that side.
class TapRule {
 public:
  TapRule(int n, int w, bool smooth) : n_(n), same_(n == w), smooth_(smooth) {
    if (same_) return;
    if (smooth) {
      // SDL's linear stretch as the machines run it (its SSE2 form): pixel centres in 16.16
      // fixed point, the first and last source pixels repeated beyond the edges.
      step_ = (static_cast<uint32_t>(n) << 16) / static_cast<uint32_t>(w);
      first_ = static_cast<uint32_t>(
          static_cast<int>((static_cast<int64_t>(static_cast<int>(step_)) * 0x8000 + 0x8000) >> 16) - 0x8000);
    } else {
      // SDL's nearest stretch: the source pixel under each pixel's centre, in 16.16 fixed point.
      step_ = static_cast<uint32_t>((n << 16) / w);
      first_ = step_ / 2;
    }
  }
  Tap operator()(int i) const {
    if (same_) return {i, i, 0};
    const uint32_t at = first_ + static_cast<uint32_t>(i) * step_;
    const int index = static_cast<int>(at >> 16);
    if (!smooth_) return {index, index, 0};
    if (static_cast<int>(at) < 0) return {0, 0, 0};
    if (index > n_ - 2) return {n_ - 1, n_ - 1, 0};
    return {index, index + 1, static_cast<int>((at >> 9) & 127)};
  }

 private:
  int n_;
  bool same_, smooth_;
  uint32_t step_ = 0, first_ = 0;
};

// How a copy scales its source rectangle to w x h.
struct Scale {
  Scale(const TransformedCopy& c, int w, int h)
      : w(w), h(h), unscaled(w == c.sw && h == c.sh), across(c.sw, w, c.smooth), down(c.sh, h, c.smooth) {}
  int w, h;
  bool unscaled;  // both sides keep their size (SDL copies the pixels then)
  TapRule across, down;
};

// The linear stretch sums four source pixels a channel, weighted in 1/128ths along each side,
// and cuts the sum to a byte only at the end (>> 14). SDL mixes the two rows first; the sum is
// the same with the columns mixed first, which lets each source row be mixed across once for
// all the block's rows that read it, and leaves each block row one straight mix of two such rows.

// The columns of the scaled picture a copy reads, worked out once a copy: columns from..to-1,
// their taps and, for the wide loops, how each is mixed across. The wide loops mix four columns
// at a time, a byte pair a channel: for each column where it reads two neighbouring source
// pixels (never past the row's last one), which bytes of them it pairs and their weights, each
// below 128 so that they fit a signed byte (a column that takes all of one pixel pairs it with
// itself, 64 and 64).
struct ColumnPlan {
  int from = 0, to = 0;
  std::vector<Tap> taps;
  bool wide = false;
  std::vector<int> at;
  std::vector<uint8_t> picks, weights;  // eight a column

  bool covers(int lo, int hi) const { return lo >= from && hi < to; }
  void make(const TapRule& rule, bool smooth_stretch, int source_w, int first, int last) {
    from = first;
    to = std::max(last + 1, first);  // none when last < first
    const size_t n = static_cast<size_t>(to - from);
    taps.resize(n);
    for (size_t k = 0; k < n; ++k) taps[k] = rule(from + static_cast<int>(k));
    wide = smooth_stretch && source_w >= 2 && wide_loops();
    if (!wide) return;
    at.resize(n);
    picks.resize(8 * n);
    weights.resize(8 * n);
    for (size_t k = 0; k < n; ++k) {
      const Tap& col = taps[k];
      at[k] = std::min(col.i0, source_w - 2);
      const bool alone = col.i0 == col.i1 || col.f == 0;  // its weight 128 would not fit
      const int second = alone ? col.i0 : col.i1;
      for (int ch = 0; ch < 4; ++ch) {
        picks[8 * k + 2 * ch] = static_cast<uint8_t>(4 * (col.i0 - at[k]) + ch);
        picks[8 * k + 2 * ch + 1] = static_cast<uint8_t>(4 * (second - at[k]) + ch);
        weights[8 * k + 2 * ch] = static_cast<uint8_t>(alone ? 64 : 128 - col.f);
        weights[8 * k + 2 * ch + 1] = static_cast<uint8_t>(alone ? 64 : col.f);
      }
    }
  }
};

// A source row mixed across to n columns from column `first` of the plan, from the `done`th
// on: four 16-bit channels a column (a byte times 128 at most).
void mix_across(const uint32_t* line, const ColumnPlan& plan, int first, size_t n, size_t done, uint16_t* out) {
  const Tap* const columns = &plan.taps[static_cast<size_t>(first - plan.from)];
  out += 4 * done;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (size_t k = done; k < n; ++k) {
    const Tap& col = columns[k];
    const __m128i pair = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(line[col.i0])),
                           _mm_cvtsi32_si128(static_cast<int>(line[col.i1]))),
        zero);
    const __m128i weights = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(128 - col.f)),
                                               _mm_set1_epi16(static_cast<short>(col.f)));
    const __m128i products = _mm_mullo_epi16(pair, weights);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_add_epi16(products, _mm_srli_si128(products, 8)));
    out += 4;
  }
#else
  for (size_t k = done; k < n; ++k) {
    const Tap& col = columns[k];
    for (int ch = 0; ch < 4; ++ch)
      *out++ = static_cast<uint16_t>((128 - col.f) * byte_of(line[col.i0], 8 * ch) +
                                     col.f * byte_of(line[col.i1], 8 * ch));
  }
#endif
}

#if defined(KIT_WIDE_LOOPS)
// mix_across four columns at a time; returns how many it did.
KIT_AVX2 size_t mix_across_wide(const uint32_t* line, const ColumnPlan& plan, int first, size_t n, uint16_t* out) {
  const size_t at = static_cast<size_t>(first - plan.from);
  const auto pair = [&](size_t column) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + plan.at[at + column]));
  };
  // Two columns share each 16-byte half of the register: the second takes its upper 8 bytes.
  const __m256i slots = _mm256_setr_epi64x(0, 0x0808080808080808, 0, 0x0808080808080808);
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    const __m256i pairs = _mm256_set_m128i(_mm_unpacklo_epi64(pair(k + 2), pair(k + 3)),
                                           _mm_unpacklo_epi64(pair(k), pair(k + 1)));
    const __m256i picks = _mm256_add_epi8(
        slots, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&plan.picks[8 * (at + k)])));
    const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(&plan.weights[8 * (at + k)]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * k),
                        _mm256_maddubs_epi16(_mm256_shuffle_epi8(pairs, picks), weights));
  }
  return k;
}

// Pixels 0..3 of two rows mixed across, mixed down: 16-bit channels, pixels 0, 1 in the low
// half and 2, 3 in the high one.
KIT_AVX2_INLINE __m256i mix_down_four(const uint16_t* top, const uint16_t* bottom, __m256i weights) {
  const __m256i t = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
  const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
  const __m256i even = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(t, b), weights), 14);
  const __m256i odd = _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(t, b), weights), 14);
  return _mm256_packs_epi32(even, odd);
}

// mix_down eight pixels at a time; returns how many it did.
KIT_AVX2 int mix_down_wide(const uint16_t* top, const uint16_t* bottom, int f, int n, uint32_t* out) {
  const __m256i weights = _mm256_set1_epi32(f << 16 | (128 - f));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i first = mix_down_four(top + 4 * i, bottom + 4 * i, weights);
    const __m256i second = mix_down_four(top + 4 * i + 16, bottom + 4 * i + 16, weights);
    // Pixels 0, 1, 4, 5 | 2, 3, 6, 7, put in order.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xD8));
  }
  return i;
}
#endif

// n block pixels from two source rows mixed across, f/128 of the way from the first to the
// second.
void mix_down(const uint16_t* top, const uint16_t* bottom, int f, int n, uint32_t* out) {
  int i = 0;
#if defined(KIT_WIDE_LOOPS)
  if (wide_loops()) i = mix_down_wide(top, bottom, f, n, out);
#endif
#if defined(__SSE2__)
  const __m128i weights = _mm_set1_epi32(f << 16 | (128 - f));
  const auto mixed = [&](__m128i t, __m128i b, bool high) {
    const __m128i pairs = high ? _mm_unpackhi_epi16(t, b) : _mm_unpacklo_epi16(t, b);
    return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
  };
  const auto two = [&](int at) {
    const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 4 * at));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 4 * at));
    return _mm_packs_epi32(mixed(t, b, false), mixed(t, b, true));
  };
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two(i), two(i + 2)));
  for (; i < n; ++i) {
    const __m128i one = mixed(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + 4 * i)),
                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom + 4 * i)), false);
    const __m128i words = _mm_packs_epi32(one, one);
    out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  }
#else
  for (; i < n; ++i) {
    uint32_t px = 0;
    for (int ch = 0; ch < 4; ++ch) {
      const uint32_t sum = static_cast<uint32_t>((128 - f) * top[4 * i + ch] + f * bottom[4 * i + ch]);
      px |= (sum >> 14) << (8 * ch);
    }
    out[i] = px;
  }
#endif
}

// The columns of a row of a block that are read, from lo to hi (none when lo > hi).
struct Span {
  int lo, hi;
};

// The linear stretch of the rows given and n columns from column `first` of the plan, into
// `out` (a row of n pixels for each row); with `spans`, only each row's span of columns.
void stretch_rows(const uint32_t* base, int pitch, const std::vector<Tap>& rows, const ColumnPlan& plan,
                  int first, size_t n, const Span* spans, uint32_t* out) {
  if (n == 0 || rows.empty()) return;
  int lo = rows.front().i0, hi = rows.front().i1;
  for (const Tap& row : rows) {
    lo = std::min({lo, row.i0, row.i1});
    hi = std::max({hi, row.i0, row.i1});
  }
  // Each source row the block reads gets a place in `across` (-1: not read).
  static thread_local std::vector<int> place;
  static thread_local std::vector<uint16_t> across;
  place.assign(static_cast<size_t>(hi - lo + 1), -1);
  int count = 0;
  for (const Tap& row : rows) {
    for (const int r : {row.i0, row.i1})
      if (place[static_cast<size_t>(r - lo)] < 0) place[static_cast<size_t>(r - lo)] = count++;
  }
  const size_t stride = n * 4;
  across.resize(static_cast<size_t>(count) * stride);
  // The columns of each source row that the block's rows read.
  static thread_local std::vector<Span> reach;
  const Span whole{0, static_cast<int>(n) - 1};
  reach.assign(static_cast<size_t>(count), Span{static_cast<int>(n), -1});
  for (size_t k = 0; k < rows.size(); ++k) {
    const Span row = spans ? spans[k] : whole;
    if (row.lo > row.hi) continue;
    for (const int r : {rows[k].i0, rows[k].i1}) {
      Span& at = reach[static_cast<size_t>(place[static_cast<size_t>(r - lo)])];
      at.lo = std::min(at.lo, row.lo);
      at.hi = std::max(at.hi, row.hi);
    }
  }
  for (int r = lo; r <= hi; ++r) {
    const int at = place[static_cast<size_t>(r - lo)];
    if (at < 0 || reach[static_cast<size_t>(at)].lo > reach[static_cast<size_t>(at)].hi) continue;
    const Span part = reach[static_cast<size_t>(at)];
    const size_t count_here = static_cast<size_t>(part.hi - part.lo + 1);
    const uint32_t* line = base + static_cast<std::ptrdiff_t>(r) * pitch;
    uint16_t* mixed = &across[static_cast<size_t>(at) * stride + 4 * static_cast<size_t>(part.lo)];
    size_t done = 0;
#if defined(KIT_WIDE_LOOPS)
    if (plan.wide) done = mix_across_wide(line, plan, first + part.lo, count_here, mixed);
#endif
    mix_across(line, plan, first + part.lo, count_here, done, mixed);
  }
  for (size_t k = 0; k < rows.size(); ++k, out += n) {
    const Span row = spans ? spans[k] : whole;
    if (row.lo > row.hi) continue;
    const size_t offset = 4 * static_cast<size_t>(row.lo);
    mix_down(&across[static_cast<size_t>(place[static_cast<size_t>(rows[k].i0 - lo)]) * stride + offset],
             &across[static_cast<size_t>(place[static_cast<size_t>(rows[k].i1 - lo)]) * stride + offset],
             rows[k].f, row.hi - row.lo + 1, out + row.lo);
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

// Makes the block `part` of the copy's source rectangle scaled, as SDL scales it with its
// blend mode set aside (unscaled: the pixels as they are); with `spans` (one a row of the
// block, from its left edge), only those of a stretched block. The plan covers the block's
// columns.
Source scaled_block(const SpritePixels& picture, const TransformedCopy& c, const Scale& scale,
                    const ColumnPlan& columns, const Rect& part, PixelWords& block, const Span* spans = nullptr) {
  static thread_local std::vector<Tap> rows;
  assert(columns.covers(part.x, part.x + part.w - 1));
  rows.clear();
  for (int v = part.y; v < part.y + part.h; ++v) rows.push_back(scale.down(v));
  block.resize(static_cast<size_t>(part.w) * part.h);
  const uint32_t* const base = picture.argb.data() + static_cast<std::ptrdiff_t>(c.sy) * picture.w + c.sx;
  uint32_t* out = block.data();
  if (scale.unscaled || !c.smooth) {
    const Tap* const first = &columns.taps[static_cast<size_t>(part.x - columns.from)];
    for (const Tap& row : rows) {
      const uint32_t* line = base + static_cast<std::ptrdiff_t>(row.i0) * picture.w;
      for (int k = 0; k < part.w; ++k) *out++ = line[first[k].i0];
    }
  } else {
    stretch_rows(base, picture.w, rows, columns, part.x, static_cast<size_t>(part.w), spans, out);
  }
  Source s;
  s.pixels = block.data();
  s.left = part.x;
  s.top = part.y;
  s.pitch = part.w;
  s.w = scale.w;
  s.h = scale.h;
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

int advanced(int start, int x, int step) {
  return static_cast<int>(static_cast<uint32_t>(start) + static_cast<uint32_t>(x) * static_cast<uint32_t>(step));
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

  // The columns of each row of the block `part` that the smooth walk over the tile reads (its
  // positions straight, not wrapping): the tile's source positions lie in the parallelogram of
  // its corners' positions, and a row v is read by the positions from v - 1 to v + 1; two rows
  // and a column to spare each side cover the mirrors' rounding and the pixel right of each.
  void spans(bool flip_x, bool flip_y, int last_col, int last_row, int x0, int x1, int y0, int y1,
             const Rect& part, std::vector<Span>& out) const {
    double us[4], vs[4];
    const int corner_x[4] = {x0, x1 - 1, x1 - 1, x0}, corner_y[4] = {y0, y0, y1 - 1, y1 - 1};
    for (int i = 0; i < 4; ++i) {
      int sdx, sdy;
      row_start(corner_y[i], sdx, sdy);
      us[i] = advanced(sdx, corner_x[i], icos) / 65536.0;
      vs[i] = advanced(sdy, corner_x[i], isin) / 65536.0;
      if (flip_x) us[i] = last_col + 1 - us[i];
      if (flip_y) vs[i] = last_row + 1 - vs[i];
    }
    // Each edge, from corner e to the next: its rows, and its column along them.
    struct Edge {
      double v_lo, v_hi, u_at_lo, slope;  // slope: columns a row (0 for a level edge)
      double u_other;  // a level edge's other end
    };
    Edge edges[4];
    for (int e = 0; e < 4; ++e) {
      const int f = (e + 1) % 4;
      const int low = vs[e] <= vs[f] ? e : f, high = low == e ? f : e;
      const double dv = vs[high] - vs[low];
      edges[e] = {vs[low], vs[high], us[low], dv > 0 ? (us[high] - us[low]) / dv : 0, us[high]};
    }
    // Eight rows at a time share a span: working one out costs more than the few columns a
    // shared one makes too many.
    constexpr int kRows = 8;
    out.resize(static_cast<size_t>(part.h));
    for (int k0 = 0; k0 < part.h; k0 += kRows) {
      const int k1 = std::min(k0 + kRows, part.h);
      const double band_lo = part.y + k0 - 2, band_hi = part.y + k1 - 1 + 2;
      double lo = 1e18, hi = -1e18;
      for (const Edge& e : edges) {
        // The part of the edge inside the band.
        const double from = std::max(band_lo, e.v_lo), to = std::min(band_hi, e.v_hi);
        if (from > to) continue;
        const double u0 = e.v_lo == e.v_hi ? e.u_at_lo : e.u_at_lo + (from - e.v_lo) * e.slope;
        const double u1 = e.v_lo == e.v_hi ? e.u_other : e.u_at_lo + (to - e.v_lo) * e.slope;
        lo = std::min({lo, u0, u1});
        hi = std::max({hi, u0, u1});
      }
      Span span{0, -1};
      if (lo <= hi) {
        span.lo = std::max(static_cast<int>(std::floor(lo)) - 1 - part.x, 0);
        span.hi = std::min(static_cast<int>(std::floor(hi)) + 2 - part.x, part.w - 1);
      }
      std::fill(out.begin() + k0, out.begin() + k1, span);
    }
  }
};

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

// Where the smooth rotozoomer reads for one tile: the part of the scaled picture made for it,
// the source's last column and row, the turn's steps and the mirrors.
struct SmoothWalk {
  const Source* source = nullptr;
  int last_col = 0, last_row = 0;
  int icos = 0, isin = 0;
  bool flip_x = false, flip_y = false;
};

// n pixels of a row of the smooth rotozoomer from column x on, the row's first source position
// (sdx, sdy), one at a time.
void turn_row(const SmoothWalk& w, int sdx, int sdy, int x, int n, uint32_t* out) {
  const Source& s = *w.source;
  for (int i = 0; i < n; ++i) {
    const int px = advanced(sdx, x + i, w.icos), py = advanced(sdy, x + i, w.isin);
    int u = px >> 16, v = py >> 16;
    out[i] = 0;
    if (w.flip_x) u = w.last_col - u;
    if (w.flip_y) v = w.last_row - v;
    if (u <= -1 || v <= -1 || u >= w.last_col || v >= w.last_row) continue;
    const uint32_t* at = &s.pixels[(v - s.top) * s.pitch + (u - s.left)];
    out[i] = turned_pixel(at, at + s.pitch, w.flip_x, w.flip_y, px & 0xFFFF, py & 0xFFFF);
  }
}

#if defined(KIT_WIDE_LOOPS)
// One channel of eight pixels in each 16-bit lane: ((b - a) * e >> 16) + a for the unsigned
// 16-bit fractions e, with e_top all ones where e has its top bit set (see turned_pixel).
KIT_AVX2_INLINE __m256i lerp_lanes(__m256i a, __m256i b, __m256i e, __m256i e_top) {
  const __m256i d = _mm256_sub_epi16(b, a);
  return _mm256_add_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(d, e), _mm256_and_si256(d, e_top)), a);
}

// The lane fractions of eight 16.16 positions: the fraction in both 16-bit halves of each.
KIT_AVX2_INLINE __m256i fractions(__m256i position) {
  const __m256i low_half_twice =
      _mm256_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13, 0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13);
  return _mm256_shuffle_epi8(position, low_half_twice);
}

// Eight pixels at `index` (a pixel and the one right of it for each) from the eight lanes
// marked in `inside`, 0 elsewhere: the left pixels in `left`, the right ones in `right`.
KIT_AVX2_INLINE void gather_pairs(const uint32_t* base, __m256i index, __m256i inside, __m256i& left,
                                  __m256i& right) {
  // Each gather takes four pairs: pixels 0, 1, 4, 5 and 2, 3, 6, 7, which the shuffles put
  // back in order.
  const __m256i index_q = _mm256_permute4x64_epi64(index, 0xD8);
  const __m256i inside_q = _mm256_permute4x64_epi64(inside, 0xD8);
  const auto* at = reinterpret_cast<const long long*>(base);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i first = _mm256_mask_i32gather_epi64(zero, at, _mm256_castsi256_si128(index_q),
                                                    _mm256_cvtepi32_epi64(_mm256_castsi256_si128(inside_q)), 4);
  const __m256i second =
      _mm256_mask_i32gather_epi64(zero, at, _mm256_extracti128_si256(index_q, 1),
                                  _mm256_cvtepi32_epi64(_mm256_extracti128_si256(inside_q, 1)), 4);
  left = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0x88));
  right = _mm256_castps_si256(_mm256_shuffle_ps(_mm256_castsi256_ps(first), _mm256_castsi256_ps(second), 0xDD));
}

// turn_row eight pixels at a time (the last eight may reach past n into `out`, which has room).
// `inside`: every pixel of the row reads inside the picture (only the lanes past n are cut).
template <bool inside_all>
KIT_AVX2 void turn_row_wide(const SmoothWalk& w, int sdx, int sdy, int x, int n, uint32_t* out) {
  const Source& s = *w.source;
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i icos = _mm256_set1_epi32(w.icos), isin = _mm256_set1_epi32(w.isin);
  const __m256i last_col = _mm256_set1_epi32(w.last_col), last_row = _mm256_set1_epi32(w.last_row);
  const __m256i minus_one = _mm256_set1_epi32(-1);
  const __m256i top = _mm256_set1_epi32(s.top), left = _mm256_set1_epi32(s.left);
  const __m256i pitch = _mm256_set1_epi32(static_cast<int>(s.pitch));
  const __m256i low_bytes = _mm256_set1_epi32(0x00FF00FF);
  const uint32_t* const upper_row = s.pixels;
  const uint32_t* const lower_row = s.pixels + s.pitch;
  // The positions wrap as SDL's do.
  const __m256i at = _mm256_add_epi32(lanes, _mm256_set1_epi32(x));
  __m256i px = _mm256_add_epi32(_mm256_set1_epi32(sdx), _mm256_mullo_epi32(at, icos));
  __m256i py = _mm256_add_epi32(_mm256_set1_epi32(sdy), _mm256_mullo_epi32(at, isin));
  const __m256i x_step = _mm256_slli_epi32(icos, 3), y_step = _mm256_slli_epi32(isin, 3);
  for (int g = 0; g < n; g += 8, px = _mm256_add_epi32(px, x_step), py = _mm256_add_epi32(py, y_step)) {
    __m256i u = _mm256_srai_epi32(px, 16), v = _mm256_srai_epi32(py, 16);
    if (w.flip_x) u = _mm256_sub_epi32(last_col, u);
    if (w.flip_y) v = _mm256_sub_epi32(last_row, v);
    __m256i inside = minus_one;
    if (!inside_all) {
      inside = _mm256_and_si256(_mm256_cmpgt_epi32(u, minus_one), _mm256_cmpgt_epi32(last_col, u));
      inside = _mm256_and_si256(inside, _mm256_and_si256(_mm256_cmpgt_epi32(v, minus_one), _mm256_cmpgt_epi32(last_row, v)));
    }
    if (n - g < 8) inside = _mm256_and_si256(inside, _mm256_cmpgt_epi32(_mm256_set1_epi32(n - g), lanes));
    if (!inside_all && _mm256_testz_si256(inside, inside)) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + g), _mm256_setzero_si256());
      continue;
    }
    const __m256i index =
        _mm256_add_epi32(_mm256_mullo_epi32(_mm256_sub_epi32(v, top), pitch), _mm256_sub_epi32(u, left));
    __m256i a, b, c, d;  // above left, above right, below left, below right
    gather_pairs(upper_row, index, inside, a, b);
    gather_pairs(lower_row, index, inside, c, d);
    if (w.flip_x) {
      std::swap(a, b);
      std::swap(c, d);
    }
    if (w.flip_y) {
      std::swap(a, c);
      std::swap(b, d);
    }
    const __m256i ex = fractions(px), ey = fractions(py);
    const __m256i ex_top = _mm256_srai_epi16(ex, 15), ey_top = _mm256_srai_epi16(ey, 15);
    // Blue and red in the even bytes' lanes, green and alpha in the odd ones'.
    const __m256i above_even =
        lerp_lanes(_mm256_and_si256(a, low_bytes), _mm256_and_si256(b, low_bytes), ex, ex_top);
    const __m256i below_even =
        lerp_lanes(_mm256_and_si256(c, low_bytes), _mm256_and_si256(d, low_bytes), ex, ex_top);
    const __m256i above_odd = lerp_lanes(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8), ex, ex_top);
    const __m256i below_odd = lerp_lanes(_mm256_srli_epi16(c, 8), _mm256_srli_epi16(d, 8), ex, ex_top);
    const __m256i out_even = lerp_lanes(above_even, below_even, ey, ey_top);
    const __m256i out_odd = lerp_lanes(above_odd, below_odd, ey, ey_top);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + g),
                        _mm256_or_si256(out_even, _mm256_slli_epi16(out_odd, 8)));
  }
}
#endif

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

// The same for the part (u0..u1, v0..v1) of the copy's scaled picture.
bool clear_part(const SpritePixels& picture, const TransformedCopy& c, const Scale& scale, int u0, int v0,
                int u1, int v1) {
  const Tap left = scale.across(u0), right = scale.across(u1);
  const Tap top = scale.down(v0), bottom = scale.down(v1);
  return clear_block(picture, c.sx + std::min(left.i0, left.i1), c.sy + std::min(top.i0, top.i1),
                     c.sx + std::max(right.i0, right.i1), c.sy + std::max(bottom.i0, bottom.i1));
}

// The part of [0, n) inside [lo, hi).
void cut(int& lo, int& hi, int n) {
  lo = std::max(lo, 0);
  hi = std::min(hi, n);
}

// Calls part(k) for each band of `band` rows of an area w x h, in parts drawn side by side when
// the area is large enough to repay the workers' start. A small copy (most of a frame's) calls
// its bands straight, with no function object made for it.
template <class Part>
void in_parts(int w, int h, int band, const Part& part) {
  constexpr int kSharedArea = 256 * 256;
  const int bands = (h + band - 1) / band;
  if (bands > 1 && static_cast<int64_t>(w) * h >= kSharedArea) {
    draw_in_parts(bands, std::cref(part));  // a reference: nothing to allocate
  } else {
    for (int k = 0; k < bands; ++k) part(k);
  }
}

// The plan to read the block `part` of a copy's scaled picture with: the plan the copy made
// (`made`, for the copy numbered `serial`) when it covers the block's columns, else this thread's
// copy of it widened to them. The copy's own plan stays as it was while its parts read it.
const ColumnPlan& plan_covering(const ColumnPlan& made, uint64_t serial, const TransformedCopy& c,
                                const Scale& scale, const Rect& part) {
  const int lo = part.x, hi = part.x + part.w - 1;
  if (made.covers(lo, hi)) return made;
  static thread_local ColumnPlan plan;
  static thread_local uint64_t made_for = 0;
  if (made_for != serial) {
    plan = made;
    made_for = serial;
  }
  if (!plan.covers(lo, hi)) {
    const bool empty = plan.from >= plan.to;
    plan.make(scale.across, !scale.unscaled && c.smooth, c.sw, empty ? lo : std::min(lo, plan.from),
              empty ? hi : std::max(hi, plan.to - 1));
  }
  return plan;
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
  const Scale scale(c, d.w, d.h);
  static thread_local ColumnPlan columns;
  columns.make(scale.across, !scale.unscaled && c.smooth, c.sw, x0, x1 - 1);
  // The plan covers every strip's columns: the parts share it as it is.
  const ColumnPlan& plan = columns;
  const auto draw_strip = [&](int k) {
    // Declared here, so that each thread drawing strips makes (and frees) its own.
    static thread_local PixelWords block;
    const int strip = y0 + k * kStrip, strip_end = std::min(strip + kStrip, y1);
    if (clear_part(picture, c, scale, x0, strip, x1 - 1, strip_end - 1)) return;
    const Source s = scaled_block(picture, c, scale, plan, {x0, strip, x1 - x0, strip_end - strip}, block);
    for (int v = strip; v < strip_end; ++v)
      blend_row(&s.pixels[(v - strip) * s.pitch],
                frame.pixels + static_cast<std::ptrdiff_t>(d.y + v) * frame.pitch + d.x + x0, x1 - x0, colour);
  };
  in_parts(x1 - x0, y1 - y0, kStrip, draw_strip);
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
  const int last_col = w - 1, last_row = h - 1;
  [[maybe_unused]] const bool wide = wide_loops();
  const Scale scale(c, w, h);
  // The columns of the scaled picture the copy reads, bounded by those under the corners of the
  // part of the turned square in the frame (the walk is straight; a tile beyond them widens the
  // plan).
  static thread_local ColumnPlan columns;
  if (!whole) {
    int lo = last_col, hi = 0;
    for (const int y : {y0, y1 - 1}) {
      for (const int x : {x0, x1 - 1}) {
        int u = 0;
        if (turn.quarter >= 0) {
          u = (quarter.origin + quarter.down * y + quarter.across * x).col;
        } else {
          int sdx, sdy;
          free.row_start(y, sdx, sdy);
          u = advanced(sdx, x, free.icos) >> 16;
          if (c.flip_x) u = last_col - u;
        }
        lo = std::min(lo, u - 1);
        hi = std::max(hi, u + 2);
      }
    }
    columns.make(scale.across, !scale.unscaled && c.smooth, c.sw, std::max(lo, 0), std::min(hi, last_col));
  }
  static std::atomic<uint64_t> copies{0};
  const uint64_t serial = ++copies;
  const ColumnPlan& made = columns;
  const auto draw_tile_row = [&](int k) {
    const int tile_y = y0 + k * kTile, tile_y1 = std::min(tile_y + kTile, y1);
    // Declared here, so that each thread drawing tiles makes (and frees) its own.
    static thread_local PixelWords block, row;
    static thread_local std::vector<Span> spans;
    row.resize(kTile);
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
      // Every pixel of the tile reads inside the picture (its positions, far from wrapping, are
      // straight along each row).
      const bool inside_all = w < kStraightSide && h < kStraightSide && u_lo >= 0 && u_hi <= last_col &&
                              v_lo >= 0 && v_hi <= last_row;
      cut(u_lo, u_hi, last_col);
      cut(v_lo, v_hi, last_row);
      // Nothing of the picture under the tile, or only clear pixels: nothing changes there.
      if (u_lo > u_hi || v_lo > v_hi || clear_part(picture, c, scale, u_lo, v_lo, u_hi, v_hi)) continue;
      Source s;
      if (whole) {
        s.pixels = picture.argb.data();
        s.pitch = picture.w;
        s.w = w;
        s.h = h;
      } else {
        const Rect part{u_lo, v_lo, u_hi - u_lo + 1, v_hi - v_lo + 1};
        const bool by_spans = turn.quarter < 0 && c.smooth && w < kStraightSide && h < kStraightSide;
        if (by_spans) free.spans(c.flip_x, c.flip_y, last_col, last_row, tile_x, tile_x1, tile_y, tile_y1, part, spans);
        s = scaled_block(picture, c, scale, plan_covering(made, serial, c, scale, part), part, block,
                         by_spans ? spans.data() : nullptr);
      }
      for (int y = tile_y; y < tile_y1; ++y) {
        uint32_t* out = row.data();
        if (turn.quarter >= 0) {
          Step at = quarter.origin + quarter.down * y + quarter.across * tile_x;
          for (int x = tile_x; x < tile_x1; ++x, at = at + quarter.across) *out++ = s.at(at.col, at.row);
        } else {
          int sdx, sdy;
          free.row_start(y, sdx, sdy);
          if (c.smooth) {
            const SmoothWalk walk{&s, last_col, last_row, free.icos, free.isin, c.flip_x, c.flip_y};
#if defined(KIT_WIDE_LOOPS)
            if (wide && inside_all) {
              turn_row_wide<true>(walk, sdx, sdy, tile_x, tile_x1 - tile_x, out);
            } else if (wide) {
              turn_row_wide<false>(walk, sdx, sdy, tile_x, tile_x1 - tile_x, out);
            } else {
              turn_row(walk, sdx, sdy, tile_x, tile_x1 - tile_x, out);
            }
#else
            turn_row(walk, sdx, sdy, tile_x, tile_x1 - tile_x, out);
#endif
          } else {
            for (int x = tile_x; x < tile_x1; ++x, ++out) {
              const int px = advanced(sdx, x, free.icos), py = advanced(sdy, x, free.isin);
              int u = px >> 16, v = py >> 16;
              *out = 0;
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
  };
  in_parts(x1 - x0, y1 - y0, kTile, draw_tile_row);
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
