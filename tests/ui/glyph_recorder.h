// Records every glyph the text drawing would put on the screen, in place of the blit from the
// font sheet: set g_glyph_blit = qtest::record_glyph and read qtest::g_glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/text_draw.h"
#include "world/geometry.h"

namespace qtest {

struct Glyph {
  screen_rect dest;
  int16_t r, g, b;
};
inline std::vector<Glyph> g_glyphs;
inline void record_glyph(screen_rect, screen_rect destination, int16_t r, int16_t g, int16_t b) {
  g_glyphs.push_back({destination, r, g, b});
}

}  // namespace qtest
