// Parts shared with the draw workers: every part is done exactly once in every round, however
// many rounds follow one another and however many parts each has.
#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

#include "platform/draw_workers.h"

namespace {

// Puts the workers back on, whatever a test did to them.
struct WorkersBackOn {
  ~WorkersBackOn() { kit::detail::use_draw_workers(true); }
};

TEST(DrawWorkers, EveryPartOnceInEveryRound) {
  const WorkersBackOn back_on;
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
}

// A part that throws ends the work: the exception reaches the caller once the parts begun are
// done, no part is done twice, and the next work goes on as ever.
TEST(DrawWorkers, APartThatThrowsEndsTheWorkAndReachesTheCaller) {
  constexpr int kParts = 64;
  for (int round = 0; round < 200; ++round) {
    std::vector<std::atomic<int>> done(kParts);
    const int failing = round % kParts;
    EXPECT_THROW(kit::detail::draw_in_parts(kParts,
                                    [&](int i) {
                                      ++done[static_cast<size_t>(i)];
                                      if (i == failing) throw std::bad_alloc();
                                    }),
                 std::bad_alloc);
    for (int i = 0; i < kParts; ++i) ASSERT_LE(done[static_cast<size_t>(i)].load(), 1) << "part " << i;
    ASSERT_EQ(done[static_cast<size_t>(failing)].load(), 1);
  }
  std::vector<std::atomic<int>> done(kParts);
  kit::detail::draw_in_parts(kParts, [&](int i) { ++done[static_cast<size_t>(i)]; });
  for (int i = 0; i < kParts; ++i) EXPECT_EQ(done[static_cast<size_t>(i)].load(), 1) << "part " << i;
}

// Work asked for from within a part is done there, every part of it once.
TEST(DrawWorkers, WorkAskedForWithinAPartIsDoneThere) {
  std::vector<std::atomic<int>> done(16 * 16);
  kit::detail::draw_in_parts(16, [&](int outer) {
    kit::detail::draw_in_parts(16, [&](int inner) { ++done[static_cast<size_t>(outer * 16 + inner)]; });
  });
  for (size_t i = 0; i < done.size(); ++i) EXPECT_EQ(done[i].load(), 1) << "part " << i;
}

}  // namespace
