/*
 * Draws text onto a canvas glyph by glyph, with faces that stay open from text_init to text_done.
 * draw_caption and draw_paragraph each pick a face, set its pixel size, measure with advance and
 * blend with draw_run. Size and current glyph live in the shared face, so a public call holds
 * g_lock from start to end; the helpers expect it to be held already.
 */
#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>
#include <vector>

namespace art {

namespace {
FT_Library g_lib = nullptr;
FT_Face g_sans = nullptr;
FT_Face g_serif = nullptr;
std::mutex g_lock;  // FreeType faces are not shared between threads

FT_Face face_for(Font f) { return f == Font::Serif && g_serif ? g_serif : g_sans; }

FT_Face open_face(const char* file) {
  FT_Face face = nullptr;
  const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + file;
  // FreeType returns nonzero on failure, so a missing file gives nullptr.
  if (FT_New_Face(g_lib, path.c_str(), 0, &face)) return nullptr;
  return face;
}

// Advance of the text in pixels at the face's current size.
double advance(FT_Face face, const std::string& text) {
  long width = 0;
  for (unsigned char ch : text)
    if (!FT_Load_Char(face, ch, FT_LOAD_DEFAULT)) width += face->glyph->advance.x;
  // Advances come in 1/64 pixel: 640 means 10 pixels.
  return width / 64.0;
}

void draw_run(Canvas& c, FT_Face face, const std::string& text, double pen, double baseline, Rgba ink) {
  for (unsigned char ch : text) {
    if (FT_Load_Char(face, ch, FT_LOAD_RENDER)) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    // bitmap_left and bitmap_top are offsets from pen and baseline; the top offset counts upwards,
    // so it is subtracted.
    const int x0 = static_cast<int>(pen) + face->glyph->bitmap_left;
    const int y0 = static_cast<int>(baseline) - face->glyph->bitmap_top;
    for (unsigned r = 0; r < bm.rows; ++r)
      for (unsigned k = 0; k < bm.width; ++k)
        c.blend(x0 + static_cast<int>(k), y0 + static_cast<int>(r), ink,
                bm.buffer[r * bm.pitch + k] / 255.0);
    pen += face->glyph->advance.x / 64.0;
  }
}

}  // namespace

bool text_init() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_sans) return true;
  if (FT_Init_FreeType(&g_lib)) return false;
  g_sans = open_face("DejaVuSans-Bold.ttf");
  g_serif = open_face("DejaVuSerif-Bold.ttf");
  return g_sans != nullptr;
}

void text_done() {
  std::lock_guard<std::mutex> hold(g_lock);
  if (g_serif) FT_Done_Face(g_serif);
  if (g_sans) FT_Done_Face(g_sans);
  if (g_lib) FT_Done_FreeType(g_lib);
  g_sans = g_serif = nullptr;
  g_lib = nullptr;
}

void draw_caption(Canvas& c, const std::string& text, double cx, double cy, int px, Rgba ink, Font font) {
  std::lock_guard<std::mutex> hold(g_lock);
  FT_Face face = face_for(font);
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return;
  draw_run(c, face, text, cx - advance(face, text) / 2, cy + px * 0.36, ink);
}

int draw_paragraph(Canvas& c, const std::string& text, int x, int y, int width, int px, Rgba ink, Font font) {
  std::lock_guard<std::mutex> hold(g_lock);
  FT_Face face = face_for(font);
  if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px))) return y;
  const int line_height = px * 13 / 10;
  std::string line, word;
  double baseline = y + px;
  auto flush = [&] {
    draw_run(c, face, line, x, baseline, ink);
    baseline += line_height;
    line.clear();
  };
  // One step past the end acts as a final space and places the last word. A word wider than width
  // is kept whole on its own line.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ' ') {
      word += text[i];
      continue;
    }
    const std::string trial = line.empty() ? word : line + " " + word;
    if (!line.empty() && advance(face, trial) > width) {
      flush();
      line = word;
    } else {
      line = trial;
    }
    word.clear();
  }
  if (!line.empty()) flush();
  // With y 10 and px 20, two lines move the baseline from 30 to 82, and 62 is returned.
  return static_cast<int>(baseline - px);
}

}  // namespace art
