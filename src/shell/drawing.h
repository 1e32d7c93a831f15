// The drawing primitives: coloured points, lines and rectangles, and the one clipped blit that
// every picture, sprite and panel goes through. Colours are 0..31 per channel, alpha 0..1.
// Rectangles are screen_rect (bottom and right exclusive); unless g_no_clip is set everything
// but lines is clipped to g_game_area_rect.
#pragma once

#include <cstdint>

#include "world/geometry.h"  // screen_rect

namespace kit {
class KGraphic;
}

// A point that a rectangle is given relative to: top is added to top and bottom, left to left
// and right.
struct draw_origin {
  int16_t top;
  int16_t left;
};
// The origin of a window at rect: its top-left corner.
constexpr draw_origin origin_of(screen_rect rect) {
  return {rect.top, rect.left};
}

struct draw_tint_factors {
  float r;
  float g;
  float b;
};

// ---- The draw state (callers set it before a blit) ----

// Opacity of the next tinted or stretched blits, 0..1; 0 makes every blit a no-op. Kept.
extern float g_draw_alpha;
// Colour factors of the next tinted blit; draw_graphic puts them back to 1, 1, 1 after a blit.
extern draw_tint_factors g_draw_tint;
// Angle in degrees (counter-clockwise) of the next tinted blit. Kept.
extern float g_draw_rotation;
// While set, points, filled rectangles and blits are not clipped to the game area.
extern uint8_t g_no_clip;

// Blit modes and transforms.
inline constexpr int16_t kBlitPlain = 0;
inline constexpr int16_t kBlitTinted = 1;
inline constexpr int16_t kTransformMirrorX = 1;
inline constexpr int16_t kTransformMirrorY = 2;  // only the tinted mode mirrors top-bottom
inline constexpr int16_t kTransformStretch = 4;  // stretched at full opacity, untinted

// ---- Shapes (through g_shape_graphic; nothing when it does not exist yet) ----

// One point; skipped outside the game area (left and top inclusive).
void draw_point(int16_t r, int16_t g, int16_t b, float x, float y, float alpha);
// One line; never clipped.
void draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t r, int16_t g, int16_t b,
               float alpha);
// Fills the rectangle cut to the game area.
void fill_rect(screen_rect rect, int16_t r, int16_t g, int16_t b, float alpha);
void fill_rect_at(draw_origin origin, screen_rect rect, int16_t r, int16_t g, int16_t b,
                  float alpha);
// fill_rect of the part of rect inside clip (nothing when they do not overlap).
void fill_rect_clipped(screen_rect rect, screen_rect clip, int16_t r, int16_t g, int16_t b,
                       float alpha);
// A 1-pixel outline: four fill_rect strips, top, bottom, left, right.
void frame_rect(screen_rect rect, int16_t r, int16_t g, int16_t b, float alpha);
void frame_rect_at(draw_origin origin, screen_rect rect, int16_t r, int16_t g, int16_t b,
                   float alpha);
// The four strips of frame_rect, each through fill_rect_clipped.
void frame_rect_clipped(int16_t r, int16_t g, int16_t b, float alpha, screen_rect rect,
                        screen_rect clip);

// ---- Blits ----

// Copies source of picture onto destination: clipped to the game area with the source cut in
// proportion, stretched when the sizes differ; mode kBlitPlain or kBlitTinted (any other draws
// nothing); additive non-zero blends additively; transform as above. Nothing for a null
// picture or g_draw_alpha 0 (the tint is then kept).
void draw_graphic(kit::KGraphic* picture, screen_rect source, screen_rect destination,
                  int16_t mode, int16_t additive, int16_t transform);
// draw_graphic with the destination relative to origin, no transform.
void draw_graphic_at(kit::KGraphic* picture, int16_t mode, int16_t additive, draw_origin origin,
                     screen_rect source, screen_rect destination);
// draw_graphic after cutting destination and source to clip.
void draw_graphic_clipped(kit::KGraphic* picture, int16_t mode, int16_t additive,
                          int16_t transform, screen_rect source, screen_rect destination,
                          screen_rect clip);
// Up to three tinted passes by the look flags: 1, 2, 4 glow red, green, blue (and darken),
// 8 darken, 0x10 an additive brightening pass, 0x20 fainter, 0x40 a glow pulsing with g_pulse.
// Alpha and tint are as before afterwards.
void draw_graphic_fx(kit::KGraphic* picture, int16_t look, int16_t transform, int16_t additive,
                     screen_rect source, screen_rect destination, screen_rect clip);
// draw_graphic_fx relative to origin, clipped to the window, no transform, not additive.
void draw_graphic_fx_at(kit::KGraphic* picture, int16_t look, draw_origin origin,
                        screen_rect source, screen_rect destination);
// Fills area with copies of source (the last row and column cut), tinted, against clip.
// Nothing for a null picture or a source without area.
void tile_graphic(kit::KGraphic* picture, screen_rect source, screen_rect area, screen_rect clip);
// Draws the whole picture number at (top, left) in its own size with the given alpha; keeps
// only the last number loaded.
void draw_numbered_pict(int16_t top, int16_t left, int16_t number, float alpha);

// ---- Draw state ----

// g_draw_alpha = alpha clamped to 0..1.
void set_draw_alpha(float alpha);
// Each tint factor = 1 + v / 31 (0 keeps a channel, -31 blacks it out, +31 doubles it).
void set_draw_tint(int16_t r, int16_t g, int16_t b);
// Alpha 1, rotation 0, tint 1, 1, 1.
void reset_draw_state();
