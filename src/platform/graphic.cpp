// Pictures: keyed RGBA textures and the kit's blits and shapes, drawn into the frame target
// with the view translation added to every destination.
#include <algorithm>
#include <cmath>

#include "platform/frame_fill.h"
#include "platform/platform.h"
#include "platform/picture_decode.h"
#include "platform/platform_internal.h"
#include "platform/sheet_atlas.h"
#include "platform/sprite_blit.h"
#include "platform/turned_copy.h"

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
  // The keyed pixels, kept for the life of the picture: the software frame draws from them,
  // and the texture is made from them whenever the renderer of the moment has none.
  detail::SpritePixels pixels;
  SDL_Texture* texture = nullptr;
  uint32_t texture_generation = 0;  // the renderer the texture belongs to
  detail::AtlasSpot spot;           // OpenGL: the picture's place in the atlas
  uint8_t key[3] = {255, 255, 255};
  bool smooth = true;
  int blend = BLEND_NORMAL;
  float mod[4] = {1, 1, 1, 1};

  int w() const { return pixels.w; }
  int h() const { return pixels.h; }

  // The texture, when it belongs to the renderer of the moment (a renderer frees its own
  // textures when it goes).
  SDL_Texture* live_texture() const {
    return texture && texture_generation == window_state().renderer_generation ? texture : nullptr;
  }

  void drop_texture() {
    if (SDL_Texture* t = live_texture()) SDL_DestroyTexture(t);
    texture = nullptr;
  }

  void clear() {
    drop_texture();
    detail::atlas_release(spot, w(), h());
    pixels.clear();
  }

  void apply_sampling() {
    SDL_Texture* t = live_texture();
    if (!t) return;
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, blend == BLEND_ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  }

  bool make_texture() {
    auto& ws = window_state();
    if (!detail::texture_size_allowed(w(), h())) return false;
    // Stored in the frame's own layout, so the software blitter needs no per-pixel conversion.
    texture = SDL_CreateTexture(ws.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w(), h());
    if (!texture) return false;
    texture_generation = ws.renderer_generation;
    if (SDL_UpdateTexture(texture, nullptr, pixels.argb.data(), w() * 4) != 0) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
      return false;
    }
    apply_sampling();
    return true;
  }

  // The texture, made now when the picture came before the renderer (or outlived one).
  SDL_Texture* ready() {
    if (SDL_Texture* t = live_texture()) return t;
    texture = nullptr;
    if (pixels.empty() || !window_state().renderer || !make_texture()) return nullptr;
    return texture;
  }

  // Takes keyed pixels in the frame's words. The OpenGL renderer gets its texture at once (a
  // picture it cannot hold fails to load); the software frame draws from the pixels and makes
  // a texture only for copies it leaves to SDL.
  bool take(int width, int height, detail::PixelWords&& argb) {
    clear();
    if (!detail::texture_size_allowed(width, height)) return false;
    pixels.set(width, height, std::move(argb));
    const auto& ws = window_state();
    if (ws.renderer && !ws.own_frame && !make_texture()) {
      clear();
      return false;
    }
    return true;
  }

  // Keyed words from R, G, B, A bytes, in one pass.
  bool take_rgba(int width, int height, const uint8_t* rgba, bool has_alpha) {
    const size_t n = static_cast<size_t>(width) * height;
    detail::PixelWords argb(n);
    const uint32_t key_colour = detail::key_word(key);
    const uint32_t opaque = has_alpha ? 0 : 0xFF000000u;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = rgba + i * 4;
      const uint32_t colour = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
      argb[i] = colour == key_colour ? colour : (static_cast<uint32_t>(p[3]) << 24 | colour | opaque);
    }
    return take(width, height, std::move(argb));
  }

  // Source rectangle cut to the picture; false when nothing remains.
  bool source(int sx1, int sy1, int sx2, int sy2, SDL_Rect& out) const {
    sx1 = std::max(sx1, 0);
    sy1 = std::max(sy1, 0);
    sx2 = std::min(sx2, w());
    sy2 = std::min(sy2, h());
    if (sx2 <= sx1 || sy2 <= sy1) return false;
    out = SDL_Rect{sx1, sy1, sx2 - sx1, sy2 - sy1};
    return true;
  }

  void count(const SDL_FRect& dst, const void* source) {
    auto& ws = window_state();
    ++ws.draw_calls;
    if (source != ws.last_source) ++ws.texture_switches;
    ws.last_source = source;
    ws.pixels_drawn += static_cast<uint64_t>(std::max(0.0f, dst.w) * std::max(0.0f, dst.h));
  }

  void copy(const SDL_Rect& src, const SDL_FRect& dst, double angle, bool mx, bool my, Uint8 r, Uint8 g,
            Uint8 b, Uint8 a) {
    if (pixels.empty()) return;
    auto& ws = window_state();
    const bool one_to_one = angle == 0.0 && !mx && !my && dst.w == src.w && dst.h == src.h &&
                            dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    if (ws.own_frame && one_to_one) {
      // The common copy, 1:1 at a whole pixel: the frame's own blitter.
      count(dst, this);
      detail::BlitColour colour{r, g, b, a, blend == BLEND_ADDITIVE};
      detail::blit_sprite(pixels, src.x, src.y, src.w, src.h, detail::frame_pixels(),
                          static_cast<int>(dst.x), static_cast<int>(dst.y), colour);
      return;
    }
    if (ws.own_frame) {
      // Turned, mirrored or scaled: the frame's own copy writes only the pixels inside the
      // frame (SDL's would make the whole turned copy first).
      const detail::TransformedCopy turned{src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, dst.h,
                                           angle, mx, my, smooth};
      const detail::BlitColour colour{r, g, b, a, blend == BLEND_ADDITIVE};
      if (detail::draw_transformed(pixels, turned, detail::frame_pixels(), colour)) {
        count(dst, this);
        return;
      }
    }
    if (!ws.own_frame && one_to_one) {
      // OpenGL: from the atlas page, so that runs of copies make one batch. A 1:1 copy at a
      // whole pixel samples texel centres, where smooth and unsmoothed sampling agree.
      if (SDL_Texture* page = detail::atlas_page_for(pixels, spot)) {
        count(dst, page);
        SDL_SetTextureColorMod(page, r, g, b);
        SDL_SetTextureAlphaMod(page, a);
        SDL_SetTextureBlendMode(page, blend == BLEND_ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const SDL_Rect from{src.x + spot.x, src.y + spot.y, src.w, src.h};
        SDL_RenderCopyF(ws.renderer, page, &from, &dst);
        return;
      }
    }
    SDL_Texture* t = ready();
    if (!t) return;
    count(dst, t);
    SDL_SetTextureColorMod(t, r, g, b);
    SDL_SetTextureAlphaMod(t, a);
    detail::note_renderer_drawing();
    int flip = (mx ? SDL_FLIP_HORIZONTAL : 0) | (my ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0.0 && flip == 0) {
      // Most blits are neither turned nor mirrored; the plain copy is the renderers' fast path
      // (the software renderer's turned copy goes through a scratch surface every time).
      SDL_RenderCopyF(ws.renderer, t, &src, &dst);
      return;
    }
    SDL_RenderCopyExF(ws.renderer, t, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
};

KGraphic::KGraphic() : impl_(new Impl) {}

KGraphic::~KGraphic() {
  impl_->clear();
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
  detail::KeyedPicture decoded;
  if (!path || (!detail::take_picture_ahead(path, impl_->key, decoded) &&
                !detail::decode_keyed_picture_file(path, impl_->key, decoded))) {
    impl_->clear();
    return false;
  }
  return impl_->take(decoded.w, decoded.h, std::move(decoded.argb));
}

bool KGraphic::load_image(const Image& img) {
  if (img.w <= 0 || img.h <= 0 || img.rgba.size() != static_cast<size_t>(img.w) * img.h * 4) {
    impl_->clear();
    return false;
  }
  return impl_->take_rgba(img.w, img.h, img.rgba.data(), img.source_has_alpha);
}

bool KGraphic::load_pixels(int w, int h, const uint8_t* rgba) {
  if (!rgba || w <= 0 || h <= 0) {
    impl_->clear();
    return false;
  }
  return impl_->take_rgba(w, h, rgba, true);
}

bool KGraphic::is_loaded() const { return !impl_->pixels.empty(); }
float KGraphic::width() const { return static_cast<float>(impl_->w()); }
float KGraphic::height() const { return static_cast<float>(impl_->h()); }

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
  detail::note_renderer_drawing();
  return true;
}

}  // namespace

void KGraphic::fill_rect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  if (!(x2 > x1) || !(y2 > y1) || !shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  SDL_FRect rect{x1 + ws.view_x, y1 + ws.view_y, x2 - x1, y2 - y1};
  ++ws.draw_calls;
  ws.last_source = nullptr;
  // The software frame's own fill: SDL's blends it a pixel at a time.
  if (ws.own_frame && detail::fill_blended(detail::frame_pixels(), rect.x, rect.y, rect.w, rect.h,
                                           to_byte(r), to_byte(g), to_byte(b), to_byte(a)))
    return;
  SDL_RenderFillRectF(ws.renderer, &rect);
}

void KGraphic::draw_line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
  // SDL would plot a pixel for a zero-length line; the kit drew nothing.
  if ((x1 == x2 && y1 == y2) || !shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  ++ws.draw_calls;
  ws.last_source = nullptr;
  SDL_RenderDrawLineF(ws.renderer, x1 + ws.view_x, y1 + ws.view_y, x2 + ws.view_x, y2 + ws.view_y);
}

void KGraphic::plot_point(float x, float y, float r, float g, float b, float a) {
  if (!shape_colour(r, g, b, a)) return;
  auto& ws = window_state();
  ++ws.draw_calls;
  ws.last_source = nullptr;
  SDL_RenderDrawPointF(ws.renderer, x + ws.view_x, y + ws.view_y);
}

}  // namespace kit
