// The depth sort of the drawing list as its rule reads: every swap starts the scan of the
// position again. The game's sort must make exactly these swaps, in this order, and stop at the
// same place; the tests hold it against this, the benchmark times it as the cost before.
#pragma once

#include <cstdint>
#include <utility>

#include "shell/instance_list.h"

namespace qtest {

inline int32_t restarting_sort(int16_t count) {
  int32_t swaps = 0;
  for (int16_t p = 0; p + 1 < count; ++p) {
    bool swapped = true;
    while (swapped) {
      if (swaps > 140000) return swaps;
      swapped = false;
      for (int16_t q = static_cast<int16_t>(p + 1); q < count; ++q) {
        const uint32_t kp = static_cast<uint32_t>(g_instances[p].key);
        const uint32_t kq = static_cast<uint32_t>(g_instances[q].key);
        if (kq < kp || (kq == kp && instances_tie_break(p, q))) {
          std::swap(g_instances[p], g_instances[q]);
          ++swaps;
          swapped = true;
          break;
        }
      }
    }
  }
  return swaps;
}

}  // namespace qtest
