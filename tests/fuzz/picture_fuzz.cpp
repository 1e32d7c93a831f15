// Picture files are outside data: any bytes must decode to a whole picture or fail cleanly, and
// the decode straight into keyed pixel words must agree with it pixel for pixel.
#include <cstddef>
#include <cstdint>

#include "platform/picture_decode.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::Image img;
  const bool decoded = kit::decode_image_memory(data, size, img);
  if (decoded) {
    if (img.w <= 0 || img.h <= 0 || img.rgba.size() != static_cast<size_t>(img.w) * img.h * 4) __builtin_trap();
    // No window: the keyed pixels wait for a renderer, which exercises the load path alone.
    kit::KGraphic pic;
    if (!pic.load_image(img)) __builtin_trap();
  } else if (!img.rgba.empty() || img.w != 0) {
    __builtin_trap();
  }
  const uint8_t white[3] = {255, 255, 255};
  kit::detail::KeyedPicture keyed;
  if (kit::detail::decode_keyed_picture_memory(data, size, white, keyed) != decoded) __builtin_trap();
  if (!decoded) {
    if (!keyed.argb.empty() || keyed.w != 0) __builtin_trap();
    return 0;
  }
  if (keyed.w != img.w || keyed.h != img.h || keyed.argb.size() != static_cast<size_t>(img.w) * img.h)
    __builtin_trap();
  for (size_t i = 0; i < keyed.argb.size(); ++i) {
    const uint8_t* p = &img.rgba[i * 4];
    const uint32_t colour = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    const uint32_t alpha = colour == 0xFFFFFF ? 0 : img.source_has_alpha ? p[3] : 255;
    if (keyed.argb[i] != (alpha << 24 | colour)) __builtin_trap();
  }
  return 0;
}
