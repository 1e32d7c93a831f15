// Parts shared with the draw workers: every part is drawn exactly once in every round, however
// many rounds follow one another and however many parts each has.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/draw_workers.h"

namespace {

TEST(DrawWorkers, EveryPartOnceInEveryRound) {
  for (const bool workers : {true, false}) {
    kit::detail::use_draw_workers(workers);
    for (int round = 0; round < 3000; ++round) {
      // A round's parts and counts live only as long as the round: a worker left over from the
      // round before would draw a part of this one with the old round's code.
      const int parts = round % 17;
      std::vector<std::atomic<int>> drawn(static_cast<size_t>(parts));
      kit::detail::draw_in_parts(parts, [&drawn](int i) { ++drawn[static_cast<size_t>(i)]; });
      for (int i = 0; i < parts; ++i)
        ASSERT_EQ(drawn[static_cast<size_t>(i)].load(), 1)
            << "part " << i << " of " << parts << ", round " << round << ", workers " << workers;
    }
  }
  kit::detail::use_draw_workers(true);
}

}  // namespace
