// Pictures decoded straight into the frame's words with the colour key applied row by row give
// exactly the pixels of the two-step load (decode to R, G, B, A bytes, then key), for every
// kind of file the decoders take; a broken file leaves nothing.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/picture_decode.h"
#include "platform_fixture.h"

namespace {

using qtest::make_image;
using qtest::rgb;

// A PNG written with libpng's own writer, in the layouts encode_png does not make.
enum class PngKind { Interlaced, PaletteWithTransparency, Grey16 };

// libpng calls this for each piece of output; the io pointer is the vector that write_png
// registers.
void append(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

std::vector<uint8_t> write_png(const kit::Image& img, PngKind kind) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this has to stand before the first call that
  // writes. The empty result then fails the decode assertion in the test.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, append, nullptr);
  const int w = img.w, h = img.h;
  std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(h));
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      std::vector<uint8_t>& row = rows[static_cast<size_t>(y)];
      if (kind == PngKind::Interlaced) {
        row.insert(row.end(), p, p + 4);
      } else if (kind == PngKind::Grey16) {
        // PNG stores 16-bit samples high byte first, so the red value is the grey that remains
        // once the low byte is dropped.
        row.push_back(p[0]);
        row.push_back(static_cast<uint8_t>(p[1] ^ 0x5A));  // the low byte libpng strips
      } else {
        // palette and alphas grow together, and one index serves both. The same colour with
        // another alpha gets an entry of its own. The 13x7 test picture has 91 pixels, so the
        // index fits in a byte; a picture with more than 256 different entries would not fit this
        // format.
        size_t i = 0;
        while (i < palette.size() && !(palette[i].red == p[0] && palette[i].green == p[1] &&
                                       palette[i].blue == p[2] && alphas[i] == p[3]))
          ++i;
        if (i == palette.size()) {
          palette.push_back({p[0], p[1], p[2]});
          alphas.push_back(p[3]);
        }
        row.push_back(static_cast<uint8_t>(i));
      }
    }
  }
  const int type = kind == PngKind::Interlaced ? PNG_COLOR_TYPE_RGBA
                   : kind == PngKind::Grey16   ? PNG_COLOR_TYPE_GRAY
                                               : PNG_COLOR_TYPE_PALETTE;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h),
               kind == PngKind::Grey16 ? 16 : 8, type,
               kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (kind == PngKind::PaletteWithTransparency) {
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  // png_set_rows keeps these pointers and copies no pixels, so rows and pointers must stay alive
  // and unmoved until png_write_png is done.
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The two-step load: decoded bytes, then every key-coloured pixel clear and, without the
// file's own alpha, every other pixel opaque.
std::vector<uint32_t> keyed_the_old_way(const kit::Image& img, const uint8_t key[3]) {
  std::vector<uint32_t> words;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    const uint8_t* p = &img.rgba[i];
    // The key must match exactly in all three colours; the pixel's own alpha plays no part.
    const bool keyed = p[0] == key[0] && p[1] == key[1] && p[2] == key[2];
    const uint32_t alpha = keyed ? 0 : img.source_has_alpha ? p[3] : 255;
    // Packs alpha, red, green and blue from the top byte down: an opaque (19, 37, 1) becomes
    // 0xFF132501. A keyed pixel loses its alpha but keeps its colour, so keyed white is 0x00FFFFFF
    // and not 0.
    words.push_back(alpha << 24 | static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
  }
  return words;
}

// Colours with white and black pixels (the two keys) and alpha of every kind.
kit::Image keyed_colours() {
  // Pixel (0, 0) is white and (1, 3) is black. The rest stay in range, with at most 12 * 19 = 228,
  // 6 * 37 = 222 and 72, so no value wraps.
  kit::Image img = make_image(13, 7, [](int x, int y) {
    if ((x + y) % 5 == 0) return rgb(255, 255, 255);
    if ((x * y) % 7 == 3) return rgb(0, 0, 0);
    return rgb(static_cast<uint8_t>(x * 19), static_cast<uint8_t>(y * 37), static_cast<uint8_t>(x * y));
  });
  // i visits the alpha bytes 3, 7, 11 and so on, and its remainder by 3 cycles through 0, 1 and 2.
  // The first three alphas are therefore 0, 255 and 77.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = static_cast<uint8_t>(i % 3 == 0 ? 0 : i % 3 == 1 ? 255 : i * 7);
  img.source_has_alpha = true;
  return img;
}

// A bottom-up 24-bit BMP.
std::vector<uint8_t> write_bmp(const kit::Image& img) {
  // For the 13-pixel test picture this is (39 + 3) & ~3 = 40, so each row ends with one padding
  // byte.
  const uint32_t row = (static_cast<uint32_t>(img.w) * 3 + 3) & ~3u;
  std::vector<uint8_t> b = {'B', 'M'};
  const auto put32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put32(54 + row * static_cast<uint32_t>(img.h));
  put32(0);
  put32(54);
  put32(40);
  put32(static_cast<uint32_t>(img.w));
  put32(static_cast<uint32_t>(img.h));
  // Two 16-bit fields in one word: 1 plane in the low half and 24 bits per pixel in the high half,
  // written as 01 00 18 00.
  put32(1 | 24 << 16);
  // These 24 zero bytes complete the 40-byte info header after its first 16. They include the
  // compression field, where 0 means none, and the image size, which may be 0 for uncompressed
  // pixels.
  for (int i = 0; i < 6; ++i) put32(0);
  for (int y = img.h - 1; y >= 0; --y) {
    const size_t start = b.size();
    for (int x = 0; x < img.w; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.w + x) * 4];
      b.insert(b.end(), {p[2], p[1], p[0]});
    }
    while (b.size() - start < row) b.push_back(0);
  }
  return b;
}

TEST(PictureDecode, KeyedWordsAreTheTwoStepLoadsPixelsForEveryKindOfFile) {
  const kit::Image source = keyed_colours();
  // The same colours, but with the alpha declared absent, for the formats and the case that do not
  // carry it.
  kit::Image opaque = source;
  opaque.source_has_alpha = false;
  struct File {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<File> files;
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(kit::encode_png(source, bytes));
  files.push_back({"PNG with alpha", bytes});
  ASSERT_TRUE(kit::encode_png(opaque, bytes));
  files.push_back({"PNG without alpha", bytes});
  ASSERT_TRUE(kit::encode_jpeg(opaque, 90, bytes));
  files.push_back({"JPEG", bytes});
  files.push_back({"BMP", write_bmp(opaque)});
  files.push_back({"interlaced PNG", write_png(source, PngKind::Interlaced)});
  files.push_back({"palette PNG with transparency", write_png(source, PngKind::PaletteWithTransparency)});
  files.push_back({"16-bit grey PNG", write_png(source, PngKind::Grey16)});
  const uint8_t keys[2][3] = {{255, 255, 255}, {0, 0, 0}};
  for (const File& f : files) {
    for (const auto& key : keys) {
      SCOPED_TRACE(std::string(f.what) + (key[0] ? ", white key" : ", black key"));
      kit::Image decoded;
      // The expected pixels come from decoding the same bytes and not from the source picture, so
      // JPEG losses and the reduction to grey do not disturb an exact comparison.
      ASSERT_TRUE(kit::decode_image_memory(f.bytes.data(), f.bytes.size(), decoded));
      kit::detail::KeyedPicture keyed;
      ASSERT_TRUE(kit::detail::decode_keyed_picture_memory(f.bytes.data(), f.bytes.size(), key, keyed));
      ASSERT_EQ(keyed.w, decoded.w);
      ASSERT_EQ(keyed.h, decoded.h);
      const std::vector<uint32_t> want = keyed_the_old_way(decoded, key);
      EXPECT_EQ(std::vector<uint32_t>(keyed.argb.begin(), keyed.argb.end()), want);
    }
  }
}

TEST(PictureDecode, BrokenFileLeavesNothing) {
  std::vector<uint8_t> png;
  ASSERT_TRUE(kit::encode_png(keyed_colours(), png));
  // Half the file keeps the signature and header intact, so the decode gets past them before the
  // data runs out.
  png.resize(png.size() / 2);
  const uint8_t white[3] = {255, 255, 255};
  kit::detail::KeyedPicture keyed;
  EXPECT_FALSE(kit::detail::decode_keyed_picture_memory(png.data(), png.size(), white, keyed));
  EXPECT_EQ(keyed.w, 0);
  EXPECT_TRUE(keyed.argb.empty());
}

}  // namespace
