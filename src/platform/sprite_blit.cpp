#include "platform/sprite_blit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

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

// A solid run under colour modulation alone: the modulated colour, opaque.
void modulate_solid(const uint32_t* src, uint32_t* dst, int n, const BlitColour& c) {
  for (int i = 0; i < n; ++i) {
    const uint32_t s = src[i];
    dst[i] = 0xFF000000u | (channel(s, 16) * c.r / 255) << 16 | (channel(s, 8) * c.g / 255) << 8 |
             (channel(s, 0) * c.b / 255);
  }
}

// A sheet's rows lie far apart in memory, so each row of a copy starts with a cache miss on
// its runs and pixels; asking for the row a few below while this one is copied hides most of it.
constexpr int kRowsAhead = 3;

void fetch_ahead(const SpritePixels& sprite, size_t row_start, int sx, int end) {
  __builtin_prefetch(&sprite.runs[row_start + sx]);
  const char* first = reinterpret_cast<const char*>(&sprite.argb[row_start + sx]);
  const char* last = reinterpret_cast<const char*>(&sprite.argb[row_start + end - 1]);
  for (const char* line = first; line <= last; line += 64) __builtin_prefetch(line);
  __builtin_prefetch(last);
}

}  // namespace

void SpritePixels::set(int width, int height, std::vector<uint32_t>&& pixels) {
  w = width;
  h = height;
  argb = std::move(pixels);
  runs.assign(argb.size(), 0);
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
}

void blit_sprite(const SpritePixels& sprite, int sx, int sy, int w, int h, const FrameView& frame,
                 int dx, int dy, const BlitColour& colour) {
  // Cut to the frame, taking the source along.
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  w = std::min(w, frame.width - dx);
  h = std::min(h, frame.height - dy);
  if (w <= 0 || h <= 0) return;
  const bool plain = (colour.r & colour.g & colour.b & colour.a) == 255 && !colour.additive;
  const bool colour_only = !plain && colour.a == 255 && !colour.additive;
  const int end = sx + w;
  for (int row = 0; row < h; ++row) {
    const size_t from = static_cast<size_t>(sy + row) * sprite.w;
    const uint32_t* src = &sprite.argb[from];
    const uint16_t* runs = &sprite.runs[from];
    if (row + kRowsAhead < h) fetch_ahead(sprite, from + static_cast<size_t>(kRowsAhead) * sprite.w, sx, end);
    // Indexed by the source column.
    uint32_t* dst = frame.pixels + static_cast<std::ptrdiff_t>(dy + row) * frame.pitch + (dx - sx);
    int x = sx;
    while (x < end) {
      const uint16_t run = runs[x];
      const int n = std::min<int>(run & SpritePixels::kMaxRun, end - x);
      const uint16_t kind = run >> 14;
      if (kind == kRunClear) {
        // Nothing shows, whatever the modulation or blend.
      } else if (plain && kind == kRunSolid) {
        std::memcpy(dst + x, src + x, static_cast<size_t>(n) * 4);
      } else if (plain) {
        for (int i = x; i < x + n; ++i) dst[i] = blend_partial(src[i], dst[i]);
      } else if (colour_only && kind == kRunSolid) {
        modulate_solid(src + x, dst + x, n, colour);
      } else {
        for (int i = x; i < x + n; ++i) dst[i] = blend_modulated(src[i], dst[i], colour);
      }
      x += n;
    }
  }
}

}  // namespace kit::detail
