// Picture files: PNG, JPEG and BMP decode to top-first RGBA; broken files fail cleanly.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/picture_decode.h"
#include "platform_fixture.h"
#include "support/test_world.h"

namespace {

using qtest::make_image;
using qtest::rgb;

// Appends the low 16 bits of v, low byte first, as BMP stores its numbers. Higher bits are dropped
// by the casts: 0x12345 is written as 45 23.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// Built from two put16 calls, low half first, so the result is little-endian too: 0x01020304 comes
// out as 04 03 02 01.
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 24-bit bottom-up BMP written by hand, rows padded to 4 bytes.
std::vector<uint8_t> make_bmp(const kit::Image& img) {
  // Bytes in a stored row, rounded up to a multiple of 4. A width of 5 gives (15 + 3) & ~3 = 16,
  // one byte of padding; a width of 32 gives 96 and needs none.
  const uint32_t row = (static_cast<uint32_t>(img.w) * 3 + 3) & ~3u;
  std::vector<uint8_t> b;
  b.push_back('B');
  b.push_back('M');
  // 54 is the 14-byte file header plus the 40-byte info header, and the same number below says
  // where the pixels start. A 5x3 picture makes 54 + 16 * 3 = 102 bytes.
  put32(b, 54 + row * img.h);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, img.w);
  // A positive height tells a BMP reader that the bottom row comes first, so the loop below has to
  // run from the last row up to match it.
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
    // The padding is counted from the start of this row and not from the start of the file,
    // because the 54 bytes of headers are not a multiple of 4 themselves.
    size_t start = b.size();
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      // BMP pixels are stored blue, green, red, and the alpha byte at p[3] is not written at all.
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

// Red grows with x and green with y, so a picture that is flipped, mirrored or has its channels
// swapped differs from this one; pixel (4, 2) is (200, 200, 7). The width of 5 also makes BMP rows
// need padding.
kit::Image sample_image() {
  return make_image(5, 3, [](int x, int y) { return rgb(static_cast<uint8_t>(x * 50), static_cast<uint8_t>(y * 100), 7); });
}

// The ASSERT macros return from this helper and not from the test that calls it, so a test goes on
// after a failed comparison. The size checks come first because the loop indexes both buffers by
// the size of one.
void expect_same_pixels(const kit::Image& got, const kit::Image& want, int tolerance) {
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  ASSERT_EQ(got.rgba.size(), want.rgba.size());
  for (size_t i = 0; i < got.rgba.size(); ++i) {
    // Stops at the first differing byte. Dividing its index by 4 finds the pixel: byte 17 is the
    // green of pixel 4.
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
  // Bytes 3 and 7 are the alphas of the first two pixels of the top row. The remaining alphas must
  // already be 255, since the RGB round below corrects these two alone.
  want.rgba[3] = 0;
  want.rgba[7] = 128;
  for (bool alpha : {true, false}) {
    SCOPED_TRACE(alpha ? "RGBA" : "RGB");
    // This flag decides whether encode_png keeps the alpha channel, so one source picture serves
    // both rounds.
    want.source_has_alpha = alpha;
    std::vector<uint8_t> file;
    ASSERT_TRUE(kit::encode_png(want, file));
    kit::Image got;
    ASSERT_TRUE(kit::decode_image_memory(file.data(), file.size(), got));
    EXPECT_EQ(got.source_has_alpha, alpha);
    kit::Image expected = want;
    if (!alpha) expected.rgba[3] = expected.rgba[7] = 255;
    // With a tolerance of 0 the colour under a transparent pixel counts as well. The second pixel
    // must come back with red 50 beside its alpha of 128, not scaled down to 25.
    expect_same_pixels(got, expected, 0);
  }
}

TEST(ImageDecode, JpegDecodesCloseToItsSource) {
  // The colour changes between columns 7 and 8. The samples at x = 2 and x = 13 each lie five
  // columns from the nearest column of the other colour.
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
  // JPEG carries no alpha, so the decoder has to fill this byte in itself.
  EXPECT_EQ(got.rgba[3], 255);
}

TEST(ImageDecode, OversizedPictureIsRefused) {
  // One row of 9000 pixels is just 36000 bytes of RGBA, so it is the width that gets this picture
  // refused and not the memory it needs. The encoder accepts it, which leaves the limit to the
  // decoder.
  kit::Image wide = make_image(9000, 1, [](int, int) { return 0; });
  std::vector<uint8_t> file;
  ASSERT_TRUE(kit::encode_png(wide, file));
  kit::Image got;
  EXPECT_FALSE(kit::decode_image_memory(file.data(), file.size(), got));
  EXPECT_TRUE(got.rgba.empty());
}

// Every way a file can be broken fails the decode and leaves nothing behind.
TEST(ImageDecode, BrokenFilesFail) {
  // The largest value is 31 * 7 = 217, so the gradient does not wrap within a byte.
  kit::Image img = make_image(32, 32, [](int x, int y) { return rgb(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 7), 3); });
  std::vector<uint8_t> png, jpeg, bmp = make_bmp(img);
  ASSERT_TRUE(kit::encode_png(img, png));
  ASSERT_TRUE(kit::encode_jpeg(img, 90, jpeg));
  // Both helpers take the vector by value, so the encoded originals stay whole for the later
  // cases.
  auto cut = [](std::vector<uint8_t> v) { v.resize(v.size() / 2); return v; };
  // Changes two neighbouring bytes in the middle and keeps the length. CRC-32 detects any change
  // confined to 32 consecutive bits, so damage this small inside a PNG chunk shows up in its
  // checksum. JPEG and BMP have no such checksum, and the same change there could still decode.
  auto flip = [](std::vector<uint8_t> v) { v[v.size() / 2] ^= 0x5A; v[v.size() / 2 + 1] ^= 0xA5; return v; };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // The 33 bytes of the header case are the 8-byte PNG signature and the whole IHDR chunk: 4 of
  // length, 4 of type, 13 of data and 4 of checksum. The size can be read from them, but no pixel
  // data follows. For the empty case data() may be null, with a size of 0.
  const Case cases[] = {
      {"truncated png", cut(png)},   {"corrupt png", flip(png)}, {"truncated jpeg", cut(jpeg)},
      {"truncated bmp", cut(bmp)},   {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 33)},
      {"garbage", std::vector<uint8_t>(100, 0x42)}, {"empty", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kit::Image got;
    // A width is planted so that the check for 0 below proves the failed decode resets its output;
    // a decoder that returned without touching it would leave 7.
    got.w = 7;
    EXPECT_FALSE(kit::decode_image_memory(c.bytes.data(), c.bytes.size(), got));
    EXPECT_EQ(got.w, 0);
    EXPECT_TRUE(got.rgba.empty());
  }
}

// A JPEG of inks as print-minded programs write them, made with libjpeg's own compressor.
// layout: JCS_CMYK or JCS_YCCK (libjpeg converts the given CMYK to YCCK itself); adobe: the
// Adobe marker is written, and with it the inks are stored inverted (0 = full ink), as Adobe's
// programs store them.
struct Ink {
  // Here 0 is no ink and 255 is full ink, whatever the file stores; the inversion is applied when
  // the rows are built.
  uint8_t c, m, y, k;
};
// The bands are vertical stripes, each band_w pixels wide, so the picture is band_w * bands.size()
// pixels across and its rows are all alike. band_w must be above zero, since columns are divided
// by it.
std::vector<uint8_t> make_cmyk_jpeg(const std::vector<Ink>& bands, int band_w, int h,
                                    J_COLOR_SPACE layout, bool adobe) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  // The error manager must be in place before jpeg_create_compress, which already reports through
  // it. The standard one ends the process on a fatal error, so there is no failure result to pass
  // back.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as it grows, storing the final pointer and
  // size through these addresses. The memory belongs to this function afterwards.
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = static_cast<JDIMENSION>(band_w * bands.size());
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_CMYK;
  // The defaults depend on in_color_space, so that is set first. They also choose a file layout,
  // which the next call replaces with the one asked for.
  jpeg_set_defaults(&cinfo);
  jpeg_set_colorspace(&cinfo, layout);
  // This must follow jpeg_set_colorspace, which sets the marker flag itself for CMYK and YCCK and
  // would overwrite an earlier choice.
  cinfo.write_Adobe_marker = adobe ? TRUE : FALSE;
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row(cinfo.image_width * 4);
  for (size_t i = 0; i < row.size() / 4; ++i) {
    // Column i falls in band i / band_w: with bands 16 wide, column 37 takes its ink from band 2.
    const Ink& ink = bands[i / band_w];
    const uint8_t stored[4] = {ink.c, ink.m, ink.y, ink.k};
    // With the marker, full ink 255 is stored as 0 and half black 128 as 127; without it the
    // values go in as they are.
    for (int n = 0; n < 4; ++n) row[i * 4 + n] = adobe ? static_cast<uint8_t>(255 - stored[n]) : stored[n];
  }
  // The same row is handed over every time; jpeg_write_scanlines advances next_scanline, which
  // ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW line = row.data();
    jpeg_write_scanlines(&cinfo, &line, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The copy has to wait for jpeg_finish_compress, which writes out the last bytes and sets the
  // final size. Destroying the compressor does not release the memory buffer, so it is freed by
  // hand once copied.
  std::vector<uint8_t> file(buffer, buffer + size);
  free(buffer);
  return file;
}

TEST(ImageDecode, CmykAndYcckJpegsBecomeRgb) {
  // Full cyan, full magenta and yellow, half black, paper white.
  const std::vector<Ink> bands = {{255, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}};
  // Each channel is what its ink and the black leave over: full magenta and yellow leave pure red,
  // and a black of 128 leaves 255 - 128 = 127 in all three.
  const uint32_t want[] = {rgb(0, 255, 255), rgb(255, 0, 0), rgb(127, 127, 127), rgb(255, 255, 255)};
  struct Case {
    const char* what;
    J_COLOR_SPACE layout;
    bool adobe;
  } cases[] = {
      {"CMYK inverted, Adobe marker", JCS_CMYK, true},
      {"CMYK plain, no marker", JCS_CMYK, false},
      {"YCCK, Adobe marker", JCS_YCCK, true},
  };
  constexpr int kBand = 16;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> file = make_cmyk_jpeg(bands, kBand, 16, c.layout, c.adobe);
    kit::Image got;
    ASSERT_TRUE(kit::decode_image_memory(file.data(), file.size(), got));
    ASSERT_EQ(got.w, kBand * 4);
    ASSERT_EQ(got.h, 16);
    EXPECT_FALSE(got.source_has_alpha);
    for (int band = 0; band < 4; ++band) {
      // Samples the middle of the band, away from edges where JPEG mixes neighbours: band 2 is
      // read at x = 2 * 16 + 8 = 40.
      const uint32_t pixel = qtest::image_pixel(got, band * kBand + kBand / 2, 8);
      EXPECT_TRUE(qtest::near_colour(pixel, want[band], 12))
          << "band " << band << ": got " << std::hex << pixel << " want " << want[band];
    }
    EXPECT_EQ(got.rgba[3], 255);
  }
}

// Tests on this fixture write real files with write_data_file and ask for them by paths that begin
// with the game's "Quellan 3 Files" folder.
class PictureFileTest : public qtest::TestWorld {};

// A PNG whose header claims a size no picture file of the game has: the header's width and
// height are changed and its checksum made right again.
std::vector<uint8_t> png_claiming_size(uint32_t w, uint32_t h) {
  kit::Image img = make_image(2, 2, [](int, int) { return rgb(1, 2, 3); });
  std::vector<uint8_t> png;
  EXPECT_TRUE(kit::encode_png(img, png));
  // PNG numbers are stored high byte first: 60000 is 0xEA60 and is written as 00 00 EA 60.
  auto put_be32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put_be32(16, w);  // the IHDR chunk's data begins at byte 16
  put_be32(20, h);
  // The 17 bytes are the 4 of the chunk type and 13 of data, starting at byte 12, and the checksum
  // sits right after them at 12 + 17 = 29. It must be computed after both sizes are written, or
  // the file would be refused for a bad checksum instead of its size.
  put_be32(29, static_cast<uint32_t>(crc32(0, png.data() + 12, 17)));  // over "IHDR" and data
  return png;
}

// A damaged picture is named once, with the codec's reason, however often it is asked for;
// the codec prints nothing of its own, and a missing file is left to the caller.
TEST_F(PictureFileTest, DamagedFileIsNamedOnceOnStandardError) {
  kit::Image img = make_image(4, 4, [](int, int) { return rgb(1, 2, 3); });
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(img, png));
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"G1.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)),
       "PNG: "},
      {"G2.png", png_claiming_size(60000, 60000), "PNG: "},
      {"G3.png", std::vector<uint8_t>(40, 0x42), "not a BMP, JPEG or PNG file"},
  };
  // Each case has a file name of its own, because a picture that has been named once is not named
  // again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write_data_file(c.file, std::string(c.bytes.begin(), c.bytes.end()));
    const std::string path = std::string("Quellan 3 Files\\") + c.file;
    testing::internal::CaptureStderr();
    // Six direct decodes and the load_file below all ask for the same path, and together they may
    // print a single line.
    for (int i = 0; i < 6; ++i) {
      kit::Image got;
      EXPECT_FALSE(kit::decode_image_file(path.c_str(), got));
    }
    kit::KGraphic picture;
    EXPECT_FALSE(picture.load_file(path.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    // The message gives the real path on disk, not the backslashed path that was asked for.
    const std::string line = "cannot load the picture \"" + (data_dir() / c.file).string() + "\": ";
    ASSERT_NE(err.find(line + c.reason), std::string::npos) << err;
    // Searches again from one character past the first match. The assertion above has already made
    // sure that there is a first match.
    EXPECT_EQ(err.find(line, err.find(line) + 1), std::string::npos) << "named twice: " << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.find("libpng"), std::string::npos) << err;
  }
  testing::internal::CaptureStderr();
  kit::Image got;
  EXPECT_FALSE(kit::decode_image_file("Quellan 3 Files/G404.png", got));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(PictureFileTest, LoadFileFindsThePictureIgnoringCaseAndKeysIt) {
  kit::Image img = make_image(2, 1, [](int x, int) { return x ? rgb(255, 255, 255) : rgb(10, 20, 30); });
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(img, png));
  write_data_file("Quellan 3 Graphics Core/G7.png", std::string(png.begin(), png.end()));
  kit::Image got;
  // Both folders and the file name differ in case from what was written, and the separators are
  // mixed, so the path cannot simply be opened as it stands on a case-sensitive file system.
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
  // A good picture is loaded first, so that the failed load has something to clear.
  ASSERT_TRUE(pic.load_image(img));
  EXPECT_FALSE(pic.load_file("Quellan 3 Files/G1.png"));
  EXPECT_FALSE(pic.is_loaded());
  EXPECT_EQ(pic.width(), 0.0f);
  // This test writes no G2.png, so this is the missing-file path, and the picture must stay empty
  // through it.
  EXPECT_FALSE(pic.load_file("Quellan 3 Files/G2.png"));
  EXPECT_FALSE(pic.is_loaded());
}

// Pictures decoded ahead on the workers: each file's pixels are those of its plain decode with
// the same key, taken once; another key, a file not asked for, a damaged or a missing file get
// nothing from them, and load_file then decodes (and names a damaged file) as ever.
TEST_F(PictureFileTest, PicturesDecodedAheadAreTheirPlainDecodeTakenOnce) {
  // Pixels with x == y are white, (0, 0) among them, so a white key and a black key give different
  // results. The other colours reach at most 160 and 140 and do not wrap.
  kit::Image img = make_image(5, 3, [](int x, int y) { return x == y ? rgb(255, 255, 255) : rgb(x * 40, y * 70, 9); });
  std::vector<uint8_t> png, jpeg, bmp = make_bmp(img);
  ASSERT_TRUE(kit::encode_png(img, png));
  ASSERT_TRUE(kit::encode_jpeg(img, 90, jpeg));
  write_data_file("G20.png", std::string(png.begin(), png.end()));
  write_data_file("G21.jpg", std::string(jpeg.begin(), jpeg.end()));
  write_data_file("G22.bmp", std::string(bmp.begin(), bmp.end()));
  write_data_file("G23.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
  const uint8_t white[3] = {255, 255, 255}, black[3] = {0, 0, 0};
  const std::string folder = "Quellan 3 Files/";
  std::vector<kit::PictureAhead> files;
  // G24.png is asked for but was not written, and G23.png is cut in half. G25.png, tried later, is
  // left out of this list.
  for (const char* name : {"G20.png", "G21.jpg", "G22.bmp", "G23.png", "G24.png"}) {
    kit::PictureAhead file;
    file.path = folder + name;
    files.push_back(file);
  }
  // The other entries keep the key a PictureAhead starts with; the takes with white below succeed
  // only if that key is white.
  files[2].key[0] = files[2].key[1] = files[2].key[2] = 0;  // the BMP keyed on black
  kit::decode_pictures_ahead(files);
  // A failed ASSERT returns from the test at once, so the ending is left to a destructor that runs
  // on every way out.
  struct EndAhead {
    ~EndAhead() { kit::end_pictures_ahead(); }
  } end_ahead;  // whatever fails below

  kit::detail::KeyedPicture got, want;
  for (const char* name : {"G20.png", "G21.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = folder + name;
    // A refused take must not use the picture up: the take with the right key on the next line
    // still has to succeed.
    EXPECT_FALSE(kit::detail::take_picture_ahead(path.c_str(), black, got)) << "another key";
    ASSERT_TRUE(kit::detail::take_picture_ahead(path.c_str(), white, got));
    ASSERT_TRUE(kit::detail::decode_keyed_picture_file(path.c_str(), white, want));
    EXPECT_EQ(got.w, want.w);
    EXPECT_EQ(got.h, want.h);
    EXPECT_TRUE(got.argb == want.argb);
    EXPECT_FALSE(kit::detail::take_picture_ahead(path.c_str(), white, got)) << "taken twice";
  }
  const std::string bmp_path = folder + "G22.bmp";
  ASSERT_TRUE(kit::detail::take_picture_ahead(bmp_path.c_str(), black, got));
  ASSERT_TRUE(kit::detail::decode_keyed_picture_file(bmp_path.c_str(), black, want));
  EXPECT_TRUE(got.argb == want.argb);
  EXPECT_EQ(got.argb[0] >> 24, 255u);       // (0, 0) is white: kept under a black key
  EXPECT_FALSE(kit::detail::take_picture_ahead((folder + "G25.png").c_str(), white, got)) << "not asked for";
  EXPECT_FALSE(kit::detail::take_picture_ahead((folder + "G24.png").c_str(), white, got)) << "missing";

  // Capturing starts after the decode ahead, and a damaged file is named just once. Finding the
  // line here shows that the workers did not already spend it.
  testing::internal::CaptureStderr();
  kit::KGraphic damaged;
  EXPECT_FALSE(damaged.load_file((folder + "G23.png").c_str()));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot load the picture \"" + (data_dir() / "G23.png").string() + "\": PNG: "),
            std::string::npos)
      << err;
}

}  // namespace
