// Picture files decoded straight into the frame's layout for drawing: the file's rows land in
// the picture's own pixel words, keyed as each row arrives, with no copy of the whole picture
// in between. Used only inside src/platform/.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sprite_blit.h"

namespace kit::detail {

// A decoded picture in the frame's words 0xAARRGGBB, rows top first.
struct KeyedPicture {
  int w = 0, h = 0;
  PixelWords argb;
};

// The colour key (R, G, B) as the colour bits of a word.
uint32_t key_word(const uint8_t key[3]);
// n words from `from` to `to` (which may be the same): the key colour becomes fully transparent
// (its colour kept), any other pixel keeps its alpha when the picture has its own, else becomes
// opaque.
void apply_key(const uint32_t* from, uint32_t* to, int n, uint32_t key, bool has_alpha);

// decode_image_file and decode_image_memory (platform.h), into keyed words: the same checks,
// failures and reports. False leaves `out` empty.
bool decode_keyed_picture_file(const char* path, const uint8_t key[3], KeyedPicture& out);
bool decode_keyed_picture_memory(const uint8_t* data, size_t size, const uint8_t key[3],
                                 KeyedPicture& out);

// The pixels decode_pictures_ahead made of this file with this key, once they are done: false
// when the file was not among them, its pixels were taken already, or its decode failed.
bool take_picture_ahead(const char* path, const uint8_t key[3], KeyedPicture& out);

}  // namespace kit::detail
