#include "platform/sheet_atlas.h"

#include <algorithm>
#include <vector>

#include "platform/platform_internal.h"

namespace kit::detail {

namespace {

constexpr int kPageSize = 2048;  // 16 MB a page
constexpr int kMaxPages = 6;

// A row of pictures of about one height across a page.
struct Shelf {
  int y = 0, height = 0, used = 0;
};

struct Page {
  SDL_Texture* texture = nullptr;
  std::vector<Shelf> shelves;
  int top = 0;  // the first row no shelf holds
};

struct Atlas {
  uint32_t renderer_generation = 0;
  uint64_t epoch = 1;
  int size = kPageSize;
  std::vector<Page> pages;
  int64_t live_area = 0;  // pixels of the pictures placed in this epoch and not given up
};

Atlas& atlas() {
  static Atlas a;
  return a;
}

// Every picture leaves; the pages stay and are filled anew.
void start_epoch(Atlas& a) {
  ++a.epoch;
  a.live_area = 0;
  for (Page& p : a.pages) {
    p.shelves.clear();
    p.top = 0;
  }
}

// The atlas of the renderer of the moment (a new renderer has freed the old pages).
Atlas& current_atlas() {
  Atlas& a = atlas();
  const WindowState& ws = window_state();
  if (a.renderer_generation != ws.renderer_generation) {
    a.pages.clear();
    start_epoch(a);
    a.renderer_generation = ws.renderer_generation;
    a.size = kPageSize;
    if (ws.max_texture_w > 0) a.size = std::min(a.size, ws.max_texture_w);
    if (ws.max_texture_h > 0) a.size = std::min(a.size, ws.max_texture_h);
  }
  return a;
}

// A place for w x h on the page: the lowest shelf it fits well, else a new shelf.
bool place_on(Page& page, int size, int w, int h, int& x, int& y) {
  Shelf* best = nullptr;
  for (Shelf& s : page.shelves) {
    if (s.height < h || s.height > h + h / 4 + 4 || s.used + w > size) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best) {
    if (page.top + h > size) return false;
    page.shelves.push_back(Shelf{page.top, h, 0});
    page.top += h;
    best = &page.shelves.back();
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

bool add_page(Atlas& a) {
  if (static_cast<int>(a.pages.size()) >= kMaxPages) return false;
  SDL_Texture* t = SDL_CreateTexture(window_state().renderer, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, a.size, a.size);
  if (!t) return false;
  // Only 1:1 copies come from the atlas, so sampling never reaches a neighbour.
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  a.pages.push_back(Page{t, {}, 0});
  return true;
}

bool place(Atlas& a, int w, int h, AtlasSpot& spot) {
  for (size_t i = 0; i < a.pages.size(); ++i) {
    if (place_on(a.pages[i], a.size, w, h, spot.x, spot.y)) {
      spot.page = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

}  // namespace

SDL_Texture* atlas_page_for(const SpritePixels& pixels, AtlasSpot& spot) {
  Atlas& a = current_atlas();
  if (!window_state().renderer || pixels.empty()) return nullptr;
  if (spot.epoch == a.epoch && spot.page >= 0 && spot.page < static_cast<int>(a.pages.size()))
    return a.pages[spot.page].texture;
  spot.page = -1;
  // Pictures of more than a quarter of a page stay on their own.
  if (pixels.w > a.size / 2 || pixels.h > a.size / 2) return nullptr;
  if (!place(a, pixels.w, pixels.h, spot)) {
    // Full: a page more, or, when much of the pages is given up, everything packed anew.
    const int64_t capacity = static_cast<int64_t>(a.pages.size()) * a.size * a.size;
    if (a.live_area * 2 < capacity) {
      start_epoch(a);
    } else if (!add_page(a)) {
      return nullptr;
    }
    if (!place(a, pixels.w, pixels.h, spot)) return nullptr;
  }
  const SDL_Rect r{spot.x, spot.y, pixels.w, pixels.h};
  if (SDL_UpdateTexture(a.pages[spot.page].texture, &r, pixels.argb.data(), pixels.w * 4) != 0) {
    spot.page = -1;
    return nullptr;
  }
  spot.epoch = a.epoch;
  a.live_area += static_cast<int64_t>(pixels.w) * pixels.h;
  return a.pages[spot.page].texture;
}

void atlas_release(AtlasSpot& spot, int w, int h) {
  Atlas& a = atlas();
  if (spot.page >= 0 && spot.epoch == a.epoch && a.renderer_generation == window_state().renderer_generation)
    a.live_area -= static_cast<int64_t>(w) * h;
  spot = AtlasSpot{};
}

}  // namespace kit::detail
