// Picture files: PNG, JPEG and BMP decode to top-first RGBA; broken files fail cleanly.
#include <gtest/gtest.h>

#include <fstream>

#include "platform_fixture.h"
#include "support/test_world.h"

namespace {

using qtest::make_image;
using qtest::rgb;

void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 24-bit bottom-up BMP written by hand, rows padded to 4 bytes.
std::vector<uint8_t> make_bmp(const kit::Image& img) {
  const uint32_t row = (static_cast<uint32_t>(img.w) * 3 + 3) & ~3u;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  put32(b, 54 + row * img.h);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, img.w);
  put32(b, img.h);
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, row * img.h);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    size_t start = b.size();
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

kit::Image sample_image() {
  return make_image(5, 3, [](int x, int y) { return rgb(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7); });
}

void expect_same_pixels(const kit::Image& got, const kit::Image& want, int tolerance) {
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  ASSERT_EQ(got.rgba.size(), want.rgba.size());
  for (size_t i = 0; i < got.rgba.size(); ++i) {
    ASSERT_NEAR(got.rgba[i], want.rgba[i], tolerance) << "byte " << i;
  }
}

TEST(ImageDecode, BmpIsReadTopRowFirstAndOpaque) {
  kit::Image want = sample_image();
  std::vector<uint8_t> file = make_bmp(want);
  kit::Image got;
  ASSERT_TRUE(kit::decode_image_memory(file.data(), file.size(), got));
  EXPECT_FALSE(got.source_has_alpha);
  expect_same_pixels(got, want, 0);
}

TEST(ImageDecode, PngWithAlphaKeepsItAndPngWithoutIsOpaque) {
  kit::Image want = sample_image();
  want.rgba[3] = 0;
  want.rgba[7] = 128;
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    want.source_has_alpha = alpha;
    std::vector<uint8_t> file;
    ASSERT_TRUE(kit::encode_png(want, file));
    kit::Image got;
    ASSERT_TRUE(kit::decode_image_memory(file.data(), file.size(), got));
    EXPECT_EQ(got.source_has_alpha, alpha);
    kit::Image expected = want;
    if (!alpha) expected.rgba[3] = expected.rgba[7] = 255;
    expect_same_pixels(got, expected, 0);
  }
}

TEST(ImageDecode, JpegDecodesCloseToItsSource) {
  kit::Image want = make_image(16, 16, [](int x, int) { return x < 8 ? rgb(200, 40, 40) : rgb(40, 40, 200); });
  std::vector<uint8_t> file;
  ASSERT_TRUE(kit::encode_jpeg(want, 95, file));
  kit::Image got;
  ASSERT_TRUE(kit::decode_image_memory(file.data(), file.size(), got));
  EXPECT_FALSE(got.source_has_alpha);
  ASSERT_EQ(got.w, 16);
  ASSERT_EQ(got.h, 16);
  // Away from the colour edge, where JPEG blurs.
  EXPECT_TRUE(qtest::near_colour(qtest::image_pixel(got, 2, 5), rgb(200, 40, 40), 8));
  EXPECT_TRUE(qtest::near_colour(qtest::image_pixel(got, 13, 5), rgb(40, 40, 200), 8));
  EXPECT_EQ(got.rgba[3], 255);
}

TEST(ImageDecode, OversizedPictureIsRefused) {
  kit::Image wide = make_image(9000, 1, [](int, int) { return 0; });
  std::vector<uint8_t> file;
  ASSERT_TRUE(kit::encode_png(wide, file));
  kit::Image got;
  EXPECT_FALSE(kit::decode_image_memory(file.data(), file.size(), got));
  EXPECT_TRUE(got.rgba.empty());
}

// Every way a file can be broken fails the decode and leaves nothing behind.
TEST(ImageDecode, BrokenFilesFail) {
  kit::Image img = make_image(32, 32, [](int x, int y) { return rgb(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7), 3); });
  std::vector<uint8_t> png, jpeg, bmp = make_bmp(img);
  ASSERT_TRUE(kit::encode_png(img, png));
  ASSERT_TRUE(kit::encode_jpeg(img, 90, jpeg));
  auto cut = [](std::vector<uint8_t> v) { v.resize(v.size() / 2); return v; };
  auto flip = [](std::vector<uint8_t> v) { v[v.size() / 2] ^= 0x5A; v[v.size() / 2 + 1] ^= 0xA5; return v; };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated png", cut(png)},   {"corrupt png", flip(png)}, {"truncated jpeg", cut(jpeg)},
      {"truncated bmp", cut(bmp)},   {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 33)},
      {"garbage", std::vector<uint8_t>(100, 0x42)}, {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kit::Image got;
    got.w = 7;
    EXPECT_FALSE(kit::decode_image_memory(c.bytes.data(), c.bytes.size(), got));
    EXPECT_EQ(got.w, 0);
    EXPECT_TRUE(got.rgba.empty());
  }
}

class PictureFileTest : public qtest::TestWorld {};

TEST_F(PictureFileTest, LoadFileFindsThePictureIgnoringCaseAndKeysIt) {
  kit::Image img = make_image(2, 1, [](int x, int) { return x ? rgb(255, 255, 255) : rgb(10, 20, 30); });
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(img, png));
  write_data_file("Quellan 3 Graphics Core/G7.png", std::string(png.begin(), png.end()));
  kit::Image got;
  ASSERT_TRUE(kit::decode_image_file("quellan 3 files\\QUELLAN 3 GRAPHICS CORE\\g7.PNG", got));
  EXPECT_EQ(got.w, 2);
  kit::KGraphic pic;
  EXPECT_TRUE(pic.load_file("Quellan 3 Files\\Quellan 3 Graphics Core\\G7.png"));
  EXPECT_EQ(pic.width(), 2.0f);
  EXPECT_EQ(pic.height(), 1.0f);
}

TEST_F(PictureFileTest, FailedLoadLeavesThePictureEmpty) {
  kit::Image img = make_image(4, 4, [](int, int) { return rgb(1, 2, 3); });
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(img, png));
  write_data_file("G1.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
  kit::KGraphic pic;
  ASSERT_TRUE(pic.load_image(img));
  EXPECT_FALSE(pic.load_file("Quellan 3 Files/G1.png"));
  EXPECT_FALSE(pic.is_loaded());
  EXPECT_EQ(pic.width(), 0.0f);
  EXPECT_FALSE(pic.load_file("Quellan 3 Files/G2.png"));
  EXPECT_FALSE(pic.is_loaded());
}

}  // namespace
