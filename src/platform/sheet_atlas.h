// The OpenGL renderer's picture atlas: the unsmoothed pictures in use (the sprite sheets) are
// packed into a few large textures, so that consecutive copies share a texture and SDL's
// batching draws them together. A picture joins at its first 1:1 copy; when a picture goes,
// its place is given up, and when the pages are full of given-up places they are packed anew
// (each picture joining again at its next copy). Used only inside src/platform/.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sprite_blit.h"

namespace kit::detail {

// Where a picture lies in the atlas; valid only while its epoch is the atlas's.
struct AtlasSpot {
  int page = -1;
  int x = 0, y = 0;
  uint64_t epoch = 0;
};

// The page holding the picture, placing (and uploading) it first when it has no valid spot;
// nullptr when it cannot join (too large, or no room), so it is drawn from its own texture.
SDL_Texture* atlas_page_for(const SpritePixels& pixels, AtlasSpot& spot);
// Gives up the picture's place.
void atlas_release(AtlasSpot& spot, int w, int h);

}  // namespace kit::detail
