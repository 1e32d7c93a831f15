#include "platform/sprite_blit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/wide_loops.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace kit::detail {

namespace {

RunKind kind_of(uint32_t px) {
  const uint32_t a = px >> 24;
  return a == 0 ? kRunClear : a == 255 ? kRunSolid : kRunPartial;
}

uint32_t channel(uint32_t px, int shift) { return (px >> shift) & 0xFF; }

// The unmodulated alpha blend, as SDL's per-pixel alpha blitter for 32-bit pixels of one layout
// does it: each channel (s x a >> 8) + (d x (255 - a) >> 8), the alpha channel with 255 in place
// of a on the source side. Only for 0 < a < 255 (a clear pixel leaves the frame alone, a solid
// one replaces it).
uint32_t blend_partial(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, rest = 255 - a;
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= (((channel(s, shift) * a) >> 8) + ((channel(d, shift) * rest) >> 8)) << shift;
  out |= (((a * 255) >> 8) + ((channel(d, 24) * rest) >> 8)) << 24;
  return out;
}

// SDL's generic blitter with modulation and/or the additive blend: the source modulated, then
// premultiplied by its alpha, then blended ("over" with exact division by 255) or added with
// saturation (which leaves the frame's alpha as it was).
uint32_t blend_modulated(uint32_t s, uint32_t d, const BlitColour& c) {
  uint32_t sr = channel(s, 16), sg = channel(s, 8), sb = channel(s, 0), sa = s >> 24;
  uint32_t dr = channel(d, 16), dg = channel(d, 8), db = channel(d, 0), da = d >> 24;
  if ((c.r & c.g & c.b) != 255) {
    sr = sr * c.r / 255;
    sg = sg * c.g / 255;
    sb = sb * c.b / 255;
  }
  if (c.a != 255) sa = sa * c.a / 255;
  if (sa < 255) {
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
  }
  if (c.additive) {
    dr = std::min<uint32_t>(sr + dr, 255);
    dg = std::min<uint32_t>(sg + dg, 255);
    db = std::min<uint32_t>(sb + db, 255);
  } else {
    const uint32_t rest = 255 - sa;
    dr = sr + rest * dr / 255;
    dg = sg + rest * dg / 255;
    db = sb + rest * db / 255;
    da = sa + rest * da / 255;
  }
  return (da << 24) | (dr << 16) | (dg << 8) | db;
}

#if defined(__SSE2__)
// Four pixels at a time, a channel to a 16-bit lane (a pixel's bytes lie blue, green, red,
// alpha in memory), each lane holding a byte or a product of two.

// Runs blend(source lanes, frame lanes) -> lanes over the first n / 4 * 4 pixels of a run
// and returns how many it did.
template <class Blend>
int blend_fours(const uint32_t* src, uint32_t* dst, int n, Blend blend) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = blend(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = blend(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    // Packing back to bytes saturates at 255.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}

// t / 255 for 16-bit lanes (a product of two bytes): exactly (t x 0x8081) >> 23, the high half
// of the product shifted by 7.
inline __m128i div255(__m128i t) {
  return _mm_srli_epi16(_mm_mulhi_epu16(t, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i spread_alpha(__m128i lanes) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, 0xFF), 0xFF);
}

// The alpha lanes from `alpha`, the others from `colour`.
inline __m128i with_alpha(__m128i colour, __m128i alpha) {
  const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  return _mm_or_si128(_mm_and_si128(alpha_lanes, alpha), _mm_andnot_si128(alpha_lanes, colour));
}
#endif

// A run through blend_partial.
void blend_partial_run(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i full = _mm_set1_epi16(255);
  i = blend_fours(src, dst, n, [&](__m128i s, __m128i d) {
    const __m128i a = spread_alpha(s);
    const __m128i from_source = _mm_srli_epi16(_mm_mullo_epi16(s, with_alpha(a, full)), 8);
    return _mm_add_epi16(from_source,
                         _mm_srli_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(full, a)), 8));
  });
#endif
  for (; i < n; ++i) dst[i] = blend_partial(src[i], dst[i]);
}

#if defined(KIT_WIDE_LOOPS)
// The SSE2 loop of blend_modulated_run below, for eight pixels at a time (the registers' two
// halves each as the SSE2 one).
KIT_AVX2_INLINE __m256i div255_wide(__m256i t) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}

KIT_AVX2_INLINE __m256i blend_modulated_lanes(__m256i s, __m256i d, __m256i colour, bool additive) {
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i alpha_lanes = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
  s = div255_wide(_mm256_mullo_epi16(s, colour));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  // The alpha lanes from the second, the others from the first.
  s = div255_wide(_mm256_mullo_epi16(s, _mm256_blendv_epi8(a, full, alpha_lanes)));
  if (additive) return _mm256_blendv_epi8(_mm256_add_epi16(s, d), d, alpha_lanes);
  return _mm256_add_epi16(s, div255_wide(_mm256_mullo_epi16(_mm256_sub_epi16(full, a), d)));
}

// Returns how many pixels it did.
KIT_AVX2 int blend_modulated_wide(const uint32_t* src, uint32_t* dst, int n, const BlitColour& c) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i colour = _mm256_set1_epi64x(static_cast<long long>(
      uint64_t{c.a} << 48 | uint64_t{c.r} << 32 | uint64_t{c.g} << 16 | uint64_t{c.b}));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = blend_modulated_lanes(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero),
                                             colour, c.additive);
    const __m256i hi = blend_modulated_lanes(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero),
                                             colour, c.additive);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

// A run through blend_modulated.
void blend_modulated_run(const uint32_t* src, uint32_t* dst, int n, const BlitColour& c) {
  int i = 0;
#if defined(KIT_WIDE_LOOPS)
  if (n >= 8 && wide_loops()) {
    i = blend_modulated_wide(src, dst, n, c);
    src += i;
    dst += i;
    n -= i;
    i = 0;
  }
#endif
#if defined(__SSE2__)
  // Every step of blend_modulated whatever the colour and alpha: multiplying by 255 and then
  // dividing by 255 changes nothing.
  const __m128i full = _mm_set1_epi16(255);
  const __m128i colour = _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a);
  i = blend_fours(src, dst, n, [&](__m128i s, __m128i d) {
    s = div255(_mm_mullo_epi16(s, colour));
    const __m128i a = spread_alpha(s);
    // Premultiplied colour; alpha stays as it is.
    s = div255(_mm_mullo_epi16(s, with_alpha(a, full)));
    if (c.additive) return with_alpha(_mm_add_epi16(s, d), d);
    return _mm_add_epi16(s, div255(_mm_mullo_epi16(_mm_sub_epi16(full, a), d)));
  });
#endif
  for (; i < n; ++i) dst[i] = blend_modulated(src[i], dst[i], c);
}

// A solid run under colour modulation alone: the modulated colour, opaque.
void modulate_solid(const uint32_t* src, uint32_t* dst, int n, const BlitColour& c) {
  int i = 0;
#if defined(__SSE2__)
  // Alpha gets 0, and then 255.
  const __m128i factor = _mm_setr_epi16(c.b, c.g, c.r, 0, c.b, c.g, c.r, 0);
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto scale = [&](__m128i lanes) { return div255(_mm_mullo_epi16(lanes, factor)); };
  const auto four = [&](int at) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
    const __m128i out =
        _mm_packus_epi16(scale(_mm_unpacklo_epi8(px, zero)), scale(_mm_unpackhi_epi8(px, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + at), _mm_or_si128(out, opaque));
  };
  if (n >= 4) {
    for (; i + 4 <= n; i += 4) four(i);
    // The last few again with the four before them: the result depends on the source alone.
    if (i < n) four(n - 4);
    return;
  }
#endif
  for (; i < n; ++i) {
    const uint32_t s = src[i];
    dst[i] = 0xFF000000u | (channel(s, 16) * c.r / 255) << 16 | (channel(s, 8) * c.g / 255) << 8 |
             (channel(s, 0) * c.b / 255);
  }
}

// One copy of a block into the frame: the part of the block inside the frame, its columns
// [left, right) and rows [top, bottom), and the walk over its spans.
struct BlockCopy {
  BlockCopy(const SpritePixels& sprite, const BlockPlan& plan, const FrameView& frame, int sx,
            int sy, int dx, int dy, int w, int h)
      : plan(plan),
        left(std::max(0, -dx)),
        right(std::min(w, frame.width - dx)),
        top(std::max(0, -dy)),
        bottom(std::min(h, frame.height - dy)),
        src_pitch(sprite.w),
        dst_pitch(frame.pitch) {
    // Both point at the block's column `left` of row `top`, so they never leave their picture.
    src = sprite.argb.data() + static_cast<std::ptrdiff_t>(sy + top) * sprite.w + sx + left;
    dst = frame.pixels + static_cast<std::ptrdiff_t>(dy + top) * frame.pitch + dx + left;
  }

  // Calls copy_span(kind, src, dst, n) for each run of each row that shows in the frame; a
  // block cut at neither side (the usual copy) skips the cutting.
  template <class CopySpan>
  void run(CopySpan copy_span) const {
    if (left == 0 && right == static_cast<int>(plan.width)) {
      walk<false>(copy_span);
    } else {
      walk<true>(copy_span);
    }
  }

  template <bool kCut, class CopySpan>
  void walk(CopySpan copy_span) const {
    const BlockPlan::Span* const spans = plan.spans.data();
    const uint32_t* const row_start = plan.row_start.data();
    for (int row = top; row < bottom; ++row) {
      const uint32_t* from = src + (row - top) * src_pitch;
      uint32_t* to = dst + (row - top) * dst_pitch;
      for (uint32_t i = row_start[row], end = row_start[row + 1]; i < end; ++i) {
        const BlockPlan::Span span = spans[i];
        int x = static_cast<int>(span.x), n = span.n;
        if (kCut) {
          const int first = std::max(x, left), last = std::min(x + n, right);
          if (first >= last) continue;
          x = first;
          n = last - first;
        }
        copy_span(span.kind, from + (x - left), to + (x - left), n);
      }
    }
  }

  const BlockPlan& plan;
  const int left, right, top, bottom;
  const std::ptrdiff_t src_pitch, dst_pitch;
  const uint32_t* src = nullptr;
  uint32_t* dst = nullptr;
};

}  // namespace

namespace {

constexpr size_t kHugePage = size_t{2} << 20;

}  // namespace

void* take_picture_memory(size_t bytes) {
  // Whole huge pages: such pictures are few (backgrounds, picture pages), so what the last page
  // leaves unused is little beside what a fault per 4 KB costs where faults are slow.
  const size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = whole >= bytes ? std::aligned_alloc(kHugePage, whole) : nullptr;
  if (!p) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  madvise(p, whole, MADV_HUGEPAGE);  // a hint: without huge pages the block has plain ones
#endif
  return p;
}

void give_back_picture_memory(void* p, size_t) { std::free(p); }

void SpritePixels::set(int width, int height, const std::vector<uint32_t>& pixels) {
  set(width, height, PixelWords(pixels.begin(), pixels.end()));
}

void SpritePixels::set(int width, int height, PixelWords&& pixels) {
  forget_plans();
  w = width;
  h = height;
  argb = std::move(pixels);
  runs.resize(argb.size());
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = &argb[static_cast<size_t>(y) * w];
    uint16_t* run = &runs[static_cast<size_t>(y) * w];
    uint16_t length = 0;
    for (int x = w - 1; x >= 0; --x) {
      const RunKind kind = kind_of(row[x]);
      const bool goes_on = x + 1 < w && kind_of(row[x + 1]) == kind && length < kMaxRun;
      length = goes_on ? static_cast<uint16_t>(length + 1) : uint16_t{1};
      run[x] = static_cast<uint16_t>(kind << 14 | length);
    }
  }
}

void SpritePixels::clear() {
  w = h = 0;
  argb.clear();
  argb.shrink_to_fit();
  runs.clear();
  runs.shrink_to_fit();
  forget_plans();
}

namespace {

// The first slot to look in for a block, in a table of mask + 1 slots.
size_t first_slot(const BlockKey& k, size_t mask) {
  uint64_t h = static_cast<uint32_t>(k.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<uint32_t>(k.y) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<uint32_t>(k.w) * 0x165667B19E3779F9ull;
  h ^= static_cast<uint32_t>(k.h) * 0x85EBCA77C2B2AE63ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<size_t>(h) & mask;
}

}  // namespace

void SpritePixels::index_plan(uint32_t plan) const {
  const size_t mask = slots_.size() - 1;
  size_t i = first_slot(plan_keys_[plan], mask);
  while (slots_[i].plan != 0) i = (i + 1) & mask;
  slots_[i] = PlanSlot{plan_keys_[plan], plan + 1};
}

const BlockPlan& SpritePixels::plan(int x, int y, int block_w, int block_h) const {
  const BlockKey key{x, y, block_w, block_h};
  if (!slots_.empty()) {
    const size_t mask = slots_.size() - 1;
    for (size_t i = first_slot(key, mask); slots_[i].plan != 0; i = (i + 1) & mask)
      if (slots_[i].key == key) return plans_[slots_[i].plan - 1];
  }
  BlockPlan made;
  made.width = static_cast<uint32_t>(block_w);
  made.row_start.reserve(static_cast<size_t>(block_h) + 1);
  const int end = x + block_w;
  for (int row = 0; row < block_h; ++row) {
    made.row_start.push_back(static_cast<uint32_t>(made.spans.size()));
    const uint16_t* row_runs = &runs[static_cast<size_t>(y + row) * w];
    for (int at = x; at < end;) {
      const uint16_t run = row_runs[at];
      const int n = std::min<int>(run & kMaxRun, end - at);
      const uint16_t kind = run >> 14;
      if (kind != kRunClear)
        made.spans.push_back({static_cast<uint32_t>(at - x), static_cast<uint16_t>(n), kind});
      at += n;
    }
  }
  made.row_start.push_back(static_cast<uint32_t>(made.spans.size()));
  if (plans_.size() >= kMaxPlans) forget_plans();
  plans_.push_back(std::move(made));
  plan_keys_.push_back(key);
  const uint32_t added = static_cast<uint32_t>(plans_.size() - 1);
  if (slots_.size() < 2 * plans_.size()) {
    // Twice as many slots, every plan placed again.
    slots_.assign(std::max<size_t>(16, slots_.size() * 2), PlanSlot{});
    for (uint32_t plan = 0; plan <= added; ++plan) index_plan(plan);
  } else {
    index_plan(added);
  }
  return plans_.back();
}

void SpritePixels::forget_plans() const {
  plans_.clear();
  plan_keys_.clear();
  slots_.clear();
}

namespace {

// One run of pixels of one kind, as the copy with this colour treats it: a clear run leaves the
// frame alone, a solid one replaces it unless modulated.
struct SpanCopy {
  const BlitColour& colour;
  bool plain, opaque_modulated;
  explicit SpanCopy(const BlitColour& c)
      : colour(c),
        plain((c.r & c.g & c.b & c.a) == 255 && !c.additive),
        opaque_modulated(!plain && c.a == 255 && !c.additive) {}
  void operator()(uint16_t kind, const uint32_t* src, uint32_t* dst, int n) const {
    if (kind == kRunClear) return;
    if (plain) {
      if (kind == kRunSolid) {
        std::memcpy(dst, src, static_cast<size_t>(n) * 4);
      } else {
        blend_partial_run(src, dst, n);
      }
    } else if (opaque_modulated && kind == kRunSolid) {
      modulate_solid(src, dst, n, colour);
    } else {
      blend_modulated_run(src, dst, n, colour);
    }
  }
};

}  // namespace

namespace {

CopyLoops g_loops = CopyLoops::widest;

}  // namespace

void use_copy_loops(CopyLoops loops) { g_loops = loops; }

bool has_wide_copy_loops() {
#if defined(KIT_WIDE_LOOPS)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

bool wide_loops() { return g_loops == CopyLoops::widest && has_wide_copy_loops(); }

void blit_sprite(const SpritePixels& sprite, int sx, int sy, int w, int h, const FrameView& frame,
                 int dx, int dy, const BlitColour& colour) {
  if (w <= 0 || h <= 0 || dx >= frame.width || dy >= frame.height || dx + w <= 0 || dy + h <= 0)
    return;
  const BlockCopy copy{sprite, sprite.plan(sx, sy, w, h), frame, sx, sy, dx, dy, w, h};
  copy.run(SpanCopy{colour});
}

namespace {

// The end of the run of pixels of `kind` that goes on at `at` (n at the latest). Clear and
// solid runs, the long ones (a picture's background, an opaque photograph), four pixels at a
// time.
int run_end(const uint32_t* src, int at, int n, RunKind kind) {
#if defined(__SSE2__)
  if (kind != kRunPartial) {
    const __m128i alpha = _mm_set1_epi32(kind == kRunSolid ? 255 : 0);
    for (; at + 4 <= n; at += 4) {
      const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + at));
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(px, 24), alpha)) != 0xFFFF) break;
    }
  }
#endif
  while (at < n && kind_of(src[at]) == kind) ++at;
  return at;
}

}  // namespace

void blend_row(const uint32_t* src, uint32_t* dst, int n, const BlitColour& colour) {
  const SpanCopy copy{colour};
  if (!copy.plain && !copy.opaque_modulated) {
    // Every kind goes through the one blend (a clear pixel leaves the frame as it was).
    blend_modulated_run(src, dst, n, colour);
    return;
  }
  for (int at = 0; at < n;) {
    const RunKind kind = kind_of(src[at]);
    const int end = run_end(src, at + 1, n, kind);
    copy(kind, src + at, dst + at, end - at);
    at = end;
  }
}

}  // namespace kit::detail
