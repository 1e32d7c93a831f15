// Picture files are outside data: any bytes must decode to a whole picture or fail cleanly.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::Image img;
  if (kit::decode_image_memory(data, size, img)) {
    if (img.w <= 0 || img.h <= 0 || img.rgba.size() != static_cast<size_t>(img.w) * img.h * 4) __builtin_trap();
    // No window: the keyed pixels wait for a renderer, which exercises the load path alone.
    kit::KGraphic pic;
    if (!pic.load_image(img)) __builtin_trap();
  } else if (!img.rgba.empty() || img.w != 0) {
    __builtin_trap();
  }
  return 0;
}
