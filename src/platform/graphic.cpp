// Pictures: keyed RGBA textures and the kit's blits and shapes, drawn into the frame target
// with the view translation added to every destination.
#include <algorithm>
#include <cmath>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

using detail::window_state;

// The tinted rotated blit gets the same alpha twice (as modulation and as opacity). Applying
// it once keeps a sprite equally opaque whether or not it is zoomed; set this to apply both.
constexpr bool kRotozoomSquaresAlpha = false;

Uint8 to_byte(float v) {
  float c = std::clamp(v, 0.0f, 1.0f);
  return static_cast<Uint8>(std::lround(c * 255.0f));
}

}  // namespace

struct KGraphic::Impl {
  SDL_Texture* texture = nullptr;
  std::vector<uint8_t> waiting;  // pixels kept until a renderer exists to take them
  int w = 0, h = 0;
  uint8_t key[3] = {255, 255, 255};
  bool smooth = true;
  int blend = BLEND_NORMAL;
  float mod[4] = {1, 1, 1, 1};

  void clear() {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
    waiting.clear();
    waiting.shrink_to_fit();
    w = h = 0;
  }

  void apply_sampling() {
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, blend == BLEND_ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  }

  bool make_texture(const uint8_t* rgba) {
    SDL_Renderer* r = window_state().renderer;
    if (!detail::texture_size_allowed(w, h)) return false;
    // Stored in the frame's own layout, so the software blitter needs no per-pixel conversion.
    texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return false;
    std::vector<uint8_t> argb(static_cast<size_t>(w) * h * 4);
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0 ||
        SDL_UpdateTexture(texture, nullptr, argb.data(), w * 4) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
      return false;
    }
    apply_sampling();
    return true;
  }

  // The texture, made now when the picture was loaded before the window opened.
  SDL_Texture* ready() {
    if (!texture && !waiting.empty() && window_state().renderer) {
      bool ok = make_texture(waiting.data());
      waiting.clear();
      waiting.shrink_to_fit();
      if (!ok) w = h = 0;
    }
    return texture;
  }

  // Takes keyed pixels: a texture now when the window is open, else kept for later.
  bool take(int width, int height, std::vector<uint8_t>&& rgba) {
    clear();
    w = width;
    h = height;
    bool ok = window_state().renderer ? make_texture(rgba.data()) : detail::texture_size_allowed(w, h);
    if (ok && !texture) waiting = std::move(rgba);
    if (!ok) clear();
    return ok;
  }

  // Source rectangle cut to the picture; false when nothing remains.
  bool source(int sx1, int sy1, int sx2, int sy2, SDL_Rect& out) const {
    sx1 = std::max(sx1, 0);
    sy1 = std::max(sy1, 0);
    sx2 = std::min(sx2, w);
    sy2 = std::min(sy2, h);
    if (sx2 <= sx1 || sy2 <= sy1) return false;
    out = SDL_Rect{sx1, sy1, sx2 - sx1, sy2 - sy1};
    return true;
  }

  void copy(const SDL_Rect& src, const SDL_FRect& dst, double angle, bool mx, bool my, Uint8 r, Uint8 g,
            Uint8 b, Uint8 a) {
    SDL_Texture* t = ready();
    if (!t) return;
    auto& ws = window_state();
    ++ws.draw_calls;
    if (t != ws.last_texture) ++ws.texture_switches;
    ws.last_texture = t;
    ws.pixels_drawn += static_cast<uint64_t>(std::max(0.0f, dst.w) * std::max(0.0f, dst.h));
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    int flip = (mx ? SDL_FLIP_HORIZONTAL : 0) | (my ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0.0 && flip == 0) {
      // Most blits are neither turned nor mirrored; the plain copy is the renderers' fast path
      // (the software renderer's turned copy goes through a scratch surface every time).
      SDL_RenderCopyF(window_state().renderer, t, &src, &dst);
      return;
    }
    SDL_RenderCopyExF(window_state().renderer, t, &src, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
};

KGraphic::KGraphic() : impl_(new Impl) {}

KGraphic::~KGraphic() {
  // Textures belong to the renderer; after shutdown there is nothing left to free.
  if (window_state().renderer) impl_->clear();
  delete impl_;
}

void KGraphic::set_colour_key(uint8_t r, uint8_t g, uint8_t b) {
  impl_->key[0] = r;
  impl_->key[1] = g;
  impl_->key[2] = b;
}

void KGraphic::set_filtering(bool smooth) {
  impl_->smooth = smooth;
  impl_->apply_sampling();
}

bool KGraphic::load_file(const char* path) {
  Image img;
  if (!path || !decode_image_file(path, img)) {
    impl_->clear();
    return false;
  }
  return load_image(img);
}

bool KGraphic::load_image(const Image& img) {
  if (img.w <= 0 || img.h <= 0 || img.rgba.size() != static_cast<size_t>(img.w) * img.h * 4) {
    impl_->clear();
    return false;
  }
  std::vector<uint8_t> px(img.rgba);
  const uint8_t* key = impl_->key;
  for (size_t i = 0; i < px.size(); i += 4) {
    if (px[i] == key[0] && px[i + 1] == key[1] && px[i + 2] == key[2]) {
      px[i + 3] = 0;
    } else if (!img.source_has_alpha) {
      px[i + 3] = 255;
    }
  }
  return impl_->take(img.w, img.h, std::move(px));
}

bool KGraphic::load_pixels(int w, int h, const uint8_t* rgba) {
  if (!rgba || w <= 0 || h <= 0) {
    impl_->clear();
    return false;
  }
  Image img;
  img.w = w;
  img.h = h;
  img.source_has_alpha = true;
  img.rgba.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
  return load_image(img);
}

bool KGraphic::is_loaded() const { return impl_->texture != nullptr || !impl_->waiting.empty(); }
float KGraphic::width() const { return static_cast<float>(impl_->w); }
float KGraphic::height() const { return static_cast<float>(impl_->h); }

void KGraphic::set_blend_mode(int mode) {
  impl_->blend = mode == BLEND_ADDITIVE ? BLEND_ADDITIVE : BLEND_NORMAL;
  impl_->apply_sampling();
}

void KGraphic::set_colour_mod(float r, float g, float b, float a) {
  impl_->mod[0] = std::clamp(r, 0.0f, 1.0f);
  impl_->mod[1] = std::clamp(g, 0.0f, 1.0f);
  impl_->mod[2] = std::clamp(b, 0.0f, 1.0f);
  impl_->mod[3] = std::clamp(a, 0.0f, 1.0f);
}

void KGraphic::blit(int sx1, int sy1, int sx2, int sy2, float dx, float dy, bool mirror_x, bool mirror_y) {
  SDL_Rect src;
  if (!impl_->source(sx1, sy1, sx2, sy2, src)) return;
  auto& ws = window_state();
  SDL_FRect dst{dx + ws.view_x, dy + ws.view_y, static_cast<float>(src.w), static_cast<float>(src.h)};
  impl_->copy(src, dst, 0, mirror_x, mirror_y, 255, 255, 255, 255);
}

void KGraphic::blit_modulated(int sx1, int sy1, int sx2, int sy2, float dx, float dy, bool mirror_x,
                              bool mirror_y) {
  SDL_Rect src;
  if (!impl_->source(sx1, sy1, sx2, sy2, src)) return;
  auto& ws = window_state();
  const float* m = impl_->mod;
  SDL_FRect dst{dx + ws.view_x, dy + ws.view_y, static_cast<float>(src.w), static_cast<float>(src.h)};
  impl_->copy(src, dst, 0, mirror_x, mirror_y, to_byte(m[0]), to_byte(m[1]), to_byte(m[2]), to_byte(m[3]));
}

void KGraphic::blit_rotozoom(int sx1, int sy1, int sx2, int sy2, float dx, float dy, float angle, float zoom,
                             float opacity, bool mirror_x, bool mirror_y) {
  SDL_Rect src;
  if (!impl_->source(sx1, sy1, sx2, sy2, src) || !(zoom > 0)) return;
  auto& ws = window_state();
  const float* m = impl_->mod;
  float alpha = std::clamp(opacity, 0.0f, 1.0f);
  if (kRotozoomSquaresAlpha) alpha *= m[3];
  // The source-sized image sits with its top-left at (dx, dy); zoom and rotation are about its
  // centre. SDL turns clockwise, the kit counter-clockwise.
  float cx = dx + ws.view_x + src.w * 0.5f;
  float cy = dy + ws.view_y + src.h * 0.5f;
  float w = src.w * zoom, h = src.h * zoom;
  SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
  impl_->copy(src, dst, -static_cast<double>(angle), mirror_x, mirror_y, to_byte(m[0]), to_byte(m[1]),
              to_byte(m[2]), to_byte(alpha));
}

void KGraphic::blit_stretch(int sx1, int sy1, int sx2, int sy2, float dx1, float dy1, float dx2, float dy2,
                            float opacity, bool mirror_x, bool mirror_y) {
  SDL_Rect src;
  if (!impl_->source(sx1, sy1, sx2, sy2, src) || !(dx2 > dx1) || !(dy2 > dy1)) return;
  auto& ws = window_state();
  SDL_FRect dst{dx1 + ws.view_x, dy1 + ws.view_y, dx2 - dx1, dy2 - dy1};
  impl_->copy(src, dst, 0, mirror_x, mirror_y, 255, 255, 255, to_byte(opacity));
}

namespace {

bool shape_colour(float r, float g, float b, float a) {
  SDL_Renderer* ren = window_state().renderer;
  if (!ren) return false;
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ren, to_byte(r), to_byte(g), to_byte(b), to_byte(a));
  return true;
}

}  // namespace

void KGraphic::fill_rect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  if (!(x2 > x1) || !(y2 > y1) || !shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  SDL_FRect rect{x1 + ws.view_x, y1 + ws.view_y, x2 - x1, y2 - y1};
  ++ws.draw_calls;
  ws.last_texture = nullptr;
  SDL_RenderFillRectF(ws.renderer, &rect);
}

void KGraphic::draw_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  // SDL would plot a pixel for a zero-length line; the kit drew nothing.
  if ((x1 == x2 && y1 == y2) || !shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  ++ws.draw_calls;
  ws.last_texture = nullptr;
  SDL_RenderDrawLineF(ws.renderer, x1 + ws.view_x, y1 + ws.view_y, x2 + ws.view_x, y2 + ws.view_y);
}

void KGraphic::plot_point(float x, float y, float r, float g, float b, float a) {
  if (!shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  ++ws.draw_calls;
  ws.last_texture = nullptr;
  SDL_RenderDrawPointF(ws.renderer, x + ws.view_x, y + ws.view_y);
}

}  // namespace kit
