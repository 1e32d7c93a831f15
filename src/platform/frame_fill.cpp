#include "platform/frame_fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit::detail {

bool fill_blended(const FrameView& frame, float x, float y, float w, float h, uint8_t r, uint8_t g,
                  uint8_t b, uint8_t a) {
  if (!frame.pixels) return false;
  // SDL takes the rectangle in whole pixels, cut toward zero, at least one pixel a side.
  constexpr float kReach = 1 << 28;
  for (const float v : {x, y, w, h})
    if (!(std::fabs(v) < kReach)) return false;
  int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  int x1 = x0 + std::max(static_cast<int>(w), 1), y1 = y0 + std::max(static_cast<int>(h), 1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, frame.width);
  y1 = std::min(y1, frame.height);
  if (x0 >= x1 || y0 >= y1) return true;
  // Each channel: the frame's times 255 - a, over 255, plus the colour's times a, over 255
  // (alpha: plus a itself).
  const uint32_t rest = 255u - a;
  const uint32_t pr = r * uint32_t{a} / 255, pg = g * uint32_t{a} / 255, pb = b * uint32_t{a} / 255;
  const auto blend = [&](uint32_t d) {
    const auto ch = [&](int shift, uint32_t add) { return (rest * ((d >> shift) & 0xFF) / 255 + add) << shift; };
    return ch(24, a) | ch(16, pr) | ch(8, pg) | ch(0, pb);
  };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(rest));
  const __m128i colour = _mm_setr_epi16(static_cast<short>(pb), static_cast<short>(pg), static_cast<short>(pr), a,
                                        static_cast<short>(pb), static_cast<short>(pg), static_cast<short>(pr), a);
  // t / 255 for a product of two bytes: exactly (t x 0x8081) >> 23.
  const __m128i by_255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const auto lanes = [&](__m128i d) {
    return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(d, keep), by_255), 7), colour);
  };
#endif
  for (int row = y0; row < y1; ++row) {
    uint32_t* px = frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.pitch;
    int i = x0;
#if defined(__SSE2__)
    for (; i + 4 <= x1; i += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px + i),
                       _mm_packus_epi16(lanes(_mm_unpacklo_epi8(d, zero)), lanes(_mm_unpackhi_epi8(d, zero))));
    }
#endif
    for (; i < x1; ++i) px[i] = blend(px[i]);
  }
  return true;
}

}  // namespace kit::detail
