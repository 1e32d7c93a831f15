/*
 * Turns game-side drawing requests into calls on kit graphics. Shapes end in g_shape_graphic and
 * take colour and alpha as arguments. Picture draws end in draw_graphic, after an optional shift
 * by an origin and a cut to the caller's clip, and take alpha, tint and rotation from globals that
 * must be set before the call. A blit that is carried out uses up the tint, while alpha and
 * rotation stay until changed. draw_graphic_fx layers several such blits for one look, and
 * draw_numbered_pict adds a cache of one loaded picture.
 */
#include "shell/drawing.h"

#include "platform/platform.h"
#include "shell/frame_loop.h"  // g_pulse
#include "shell/game_area.h"
#include "shell/startup.h"  // g_shape_graphic, g_window_rect
#include "world/session_state.h"
#include "world/pictures.h"

float g_draw_alpha = 1.0f;
draw_tint_factors g_draw_tint = {1.0f, 1.0f, 1.0f};
float g_draw_rotation = 0.0f;
uint8_t g_no_clip = 0;

namespace {

// The one-slot cache of draw_numbered_pict.
kit::KGraphic* g_numbered_pict = nullptr;
// The number last asked for. It is recorded even when load_pict leaves the slot null, so a number
// that did not load is not tried again until another number has been asked for.
int16_t g_numbered_pict_number = -1;

// Maps 0..31 onto 0..1 without clamping. Negative values pass through, which set_draw_tint relies
// on to darken: -31 gives -1.
constexpr float channel(int16_t v) { return static_cast<float>(v) / 31.0f; }

// Both edges of an axis get the same offset, so the size is kept. The sums are narrowed to 16
// bits, so origin plus edge has to fit in int16_t.
screen_rect moved(draw_origin origin, screen_rect r) {
  r.top = static_cast<int16_t>(r.top + origin.top);
  r.bottom = static_cast<int16_t>(r.bottom + origin.top);
  r.left = static_cast<int16_t>(r.left + origin.left);
  r.right = static_cast<int16_t>(r.right + origin.left);
  return r;
}

// The comparisons are strict because right and bottom are exclusive: a rectangle ending at 10 and
// one starting at 10 share no pixel.
bool rects_overlap(screen_rect a, screen_rect b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// An inverted rectangle counts as empty too.
bool rect_empty(screen_rect r) { return r.top >= r.bottom || r.left >= r.right; }

// Moves one side of the source inward by the part `amount` is of the destination extent
// `reference`: 1:1 when the source has the same extent, else by the single-precision factor.
// Sides: 0 top, 1 left, 2 bottom, 3 right.
void cut_source_side(screen_rect& source, int32_t reference, int16_t side, int32_t amount) {
  // A destination without extent has no ratio to scale by, and the division below would be by
  // zero.
  if (reference == 0) return;
  const int32_t extent =
      (side == 0 || side == 2) ? source.bottom - source.top : source.right - source.left;
  int32_t step = amount;
  if (extent != reference) {
    const float factor = static_cast<float>(amount) / static_cast<float>(reference);
    // With 64 source pixels shown on 32, cutting 8 gives the factor 0.25 and a step of 16.
    // Fractions are dropped, so 10 source pixels on 3 with 1 cut lose 3, not 3.33.
    step = static_cast<int32_t>(factor * static_cast<float>(extent));
  }
  switch (side) {
    case 0: source.top = static_cast<int16_t>(source.top + step); break;
    case 1: source.left = static_cast<int16_t>(source.left + step); break;
    case 2: source.bottom = static_cast<int16_t>(source.bottom - step); break;
    default: source.right = static_cast<int16_t>(source.right - step); break;
  }
}

// Cuts destination to clip (which it must overlap), taking the source along: top, left,
// bottom, right. A transformed blit loses its left cut on the source's right and vice versa.
void cut_to(screen_rect& source, screen_rect& destination, screen_rect clip, int16_t transform) {
  // In each of the four steps the source is cut before the destination edge moves, because the
  // ratio needs the extent still matching the source. Later steps work on what is left: 64 on 32
  // with 8 cut on the left becomes 48 on 24, and 6 more on the right then take 12 from the source.
  if (destination.top < clip.top) {
    cut_source_side(source, destination.bottom - destination.top, 0, clip.top - destination.top);
    destination.top = clip.top;
  }
  if (destination.left < clip.left) {
    cut_source_side(source, destination.right - destination.left, transform != 0 ? 3 : 1,
                    clip.left - destination.left);
    destination.left = clip.left;
  }
  if (destination.bottom > clip.bottom) {
    cut_source_side(source, destination.bottom - destination.top, 2,
                    destination.bottom - clip.bottom);
    destination.bottom = clip.bottom;
  }
  // Equality enters here with an amount of 0, which changes neither rectangle.
  if (destination.right >= clip.right) {
    cut_source_side(source, destination.right - destination.left, transform != 0 ? 1 : 3,
                    destination.right - clip.right);
    destination.right = clip.right;
  }
}

// Expects a destination already clipped. The colour modulation belongs to the picture object, so
// it is set just before the blit and returned to neutral after it; otherwise later draws of the
// same picture would inherit it.
void draw_tinted(kit::KGraphic& picture, screen_rect source, screen_rect destination,
                 int16_t transform, bool stretched) {
  const bool mirror_x = (transform & 1) != 0;
  // True for 2 and 3, so 3 mirrors both ways. kTransformStretch does not get this far, as
  // draw_graphic handles it first.
  const bool mirror_y = transform / 2 == 1;
  picture.set_colour_mod(g_draw_tint.r, g_draw_tint.g, g_draw_tint.b, g_draw_alpha);
  // A change of size takes this path even at angle 0, because blit_modulated below is given only a
  // top-left corner and cannot scale.
  if (g_draw_rotation != 0.0f || stretched) {
    const int32_t sw = source.right - source.left, sh = source.bottom - source.top;
    const int32_t dw = destination.right - destination.left;
    const int32_t dh = destination.bottom - destination.top;
    // The source-sized image is centred on the destination box; the kit zooms it about its
    // centre by the width ratio alone.
    const float zoom = sw != 0 ? static_cast<float>(dw) / static_cast<float>(sw) : 0.0f;
    // For a 64 wide source on a 32 wide box at 100, x is 100 - 16 = 84, and the middle of the
    // unscaled image, 84 + 32, is the middle of the box, 116. A larger box makes the difference
    // negative and moves x inward.
    const int32_t x = destination.left - (sw - dw) / 2;
    const int32_t y = destination.top - (sh - dh) / 2;
    picture.blit_rotozoom(source.left, source.top, source.right, source.bottom,
                          static_cast<float>(x), static_cast<float>(y), g_draw_rotation, zoom,
                          g_draw_alpha, mirror_x, mirror_y);
  } else {
    picture.blit_modulated(source.left, source.top, source.right, source.bottom,
                           destination.left, destination.top, mirror_x, mirror_y);
  }
  picture.set_colour_mod(1, 1, 1, 1);
}

}  // namespace

// ---- Shapes ----

void draw_point(int16_t r, int16_t g, int16_t b, float x, float y, float alpha) {
  if (g_shape_graphic == nullptr) return;
  if (!g_no_clip) {
    const screen_rect& area = g_game_area_rect;
    // Written as a negated "inside" test, so a NaN coordinate is skipped as well.
    if (!(x >= area.left && x < area.right && y >= area.top && y < area.bottom)) return;
  }
  g_shape_graphic->plot_point(x, y, channel(r), channel(g), channel(b), alpha);
}

void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t r, int16_t g, int16_t b,
               float alpha) {
  if (g_shape_graphic == nullptr) return;
  g_shape_graphic->draw_line(x1, y1, x2, y2, channel(r), channel(g), channel(b), alpha);
}

void fill_rect(screen_rect rect, int16_t r, int16_t g, int16_t b, float alpha) {
  if (g_shape_graphic == nullptr) return;
  if (!g_no_clip) rect = intersect_screen_rects(rect, g_game_area_rect);
  // Catches a rectangle that came in empty or inverted as well as one left without area by the
  // cut.
  if (rect_empty(rect)) return;
  g_shape_graphic->fill_rect(rect.left, rect.top, rect.right, rect.bottom, channel(r), channel(g),
                             channel(b), alpha);
}

void fill_rect_at(draw_origin origin, screen_rect rect, int16_t r, int16_t g, int16_t b,
                  float alpha) {
  fill_rect(moved(origin, rect), r, g, b, alpha);
}

// The cut to clip comes on top of fill_rect's own cut to the game area. g_no_clip lifts only the
// latter; clip still holds.
void fill_rect_clipped(screen_rect rect, screen_rect clip, int16_t r, int16_t g, int16_t b,
                       float alpha) {
  if (screen_rect_inside(rect, clip)) {
    fill_rect(rect, r, g, b, alpha);
    return;
  }
  if (!rects_overlap(rect, clip)) return;
  const screen_rect cut = intersect_screen_rects(rect, clip);
  if (rect_empty(cut)) return;
  fill_rect(cut, r, g, b, alpha);
}

namespace {

// The four 1-pixel strips of an outline, in drawing order: top, bottom, left, right.
void outline_strips(screen_rect rect, screen_rect strips[4]) {
  // For top 10, left 20, bottom 30, right 50 the strips are row 10, row 29, column 20 and column
  // 49. They run the full width and height, so a corner pixel lies in two strips.
  strips[0] = {rect.top, rect.left, static_cast<int16_t>(rect.top + 1), rect.right};
  strips[1] = {static_cast<int16_t>(rect.bottom - 1), rect.left, rect.bottom, rect.right};
  strips[2] = {rect.top, rect.left, rect.bottom, static_cast<int16_t>(rect.left + 1)};
  strips[3] = {rect.top, static_cast<int16_t>(rect.right - 1), rect.bottom, rect.right};
}

}  // namespace

void frame_rect(screen_rect rect, int16_t r, int16_t g, int16_t b, float alpha) {
  screen_rect strips[4];
  outline_strips(rect, strips);
  // The strips are clipped one by one rather than the rectangle first. An edge outside the area
  // therefore vanishes instead of reappearing along the area's border.
  for (const screen_rect& strip : strips) fill_rect(strip, r, g, b, alpha);
}

void frame_rect_at(draw_origin origin, screen_rect rect, int16_t r, int16_t g, int16_t b,
                   float alpha) {
  frame_rect(moved(origin, rect), r, g, b, alpha);
}

void frame_rect_clipped(int16_t r, int16_t g, int16_t b, float alpha, screen_rect rect,
                        screen_rect clip) {
  screen_rect strips[4];
  outline_strips(rect, strips);
  for (const screen_rect& strip : strips) fill_rect_clipped(strip, clip, r, g, b, alpha);
}

// ---- Blits ----

void draw_graphic(kit::KGraphic* picture, screen_rect source, screen_rect destination,
                  int16_t mode, int16_t additive, int16_t transform) {
  if (picture == nullptr || g_draw_alpha == 0.0f) return;
  if (!g_no_clip) {
    const screen_rect& area = g_game_area_rect;
    // cut_to needs an overlap, so a destination outside the area leaves here. That is before the
    // tint reset at the end, so the tint stays set for the next blit.
    if (destination.right <= area.left || destination.left >= area.right ||
        destination.top >= area.bottom || destination.bottom <= area.top)
      return;
    cut_to(source, destination, area, transform);
  }
  // The blend mode is state of the picture, so it has to be put back below; keep early returns out
  // of the lines between.
  if (additive != 0) picture->set_blend_mode(kit::BLEND_ADDITIVE);
  // Measured after clipping. An unscaled blit loses equally many pixels on both sides of the copy,
  // so clipping does not turn it into a stretched one.
  const bool stretched = destination.right - destination.left != source.right - source.left ||
                         destination.bottom - destination.top != source.bottom - source.top;
  // Tested before mode, so mode and g_draw_rotation have no effect on this transform.
  if (transform == kTransformStretch) {
    picture->blit_stretch(source.left, source.top, source.right, source.bottom, destination.left,
                          destination.top, destination.right, destination.bottom, 1.0f, false,
                          false);
  } else if (mode == kBlitPlain) {
    // The kit's plain blit ignores the current colour, so no colour needs to be set first.
    if (stretched)
      picture->blit_stretch(source.left, source.top, source.right, source.bottom,
                            destination.left, destination.top, destination.right,
                            destination.bottom, g_draw_alpha, transform == 1, false);
    else
      picture->blit(source.left, source.top, source.right, source.bottom, destination.left,
                    destination.top, transform == 1, false);
  } else if (mode == kBlitTinted) {
    draw_tinted(*picture, source, destination, transform, stretched);
  }
  if (additive != 0) picture->set_blend_mode(kit::BLEND_NORMAL);
  // Runs for plain, stretched and unknown modes too, so a tint does not survive to the next
  // picture even when this one ignored it.
  g_draw_tint = {1.0f, 1.0f, 1.0f};
}

void draw_graphic_at(kit::KGraphic* picture, int16_t mode, int16_t additive, draw_origin origin,
                     screen_rect source, screen_rect destination) {
  draw_graphic(picture, source, moved(origin, destination), mode, additive, 0);
}

void draw_graphic_clipped(kit::KGraphic* picture, int16_t mode, int16_t additive,
                          int16_t transform, screen_rect source, screen_rect destination,
                          screen_rect clip) {
  if (screen_rect_inside(destination, clip)) {
    draw_graphic(picture, source, destination, mode, additive, transform);
    return;
  }
  if (clip.left >= destination.right || destination.left >= clip.right ||
      destination.top >= clip.bottom || clip.top >= destination.bottom)
    return;
  cut_to(source, destination, clip, transform);
  if (rect_empty(destination) || rect_empty(source)) return;
  // Reached only when the destination had to be cut; one wholly inside clip has already been drawn
  // without this test.
  if (destination.top < 0 || destination.left < 0 || source.top < 0 || source.left < 0) return;
  draw_graphic(picture, source, destination, mode, additive, transform);
}

// Each pass goes through draw_graphic, which resets the tint when it draws, so later passes start
// from 1, 1, 1. With look 1 and a neutral tint, the first pass draws at 0.85 and the second adds
// red at 0.6.
void draw_graphic_fx(kit::KGraphic* picture, int16_t look, int16_t transform, int16_t additive,
                     screen_rect source, screen_rect destination, screen_rect clip) {
  const float saved_alpha = g_draw_alpha;
  const draw_tint_factors saved_tint = g_draw_tint;
  const auto scale_tint = [](float f) {
    g_draw_tint = {g_draw_tint.r * f, g_draw_tint.g * f, g_draw_tint.b * f};
  };
  // The two darkenings multiply: look 1 | 8 gives 0.85 * 0.85, about 0.72.
  if (look & (1 | 2 | 4)) scale_tint(0.85f);
  if (look & 8) scale_tint(0.85f);
  // Alpha is not reset by a blit, so this fainter value also applies to the passes that follow.
  if (look & 0x20) g_draw_alpha *= 0.75f;
  draw_graphic_clipped(picture, kBlitTinted, additive, transform, source, destination, clip);
  if (look & 0x10) {
    scale_tint(0.8f);
    draw_graphic_clipped(picture, kBlitTinted, 1, transform, source, destination, clip);
  }
  // Each of these three lines zeroes the other two channels, so only one of the flags 1, 2 and 4
  // can give a glow: 1 | 2 ends at 0, 0, 0.
  if (look & 1) g_draw_tint = {g_draw_tint.r * 0.6f, 0.0f, 0.0f};
  if (look & 2) g_draw_tint = {0.0f, g_draw_tint.g * 0.6f, 0.0f};
  if (look & 4) g_draw_tint = {0.0f, 0.0f, g_draw_tint.b * 0.6f};
  // A g_pulse of 128 halves the alpha of the last pass; at 0 draw_graphic skips that pass.
  if (look & 0x40) g_draw_alpha *= static_cast<float>(g_pulse) / 256.0f;
  if (look & (1 | 2 | 4 | 0x40))
    draw_graphic_clipped(picture, kBlitTinted, 1, transform, source, destination, clip);
  g_draw_alpha = saved_alpha;
  // Unlike after a plain draw_graphic, the caller's tint is still in force afterwards and affects
  // the next blit.
  g_draw_tint = saved_tint;
}

void draw_graphic_fx_at(kit::KGraphic* picture, int16_t look, draw_origin origin,
                        screen_rect source, screen_rect destination) {
  // The window is only the outer clip; draw_graphic still cuts to the game area unless g_no_clip
  // is set.
  draw_graphic_fx(picture, look, 0, 0, source, moved(origin, destination), g_window_rect);
}

void tile_graphic(kit::KGraphic* picture, screen_rect source, screen_rect area, screen_rect clip) {
  if (picture == nullptr) return;
  const int32_t sw = source.right - source.left, sh = source.bottom - source.top;
  if (sw <= 0 || sh <= 0) return;  // a source without area would never fill anything
  const int32_t aw = area.right - area.left, ah = area.bottom - area.top;
  // Rounded up so a partial tile covers the rest: 100 pixels with a 32 wide source need 4 columns,
  // the last showing 4 pixels. An empty or inverted area gives no columns or rows.
  const int32_t columns = (aw + sw - 1) / sw, rows = (ah + sh - 1) / sh;
  for (int32_t i = 0; i < columns; ++i) {
    for (int32_t j = 0; j < rows; ++j) {
      const screen_rect cell = {static_cast<int16_t>(area.top + j * sh),
                                static_cast<int16_t>(area.left + i * sw),
                                static_cast<int16_t>(area.top + (j + 1) * sh),
                                static_cast<int16_t>(area.left + (i + 1) * sw)};
      const screen_rect piece = intersect_screen_rects(cell, area);
      // The source is shortened from its right and bottom to the size of the piece, so edge tiles
      // are cut off rather than squeezed.
      const screen_rect from = {source.top, source.left,
                                static_cast<int16_t>(source.top + (piece.bottom - piece.top)),
                                static_cast<int16_t>(source.left + (piece.right - piece.left))};
      draw_graphic_clipped(picture, kBlitTinted, 0, 0, from, piece, clip);
    }
  }
}

void draw_numbered_pict(int16_t top, int16_t left, int16_t number, float alpha) {
  if (number != g_numbered_pict_number) {
    // The slot owns its picture. It is nulled before loading so that no deleted pointer remains if
    // load_pict does not set it.
    delete g_numbered_pict;
    g_numbered_pict = nullptr;
    load_pict(g_numbered_pict, number);
    g_numbered_pict_number = number;
  }
  if (g_numbered_pict == nullptr) return;
  set_draw_alpha(alpha);
  int16_t width = 0, height = 0;
  get_pict_size(g_numbered_pict, width, height);
  draw_graphic(g_numbered_pict, {0, 0, height, width},
               {top, left, static_cast<int16_t>(top + height), static_cast<int16_t>(left + width)},
               kBlitTinted, 0, 0);
  // Alpha ends at 1, not at the caller's earlier value. If the picture is absent, the return above
  // leaves alpha untouched.
  g_draw_alpha = 1.0f;
}

// ---- Draw state ----

void set_draw_alpha(float alpha) {
  g_draw_alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
}

void set_draw_tint(int16_t r, int16_t g, int16_t b) {
  g_draw_tint = {1.0f + channel(r), 1.0f + channel(g), 1.0f + channel(b)};
}

// g_no_clip is not part of this reset; whoever sets it has to clear it.
void reset_draw_state() {
  g_draw_alpha = 1.0f;
  g_draw_rotation = 0.0f;
  g_draw_tint = {1.0f, 1.0f, 1.0f};
}
KEEP_SESSION_STATE([] { reset_draw_state(); });
// Pointer and number must stay in step, because draw_numbered_pict decides by the number alone
// whether to load.
KEEP_LOADED_OWNED(g_numbered_pict);
KEEP_LOADED_STATE(g_numbered_pict_number);
