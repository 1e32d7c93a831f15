#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace art {

namespace {
FT_Library g_lib = nullptr;
FT_Face g_face = nullptr;
}  // namespace

bool text_init() {
  if (g_face) return true;
  if (FT_Init_FreeType(&g_lib)) return false;
  if (FT_New_Face(g_lib, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0, &g_face)) {
    g_face = nullptr;
    return false;
  }
  return true;
}

void text_done() {
  if (g_face) FT_Done_Face(g_face);
  if (g_lib) FT_Done_FreeType(g_lib);
  g_face = nullptr;
  g_lib = nullptr;
}

void draw_caption(Canvas& c, const std::string& text, double cx, double cy, int px, Rgba ink) {
  if (!g_face || FT_Set_Pixel_Sizes(g_face, 0, static_cast<FT_UInt>(px))) return;
  // Measure the advance, then draw on a shared baseline.
  long width = 0;
  for (unsigned char ch : text)
    if (!FT_Load_Char(g_face, ch, FT_LOAD_DEFAULT)) width += g_face->glyph->advance.x;
  double pen = cx - width / 128.0;
  const double baseline = cy + px * 0.36;
  for (unsigned char ch : text) {
    if (FT_Load_Char(g_face, ch, FT_LOAD_RENDER)) continue;
    const FT_Bitmap& bm = g_face->glyph->bitmap;
    const int x0 = static_cast<int>(pen) + g_face->glyph->bitmap_left;
    const int y0 = static_cast<int>(baseline) - g_face->glyph->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned k = 0; k < bm.width; ++k)
        c.blend(x0 + static_cast<int>(k), y0 + static_cast<int>(r), ink,
                bm.buffer[r * bm.pitch + k] / 255.0);
    pen += g_face->glyph->advance.x / 64.0;
  }
}

}  // namespace art
