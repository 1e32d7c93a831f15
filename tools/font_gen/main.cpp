// Draws the glyph sheet (picture 290) from DejaVu Sans with FreeType: every glyph of the five
// fonts into exactly its cell of the font tables, white ink with coverage as alpha on a black,
// fully transparent background (the sheet's colour key is black; the text code tints the ink).
//
// Usage: font_gen <data folder> [stamp file]
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "../picture_gen/canvas.h"
#include "ui/font_tables.h"

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSheetWidth = 513;
constexpr int kSheetHeight = kFontCount * kFontBandHeight;

// The character each glyph shows: the reverse of the glyph map. Glyph 90 has no character; it
// gets a middle dot so that its cell is not empty. The blank glyph gets none.
uint32_t codepoint_of_glyph(int g) {
  if (g == 90) return 0xB7;
  if (g == kBlankGlyph) return 0;
  for (int c = 33; c < 127; ++c)
    if (g_glyph_of_char[c] == g) return static_cast<uint32_t>(c);
  return 0;
}

struct Metrics {
  int ascent = 0, descent = 0;
};

// The tallest ascent and deepest descent of the letters that reach furthest, at the current size.
Metrics measure(FT_Face face) {
  Metrics m;
  for (const char* p = "AbdfhklTgjpqy"; *p; ++p) {
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Char(face, static_cast<FT_ULong>(*p), FT_LOAD_DEFAULT)) continue;
    const FT_Glyph_Metrics& gm = face->glyph->metrics;
    m.ascent = std::max(m.ascent, static_cast<int>(std::ceil(gm.horiBearingY / 64.0)));
    m.descent =
        std::max(m.descent, static_cast<int>(std::ceil((gm.height - gm.horiBearingY) / 64.0)));
  }
  return m;
}

// Renders one glyph into its cell, squeezed horizontally when it would be wider than the cell,
// centred across the cell, sitting on the font's baseline. Ink outside the cell is dropped.
void draw_glyph(FT_Face face, art::Canvas& sheet, const glyph_rect& cell, uint32_t cp,
                int baseline) {
  const int cell_w = cell.right - cell.left;
  double squeeze = 1.0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    FT_Matrix mat{static_cast<FT_Fixed>(squeeze * 65536), 0, 0, 0x10000};
    FT_Set_Transform(face, &mat, nullptr);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT)) return;
    const int bw = static_cast<int>(face->glyph->bitmap.width);
    if (bw <= cell_w || bw == 0) break;
    squeeze *= static_cast<double>(cell_w) / bw * 0.98;
  }
  const FT_Bitmap& bm = face->glyph->bitmap;
  const int bw = static_cast<int>(bm.width);
  const int x0 = cell.left + (cell_w - bw) / 2;
  const int y0 = baseline - face->glyph->bitmap_top;
  sheet.set_clip(art::Clip{cell.left, cell.top, cell.right, cell.bottom});
  for (unsigned r = 0; r < bm.rows; ++r)
    for (unsigned c = 0; c < bm.width; ++c) {
      const uint8_t cov = bm.buffer[r * bm.pitch + c];
      if (cov == 0) continue;
      sheet.put(x0 + static_cast<int>(c), y0 + static_cast<int>(r), art::rgb(255, 255, 255, cov));
    }
  sheet.clear_clip();
}

bool draw_font(FT_Face face, art::Canvas& sheet, int font) {
  const glyph_rect first = glyph_source_rect(font, 0);
  const int cell_h = first.bottom - first.top;
  const int size = g_font_layouts[font].size;
  // The largest pixel size, up to the font's nominal size, whose letters fit the cell height.
  int px = size;
  Metrics m;
  for (; px > 6; --px) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return false;
    m = measure(face);
    if (m.ascent + m.descent <= cell_h) break;
  }
  const int baseline_in_cell = (cell_h - (m.ascent + m.descent)) / 2 + m.ascent;
  for (int g = 0; g < kGlyphCount; ++g) {
    const uint32_t cp = codepoint_of_glyph(g);
    if (cp == 0) continue;
    const glyph_rect cell = glyph_source_rect(font, g);
    draw_glyph(face, sheet, cell, cp, cell.top + baseline_in_cell);
  }
  FT_Set_Transform(face, nullptr, nullptr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: font_gen <data folder> [stamp file]\n");
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/Quellan 3 Graphics Core/G290.png";
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return 1;
  FT_Face regular = nullptr, bold = nullptr;
  if (FT_New_Face(lib, kRegularFont, 0, &regular) || FT_New_Face(lib, kBoldFont, 0, &bold)) {
    std::fprintf(stderr, "font_gen: cannot open the DejaVu fonts\n");
    return 1;
  }
  art::Canvas sheet(kSheetWidth, kSheetHeight, art::rgb(0, 0, 0, 0));
  for (int font = 0; font < kFontCount; ++font) {
    // The large font is for headings: bold reads better there.
    FT_Face face = g_font_layouts[font].size >= 24 ? bold : regular;
    if (!draw_font(face, sheet, font)) {
      std::fprintf(stderr, "font_gen: cannot size font %d\n", g_font_layouts[font].size);
      return 1;
    }
  }
  FT_Done_Face(regular);
  FT_Done_Face(bold);
  FT_Done_FreeType(lib);
  if (!sheet.save_png(out, true)) {
    std::fprintf(stderr, "font_gen: cannot write %s\n", out.c_str());
    return 1;
  }
  if (argc > 2) std::ofstream(argv[2]) << "G290\n";
  return 0;
}
