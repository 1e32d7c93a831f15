// Sound files are outside data: any bytes must decode whole or leave a silent object.
#include <cstddef>
#include <cstdint>

#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kit::KSound sound;  // no audio device: loading still decodes the whole file
  bool loaded = sound.load_memory(data, size);
  if (loaded != sound.is_loaded()) __builtin_trap();
  sound.play();
  if (sound.is_playing()) __builtin_trap();
  return 0;
}
