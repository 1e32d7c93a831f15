// The one window: its renderer, the persistent frame target, present and read-back.
//
// Every frame is drawn into a target texture the size of the game's frame. Present copies it
// to the window (scaled and letterboxed in full screen), so the finished frame stays readable
// for the saved-game thumbnail and stays on screen during long waits.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/platform.h"
#include "platform/platform_internal.h"

namespace kit {

namespace detail {

WindowState& window_state() {
  static WindowState state;
  return state;
}

// The size of what the window shows, in pixels: the window's renderer's output, or the
// window's surface that the software frame is copied to.
bool output_size(int& ow, int& oh) {
  auto& ws = window_state();
  ow = oh = 0;
  if (ws.own_frame) {
    SDL_Surface* out = ws.window ? SDL_GetWindowSurface(ws.window) : nullptr;
    if (!out) return false;
    ow = out->w;
    oh = out->h;
  } else if (!ws.renderer || SDL_GetRendererOutputSize(ws.renderer, &ow, &oh) != 0) {
    return false;
  }
  return ow > 0 && oh > 0;
}

SDL_Rect frame_placement() {
  auto& ws = window_state();
  SDL_Rect r{0, 0, ws.width, ws.height};
  if (!ws.renderer || !ws.fullscreen) return r;
  int ow = 0, oh = 0;
  if (!output_size(ow, oh)) return r;
  // Largest size with the frame's aspect that fits, centred.
  if (static_cast<int64_t>(ow) * ws.height <= static_cast<int64_t>(oh) * ws.width) {
    r.w = ow;
    r.h = static_cast<int>(static_cast<int64_t>(ws.height) * ow / ws.width);
  } else {
    r.h = oh;
    r.w = static_cast<int>(static_cast<int64_t>(ws.width) * oh / ws.height);
  }
  r.x = (ow - r.w) / 2;
  r.y = (oh - r.h) / 2;
  return r;
}

void window_to_frame(int wx, int wy, int& fx, int& fy) {
  auto& ws = window_state();
  if (!ws.fullscreen) {
    fx = wx;
    fy = wy;
    return;
  }
  // Pointer positions come in window points; the output may be larger on scaled desktops.
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(ws.window, &ww, &wh);
  output_size(ow, oh);
  double ox = ww > 0 ? static_cast<double>(wx) * ow / ww : wx;
  double oy = wh > 0 ? static_cast<double>(wy) * oh / wh : wy;
  SDL_Rect p = frame_placement();
  fx = p.w > 0 ? static_cast<int>((ox - p.x) * ws.width / p.w) : wx;
  fy = p.h > 0 ? static_cast<int>((oy - p.y) * ws.height / p.h) : wy;
}

FrameView frame_pixels() {
  auto& ws = window_state();
  if (!ws.own_frame || !ws.frame_surface) return FrameView{};
  if (ws.renderer_pending) {
    SDL_RenderFlush(ws.renderer);
    ws.renderer_pending = false;
  }
  SDL_Surface* s = ws.frame_surface;
  return FrameView{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

void note_renderer_drawing() {
  auto& ws = window_state();
  if (ws.own_frame) ws.renderer_pending = true;
}

uint32_t new_renderer_generation() {
  // Never reset, so no picture outliving a shutdown takes a later renderer's textures for its own.
  static uint32_t last = 0;
  return ++last;
}

bool texture_size_allowed(int w, int h) {
  auto& ws = window_state();
  if (w <= 0 || h <= 0) return false;
  if (ws.max_texture_w > 0 && w > ws.max_texture_w) return false;
  if (ws.max_texture_h > 0 && h > ws.max_texture_h) return false;
  return true;
}

}  // namespace detail

namespace {

using detail::window_state;

int find_render_driver(const char* name) {
  int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::strcmp(info.name, name) == 0) {
      return i;
    }
  }
  return -1;
}

SDL_Renderer* make_renderer(SDL_Window* window, const char* driver, Uint32 flags) {
  int index = find_render_driver(driver);
  if (index < 0) return nullptr;
  return SDL_CreateRenderer(window, index, flags);
}

// Whether the OpenGL renderer just made draws on the processor (Mesa's llvmpipe, softpipe or
// swrast, as under Xvfb or without a graphics driver), as the original took "GDI Generic" for
// unaccelerated. SDL's software renderer then draws the same frames for a fraction of the
// cost, since software OpenGL rasterises every copy of the whole frame once more.
bool opengl_is_software() {
  using GetString = const unsigned char* (*)(unsigned name);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic"})
    if (SDL_strcasestr(text, soft) != nullptr) return true;
  return false;
}

// The flags of a window of w x h: borderless when it fills the desktop as the original did.
Uint32 window_flags(int w, int h, bool windowed, bool software) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (!software) flags |= SDL_WINDOW_OPENGL;
  if (!windowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    DisplayMode desk = current_display_mode();
    if (w == desk.width && h == desk.height) flags |= SDL_WINDOW_BORDERLESS;
  }
  return flags;
}

// The software frame: a surface of w x h for the platform's blitter and a software renderer
// drawing into it. A new size means a new renderer; pictures make their textures again.
bool make_own_frame(int w, int h) {
  auto& ws = window_state();
  if (ws.renderer) SDL_DestroyRenderer(ws.renderer);
  ws.renderer = nullptr;
  ws.renderer_pending = false;
  if (ws.frame_surface) SDL_FreeSurface(ws.frame_surface);
  ws.frame_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!ws.frame_surface) return false;
  // Blended drawing leaves alpha in the frame; the copy to the window must ignore it.
  SDL_SetSurfaceBlendMode(ws.frame_surface, SDL_BLENDMODE_NONE);
  ws.renderer = SDL_CreateSoftwareRenderer(ws.frame_surface);
  if (!ws.renderer) return false;
  ws.renderer_generation = detail::new_renderer_generation();
  ws.width = w;
  ws.height = h;
  return true;
}

bool make_frame_target(int w, int h) {
  auto& ws = window_state();
  if (ws.own_frame) return make_own_frame(w, h);
  if (ws.frame) SDL_DestroyTexture(ws.frame);
  ws.frame = SDL_CreateTexture(ws.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!ws.frame) return false;
  // Blended drawing leaves alpha in the target; the copy to the window must ignore it.
  SDL_SetTextureBlendMode(ws.frame, SDL_BLENDMODE_NONE);
  if (SDL_SetRenderTarget(ws.renderer, ws.frame) != 0) return false;
  ws.width = w;
  ws.height = h;
  return true;
}

bool create_window(int w, int h, bool windowed, const char* caption, bool software) {
  auto& ws = window_state();
  ws.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               window_flags(w, h, windowed, software));
  if (!ws.window && !software) {
    // No OpenGL: the software renderer needs no GL window.
    software = true;
    ws.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                 window_flags(w, h, windowed, true));
  }
  if (!ws.window) {
    detail::set_last_error("cannot create the window");
    return false;
  }
  if (!software) {
    // Consecutive copies from one texture are drawn as one batch (SDL batches on its own
    // only when it chose the driver itself).
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    ws.renderer = make_renderer(ws.window, "opengl",
                                SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                    SDL_RENDERER_TARGETTEXTURE);
    if (ws.renderer && !ws.keep_software_opengl && opengl_is_software()) {
      SDL_DestroyRenderer(ws.renderer);
      ws.renderer = nullptr;
    }
  }
  if (ws.renderer) {
    ws.renderer_generation = detail::new_renderer_generation();
  } else {
    // Frames drawn in memory go to the window as they are. Left to itself SDL would upload
    // each one into an OpenGL texture first, which without a graphics card costs more than
    // the drawing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ws.own_frame = SDL_GetWindowSurface(ws.window) != nullptr;
  }
  if (!ws.renderer && !ws.own_frame) {
    detail::set_last_error("cannot draw in the window");
    SDL_DestroyWindow(ws.window);
    ws.window = nullptr;
    return false;
  }
  SDL_RendererInfo info{};
  if (ws.renderer && SDL_GetRendererInfo(ws.renderer, &info) == 0) {
    ws.max_texture_w = info.max_texture_width;
    ws.max_texture_h = info.max_texture_height;
  }
  return true;
}

void clear_black() {
  auto& ws = window_state();
  if (ws.own_frame) {
    const detail::FrameView frame = detail::frame_pixels();
    if (!frame.pixels) return;
    // Plain stores, not SDL_FillRect: its fill of a large surface bypasses the cache, and the
    // sprites drawn next would then fetch every line of the frame back from memory.
    for (int row = 0; row < frame.height; ++row)
      std::fill_n(frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.pitch, frame.width,
                  0xFF000000u);
    return;
  }
  SDL_SetRenderDrawColor(ws.renderer, 0, 0, 0, 255);
  SDL_RenderClear(ws.renderer);
}

}  // namespace

KWindow* window() {
  static KWindow the_window;
  return &the_window;
}

DrawStats draw_stats() {
  const auto& ws = window_state();
  DrawStats stats;
  stats.draw_calls = ws.draw_calls;
  stats.texture_switches = ws.texture_switches;
  stats.pixels = ws.pixels_drawn;
  return stats;
}

void reset_draw_stats() {
  auto& ws = window_state();
  ws.draw_calls = ws.texture_switches = 0;
  ws.pixels_drawn = 0;
  ws.last_source = nullptr;
}

const char* renderer_name() {
  SDL_RendererInfo info{};
  const auto& ws = window_state();
  if (!ws.renderer || SDL_GetRendererInfo(ws.renderer, &info) != 0 || !info.name) return "";
  return info.name;
}

void keep_software_opengl(bool keep) { window_state().keep_software_opengl = keep; }

bool KWindow::open(int w, int h, bool windowed, const char* caption, bool software) {
  auto& ws = window_state();
  if (w <= 0 || h <= 0 || !detail::video_ready()) {
    SDL_SetError(w <= 0 || h <= 0 ? "no size given" : "video is not started");
    detail::set_last_error("cannot open the window");
    return false;
  }
  if (!caption) caption = "";
  if (!ws.window) {
    if (!create_window(w, h, windowed, caption, software)) return false;
  } else {
    // Reconfigure the open window (the early small window becomes the game's window); the
    // renderer stays, so pictures already loaded stay valid.
    SDL_SetWindowFullscreen(ws.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    DisplayMode desk = current_display_mode();
    SDL_SetWindowBordered(ws.window, (windowed && !(w == desk.width && h == desk.height)) ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowSize(ws.window, w, h);
    SDL_SetWindowPosition(ws.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_SetWindowTitle(ws.window, caption);
  }
  ws.fullscreen = !windowed;
  ws.quit_requested = false;
  if (!is_open() || ws.width != w || ws.height != h) {
    if (!make_frame_target(w, h)) {
      detail::set_last_error("cannot make the frame");
      return false;
    }
  }
  SDL_StopTextInput();
  ws.view_x = ws.view_y = 0;
  clear_black();
  present();
  clear_black();
  return true;
}

bool KWindow::is_open() const {
  const auto& ws = window_state();
  return ws.frame != nullptr || ws.frame_surface != nullptr;
}

void KWindow::set_title(const char* title) {
  auto& ws = window_state();
  if (ws.window && title) SDL_SetWindowTitle(ws.window, title);
}

bool KWindow::is_foreground() const {
  auto& ws = window_state();
  return ws.window && ws.focused && !ws.minimized;
}

bool KWindow::quit_requested() const { return window_state().quit_requested; }
void KWindow::clear_quit_request() { window_state().quit_requested = false; }

void KWindow::set_view(float tx, float ty, bool clear) {
  auto& ws = window_state();
  ws.view_x = tx;
  ws.view_y = ty;
  if (clear && ws.renderer) clear_black();
}

namespace {

// The frame's rows to (x, y) of the window's surface where both keep a pixel in the same
// word layout: ARGB copied whole, or XRGB with the unused byte cleared, as SDL's own conversion
// leaves it. False (nothing done) for any other layout or a frame that does not fit.
bool copy_frame_rows(const detail::FrameView& frame, SDL_Surface* out, int x, int y) {
  const Uint32 format = out->format->format;
  const bool keep_alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!keep_alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  if (x < 0 || y < 0 || x + frame.width > out->w || y + frame.height > out->h) return false;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  const size_t row_bytes = static_cast<size_t>(frame.width) * 4;
  for (int row = 0; row < frame.height; ++row) {
    const uint32_t* from = frame.pixels + static_cast<std::ptrdiff_t>(row) * frame.pitch;
    uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                               static_cast<std::ptrdiff_t>(y + row) * out->pitch) + x;
    if (keep_alpha) {
      std::memcpy(to, from, row_bytes);
    } else {
      for (int i = 0; i < frame.width; ++i) to[i] = from[i] & 0x00FFFFFFu;
    }
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

// The software frame to the window's surface, as the software renderer copies a texture.
void present_own_frame() {
  auto& ws = window_state();
  const detail::FrameView frame = detail::frame_pixels();
  SDL_Surface* out = SDL_GetWindowSurface(ws.window);
  if (!frame.pixels || !out) return;
  SDL_Rect dst = detail::frame_placement();
  if (dst.x > 0 || dst.y > 0 || dst.w < out->w || dst.h < out->h)
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 255));
  if (dst.w == ws.width && dst.h == ws.height) {
    if (!copy_frame_rows(frame, out, dst.x, dst.y)) SDL_BlitSurface(ws.frame_surface, nullptr, out, &dst);
  } else {
    SDL_BlitScaled(ws.frame_surface, nullptr, out, &dst);
  }
  SDL_UpdateWindowSurface(ws.window);
}

}  // namespace

void KWindow::present() {
  auto& ws = window_state();
  if (ws.own_frame) {
    present_own_frame();
    return;
  }
  if (!ws.renderer || !ws.frame) return;
  SDL_SetRenderTarget(ws.renderer, nullptr);
  SDL_Rect dst = detail::frame_placement();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(ws.renderer, &ow, &oh);
  if (dst.x > 0 || dst.y > 0 || dst.w < ow || dst.h < oh) {
    // Only a letterboxed frame leaves bars to clear.
    SDL_SetRenderDrawColor(ws.renderer, 0, 0, 0, 255);
    SDL_RenderClear(ws.renderer);
  }
  SDL_RenderCopy(ws.renderer, ws.frame, nullptr, &dst);
  SDL_RenderPresent(ws.renderer);
  SDL_SetRenderTarget(ws.renderer, ws.frame);
}

bool KWindow::read_frame(std::vector<uint32_t>& out) const {
  auto& ws = window_state();
  if (ws.own_frame) {
    const detail::FrameView frame = detail::frame_pixels();
    if (!frame.pixels) return false;
    out.resize(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
      const uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
      for (int x = 0; x < frame.width; ++x) out[static_cast<size_t>(y) * frame.width + x] = row[x] & 0x00FFFFFFu;
    }
    return true;
  }
  if (!ws.renderer || !ws.frame) return false;
  out.assign(static_cast<size_t>(ws.width) * ws.height, 0);
  SDL_Rect all{0, 0, ws.width, ws.height};
  if (SDL_RenderReadPixels(ws.renderer, &all, SDL_PIXELFORMAT_ARGB8888, out.data(), ws.width * 4) != 0) {
    out.clear();
    return false;
  }
  for (auto& px : out) px &= 0x00FFFFFFu;
  return true;
}

int KWindow::width() const { return window_state().width; }
int KWindow::height() const { return window_state().height; }
int KWindow::desktop_width() const { return current_display_mode().width; }
int KWindow::desktop_height() const { return current_display_mode().height; }

}  // namespace kit
