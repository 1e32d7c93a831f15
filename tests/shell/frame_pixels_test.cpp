// The busiest town scene's whole frame, pixel for pixel, on both renderers: its checksum was
// taken from the frames drawn before the platform's own blitter and the OpenGL sheet atlas
// existed, so any change to a single pixel of the picture fails here.
//
// Each case wants a process of its own, as ctest gives it (the scene leaves state behind).
// The OpenGL cases need a display with OpenGL: ctest runs them under Xvfb as
// FramePixelsOpenGL... (with QUELLAN_REQUIRE_OPENGL set, so a missing context fails there);
// elsewhere they are skipped with a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/frame_draw.h"
#include "support/busy_town.h"
#include "support/test_world.h"

namespace {

struct PixelCase {
  const char* name;
  bool opengl;
  bool lit;
  uint64_t checksum;  // FNV-1a of the frame's 0x00RRGGBB words, as drawn before
};

const PixelCase kCases[] = {
    {"Software", false, false, 0x85b647b3b2c415a8ull},
    {"SoftwareLit", false, true, 0x244f7812d2278c72ull},
    {"OpenGL", true, false, 0x85b647b3b2c415a8ull},
    {"OpenGLLit", true, true, 0x909b46f778da7e53ull},
};

void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

uint64_t fnv1a(const std::vector<uint32_t>& words) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) {
      h ^= (w >> (8 * i)) & 0xFF;
      h *= 0x100000001b3ull;
    }
  }
  return h;
}

class FramePixels : public qtest::TestWorld, public ::testing::WithParamInterface<PixelCase> {
 protected:
  void TearDown() override {
    busy_town::tear_down_town();
    kit::keep_software_opengl(false);
    kit::shutdown();
    qtest::TestWorld::TearDown();
  }
};

TEST_P(FramePixels, BusyTownFrameIsDrawnAsBefore) {
  const PixelCase& c = GetParam();
  ASSERT_TRUE(kit::init());
  kit::keep_software_opengl(c.opengl);
  ASSERT_TRUE(kit::window()->open(busy_town::kFrameW, busy_town::kFrameH, true, "pixels", !c.opengl));
  const bool required = std::getenv("QUELLAN_REQUIRE_OPENGL") != nullptr;
  if (c.opengl && std::string(kit::renderer_name()) != "opengl" && required)
    FAIL() << "no OpenGL context under the display given";
  if (c.opengl && std::string(kit::renderer_name()) != "opengl")
    GTEST_SKIP() << "no OpenGL context here (renderer \"" << kit::renderer_name()
                 << "\"); run under a display, as the FramePixelsOpenGL test does";
  busy_town::set_up_town(run_dir());
  busy_town::populate(run_dir(), c.lit);
  draw_frame();  // loads the sheets
  kit::reset_draw_stats();
  draw_frame();
  // OpenGL draws the scene's copies from a few atlas pages, in a few batches.
  if (c.opengl) {
    EXPECT_LT(kit::draw_stats().texture_switches, 100u);
  }
  std::vector<uint32_t> frame;
  ASSERT_TRUE(kit::window()->read_frame(frame));
  ASSERT_EQ(frame.size(), static_cast<size_t>(busy_town::kFrameW) * busy_town::kFrameH);
  const uint64_t sum = fnv1a(frame);
  char shown[32];
  std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(sum));
  EXPECT_EQ(sum, c.checksum) << "the frame's checksum is now " << shown;
}

INSTANTIATE_TEST_SUITE_P(Renderers, FramePixels, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PixelCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
