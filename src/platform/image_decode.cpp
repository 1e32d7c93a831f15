// Picture files to RGBA pixels: PNG through libpng, JPEG through libjpeg, BMP through SDL.
// Each decoder writes its rows straight where they are wanted: the bytes R, G, B, A of an Image,
// or the frame's own words with the colour key applied as each row arrives (a picture loaded
// for drawing). The kind is taken from the content. Anything missing, short or damaged is a failed decode
// that leaves nothing behind. The codecs print nothing themselves: their messages are kept as
// the reason of a failed decode, and a picture file that fails is named once on standard error.
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include <jpeglib.h>
#include <png.h>

#include "platform/platform.h"
#include "platform/picture_decode.h"
#include "platform/platform_internal.h"

namespace kit {

namespace {

// Larger pictures than this are refused before any pixel memory is taken.
constexpr int kMaxSide = 8192;

bool size_ok(long long w, long long h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Why the last decode failed, in the codec's words. Pictures are decoded on worker threads too
// (decode_pictures_ahead): each thread keeps its own.
thread_local std::string g_decode_error;
// The first warning of a PNG decode: libpng says what exactly was wrong in a warning and then
// fails with a general error ("Invalid IHDR data").
thread_local std::string g_png_warning;

constexpr const char* kTooLarge = "larger than 8192 x 8192 pixels";

// The bytes B, G, R, A of a pixel in memory are the frame's word 0xAARRGGBB.
static_assert(std::endian::native == std::endian::little, "pixel words are read as bytes");

// Where a decoder puts its pixels: 4 bytes a pixel, rows top first, w * 4 bytes apart.
class PixelSink {
 public:
  virtual ~PixelSink() = default;
  // The picture's size and whether the file holds alpha; the memory for its rows.
  virtual uint8_t* start(int w, int h, bool has_alpha) = 0;
  // True: the bytes of a pixel in the order B, G, R, A; false: R, G, B, A.
  virtual bool blue_first() const = 0;
  // Row y is complete (and warm in the cache).
  virtual void row_done(int y) = 0;
  // Forgets what a failed decode left.
  virtual void drop() = 0;
};

// An Image's R, G, B, A bytes as the file has them.
class ImageSink final : public PixelSink {
 public:
  explicit ImageSink(Image& out) : out_(out) {}
  uint8_t* start(int w, int h, bool has_alpha) override {
    out_.w = w;
    out_.h = h;
    out_.source_has_alpha = has_alpha;
    out_.rgba.resize(static_cast<size_t>(w) * h * 4);
    return out_.rgba.data();
  }
  bool blue_first() const override { return false; }
  void row_done(int) override {}
  void drop() override { out_ = Image{}; }

 private:
  Image& out_;
};

// The frame's words, keyed row by row.
class KeyedSink final : public PixelSink {
 public:
  KeyedSink(const uint8_t key[3], detail::KeyedPicture& out) : key_(detail::key_word(key)), out_(out) {}
  uint8_t* start(int w, int h, bool has_alpha) override {
    out_.w = w;
    out_.h = h;
    has_alpha_ = has_alpha;
    out_.argb.resize(static_cast<size_t>(w) * h);
    return reinterpret_cast<uint8_t*>(out_.argb.data());
  }
  bool blue_first() const override { return true; }
  void row_done(int y) override {
    uint32_t* row = out_.argb.data() + static_cast<size_t>(y) * out_.w;
    detail::apply_key(row, row, out_.w, key_, has_alpha_);
  }
  void drop() override { out_ = detail::KeyedPicture{}; }

 private:
  uint32_t key_;
  bool has_alpha_ = false;
  detail::KeyedPicture& out_;
};

// ---- PNG ----

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void png_read_memory(png_structp png, png_bytep out, png_size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "the file is cut short");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

void png_warning_kept(png_structp, png_const_charp message) {
  if (g_png_warning.empty() && message != nullptr) g_png_warning = message;
}

[[noreturn]] void png_error_kept(png_structp png, png_const_charp message) {
  g_decode_error = std::string("PNG: ") + (message ? message : "error");
  if (!g_png_warning.empty()) g_decode_error += " (" + g_png_warning + ")";
  png_longjmp(png, 1);
}

// Kept free of objects with destructors between setjmp and the calls that may jump.
bool decode_png(const uint8_t* data, size_t size, PixelSink& out) {
  g_png_warning.clear();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_kept, png_warning_kept);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  PngSource src{data, size, 0};
  std::vector<png_bytep>* rows = new std::vector<png_bytep>();
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    delete rows;
    return false;
  }
  png_set_read_fn(png, &src, png_read_memory);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info);
  png_uint_32 h = png_get_image_height(png, info);
  int colour = png_get_color_type(png, info);
  bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (!size_ok(w, h)) png_error(png, kTooLarge);
  png_set_expand(png);  // palette to RGB, low grey depths to 8 bits, tRNS to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  if (out.blue_first()) png_set_bgr(png);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(w) * 4) png_error(png, "unsupported pixel layout");
  uint8_t* pixels = out.start(static_cast<int>(w), static_cast<int>(h), (colour & PNG_COLOR_MASK_ALPHA) != 0 || has_trns);
  const size_t pitch = static_cast<size_t>(w) * 4;
  if (passes == 1) {
    // Row by row, each finished while it is still in the cache.
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, pixels + y * pitch, nullptr);
      out.row_done(static_cast<int>(y));
    }
  } else {
    rows->resize(h);
    for (png_uint_32 y = 0; y < h; ++y) (*rows)[y] = pixels + y * pitch;
    png_read_image(png, rows->data());
    for (png_uint_32 y = 0; y < h; ++y) out.row_done(static_cast<int>(y));
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  delete rows;
  return true;
}

// ---- JPEG ----

struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
};

[[noreturn]] void jpeg_fail(j_common_ptr cinfo) {
  char text[JMSG_LENGTH_MAX] = {};
  cinfo->err->format_message(cinfo, text);
  g_decode_error = std::string("JPEG: ") + text;
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

[[noreturn]] void jpeg_refuse(j_common_ptr cinfo, const char* why) {
  g_decode_error = std::string("JPEG: ") + why;
  longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// A warning (a short or damaged stream that libjpeg would pad with grey) is a failure too.
void jpeg_message(j_common_ptr cinfo, int level) {
  if (level < 0) jpeg_fail(cinfo);
}

// One ink of a CMYK pixel taken off the paper's white, with black. Adobe's programs store
// every ink inverted (0 is full ink) and mark their files with their APP14 marker; a CMYK
// file without that marker stores ink amounts as they are.
uint8_t cmyk_to_channel(int ink, int black, bool inverted) {
  if (!inverted) {
    ink = 255 - ink;
    black = 255 - black;
  }
  return static_cast<uint8_t>((ink * black + 127) / 255);
}

bool decode_jpeg(const uint8_t* data, size_t size, PixelSink& out) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_fail;
  err.mgr.emit_message = jpeg_message;
  std::vector<uint8_t>* row = new std::vector<uint8_t>();
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    delete row;
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  // libjpeg turns YCCK back into CMYK but makes no RGB of either: that is done here.
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool inverted = cmyk && cinfo.saw_Adobe_marker;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  const int components = cmyk ? 4 : 3;
  j_common_ptr common = reinterpret_cast<j_common_ptr>(&cinfo);
  if (!size_ok(cinfo.image_width, cinfo.image_height)) jpeg_refuse(common, kTooLarge);
  jpeg_start_decompress(&cinfo);
  const size_t w = cinfo.output_width, h = cinfo.output_height;
  if (cinfo.output_components != components) jpeg_refuse(common, "unsupported colour layout");
  if (!size_ok(w, h)) jpeg_refuse(common, kTooLarge);
  uint8_t* pixels = out.start(static_cast<int>(w), static_cast<int>(h), false);
  const int red = out.blue_first() ? 2 : 0, blue = 2 - red;
  row->resize(w * components);
  while (cinfo.output_scanline < h) {
    JSAMPROW line = row->data();
    size_t y = cinfo.output_scanline;
    if (jpeg_read_scanlines(&cinfo, &line, 1) != 1) jpeg_refuse(common, "no scan line");
    uint8_t* dst = pixels + y * w * 4;
    const uint8_t* src = row->data();
    for (size_t x = 0; x < w; ++x, src += components, dst += 4) {
      if (cmyk) {
        dst[red] = cmyk_to_channel(src[0], src[3], inverted);
        dst[1] = cmyk_to_channel(src[1], src[3], inverted);
        dst[blue] = cmyk_to_channel(src[2], src[3], inverted);
      } else {
        dst[red] = src[0];
        dst[1] = src[1];
        dst[blue] = src[2];
      }
      dst[3] = 255;
    }
    out.row_done(static_cast<int>(y));
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  delete row;
  return true;
}

// ---- BMP ----

int32_t read_le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// SDL takes the pixel memory the header asks for before it reads a pixel: the header is
// checked first, and an uncompressed picture must hold all its rows.
bool bmp_header_ok(const uint8_t* data, size_t size) {
  if (size < 26) return false;
  const int32_t offset = read_le32(data + 10), header = read_le32(data + 14);
  long long w = 0, h = 0;
  int bits = 0, compression = 0;
  if (header == 12) {
    w = data[18] | data[19] << 8;
    h = data[20] | data[21] << 8;
    bits = data[24] | data[25] << 8;
  } else {
    if (header < 40 || size < 34) return false;
    w = read_le32(data + 18);
    h = read_le32(data + 22);
    bits = data[28] | data[29] << 8;
    compression = read_le32(data + 30);
    if (h < 0) h = -h;
  }
  if (!size_ok(w, h) || bits < 1 || bits > 32 || offset < 0) return false;
  const bool uncompressed = compression == 0 || compression == 3;  // plain rows, or bit fields
  const long long row = (w * bits + 31) / 32 * 4;
  return !uncompressed || static_cast<long long>(size) >= offset + row * h;
}

// BMPs are taken as opaque: their fourth byte is usually zero, not an alpha.
bool decode_bmp(const uint8_t* data, size_t size, PixelSink& out) {
  g_decode_error = "BMP: damaged, truncated or too large";
  if (!bmp_header_ok(data, size)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) {
    g_decode_error = std::string("BMP: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* converted = nullptr;
  if (size_ok(loaded->w, loaded->h))
    converted = SDL_ConvertSurfaceFormat(loaded, out.blue_first() ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!converted) return false;
  const int w = converted->w, h = converted->h;
  uint8_t* pixels = out.start(w, h, false);
  SDL_LockSurface(converted);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = static_cast<const uint8_t*>(converted->pixels) + static_cast<size_t>(y) * converted->pitch;
    uint8_t* dst = pixels + static_cast<size_t>(y) * w * 4;
    std::memcpy(dst, src, static_cast<size_t>(w) * 4);
    for (int x = 0; x < w; ++x) dst[x * 4 + 3] = 255;
    out.row_done(y);
  }
  SDL_UnlockSurface(converted);
  SDL_FreeSurface(converted);
  return true;
}

// Names a picture file that failed, once per file in a run: a picture asked for again and
// again (every frame, or by a retry) must not fill the terminal.
void report_failed_picture(const char* path, const std::string& why) {
  static std::set<std::string> reported;
  const std::string shown = display_path(path);
  if (!reported.insert(shown).second) return;
  report_problem("cannot load the picture \"" + shown + "\": " + why);
}

bool decode_into(const uint8_t* data, size_t size, PixelSink& out) {
  g_decode_error = "not a BMP, JPEG or PNG file, or shorter than 8 bytes";
  bool ok = false;
  if (data && size >= 8 && size <= 0x7FFFFFFF) {
    if (std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0) {
      ok = decode_png(data, size, out);
    } else if (data[0] == 0xFF && data[1] == 0xD8) {
      ok = decode_jpeg(data, size, out);
    } else if (data[0] == 'B' && data[1] == 'M') {
      ok = decode_bmp(data, size, out);
    }
  }
  if (!ok) out.drop();
  return ok;
}

bool decode_file_into(const char* path, PixelSink& out) {
  out.drop();
  std::vector<uint8_t> bytes;
  if (!path) return false;
  if (!read_whole_file(path, bytes)) {
    // A missing file is the caller's to judge (pictures are looked for under three names).
    if (file_exists(path)) report_failed_picture(path, "the file cannot be read");
    return false;
  }
  if (decode_into(bytes.data(), bytes.size(), out)) return true;
  report_failed_picture(path, g_decode_error);
  return false;
}

}  // namespace

bool decode_image_memory(const uint8_t* data, size_t size, Image& out) {
  ImageSink sink(out);
  sink.drop();
  return decode_into(data, size, sink);
}

bool decode_image_file(const char* path, Image& out) {
  ImageSink sink(out);
  return decode_file_into(path, sink);
}

namespace detail {

uint32_t key_word(const uint8_t key[3]) {
  return static_cast<uint32_t>(key[0]) << 16 | static_cast<uint32_t>(key[1]) << 8 | key[2];
}

void apply_key(const uint32_t* from, uint32_t* to, int n, uint32_t key, bool has_alpha) {
  const uint32_t opaque = has_alpha ? 0 : 0xFF000000u;
  for (int i = 0; i < n; ++i) {
    const uint32_t px = from[i];
    to[i] = (px & 0xFFFFFFu) == key ? px & 0xFFFFFFu : px | opaque;
  }
}

bool decode_keyed_picture_file(const char* path, const uint8_t key[3], KeyedPicture& out) {
  KeyedSink sink(key, out);
  return decode_file_into(path, sink);
}

bool decode_keyed_picture_memory(const uint8_t* data, size_t size, const uint8_t key[3],
                                 KeyedPicture& out) {
  KeyedSink sink(key, out);
  sink.drop();
  return decode_into(data, size, sink);
}

}  // namespace detail

}  // namespace kit
